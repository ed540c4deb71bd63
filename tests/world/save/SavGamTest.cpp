// Saving into a slot from the save screen, deleting a saved game, and the
// automatic save's file: the files on disc, user.aba, the screen state left
// behind and the lines of each failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/image/aImage.h"
#include "engine/video/aText.h"
#include "tests/support/ListTestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tests/world/app/ScreenFixture.h"
#include "tests/support/ScriptTestWorld.h"
#include "tests/world/save/SaveFailureLines.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/save/aFileList.h"
#include "world/screens/aList.h"
#include "world/screens/aVisualObjectList.h"

namespace L = ListTestWorld;
using Lines = std::vector<std::string>;

namespace {

class SlotSave : public ListWorld {
protected:
    void SetUp() override {
        ListWorld::SetUp();
        WriteAGameToSave();
    }
    // The save screen as its button opens it: list 1 on and filled.
    void OpenSaveScreen() {
        app->VisLisSetOn(L::kSaveList, L::kSaveScreen);
        ASSERT_TRUE(app->FilLisLoa("user.aba", L::kSaveList, L::kSaveScreen, ""));
    }
    // Opens the screen again for each save, because a save that succeeds turns the list off and
    // empties it. A failed assertion in OpenSaveScreen leaves only that helper, so SavGamToSlot is
    // still called after it.
    bool Save(const char* name) {
        OpenSaveScreen();
        return app->SavGamToSlot(name);
    }
    // Reads user.aba from the disc through a list of its own, so the result does not depend on
    // what the screen shows. The records come in file order as key=com, for instance
    // "Morning=1_OrSa1".
    std::vector<std::string> Names() {
        aFileList list;
        EXPECT_TRUE(list.Init("user.aba"));
        std::vector<std::string> out;
        for (std::int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Get(i)->key + "=" + list.Get(i)->com);
        return out;
    }
    bool Exists(const std::string& name) { return std::filesystem::exists(p.HostPath("DATA/SAVE/" + name)); }
    // The message box's second line, where the name goes.
    std::string BoxName() {
        // The text is read only while the box is shown, so a name left in a hidden box does not
        // pass for a message.
        const aObjectPresentation* pre = app->GetObj(ScriptTestWorld::kOverlayYes)->GetPresentation(0);
        return pre->IsShown() ? pre->GetText(1)->GetText() : "(not shown)";
    }
    // 1 while the object's first area is on, 0 while it is off. The object must be registered and
    // have an accesibility 0, as nothing on the way is checked for null.
    std::uint8_t AreaOn(std::int32_t object) {
        return app->GetObj(object)->GetAccesibility(0)->GetHotSpot()->GetActive();
    }
};

}  // namespace

