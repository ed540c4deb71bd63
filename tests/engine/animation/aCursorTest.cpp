// Cursors and the cursor handler, with readers that read no file and a video
// device that notes each blit.
#include "engine/animation/aCursorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/image/aImage.h"
#include "tests/support/FakeAppPaths.h"
#include "tests/support/FakeImageFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealImageReaders.h"
#include "tests/support/RecordingVideoDevice.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/DisplayProfile.h"
#include "tools/lib/TgaWriter.h"

namespace {

using Lines = std::vector<std::string>;

class Cursors : public ::testing::Test {
protected:
    Cursors() { paths.install = ""; }

    // The three zeros are the frame count, rate and play flags, which matter to animated cursors.
    // Flag 1 loads the picture inside Add, flag 2 leaves it to the first drawing. Kind 3 looks in
    // CURSOR and 4 in LSTICON. Source 'e' falls back to a dummy picture when the file is absent;
    // 'f' takes the path as it is.
    bool AddPicture(std::int32_t id, const char* name, std::uint8_t flag = 1, std::int32_t kind = 3,
                    char readFrom = 'e') {
        return h.Add(id, name, kCursorImage, flag, 0, 0, 0, kind, readFrom);
    }
    // Also used for resource cursors by passing another type. Kind 0, which names no picture
    // directory, does no harm here because these cursors have no picture path.
    bool AddSystem(std::int32_t id, const char* name, std::uint8_t flag = 1, std::int32_t type = kCursorSystem) {
        return h.Add(id, name, type, flag, 0, 0, 0, 0, 'e');
    }
    // Ids in list order, so the position of an id here is the index that CurrentIndex reports.
    std::vector<std::int32_t> Ids() const {
        std::vector<std::int32_t> ids;
        for (std::int32_t i = 0; i < h.Count(); ++i) ids.push_back(h.Get(i)->GetID());
        return ids;
    }

    TestPlatform p;
    LogCapture log;
    FakeAppPaths paths;
    FakeImageFiles files;
    RecordingVideoDevice device;
    // Declared last, so the handler and its cursors are destroyed before the device, files and log
    // above.
    aCursorHandler h;
};

}  // namespace

TEST_F(Cursors, AddRefusesTakenIdsAndUnknownTypes) {
    ASSERT_TRUE(AddSystem(50, "IDC_ARROW"));
    aCursor* first = h.Get(0);
    // A taken id must neither replace nor rename the cursor that holds it, which is why the
    // pointer and the name are compared below.
    EXPECT_FALSE(AddSystem(50, "IDC_WAIT"));
    EXPECT_FALSE(h.Add(51, "x", 7, 1, 0, 0, 0, 3, 'e'));
    EXPECT_FALSE(h.Add(52, "x", 0, 1, 0, 0, 0, 3, 'e'));
    ASSERT_EQ(h.Count(), 1);
    EXPECT_EQ(h.Get(0), first);
    EXPECT_STREQ(first->GetName(), "IDC_ARROW");
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aCursorHandler::Add -> id already exist ->  50",
                                  "Error 10000: aCursorHandler::Add -> Cursor Type does not exist ->  7",
                                  "Error 10000: aCursorHandler::Add -> Cursor Type does not exist ->  0"}));
}

