// What joins the two stages of loading a saved game: the application's state
// record as the file holds it, and the load waiting for its game disc with
// the open save file, the mode and tick of its first stage and the steps its
// caller wants run once the load is complete.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/file/aFileIo.h"

class aApplication;

// The 27-byte state record of a save file, packed, little-endian.
struct aSaveState {
    static constexpr std::size_t kSize = 27;

    std::uint32_t mode = 0;
    std::uint8_t timersPaused = 0;
    std::int8_t space = 0;
    std::int8_t epizode = 0;
    std::uint8_t puzzleActive = 0;
    std::uint32_t puzzleId = 0;
    std::uint8_t rotationActive = 0;
    std::uint32_t rotationId = 0;
    std::uint8_t bagFreeze = 0;
    std::uint8_t registrationRoot = 0;
    std::uint32_t packedPanorama = 0;
    // Sign-extended from the read source; only its low byte is restored.
    std::int32_t readSource = 0;

    std::array<std::uint8_t, kSize> Encode() const;
    static aSaveState Decode(std::span<const std::uint8_t, kSize> bytes);
};

// A step the caller of a load wants run after the second stage.
using aPostLoadStep = std::function<void(aApplication&)>;
using aPostLoadSteps = std::vector<aPostLoadStep>;

class aPendingLoad {
public:
    // True from a first stage that had to ask for a disc until the second
    // stage or the cancel: the save file is open.
    bool IsPending() const { return file_ != nullptr; }

    // Takes the open file and what the second stage needs.
    void Hold(std::unique_ptr<aFileIo> file, std::uint8_t mode, std::uint32_t tick, const aSaveState& state,
              aPostLoadSteps steps);
    // Closes the file and forgets the steps.
    void Drop();
    // The file, closed and given up by the second stage.
    std::unique_ptr<aFileIo> TakeFile() { return std::move(file_); }
    aPostLoadSteps TakeSteps() { return std::move(steps_); }

    aFileIo* File() const { return file_.get(); }
    std::uint8_t Mode() const { return mode_; }
    std::uint32_t Tick() const { return tick_; }
    const aSaveState& State() const { return state_; }
    // The record last written or read.
    void SetState(const aSaveState& state) { state_ = state; }
    void SetMode(std::uint8_t mode) { mode_ = mode; }
    // The save name of the last load, for the message when it fails late.
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Name() const { return name_; }

private:
    std::unique_ptr<aFileIo> file_;
    std::uint8_t mode_ = 0;
    std::uint32_t tick_ = 0;
    aSaveState state_;
    aPostLoadSteps steps_;
    std::string name_;
};