TEST_F(SlotSave, ANewNameTakesTheFirstFreeSlotAndTheGameResumes) {
    // Shown beforehand, so that finding it hidden below proves that the save hid it.
    app->ObjPreSho(L::kNameCursor, 0);
    ASSERT_TRUE(Save("Morning"));
    EXPECT_EQ(ReadSaveFile("1_OrSa1.ors"), "game 1");
    EXPECT_EQ(ReadSaveFile("1_OrSa1.bmp"), "shot 1");
    EXPECT_EQ(Names(), Lines{"Morning=1_OrSa1"});
    // The screen is left for the jump that resumes the automatic save.
    aVisualObjectList* list = List();
    EXPECT_EQ(list->on, 0);
    EXPECT_EQ(list->GetItemCount(), 0);
    // The object made for the list's row must go with the row, not only the list's count.
    EXPECT_EQ(app->GetObj(2000000), nullptr);
    EXPECT_FALSE(app->GetObj(L::kNameCursor)->GetPresentation(0)->IsShown());
    EXPECT_EQ(AreaOn(L::kSaveButton), 0);
    // Mode 4 with a jump code is a jump asked for but not yet made: the save does not load
    // anything itself. Here nobody carries the jump out, so the mode stays at 4 through the saves
    // that follow.
    EXPECT_EQ(app->GetMode(), 4);
    EXPECT_EQ(app->GetJumpCode(), 52);
    EXPECT_EQ(Take(), Lines{});

    ASSERT_TRUE(Save("Noon"));
    ASSERT_TRUE(Save("Evening"));
    EXPECT_EQ(Names(), (Lines{"Morning=1_OrSa1", "Noon=1_OrSa2", "Evening=1_OrSa3"}));
    // A number freed by a deletion is taken again.
    ASSERT_TRUE(app->SavGamDel("Noon"));
    ASSERT_TRUE(Save("Night"));
    // The slot number and the place in the list are separate: Night takes the free number 2, but
    // its record is appended behind Evening's, which has number 3.
    EXPECT_EQ(Names(), (Lines{"Morning=1_OrSa1", "Evening=1_OrSa3", "Night=1_OrSa2"}));
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(SlotSave, ANameTheListShowsKeepsItsPlaceAndSlotAndBothFilesAreOverwritten) {
    ASSERT_TRUE(Save("Morning"));
    ASSERT_TRUE(Save("Noon"));
    // Both sources change, so that the slot's old contents can be told from the new ones.
    p.WriteHostFile("DATA/SAVE/SaveGame.ors", "game 2, longer");
    p.WriteHostFile("DATA/SY/Image/osc.bmp", "shot 2");
    ASSERT_TRUE(Save("Morning"));
    EXPECT_EQ(Names(), (Lines{"Morning=1_OrSa1", "Noon=1_OrSa2"}));
    EXPECT_EQ(ReadSaveFile("1_OrSa1.ors"), "game 2, longer");
    EXPECT_EQ(ReadSaveFile("1_OrSa1.bmp"), "shot 2");
    // Slots 1 and 2 are taken, so a save that treated Morning as a new name would have made number
    // 3.
    EXPECT_FALSE(Exists("1_OrSa3.ors"));
    EXPECT_FALSE(Exists("1_OrSa1.ors.tmp"));
    EXPECT_EQ(Take(), Lines{});
}

// The game, its picture and its record are one save: without the list the
// copies go too.
TEST_F(SlotSave, AListGoneAfterStartUpFailsTheSaveAndLeavesNoSlotFiles) {
    // The list is filled while user.aba still exists. The save therefore gets as far as copying
    // both files and fails only when it adds the record.
    OpenSaveScreen();
    std::filesystem::remove(p.HostPath("DATA/SAVE/user.aba"));
    EXPECT_FALSE(app->SavGamToSlot("Morning"));
    EXPECT_FALSE(Exists("1_OrSa1.ors"));
    EXPECT_FALSE(Exists("1_OrSa1.bmp"));
    // The doubled backslashes belong to the path as the program builds it; the logged lines are
    // compared letter for letter.
    const std::string path = app->GetInstallPath() + "\\data\\Save\\\\user.aba";
    EXPECT_EQ(Take(), (Lines{
                          "Error 10000: aFileList::Load - Can not Open file " + path,
                          "Error 10000: Can not Save -> File List Init ->  Morning",
                          "Error 0: Can not Add to File List -> save.aba ->  Morning",
                      }));
    EXPECT_EQ(BoxName(), "Morning");
    // No jump is asked for and the list stays on, so the player remains on the save screen and can
    // try again.
    EXPECT_NE(app->GetMode(), 4);
    EXPECT_EQ(List()->on, 1);
}

// Table of failures: each case spoils one thing in arrange, then saves and compares the log line
// by line, in order. The first cases stop before the list is touched, the last ones at the record.
TEST_F(SlotSave, EachFailureLogsItsLineShowsTheBoxAndStops) {
    const std::string install = app->GetInstallPath();
    const std::string save = install + "data\\Save\\";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* name;
        Lines lines;
    };
    const Case cases[] = {
        {"no save directory",
         [this] { std::filesystem::remove_all(p.HostPath("DATA/SAVE")); },
         "Morning",
         {"Error 0: aApplication::FindTempFileName -> Directory does not exist ->  " + save,
          "Error 10000: Can not Save -> FindTempFileName failed ->  1_OrSa"}},
        {"no automatic save",
         [this] { std::filesystem::remove(p.HostPath("DATA/SAVE/SaveGame.ors")); },
         "Morning",
         {"Error 10000: File does not exist ->  " + save + "SaveGame.ors",
          "Error 0: Can not copy file ->  " + save + "SaveGame.ors"}},
        {"no screenshot",
         [this] { std::filesystem::remove(p.HostPath("DATA/SY/Image/osc.bmp")); },
         "Morning",
         {"Error 10000: File does not exist ->  " + install + "\\data\\SY\\Image\\osc.bmp",
          "Error 0: Can not copy file ->  " + install + "\\data\\SY\\Image\\osc.bmp"}},
        {"the slot cannot be written",
         [this] { p.files->Add({.pathContains = "1_OrSa1.tmp.ors", .denyWrite = true}); },
         "Morning",
         {"Error 10000: Can not write save file ->  " + save + "1_OrSa1.ors -> Permission denied",
          "Error 10000: Can not Copy ->  " + save + "SaveGame.ors",
          "Error 0: Can not copy file ->  " + save + "SaveGame.ors"}},
        {"a damaged list",
         [this] { WriteUserAba(std::string("\x05\0\0\0", 4)); },
         "Morning",
         {"Error 10000: aFileList::Load - Can not Read Record 0",
          "Error 10000: Can not Save -> File List Init ->  Morning",
          "Error 0: Can not Add to File List -> save.aba ->  Morning"}},
        {"a replaced record that cannot be written",
         [this] {
             // The record is added and the screen filled from it, so the list shows Morning and
             // the save takes the way that replaces a record instead of adding one. The fault
             // comes last, or it would already hit the write of FilLisAdd.
             app->FilLisAdd("user.aba", "Morning", "Morning", "1_OrSa1");
             OpenSaveScreen();
             // The list is written under a temporary name, with .tmp before the extension, which
             // is the name the fault has to match. The logged line names the final file instead.
             p.files->Add({.pathContains = "user.tmp.aba", .denyWrite = true});
         },
         "Morning",
         {"Error 10000: Can not write save file ->  " + install + "\\data\\Save\\\\user.aba -> Permission denied",
          "Error 10000: aFileList::Save - Can not Open file " + install + "\\data\\Save\\\\user.aba",
          "Error 10000: FilLisRep -> File List Save ->  Morning",
          "Error 0: Can not Replace in File List -> save.aba ->  Morning"}},
    };
    // The test framework has run SetUp before the body and runs TearDown after it. The first
    // TearDown here closes that world, and the last SetUp is closed by the framework, so the calls
    // stay paired.
    for (const Case& c : cases) {
        // Each case on a fresh start: no slot or list left by the one before.
        TearDown();
        std::filesystem::remove_all(p.HostPath("DATA/SAVE"));
        SetUp();
        c.arrange();
        // Drops the lines that the arranging wrote, so that only those of the save are compared.
        Take();
        // Called without opening the screen first. Apart from the last case, which opens it
        // itself, the name is not in the shown list and counts as new.
        EXPECT_FALSE(app->SavGamToSlot(c.name)) << c.what;
        EXPECT_EQ(Take(), c.lines) << c.what;
        EXPECT_EQ(BoxName(), c.name) << c.what;
        EXPECT_NE(app->GetMode(), 4) << c.what;
        p.files->Clear();
    }
}