TEST_F(Cursors, PicturePathsAndTheDummyChoice) {
    // Only the presence of these two files matters, as the choice of a dummy asks whether the file
    // exists. The pictures themselves come from the fake readers, so the content can be anything.
    p.WriteHostFile("CURSOR/cur_idle.tga", "x");
    p.WriteHostFile("LSTICON/key.tga", "x");
    // For source 'e' an absent file leads to a dummy chosen by the end of the name, in either case
    // of letters: _p and _a have their own, anything else, such as keyp or key_b, gets the plain
    // one. Dummies lie in CURSOR even for kind 4. Source 'f' puts a backslash in front and never
    // asks for the file, so key_p keeps its own path.
    struct Case {
        const char* name;
        std::int32_t kind;
        char readFrom;
        const char* path;
        bool dummy;
    } cases[] = {
        {"cur_idle", 3, 'e', "CURSOR\\cur_idle.tga", false},
        {"key", 4, 'e', "LSTICON\\key.tga", false},
        {"key_p", 3, 'e', "CURSOR\\dummy_p.tga", true},
        {"KEY_P", 4, 'e', "CURSOR\\dummy_p.tga", true},
        {"key_a", 4, 'e', "CURSOR\\dummy_a.tga", true},
        {"Key_A", 3, 'e', "CURSOR\\dummy_a.tga", true},
        {"keyp", 3, 'e', "CURSOR\\dummy.tga", true},
        {"key_b", 4, 'e', "CURSOR\\dummy.tga", true},
        {"key_p", 3, 'f', "\\CURSOR\\key_p.tga", false},
        {"key_p", 4, 'f', "\\LSTICON\\key_p.tga", false},
    };
    std::int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.kind) + c.readFrom);
        // Each row needs a new id, since Add refuses one that is taken.
        ASSERT_TRUE(AddPicture(++id, c.name, 1, c.kind, c.readFrom));
        EXPECT_STREQ(h.Get(h.Count() - 1)->GetName(), c.path);
        // Loaded at once (flag 1) from the system space, hard disc, alpha.
        EXPECT_EQ(files.Take(), Lines{std::string(c.path) + "|" + c.readFrom + "|100|2|3"});
        // The line carries the current space as its code.
        EXPECT_EQ(log.Lines(), c.dummy ? Lines{"Error 3: aCursorHandler::Add -> Dummy requested ->  " +
                                               std::string(c.name)}
                                       : Lines{});
        log.Clear();
    }
    // Load kinds and read sources without a place are refused.
    EXPECT_FALSE(AddPicture(1, "x", 1, 5));
    // The source is logged as a number: 'g' is 103.
    EXPECT_FALSE(AddPicture(2, "x", 1, 3, 'g'));
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aCursorHandler::Add -> Load kind does not exist ->  5",
                                  "Error 10000: aCursorHandler::Add -> Read source does not exist ->  103"}));
}

TEST_F(Cursors, PicturesMustHaveAlphaAndFailedAddsLeaveNothing) {
    // Not loaded at Add (flag 2): the first drawing finds a 24-bit picture.
    ASSERT_TRUE(AddPicture(60, "rgb24", 2, 3, 'f'));
    // Set with an id only selects the cursor and reads nothing. Set with a position draws the
    // selected one, and that is where a picture left out by flag 2 is loaded.
    ASSERT_TRUE(h.Set(60));
    EXPECT_TRUE(files.Take().empty());
    EXPECT_TRUE(h.Set(nullptr, 100, 100));
    EXPECT_EQ(files.Take().size(), 1u);
    EXPECT_TRUE(device.Take().empty());
    auto* cursor = static_cast<aCursorImage*>(h.Get(0));
    // The refused picture is released again, and the drawing still returned true although nothing
    // reached the device.
    EXPECT_FALSE(cursor->Picture()->IsCreated());
    // Loaded at Add (flag 1): the cursor is not added, and its id stays free.
    EXPECT_FALSE(AddPicture(61, "rgb24", 1, 3, 'f'));
    EXPECT_FALSE(AddPicture(62, "missing", 1, 3, 'f'));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{60}));
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aCursorImage::Alloc -> Must be 32 bit Tga \\CURSOR\\rgb24.tga",
                                  "Error 10000: aCursorImage::Alloc -> Must be 32 bit Tga \\CURSOR\\rgb24.tga",
                                  "Error 10000: aCursorHandler::Add -> Can not Load cursor IMAGE ->  rgb24",
                                  "Error 10000: aCursorImage::Alloc -> Can not Load Image \\CURSOR\\missing.tga",
                                  "Error 10000: aCursorHandler::Add -> Can not Load cursor IMAGE ->  missing"}));
    // Neither failed Add may keep the id, or this one would be refused as already existing.
    EXPECT_TRUE(AddPicture(61, "good", 1, 3, 'f'));
}

