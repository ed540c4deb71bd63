// A video device that writes every image blit as one line ("name x,y mode")
// and installs itself as the application's device while it lives.
#pragma once

#include <string>
#include <vector>

#include "engine/image/aImage.h"
#include "engine/video/aVideoDevice.h"

class RecordingVideoDevice final : public aVideoDevice {
public:
    RecordingVideoDevice() : previous_(GetAppVideoDevice()) { SetAppVideoDevice(this); }
    ~RecordingVideoDevice() override { SetAppVideoDevice(previous_); }
    RecordingVideoDevice(const RecordingVideoDevice&) = delete;
    RecordingVideoDevice& operator=(const RecordingVideoDevice&) = delete;

    void Update(aImage* image, std::int32_t x, std::int32_t y, std::uint8_t mode) override {
        lines_.push_back(std::string(image ? image->GetName() : "(null)") + " " + std::to_string(x) + "," +
                         std::to_string(y) + " " + std::to_string(mode));
    }
    // The lines since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines_);
        return out;
    }

private:
    aVideoDevice* previous_;
    std::vector<std::string> lines_;
};
