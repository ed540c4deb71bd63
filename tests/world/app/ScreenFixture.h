// What the tests of the screen services share: a headless 32-bit screen
// with the application's video device on it, and act space 1 ("A01") made
// current with both paths at the test folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/shell/Shell.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tests/support/TestPlatform.h"
#include "world/app/aZoneHandler.h"

inline void OpenScreen(aApplication& app, TestPlatform& p) {
    ResetShell();
    ASSERT_TRUE(InitDirectDraw() && InitDisplayMode(640, 480, 32));
    aApplicationTestAccess::vbf(app) = std::make_unique<aVideoDeviceRaw>();
    ASSERT_TRUE(aApplicationTestAccess::vbf(app)->Init(&p.window, 640, 480, 32));
}

inline void CloseScreen(aApplication& app) {
    aApplicationTestAccess::vbf(app).reset();
    ResetShell();
}

inline void EnterActSpace(aApplication& app, const std::string& dir) {
    app.SetInstallPath(dir.c_str());
    app.SetCDPath(dir.c_str());
    aApplicationTestAccess::ZoneHandler(app) = std::make_unique<aZoneHandler>();
    app.AddEpizode(1, "System", 0);
    app.AddSpace(1, "Act 1", "A01", 'e', 1);
    app.SetSpaceSoft(1);
}