TEST_F(Cursors, SystemCursors) {
    // A name not in the table takes the arrow; an empty name has no handle
    // and succeeds.
    ASSERT_TRUE(AddSystem(1, "IDC_HAND"));
    ASSERT_TRUE(AddSystem(2, "IDC_WAIT"));
    ASSERT_TRUE(AddSystem(3, ""));
    auto* hand = static_cast<aCursorSystem*>(h.Get(0));
    EXPECT_EQ(hand->Shape(), plat::SystemCursor::Arrow);
    EXPECT_EQ(static_cast<aCursorSystem*>(h.Get(1))->Shape(), plat::SystemCursor::Wait);
    auto* empty = static_cast<aCursorSystem*>(h.Get(2));
    EXPECT_FALSE(empty->HasHandle());
    EXPECT_EQ(empty->IsLoaded(), 1);
    // Set without arguments goes to the window's own cursor, past the handler and the video
    // device.
    hand->Set();
    EXPECT_EQ(p.window.Cursor(), plat::SystemCursor::Arrow);
    h.Get(1)->Set();
    EXPECT_EQ(p.window.Cursor(), plat::SystemCursor::Wait);
    empty->Set();
    EXPECT_EQ(p.window.Cursor(), plat::SystemCursor::None);
    // Drawn centred on the point, whatever the hot spot.
    ASSERT_TRUE(h.SetOffset(1, 10, 5));
    ASSERT_TRUE(h.Set(1));
    EXPECT_TRUE(h.Set(nullptr, 100, 100));
    // 84 is 100 - 16 on both axes. The offset 10,5 set above plays no part; it would have given
    // 90,95. For a picture the line begins with its path, which is missing here.
    EXPECT_EQ(device.Take(), Lines{" 84,84 3"});
    ASSERT_TRUE(h.Set(3));
    EXPECT_TRUE(h.Set(nullptr, 100, 100));
    EXPECT_TRUE(device.Take().empty());

    // The program has no cursor resources: type 2 fails unless unnamed.
    EXPECT_FALSE(AddSystem(4, "W32", 1, kCursorResource));
    EXPECT_TRUE(AddSystem(5, "", 1, kCursorResource));
    // With flag 0 the resource is not looked for at Add, so the cursor joins the list although the
    // same name failed with flag 1. Drawing it later shows nothing and logs nothing.
    EXPECT_TRUE(AddSystem(6, "W32", 0, kCursorResource));
    ASSERT_TRUE(h.Set(6));
    EXPECT_TRUE(h.Set(nullptr, 100, 100));
    EXPECT_TRUE(device.Take().empty());
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 2, 3, 5, 6}));
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aCursorHandler::Add -> Can not Load cursor W 32->  W32"}));
}

TEST_F(Cursors, HotSpotIsTakenOffTheDrawingPosition) {
    ASSERT_TRUE(AddPicture(50, "cur_idle", 1, 3, 'f'));
    ASSERT_TRUE(h.SetOffset(50, 10, 5));
    // No id was selected: the current index starts at 0, so the first cursor added is drawn. The
    // offset is subtracted, 100 - 10 = 90 and 100 - 5 = 95.
    EXPECT_TRUE(h.Set(nullptr, 100, 100));
    EXPECT_EQ(device.Take(), Lines{"\\CURSOR\\cur_idle.tga 90,95 3"});
    EXPECT_FALSE(h.SetOffset(51, 1, 1));
    EXPECT_FALSE(h.Set(51));
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aCursorHandler::SetOffset -> ID does not exist ->  51",
                                  "Error 10000: aCursorHandler::Set -> ID does not exist ->  51"}));
}

// The hover sets a cursor every frame: while it runs, a missing id is told
// once until the next screen forgets it; other callers hear of every miss.
TEST_F(Cursors, AMissingIdIsToldOnceAScreenWhileHovering) {
    ASSERT_TRUE(AddSystem(50, "IDC_ARROW"));
    const std::string missing = "Error 10000: aCursorHandler::Set -> ID does not exist ->  ";
    h.SetHovering(true);
    // Two missing ids take turns with a valid one, so it is not enough to remember just the last
    // miss, and a successful Set must not clear the memory. 1200 misses leave two lines.
    for (int frame = 0; frame < 600; ++frame) {
        EXPECT_FALSE(h.Set(77));
        EXPECT_FALSE(h.Set(78));
        EXPECT_TRUE(h.Set(50));
    }
    EXPECT_EQ(log.Lines(), (Lines{missing + "77", missing + "78"}));
    log.Clear();
    // Without hovering each miss is logged again, even for an id already told.
    h.SetHovering(false);
    EXPECT_FALSE(h.Set(77));
    EXPECT_FALSE(h.Set(77));
    EXPECT_EQ(log.Lines(), (Lines{missing + "77", missing + "77"}));
    log.Clear();
    h.ForgetMissingIds();
    h.SetHovering(true);
    EXPECT_FALSE(h.Set(77));
    EXPECT_FALSE(h.Set(77));
    EXPECT_EQ(log.Lines(), Lines{missing + "77"});
    // A missing id leaves the selection alone, so cursor 50 is still current.
    EXPECT_EQ(h.CurrentIndex(), 0);
}

