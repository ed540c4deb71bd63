// An art archive installed as the application's: the records given are
// written to the system space's archive on the hard disc (DATA\SY.at3 of
// the install root), which every load-from 2 reaches whatever the space;
// the handler stays installed for the fixture's lifetime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/file/aArtHandler.h"
#include "engine/file/aArtPaths.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/At3Writer.h"

class ArtFixture {
public:
    ArtFixture(const TestPlatform& platform, const At3Writer& records);
    ~ArtFixture();
    ArtFixture(const ArtFixture&) = delete;
    ArtFixture& operator=(const ArtFixture&) = delete;

    bool Opened() const { return opened_; }

private:
    class Paths final : public aArtPaths {
    public:
        std::string GetCDPath() override { return "CD\\"; }
        std::string GetInstallPath() override { return "inst\\"; }
        std::string GetSpaDirNam(std::int32_t space) override { return space == 100 ? "SY" : ""; }
    };

    Paths paths_;
    std::unique_ptr<aArtHandler> handler_;
    bool opened_ = false;
};
