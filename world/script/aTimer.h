// The scripts' numbered timers: each a window timer of the game, counted as
// its ticks are handled, saved with the game and started again on a load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/aHandler.h"
#include "platform/Platform.h"

class aFileIo;

// One running timer.
class aTimerHandler {
public:
    aTimerHandler(std::uint32_t id, std::uint32_t startTick, std::uint32_t interval)
        : id_(id), startTick_(startTick), interval_(interval), armed_(interval) {}

    std::uint32_t GetId() const { return id_; }
    std::uint32_t GetStartTick() const { return startTick_; }
    void SetStartTick(std::uint32_t tick) { startTick_ = tick; }
    void AddCount() { ++count_; }
    std::uint32_t GetCount() const { return count_; }
    void SetCount(std::uint32_t count) { count_ = count; }
    // The period, as saved.
    std::uint32_t GetInterval() const { return interval_; }
    // What the window timer runs with now: the period, or after a load the
    // time that was left of the period until its first tick.
    std::uint32_t GetArmed() const { return armed_; }
    void SetArmed(std::uint32_t ms) { armed_ = ms; }

private:
    std::uint32_t id_;
    std::uint32_t startTick_;
    std::uint32_t count_ = 0;
    std::uint32_t interval_;
    std::uint32_t armed_;
};

class aTimer : public aHandler {
public:
    // The timers run on the given window (the game's by default).
    explicit aTimer(plat::Window& window = plat::GameWindow()) : window_(window) {}
    // Kills every window timer, in list order.
    ~aTimer() override;
    aTimer(const aTimer&) = delete;
    aTimer& operator=(const aTimer&) = delete;

    // Refuses an id that runs already (the first keeps its start tick).
    bool StartTimer(std::uint32_t id, std::uint32_t interval);
    // False, without a line, for an id that does not run.
    bool StopTimer(std::uint32_t id);
    bool StopAll();
    bool IsStarted(std::uint32_t id) const;
    // Null, with a line, for an id that does not run.
    aTimerHandler* GetTimerHandler(std::uint32_t id);
    bool CountTick(std::uint32_t id);
    // A tick of the window timer has arrived, whether or not it reaches the
    // scripts: a timer started with the rest of its first period goes on
    // with its full period from here.
    void TickArrived(std::uint32_t id);

    // mode 1 reads the section: with `restart` set each saved timer starts
    // with the time left of its period, then takes the saved start tick
    // (rebased on `now`) and count. The list is not emptied first: the
    // caller stops every timer. Any other mode writes the section.
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::uint32_t now, std::uint8_t restart);

    // The running timers in start order, for the state dump.
    std::size_t Count() const { return list_.size(); }
    const aTimerHandler& At(std::size_t index) const { return *list_[index]; }

private:
    // The window timer's first tick comes after `firstDelay`, the later ones
    // after `interval`.
    bool Start(std::uint32_t id, std::uint32_t firstDelay, std::uint32_t interval);
    bool Save(aFileIo* fp, std::uint32_t now);
    bool Load(aFileIo* fp, std::uint32_t now, std::uint8_t restart);

    plat::Window& window_;
    std::vector<std::unique_ptr<aTimerHandler>> list_;
    std::unordered_map<std::uint32_t, std::size_t> index_;
};
