// The application's services that need no screen: paths, file numbering
// and the video offset.
#include <gtest/gtest.h>

#include "engine/video/aVideoDeviceRaw.h"
#include "tests/world/app/AppFixture.h"

namespace {
// Calls the path, file numbering, video offset, mode and shift services directly on the fixture's
// application. Files are laid out through the test platform, and failures are read from the
// captured log.
class Services : public AppFixture {};
}  // namespace

TEST_F(Services, PathsEndInASeparator) {
    // A path that already ends in either kind of slash is kept as it is, otherwise a backslash is
    // added. Empty and null both give an empty path, without a separator.
    const std::pair<const char*, const char*> cases[] = {
        {"D:", "D:\\"}, {"D:\\", "D:\\"}, {"/mnt/cd/", "/mnt/cd/"}, {"inst", "inst\\"}, {"", ""}, {nullptr, ""}};
    for (const auto& [given, kept] : cases) {
        app->SetCDPath(given);
        app->SetInstallPath(given);
        EXPECT_EQ(app->GetCDPath(), kept) << (given ? given : "null");
        EXPECT_EQ(app->GetInstallPath(), kept);
    }
}

TEST_F(Services, FindTempFileNameTakesTheFirstFreeNumber) {
    p.WriteHostFile("SAVE/p1.x", "");
    p.WriteHostFile("SAVE/p2.x", "");
    p.WriteHostFile("SAVE/p4.x", "");
    p.WriteHostFile("SAVE/q1.x", "");
    // p1, p2 and p4 exist, so the gap at 3 is taken and not 5. Numbering starts at 1, which leaves
    // 0 to mean failure.
    EXPECT_EQ(app->FindTempFileName("SAVE", "p", ".x"), 3);
    EXPECT_EQ(app->FindTempFileName("save", "P", ".X"), 3);
    EXPECT_EQ(app->FindTempFileName("SAVE", "q", ".x"), 2);
    EXPECT_EQ(app->FindTempFileName("SAVE", "r", ".x"), 1);
    EXPECT_EQ(errors.Lines(), Lines{});

    EXPECT_EQ(app->FindTempFileName("NOWHERE", "p", ".x"), 0);
    EXPECT_EQ(app->FindTempFileName("SAVE/p1.x", "p", ".x"), 0);
    EXPECT_EQ(app->FindTempFileName(nullptr, "p", ".x"), 0);
    EXPECT_EQ(errors.Lines(), (Lines{"Error 0: aApplication::FindTempFileName -> Directory does not exist ->  NOWHERE",
                                     "Error 0: aApplication::FindTempFileName -> Directory does not exist ->  SAVE/p1.x",
                                     "Error 0: aApplication::FindTempFileName -> dir && fx && ex == NULL"}));
}

TEST_F(Services, VideoOffsetNeedsADevice) {
    // Without a device this call must simply return; the offset checked below comes from the
    // second call.
    app->SetVideoOffset(5, 7);
    Access::vbf(*app) = std::make_unique<aVideoDeviceRaw>();
    app->SetVideoOffset(5, 7);
    EXPECT_EQ(Access::vbf(*app)->OriginX(), 5);
    EXPECT_EQ(Access::vbf(*app)->OriginY(), 7);
}

TEST_F(Services, ModeAndShift) {
    EXPECT_TRUE(app->SetMode(2));
    EXPECT_EQ(app->GetMode(), 2);
    app->SetShiftHeld(1);
    EXPECT_EQ(app->GetShiftHeld(), 1);
}
