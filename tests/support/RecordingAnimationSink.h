// An animation sink that writes every notification as one line and installs
// itself as the application's sink while it lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/aAnimationSink.h"

class RecordingAnimationSink final : public aAnimationSink {
public:
    RecordingAnimationSink() : previous_(GetAppAnimationSink()) { SetAppAnimationSink(this); }
    ~RecordingAnimationSink() override { SetAppAnimationSink(previous_); }
    RecordingAnimationSink(const RecordingAnimationSink&) = delete;
    RecordingAnimationSink& operator=(const RecordingAnimationSink&) = delete;

    // "New id name frame/count", "Stop id name frame hold", "Loop phase id
    // name frame duration", "Wait phase id name frame duration".
    void AniNewFrameEvent(std::uint32_t id, const char* name, std::int32_t frame, std::int32_t count) override {
        Add("New " + std::to_string(id) + " " + name + " " + std::to_string(frame) + "/" + std::to_string(count));
    }
    void AniStopEvent(std::uint32_t id, const char* name, std::int32_t frame, std::uint32_t hold) override {
        Add("Stop " + std::to_string(id) + " " + name + " " + std::to_string(frame) + " " + std::to_string(hold));
    }
    void AniLoopWaitEvent(std::int32_t phase, std::uint32_t id, const char* name, std::int32_t frame,
                          std::uint32_t duration) override {
        Add("Loop " + std::to_string(phase) + " " + std::to_string(id) + " " + name + " " + std::to_string(frame) +
            " " + std::to_string(duration));
    }
    void AniFrameWaitEvent(std::int32_t phase, std::uint32_t id, const char* name, std::int32_t frame,
                           std::uint32_t duration) override {
        Add("Wait " + std::to_string(phase) + " " + std::to_string(id) + " " + name + " " + std::to_string(frame) +
            " " + std::to_string(duration));
    }

    // The lines since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines_);
        return out;
    }

private:
    void Add(std::string line) { lines_.push_back(std::move(line)); }

    aAnimationSink* previous_;
    std::vector<std::string> lines_;
};
