// Plays a replay script into the platform's window as the clock reaches each
// command: input events posted to its queue, the replayed key state, the
// pointer the replay has moved, scripted random draws and written files.
//
// Everything happens on the thread that made the player (the game's own);
// a pump from any other thread (the mixer, the read-ahead) does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "platform/VirtualKey.h"
#include "platform/Window.h"
#include "world/tools/ReplayScript.h"

class ReplayPlayer {
public:
    // Events go to `window` (the backend's own); the script's time 0 is
    // `startTick`.
    ReplayPlayer(ReplayScript script, plat::Window& window, std::uint32_t startTick);

    // Posts what has fallen due by `now`, in time order and then in file
    // order; true when it posted anything.
    bool Pump(std::uint32_t now);
    // Milliseconds from `now` until something more falls due; nothing when
    // all is played or the rest waits for a frame to poll the pointer.
    std::optional<std::uint32_t> NextIn(std::uint32_t now) const;

    // A key's release falls due 1 ms after its press, but it is posted only
    // once the held key has been seen: by a poll of that key's state, or by
    // a frame step begun after the press. A loop that polls the key and
    // sleeps between polls moves a virtual clock 2 ms a pass, so a key held
    // for 1 ms alone would slip between its polls half of the time.
    void KeyPolled(int key);
    void FrameStarted();
    // The frame step has read the pointer: buttons waiting for their move
    // to be seen go out with the next pump.
    void PointerPolled();
    // The pointer once the replay has moved it; the game's own warps move
    // it from then on too. A warp that comes while a command's buttons wait
    // for their move to be read sends that command's move again.
    std::optional<plat::Point> Pointer() const { return pointer_; }
    void Warped(std::int32_t x, std::int32_t y);
    // Whether a replayed key is held now.
    bool IsKeyDown(int key) const;

    bool Finished() const { return next_ >= script_.commands.size() && seen_.empty() && unseenCount_ == 0; }

    // Where a command that cannot be carried out (a file that cannot be
    // written) is reported; standard error by default.
    void SetReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }

private:
    struct Release {
        std::uint64_t due;
        std::size_t order;  // the press's command
        int key;
    };
    // The heap's order: the earliest due first, then the earliest press.
    struct Later {
        bool operator()(const Release& a, const Release& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };

    std::uint64_t ElapsedAt(std::uint32_t now) const;
    // Posts the command's effects; false when its buttons wait for a poll.
    bool Start(const ReplayCommand& command);
    void PostButtons(const ReplayCommand& command);
    void Post(plat::EventKind kind, std::uint32_t code = 0);
    void PressKey(int key, bool withChar, std::size_t order);
    void WriteFile(const ReplayCommand& command);
    // The key's releases not yet seen become seen.
    void See(int key);

    ReplayScript script_;
    plat::Window& window_;
    std::thread::id owner_;
    std::uint32_t lastTick_;
    std::uint64_t elapsed_ = 0;
    std::size_t next_ = 0;
    // The next command has posted its move and waits for a frame to read
    // the pointer before its buttons.
    bool awaitingPoll_ = false;
    bool polled_ = false;
    bool pumping_ = false;
    // Releases wait unseen, by key, until their key is polled or a frame
    // starts, then in one heap: each release is moved and taken once, so a
    // replay of many keys at one time plays in n log n.
    std::array<std::vector<Release>, plat::key::kCount> unseen_;
    std::size_t unseenCount_ = 0;
    std::priority_queue<Release, std::vector<Release>, Later> seen_;
    std::array<bool, plat::key::kCount> keys_{};
    std::optional<plat::Point> pointer_;
    std::function<void(const std::string&)> report_;
};
