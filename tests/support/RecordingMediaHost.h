// The game world as the mixer and the dialogue timing see it, recording
// every report and presentation call as one line ("MediaEndEvent id,kind,code",
// "ObjPreSho obj,pre", "ObjPreHid obj,pre") in a shell call log, so that it
// shares one log with a fake shell client. Installed as the application's
// media host while it lives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/sound/aMediaHost.h"
#include "tests/support/FakeShellClient.h"

class RecordingMediaHost final : public aMediaHost {
public:
    explicit RecordingMediaHost(ShellCallLog& log) : log_(log), previous_(GetAppMediaHost()) {
        SetAppMediaHost(this);
    }
    ~RecordingMediaHost() override { SetAppMediaHost(previous_); }
    RecordingMediaHost(const RecordingMediaHost&) = delete;
    RecordingMediaHost& operator=(const RecordingMediaHost&) = delete;

    std::int32_t GetMode() override { return mode; }
    void MediaEndEvent(std::int32_t id, std::int32_t kind, std::int32_t code) override {
        log_.Add("MediaEndEvent " + Args(id, kind, code));
        if (onEnd) onEnd(id, kind, code);
    }
    std::string GetLanDirNam() override { return language; }
    bool ObjPreSho(std::int32_t objectId, std::int32_t presentation) override {
        log_.Add("ObjPreSho " + std::to_string(objectId) + "," + std::to_string(presentation));
        return true;
    }
    bool ObjPreHid(std::int32_t objectId, std::int32_t presentation) override {
        log_.Add("ObjPreHid " + std::to_string(objectId) + "," + std::to_string(presentation));
        return true;
    }
    aDialogHandler* GetDiaHan() override { return dialogs; }

    std::int32_t mode = 2;
    std::string language = "ENG";
    aDialogHandler* dialogs = nullptr;
    // What the scene scripts do on a report.
    std::function<void(std::int32_t, std::int32_t, std::int32_t)> onEnd;

private:
    static std::string Args(std::int32_t a, std::int32_t b, std::int32_t c) {
        return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
    }

    ShellCallLog& log_;
    aMediaHost* previous_;
};