TEST_F(Cursors, DeleteByTypeKeepsTheOthersAndFallsBackToFifty) {
    ASSERT_TRUE(AddSystem(50, "IDC_ARROW", 1));
    ASSERT_TRUE(AddSystem(60, "IDC_WAIT", 2));
    ASSERT_TRUE(AddPicture(61, "cur_take", 2, 3, 'f'));
    ASSERT_TRUE(AddPicture(62, "cur_drag", 1, 3, 'f'));
    ASSERT_TRUE(h.Set(62));
    EXPECT_EQ(h.CurrentIndex(), 3);
    // The argument is matched against the flag given to Add, not the cursor type, so 60 and 61 go
    // although one is a system cursor and the other a picture. The selected cursor 62 moves from
    // index 3 to 1, but the index does not follow it: 3 is now beyond the list, and the handler
    // falls back to id 50 at index 0.
    EXPECT_TRUE(h.DeleteTypeDelete(2));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{50, 62}));
    EXPECT_EQ(h.CurrentIndex(), 0);
    EXPECT_EQ(h.GetType(), kCursorSystem);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Cursors, AnIndexBeyondTheListWithoutCursorFiftyDrawsNothing) {
    // An empty handler draws nothing and reports a system cursor.
    EXPECT_EQ(h.GetType(), 1);
    EXPECT_TRUE(h.Set(nullptr, 1, 1));
    ASSERT_TRUE(AddSystem(49, "IDC_ARROW", 2));
    ASSERT_TRUE(AddPicture(51, "cur_busy", 1, 3, 'f'));
    ASSERT_TRUE(h.Set(51));
    // This removes the selected cursor 51 at index 1 and leaves only 49 at index 0. The fallback
    // to id 50 fails, so the index stays at 1, beyond the list. The handler then draws nothing and
    // gives type 1; it does not take cursor 49 instead.
    EXPECT_TRUE(h.DeleteTypeDelete(1));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{49}));
    EXPECT_EQ(h.CurrentIndex(), 1);
    EXPECT_EQ(h.GetType(), 1);
    EXPECT_TRUE(h.Set(nullptr, 1, 1));
    EXPECT_TRUE(device.Take().empty());
    // The parentheses matter: Lines(3, text) holds the same line three times.
    EXPECT_EQ(log.Lines(), Lines(3, "Error 10000: aCursorHandler::Set -> ID does not exist ->  50"));
}

