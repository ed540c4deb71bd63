// A font and a 32-bit 640x480 screen on the headless display for the
// dialogue handler to draw subtitles on: its text cells on an opaque blue
// background, so that each text shows as one box.
#pragma once

#include <gtest/gtest.h>

#include "engine/shell/Shell.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/video/aFontHandler.h"
#include "tests/support/TestPlatform.h"

class SubtitleScreen {
public:
    SubtitleScreen(TestPlatform& p, aDialogHandler& dialogs) {
        aFontHandler::SetCurrent(&fonts_);
        EXPECT_TRUE(fonts_.Add(1, "Orvek1", 12, 1, 2, 2, 2));
        p.display.SetRefreshRate(0);
        EXPECT_TRUE(InitDirectDraw());
        EXPECT_TRUE(InitDisplayMode(640, 480, 32));
        dialogs.Init(1, 200, 200, 30, 0, 0, 255, 461, 3);
    }
    ~SubtitleScreen() { aFontHandler::SetCurrent(nullptr); }
    SubtitleScreen(const SubtitleScreen&) = delete;
    SubtitleScreen& operator=(const SubtitleScreen&) = delete;

private:
    aFontHandler fonts_;
};
