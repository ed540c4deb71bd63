// aPre.ini: the four preferences, applied to the mixer, the stereo sign and
// the subtitles, and saved without ever losing the old file.
#include "world/app/aPreFer.h"

#include <gtest/gtest.h>

#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/sound/aSoundHandler.h"
#include "tests/world/app/AppFixture.h"

namespace {

// Loads and saves the four preferences and checks that each value reaches its target: the volume
// of effects, the volume of dialogue, the stereo sign and the visibility of subtitles. SetUp
// builds just the parts that Load and Save act on, without a full start-up. One sound of each kind
// is registered, so a kind's volume can be read back from it. The later tests cover bad input and
// failed writes, where file, stored values and applied values may differ.
constexpr std::uint32_t kEffect = 3, kDialogue = 5;

class Preferences : public AppFixture {
protected:
    void SetUp() override {
        NoiceInit(&p.window);
        ASSERT_TRUE(NoiceIsDevice());
        ASSERT_TRUE(NoiceAdd(1, kEffect, "a.wav", 2, 0, false, 0));
        ASSERT_TRUE(NoiceAdd(2, kDialogue, "b.wav", 2, 0, false, 0));
        // Init does not run here, so the install path is set by hand; the preferences file is
        // found below it.
        app->SetInstallPath(WorkDir().c_str());
        Access::Sou(*app) = std::make_unique<aSoundHandler>();
        Access::DiaHan(*app) = std::make_unique<aDialogHandler>();
        Access::Preferences(*app) = std::make_unique<aPreFer>();
        errors.Clear();
    }
    void TearDown() override {
        NoiceRemoveAll();
        NoiceShutdown();
        // The stereo sign is read through a static call and outlives the application, so a
        // temporary handler sets it back to 1 for the next test.
        aSoundHandler().SetLR(1);
    }
    aPreFer& Pref() { return *Access::Preferences(*app); }
    // The result of the find is used unchecked, so the id must be 1 or 2, the sounds that SetUp
    // adds.
    std::int32_t KindVolume(std::uint32_t id) { return NoiceIdFind(id)->kindVolume; }
    std::string File() { return p.ReadHostFile("DATA/SAVE/aPre.ini"); }
};

}  // namespace

TEST_F(Preferences, LoadAppliesEachValue) {
    world.WritePreIni("80 100 1 1");
    ASSERT_TRUE(Pref().Load());
    EXPECT_EQ(KindVolume(1), 80);
    EXPECT_EQ(KindVolume(2), 100);
    EXPECT_EQ(aSoundHandler::GetLR(), 1);
    EXPECT_TRUE(Access::DiaHan(*app)->Visible());

    // Line ends separate values as well as blanks do, and the changed values show that a second
    // Load applies them anew.
    world.WritePreIni("30\r\n60 -1 0\r\n");
    ASSERT_TRUE(Pref().Load());
    EXPECT_EQ(KindVolume(1), 30);
    EXPECT_EQ(KindVolume(2), 60);
    EXPECT_EQ(aSoundHandler::GetLR(), -1);
    EXPECT_FALSE(Access::DiaHan(*app)->Visible());
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Preferences, VolumesOutsideTheRangeAreClampedWhenApplied) {
    world.WritePreIni("250 -7 1 1");
    ASSERT_TRUE(Pref().Load());
    // The values stay as read; what reaches the sounds is in range.
    EXPECT_EQ(Pref().Get(0), 250);
    EXPECT_EQ(Pref().Get(1), -7);
    // 250 is applied as 100 and -7 as 0, the two ends of the volume range.
    EXPECT_EQ(KindVolume(1), 100);
    EXPECT_EQ(KindVolume(2), 0);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Preferences, AShortOrMissingFileChangesAndAppliesNothing) {
    // Set only stores: the sound's volume is still 100 below, while Get(0) returns 40.
    Pref().Set(0, 40);
    Access::DiaHan(*app)->SetVisible(true);
    // All four numbers must be read before one is taken over. "80 x 1 1" starts with a good 80,
    // yet the stored 40 stays.
    for (const char* text : {"", "80 100 1", "80 x 1 1", "-"}) {
        SCOPED_TRACE(text);
        world.WritePreIni(text);
        errors.Clear();
        EXPECT_FALSE(Pref().Load());
        EXPECT_EQ(errors.Lines(), Lines{"Error 10000: aPreFer::Load Error reading file aPre.ini"});
        EXPECT_EQ(Pref().Get(0), 40);
        EXPECT_EQ(Pref().Get(1), 0);
        EXPECT_EQ(KindVolume(1), 100);
        EXPECT_TRUE(Access::DiaHan(*app)->Visible());
        EXPECT_EQ(File(), text);
    }
}

TEST_F(Preferences, SaveThenLoad) {
    world.WritePreIni("1 2 1 1");
    ASSERT_TRUE(Pref().Save(55, 65, -1, 0));
    EXPECT_EQ(File(), "55 65 -1 0");
    EXPECT_EQ(KindVolume(1), 55);
    EXPECT_EQ(aSoundHandler::GetLR(), -1);
    // A second object has to get the values from the file, since it shares no stored values with
    // the first.
    aPreFer again;
    ASSERT_TRUE(again.Load());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(again.Get(i), Pref().Get(i)) << i;
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Preferences, AFailedWriteKeepsTheOldFile) {
    world.WritePreIni("80 100 1 1");
    struct Row {
        plat::FileFault fault;
        const char* line;
    } rows[] = {
        {{.pathContains = "aPre", .denyWrite = true}, "Error 10000: aPreFer::Save Cannot find file aPre.ini"},
        {{.pathContains = "aPre", .writeErrorAt = 2}, "Error 10000: aPreFer::Save Error writing file aPre.ini"},
        {{.pathContains = "aPre", .shortWriteAt = 3}, "Error 10000: aPreFer::Save Error writing file aPre.ini"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        // The path filter also matches the temporary file, whose name contains "aPre". The three
        // faults refuse the opening, fail during the write and cut the write short.
        p.files->Add(r.fault);
        errors.Clear();
        EXPECT_FALSE(Pref().Save(10, 20, 1, 0));
        EXPECT_EQ(errors.Lines(), Lines{r.line});
        // Faults are removed after each row, so the next one meets only its own.
        p.files->Clear();
        // The new text goes to a .tmp file first, so a failed write leaves the old one whole.
        // Afterwards the file says 80 while the sounds play at 10.
        EXPECT_EQ(File(), "80 100 1 1");
        EXPECT_FALSE(p.files->Exists("DATA\\SAVE\\aPre.ini.tmp"));
        // The values were stored and applied all the same.
        EXPECT_EQ(KindVolume(1), 10);
    }
}