TEST_F(Cursors, AnimatedCursorsRunOnTheClock) {
    // "cur_muv" as the start-up table gives it: 3 frames, 5 fps, ping-pong.
    ASSERT_TRUE(h.Add(53, "cur_muv", kCursorAnimation, 1, 3, 5.0f, 16, 3, 'e'));
    ASSERT_TRUE(h.SetOffset(53, 24, 2));
    ASSERT_TRUE(h.Set(53));
    EXPECT_EQ(h.GetType(), kCursorAnimation);
    const std::string dir = "CURSOR\\cur_muv\\cur_muv.000";
    EXPECT_EQ(files.Take(), (Lines{dir + "1.tga|e|3|3|3", dir + "2.tga|e|3|3|3", dir + "3.tga|e|3|3|3"}));
    // At 5 fps a frame lasts 200 ms and must be exceeded, hence 201. Drawing comes before the
    // clock moves, so the first blit shows frame 1. Ping-pong then gives 1, 2, 3, 3, 2, 1, each
    // drawn at 100 - 24 = 76 and 50 - 2 = 48.
    for (int i = 0; i < 6; ++i) {
        h.Set(nullptr, 100, 50);
        p.clock.Advance(201);
    }
    EXPECT_EQ(device.Take(), (Lines{dir + "1.tga 76,48 3", dir + "2.tga 76,48 3", dir + "3.tga 76,48 3",
                                    dir + "3.tga 76,48 3", dir + "2.tga 76,48 3", dir + "1.tga 76,48 3"}));
    EXPECT_TRUE(files.Take().empty());  // looping: each frame read once

    EXPECT_FALSE(h.Add(54, "missing", kCursorAnimation, 1, 2, 5.0f, 16, 3, 'f'));
    // With 0 frames the start frame 1 is already out of range, so this fails in the animation's
    // Init before any picture is asked for.
    EXPECT_FALSE(h.Add(55, "cur_zoom", kCursorAnimation, 1, 0, 5.0f, 16, 3, 'f'));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{53}));
    // Each failure is reported from the inside out, one line per layer, ending with the handler.
    // No dummy is requested, unlike for an absent picture with source 'e'.
    EXPECT_EQ(log.Lines(),
              (Lines{"Error 10000: aAnimation::Alloc -> Can not alloc \\CURSOR\\missing\\missing.0001.tga",
                     "Error 10000: aAnimationImage::Init -> Can not Alloc missing",
                     "Error 10000: aCursorAnimation::Init -> Can not init Animation missing",
                     "Error 10000: aCursorHandler::Add -> Can not Load cursor ANIMATION ->  missing",
                     "Error 10000: aAnimation::SetStartFrame -> Start frame number is wrong 1",
                     "Error 10000: aAnimation::Init -> Wrong Start Frame number 1",
                     "Error 10000: aCursorAnimation::Init -> Can not init Animation cur_zoom",
                     "Error 10000: aCursorHandler::Add -> Can not Load cursor ANIMATION ->  cur_zoom"}));
}

TEST(TgaCursors, A24BitPictureFailsAtItsFirstLoad) {
    TestPlatform p;
    LogCapture log;
    FakeAppPaths paths;
    paths.install = "";
    // Real readers take the place of the fake ones used by the fixture, so the bit depth comes
    // from the TGA file itself.
    RealImageReaders readers;
    RecordingVideoDevice device;
    SetDisplayProfile(16);
    // Writes a 2 x 2 picture of one repeated byte: 12 bytes of pixels at 24 bits and 16 at 32.
    const auto tga = [&](const char* name, std::uint8_t bits) {
        const std::vector<std::uint8_t> rows(2 * 2 * bits / 8, 0x40);
        const std::vector<std::uint8_t> file = WriteTga(2, 2, bits, rows);
        p.WriteHostFile(name, std::string(file.begin(), file.end()));
    };
    tga("CURSOR/cur_rgb.tga", 24);
    tga("CURSOR/cur_idle.tga", 32);
    aCursorHandler h;
    // Flag 2: nothing is read at Add.
    ASSERT_TRUE(h.Add(51, "cur_rgb", kCursorImage, 2, 0, 0, 0, 3, 'e'));
    ASSERT_TRUE(h.Add(50, "cur_idle", kCursorImage, 2, 0, 0, 0, 3, 'e'));
    // The empty log also shows that both files were found: with source 'e' an absent one would
    // have logged a dummy request.
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_TRUE(h.Set(51));
    EXPECT_TRUE(h.Set(nullptr, 100, 100));
    EXPECT_TRUE(device.Take().empty());
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aCursorImage::Alloc -> Must be 32 bit Tga CURSOR\\cur_rgb.tga"}));
    // The failed cursor must not disturb the next one. This 32-bit picture is also read only at
    // its drawing, and it reaches the device.
    ASSERT_TRUE(h.Set(50));
    ASSERT_TRUE(h.SetOffset(50, 10, 5));
    EXPECT_TRUE(h.Set(nullptr, 100, 100));
    EXPECT_EQ(device.Take(), (Lines{"CURSOR\\cur_idle.tga 90,95 3"}));
    ResetShell();
}