namespace {

// One file-system fault of a save, and the reason its line gives.
struct StepFault {
    const char* what;
    plat::FileFault fault;
    // The system's error text for the fault: denyWrite gives "Permission denied", shortWriteAt "No
    // space left on device" and closeError "Input/output error".
    const char* reason;
};

// The files of the save folder that a save leaves only while it runs.
std::vector<std::string> Temporaries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // The mark is looked for anywhere in the name, because it stands before the extension, as
        // in 1_OrSa1.tmp.ors. An ending would not find it.
        if (name.find(".tmp") != std::string::npos || name.find(".old") != std::string::npos) names.push_back(name);
    }
    return names;
}

}  // namespace

// Checks that a save is all or nothing: whichever write fails, the slot files and user.aba keep
// their former bytes, no new slot appears and no temporary file stays behind.
TEST_F(SlotSave, EachStepFailingLeavesThePreviousSaveWholeAndTellsWhy) {
    // Each fault hits the slot replaced and the new one alike.
    const StepFault faults[] = {
        {"the game's copy", {.pathContains = ".tmp.ors", .denyWrite = true}, "Permission denied"},
        {"the game's copy, disc full", {.pathContains = ".tmp.ors", .shortWriteAt = 3}, "No space left on device"},
        {"the picture's copy", {.pathContains = ".tmp.bmp", .denyWrite = true}, "Permission denied"},
        {"the picture's copy, disc full", {.pathContains = ".tmp.bmp", .shortWriteAt = 2}, "No space left on device"},
        {"the list", {.pathContains = "user.tmp.aba", .shortWriteAt = 8}, "No space left on device"},
        {"the list's close", {.pathContains = "user.tmp.aba", .closeError = true}, "Input/output error"},
        {"putting the previous files aside", {.pathContains = ".old.", .denyWrite = true}, "Permission denied"},
    };
    const std::string dir = p.HostPath("DATA/SAVE");
    for (const StepFault& f : faults) {
        SCOPED_TRACE(f.what);
        TearDown();
        std::filesystem::remove_all(dir);
        SetUp();
        // Two slots are filled so that the loop below meets both ways: Morning replaces slot 1,
        // while Evening would become slot 3.
        ASSERT_TRUE(Save("Morning"));
        ASSERT_TRUE(Save("Noon"));
        // Both saves above left the mode at 4. Without this the check that a failed save asks for
        // no jump could not pass.
        aApplicationTestAccess::Mode(*app) = 2;  // the jump that resumed is done
        const std::string list = ReadSaveFile("user.aba");
        // The new texts have six bytes each, more than the 3 and 2 at which the disc-full faults
        // stop the copies; a text shorter than that would not meet them.
        p.WriteHostFile("DATA/SAVE/SaveGame.ors", "game 2");
        p.WriteHostFile("DATA/SY/Image/osc.bmp", "shot 2");
        // Added only after the two good saves, whose temporary files match the same patterns.
        p.files->Add(f.fault);
        Take();
        // Replacing the first slot, then taking a new one.
        for (const char* name : {"Morning", "Evening"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(Save(name));
            EXPECT_EQ(BoxName(), name);
            EXPECT_NE(app->GetMode(), 4);
            EXPECT_EQ(ReadSaveFile("1_OrSa1.ors"), "game 1");
            EXPECT_EQ(ReadSaveFile("1_OrSa1.bmp"), "shot 1");
            EXPECT_EQ(ReadSaveFile("user.aba"), list);
            EXPECT_FALSE(Exists("1_OrSa3.ors"));
            EXPECT_FALSE(Exists("1_OrSa3.bmp"));
            EXPECT_EQ(Temporaries(dir), Lines{});
            const Lines lines = Take();
            // Exactly one line may give the reason: none would leave the player's log without a
            // cause, two would tell the same failure twice.
            EXPECT_EQ(WriteFailureLines(lines, f.reason), 1)
                << ::testing::PrintToString(lines);
            // A failed save leaves the list filled and the box open. Both are cleared, so that the
            // second name starts from a closed screen and its box is its own.
            app->VisLisRemAll(L::kSaveList, L::kSaveScreen, 1);
            app->MesBoxHid(0);
        }
        // With the fault gone the same save goes through.
        p.files->Clear();
        // The same name and slot once more: this shows that the failures left nothing behind that
        // blocks a later save.
        ASSERT_TRUE(Save("Morning"));
        EXPECT_EQ(ReadSaveFile("1_OrSa1.ors"), "game 2");
        EXPECT_EQ(ReadSaveFile("1_OrSa1.bmp"), "shot 2");
        EXPECT_EQ(Temporaries(dir), Lines{});
    }
}

TEST_F(SlotSave, DeletingRemovesBothFilesAndTheRecord) {
    ASSERT_TRUE(Save("Morning"));
    ASSERT_TRUE(Save("Noon"));
    // Both texts of the name field and the load button are set as if Noon were chosen, so that the
    // checks below see the deletion clear them.
    app->ObjPreSetTxtToPuz(L::kNameCursor, 1, 0, "Noon");
    app->ObjPreSetTxtToPuz(L::kNameCursor, 1, 1, "Noon");
    app->ObjSetAccOn(L::kLoadButton);
    ASSERT_TRUE(app->SavGamDel("Noon"));
    EXPECT_FALSE(Exists("1_OrSa2.ors"));
    EXPECT_FALSE(Exists("1_OrSa2.bmp"));
    EXPECT_TRUE(Exists("1_OrSa1.ors"));
    EXPECT_EQ(Names(), Lines{"Morning=1_OrSa1"});
    const aObjectPresentation* name = app->GetObj(L::kNameCursor)->GetPresentation(1);
    EXPECT_EQ(std::string(name->GetText(0)->GetText()), "");
    EXPECT_EQ(std::string(name->GetText(1)->GetText()), "");
    EXPECT_EQ(AreaOn(L::kLoadButton), 0);

    // Files gone already: the record goes all the same.
    std::filesystem::remove(p.HostPath("DATA/SAVE/1_OrSa1.ors"));
    std::filesystem::remove(p.HostPath("DATA/SAVE/1_OrSa1.bmp"));
    // Missing files do not count as a failure here: the deletion returns true and, as the last
    // check shows, writes no line.
    ASSERT_TRUE(app->SavGamDel("Morning"));
    EXPECT_EQ(Names(), Lines{});
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(SlotSave, ADeletionThatFailsKeepsTheRecordAndWhatStillLoads) {
    ASSERT_TRUE(Save("Morning"));
    app->ObjSetAccOn(L::kLoadButton);
    // A picture that cannot be deleted (a folder with a file in it): the
    // save file stays and so does its record.
    std::filesystem::remove(p.HostPath("DATA/SAVE/1_OrSa1.bmp"));
    // A folder that is not empty cannot be removed as a file is, which makes the deletion of the
    // picture fail without a fault in the file layer.
    std::filesystem::create_directories(p.HostPath("DATA/SAVE/1_OrSa1.bmp"));
    p.WriteHostFile("DATA/SAVE/1_OrSa1.bmp/keep", "x");
    Take();
    EXPECT_FALSE(app->SavGamDel("Morning"));
    // The game must still be there when its picture fails. Were it deleted first, the record that
    // stays would name a save that no longer loads.
    EXPECT_TRUE(Exists("1_OrSa1.ors"));
    EXPECT_EQ(Names(), Lines{"Morning=1_OrSa1"});
    EXPECT_EQ(AreaOn(L::kLoadButton), 1);
    const std::string stem = app->GetInstallPath() + "Data\\Save\\\\1_OrSa1";
    EXPECT_EQ(Take(), Lines{"Error 10000: aFileDelete::Can not Delete File ->  " + stem + ".bmp"});

    // The files go, the list cannot be written: false, the load button on.
    std::filesystem::remove_all(p.HostPath("DATA/SAVE/1_OrSa1.bmp"));
    p.files->Add({.pathContains = "user.aba.tmp", .denyWrite = true});
    EXPECT_FALSE(app->SavGamDel("Morning"));
    EXPECT_FALSE(Exists("1_OrSa1.ors"));
    EXPECT_EQ(AreaOn(L::kLoadButton), 1);
    const Lines lines = Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Error 10000: FilLisRem -> File List Save ->  Morning");
}

TEST_F(SlotSave, TheAutomaticSave) {
    EXPECT_TRUE(app->SavGamAutoExists());
    EXPECT_TRUE(app->SavGamDelAuto());
    EXPECT_FALSE(Exists("SaveGame.ors"));
    EXPECT_FALSE(app->SavGamAutoExists());
    EXPECT_FALSE(app->SavGamDelAuto());
    // The one line comes from the second deletion, which finds no file. The first deletion and
    // both questions whether the file exists write nothing.
    EXPECT_EQ(Take(), Lines{"Error 10000: aFileDelete::Can not Delete File ->  " + app->GetInstallPath() +
                            "DATA\\SAVE\\\\SaveGame.ors"});
}

namespace {

// Fixture for SavGamQuick, which writes the running world itself instead of copying SaveGame.ors.
// Its picture is taken from the screen, so a test that expects one calls Screen() first.
class QuickSave : public SlotSave {
protected:
    void TearDown() override {
        // The screen is closed while the application still exists, and only if the test opened
        // one.
        if (screen) CloseScreen(*app);
        SlotSave::TearDown();
    }
    void Screen() {
        OpenScreen(*app, p);
        screen = true;
    }
    bool screen = false;
};

// Width and height of a BMP file's header.
std::pair<std::int32_t, std::int32_t> BmpSize(const std::string& bytes) {
    // Reads four bytes, lowest first: C8 00 00 00 gives 200. The step through an unsigned byte
    // matters, because a signed char of C8 would spread its sign over the higher bytes.
    auto at = [&](std::size_t i) {
        return static_cast<std::int32_t>(static_cast<std::uint8_t>(bytes[i]) |
                                         static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                         static_cast<std::uint8_t>(bytes[i + 2]) << 16 |
                                         static_cast<std::uint8_t>(bytes[i + 3]) << 24);
    };
    // The width lies at byte 18 and the height at 22, so 26 bytes are needed. A shorter or empty
    // file gives 0 by 0 instead of a read past its end.
    return bytes.size() < 26 ? std::pair{0, 0} : std::pair{at(18), at(22)};
}

}  // namespace

TEST_F(QuickSave, RepeatedItLeavesOneRecordLastWithItsScreenshot) {
    Screen();
    // A record of another name stands first, so that the quick save's place at the end can be
    // seen.
    ASSERT_TRUE(app->FilLisAdd("user.aba", "Morning", "Morning", "1_OrSa1"));
    // The first round adds the record, the next two must replace it; if they added instead, round
    // 1 would already list three records.
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(app->SavGamQuick()) << n;
        EXPECT_EQ(Names(), (Lines{"Morning=1_OrSa1", "(QuickSave)=QuickSave"})) << n;
        // Mode 1 reads a save, where mode 2 writes one. The file must load, not merely exist.
        EXPECT_TRUE(app->LoadSave("QuickSave", 1)) << n;
    }
    // The remembered name is the record's key with its brackets, not the file name QuickSave.
    EXPECT_EQ(app->GetSaveName(), "(QuickSave)");
    const auto size = BmpSize(ReadSaveFile("QuickSave.bmp"));
    EXPECT_EQ(size.first, 200);
    // A BMP stores its rows from the top down when the height is negative, so only the size
    // counts.
    EXPECT_EQ(std::abs(size.second), 150);
    // The listing made for the check is gone again, objects and all.
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(app->GetObj(2000000), nullptr);
    EXPECT_EQ(ASV_SaveImage, nullptr);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(QuickSave, WithoutAFrameToCopyItSavesWithoutThePicture) {
    // No screen here: the back buffer cannot be copied.
    ASSERT_TRUE(app->SavGamQuick());
    EXPECT_TRUE(Exists("QuickSave.ors"));
    EXPECT_FALSE(Exists("QuickSave.bmp"));
    // A frame that cannot be copied is no failure: the game is saved and recorded all the same. A
    // picture that cannot be written is one, as the next test shows.
    EXPECT_EQ(Names(), Lines{"(QuickSave)=QuickSave"});
}

TEST_F(QuickSave, APictureOrSaveThatFailsLeavesTheListAlone) {
    Screen();
    ASSERT_TRUE(app->FilLisAdd("user.aba", "Morning", "Morning", "1_OrSa1"));
    const std::string list = ReadSaveFile("user.aba");
    p.files->Add({.pathContains = "QuickSave.tmp.bmp", .denyWrite = true});
    Take();
    EXPECT_FALSE(app->SavGamQuick());
    // The game goes with its picture.
    EXPECT_FALSE(Exists("QuickSave.ors"));
    EXPECT_EQ(ReadSaveFile("user.aba"), list);
    const Lines lines = Take();
    ASSERT_FALSE(lines.empty());
    // Only the last line is compared, as the failed write logs its own lines before it.
    EXPECT_EQ(lines.back(),
              "Error 10000: QuickSave -> Can not Save Image ->  " + app->GetInstallPath() + "\\data\\Save\\QuickSave.bmp");
    EXPECT_EQ(ASV_SaveImage, nullptr);

    p.files->Clear();
    // Cleared away before the second half, so that the check for the file speaks of this save
    // alone.
    std::filesystem::remove(p.HostPath("DATA/SAVE/QuickSave.ors"));
    p.files->Add({.pathContains = "QuickSave.tmp.ors", .denyWrite = true});
    app->MesBoxHid(0);
    EXPECT_FALSE(app->SavGamQuick());
    EXPECT_FALSE(Exists("QuickSave.ors"));
    EXPECT_FALSE(Exists("QuickSave.bmp"));
    EXPECT_EQ(ReadSaveFile("user.aba"), list);
}

// F4 while the bag bar is open and a box holds the overlay: the bar closes
// and the overlay is free again before anything is written, so a save that
// then fails leaves neither behind.
TEST_F(QuickSave, ClosesTheBagBarAndFreesTheOverlayFirst) {
    aList* bag = app->GetBagList();
    ASSERT_NE(bag, nullptr);
    aPuzzle* overlay = app->GetPuz(ScriptTestWorld::kOverlay);
    ASSERT_NE(overlay, nullptr);
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the save fails" : "the save is written");
        if (fails) p.files->Add({.pathContains = "QuickSave.tmp.ors", .denyWrite = true});
        bag->Open();
        ASSERT_TRUE(bag->IsOpen());
        // Mode 2 with the box as its object is the overlay being held, the state the save has to
        // end.
        ASSERT_TRUE(app->PuzSetMod(ScriptTestWorld::kOverlay, 2, ScriptTestWorld::kOverlayYes));
        EXPECT_EQ(app->SavGamQuick(), !fails);
        EXPECT_FALSE(bag->IsOpen());
        // A failure shows its message, and nothing else holds the overlay.
        if (fails) {
            EXPECT_EQ(BoxName(), "(QuickSave)");
            // The failure's message takes the overlay itself, so it must be hidden before the
            // overlay can be checked as free.
            app->MesBoxHid(0);
        }
        EXPECT_EQ(overlay->GetMode(), aPuzzle::kFree);
        EXPECT_EQ(overlay->GetModeObject(), 0u);
    }
}

TEST_F(QuickSave, EachStepFailingLeavesThePreviousQuickSaveWholeAndTellsWhy) {
    const StepFault faults[] = {
        {"the game", {.pathContains = "QuickSave.tmp.ors", .denyWrite = true}, "Permission denied"},
        {"the game, disc full", {.pathContains = "QuickSave.tmp.ors", .shortWriteAt = 30}, "No space left on device"},
        {"the picture", {.pathContains = "QuickSave.tmp.bmp", .denyWrite = true}, "Permission denied"},
        {"the picture, disc full", {.pathContains = "QuickSave.tmp.bmp", .shortWriteAt = 1000}, "No space left on device"},
        {"the list", {.pathContains = "user.tmp.aba", .denyWrite = true}, "Permission denied"},
        {"putting the previous files aside", {.pathContains = ".old.", .denyWrite = true}, "Permission denied"},
    };
    // Without a screen no picture would be written, and the two faults on the picture would not be
    // met.
    Screen();
    const std::string dir = p.HostPath("DATA/SAVE");
    for (const StepFault& f : faults) {
        SCOPED_TRACE(f.what);
        p.files->Clear();
        ASSERT_TRUE(app->FilLisAdd("user.aba", "Morning", "Morning", "1_OrSa1"));
        ASSERT_TRUE(app->SavGamQuick());
        // Short known texts take the place of the real save and picture, so that any byte the
        // failed save changes shows up.
        p.WriteHostFile("DATA/SAVE/QuickSave.ors", "game 1");
        p.WriteHostFile("DATA/SAVE/QuickSave.bmp", "shot 1");
        const std::string list = ReadSaveFile("user.aba");
        ASSERT_EQ(Names(), (Lines{"Morning=1_OrSa1", "(QuickSave)=QuickSave"}));
        p.files->Add(f.fault);
        Take();
        EXPECT_FALSE(app->SavGamQuick());
        EXPECT_EQ(BoxName(), "(QuickSave)");
        EXPECT_EQ(ReadSaveFile("QuickSave.ors"), "game 1");
        EXPECT_EQ(ReadSaveFile("QuickSave.bmp"), "shot 1");
        EXPECT_EQ(ReadSaveFile("user.aba"), list);
        EXPECT_EQ(Temporaries(dir), Lines{});
        EXPECT_EQ(ASV_SaveImage, nullptr);
        const Lines lines = Take();
        EXPECT_EQ(WriteFailureLines(lines, f.reason), 1)
            << ::testing::PrintToString(lines);
        app->MesBoxHid(0);
        // The fault on user.tmp.aba would also stop the list written next, so it goes first.
        p.files->Clear();
        aFileList empty;
        empty.SetName("user.aba");
        // A list saved without reading the file first has no records. It empties user.aba, so the
        // next round can add Morning and the quick save anew.
        ASSERT_TRUE(empty.Save());
    }
}
