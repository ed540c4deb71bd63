// Objects and their presentations: the index checks of the forwarders, the
// accessibility keys and the object record.
#include "world/model/aObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/aImageHandle.h"
#include "tests/support/FakeAppPaths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tests/world/model/ModelRecords.h"
#include "world/model/aAccesibility.h"
#include "world/model/aObjectPresentation.h"

namespace {

using Lines = std::vector<std::string>;

// Seven 32-bit values and one byte make 29 bytes for one descriptor. The same number serves as x
// and y of the hot point.
void Descriptor(ByteWriter& w, std::int32_t hot, std::uint8_t readFrom) {
    w.I32(hot);  // hot point x
    w.I32(hot);  // hot point y
    w.I32(0);    // a
    w.I32(3);    // type: still picture
    w.I32(0);    // b
    w.I32(0);    // c
    w.I32(3);    // option
    w.U8(readFrom);
}

}  // namespace

TEST(aObject, ForwardersRefuseIndexesOutsideThePresentations) {
    TestPlatform p;
    FakeAppPaths paths;
    aObject o(77, "key", "key_icon", aObject::kClick);
    // With a single presentation, 0 is the only good index, and -1 and 1 are the nearest bad ones
    // on either side.
    ASSERT_TRUE(o.addPresentation());
    ASSERT_TRUE(o.addObjectImageToPuz(0, nullptr, "a.tga", 1, 2, 1, 1, 0, 0, 2));
    // The lambdas capture nothing, so they convert to plain function pointers. Results that are
    // not already 32-bit are widened, which lets one table hold every forwarder.
    struct Forwarder {
        const char* name;
        std::int32_t (*call)(aObject&, std::int32_t);
        std::int32_t valid;  // the result for presentation 0
    };
    // The order of the rows matters: ObjPreSetImgCooOnPuz moves the image from (1, 2) to (3, 4),
    // and the two getters after it expect 3 and 4.
    const Forwarder forwarders[] = {
        {"ShowPresentation", [](aObject& x, std::int32_t i) { return std::int32_t{x.ShowPresentation(i)}; }, 1},
        {"HidePresentation", [](aObject& x, std::int32_t i) { return std::int32_t{x.HidePresentation(i)}; }, 1},
        {"HideWithDeallocPuzzle", [](aObject& x, std::int32_t i) { return std::int32_t{x.HideWithDeallocPuzzle(i)}; },
         1},
        {"ObjPreSetImgCooOnPuz",
         [](aObject& x, std::int32_t i) { return std::int32_t{x.ObjPreSetImgCooOnPuz(i, 3, 4)}; }, 1},
        {"ObjPreGetImgCooOnPuzX", [](aObject& x, std::int32_t i) { return x.ObjPreGetImgCooOnPuzX(i, 0); }, 3},
        {"ObjPreGetImgCooOnPuzY", [](aObject& x, std::int32_t i) { return x.ObjPreGetImgCooOnPuzY(i, 0); }, 4},
        {"ObjPreAniSetActFra", [](aObject& x, std::int32_t i) { return std::int32_t{x.ObjPreAniSetActFra(i, 1)}; }, 1},
        {"ObjPreSetAniCooOnPuz I",
         [](aObject& x, std::int32_t i) { return std::int32_t{x.ObjPreSetAniCooOnPuz(i, 1, 1)}; }, 1},
        {"ObjPrePauAni", [](aObject& x, std::int32_t i) { return std::int32_t{x.ObjPrePauAni(i)}; }, 1},
        {"ObjPreUnPauAni", [](aObject& x, std::int32_t i) { return std::int32_t{x.ObjPreUnPauAni(i)}; }, 1},
        {"ObjPrePauTimAni", [](aObject& x, std::int32_t i) { return std::int32_t{x.ObjPrePauTimAni(i, 100)}; }, 1},
        {"ObjPreGetTxtWid", [](aObject& x, std::int32_t i) { return x.ObjPreGetTxtWid(i, 5); }, 0},
        {"addImageToRot", [](aObject& x, std::int32_t i) { return std::int32_t{x.addImageToRot(i, nullptr, 0)}; }, 1},
    };
    // A bad index gives 0 and exactly one line, which names the forwarder, the object's id 77 and
    // the index. For the coordinate getters 0 is also a possible position, so only the log tells
    // the two apart.
    for (const Forwarder& f : forwarders) {
        for (std::int32_t bad : {-1, 1}) {
            LogCapture log;
            EXPECT_EQ(f.call(o, bad), 0) << f.name << " " << bad;
            EXPECT_EQ(log.Lines(), Lines{"Error 10000: aObject::" + std::string(f.name) +
                                         " -> Wrong Presentation ID ->  77, " + std::to_string(bad)})
                << f.name;
        }
        LogCapture log;
        EXPECT_EQ(f.call(o, 0), f.valid) << f.name;
    }
    // A good presentation, an image index outside its images.
    for (std::int32_t bad : {-1, 1}) {
        // The presentation holds one image, so 1 is already past the end. Here the getters answer
        // -1, unlike the 0 they give for a bad presentation.
        LogCapture log;
        EXPECT_EQ(o.ObjPreGetImgCooOnPuzX(0, bad), -1);
        EXPECT_EQ(o.ObjPreGetImgCooOnPuzY(0, bad), -1);
        EXPECT_EQ(log.Lines(),
                  (Lines{"Error 10000: aObjectPresentation::GetImgCooOnPuzX -> Image number is to big ->  " +
                             std::to_string(bad),
                         "Error 10000: aObjectPresentation::GetImgCooOnPuzY -> Image number is to big ->  " +
                             std::to_string(bad)}));
    }
    LogCapture log;
    // The 42 handed in comes back as the error code of the logged line, while the text call
    // reports under 10000.
    EXPECT_FALSE(o.ObjPreSetAniIdeOnPuz(0, -1, 42));
    EXPECT_FALSE(o.ObjPreSetTxtToPuz(0, -1, "x"));
    EXPECT_EQ(log.Lines(),
              (Lines{"Error 42: aObjectPresentation::ObjPreSetAniIdeOnPuz -> Animation number is too big ->  -1",
                     "Error 10000: aObjectPresentation::ObjPreSetTxtToPuz -> Text ID is too big ->  -1"}));
}

TEST(aObject, AccesibilityKeysByIndex) {
    TestPlatform p;
    aObject o(5, "door", "door", aObject::kClick | aObject::kTake);
    // The cast selects the close-up overload; a null close-up is accepted.
    ASSERT_TRUE(o.addAccesibility(static_cast<aPuzzle*>(nullptr), 0, 0, 10, 10, 1, 60, 0));
    EXPECT_EQ(o.GetAccesibility(0)->GetHotSpot()->GetKey(), -1);
    // The key is stored in the hot spot of the accessibility, not in the object, and is read back
    // from there.
    EXPECT_TRUE(o.SetAccesibilityKey(0, 13));
    EXPECT_EQ(o.GetAccesibility(0)->GetHotSpot()->GetKey(), 13);
    // The accessibility points back at its owner, so the object has to stay at its address while
    // the accessibility is in use.
    EXPECT_EQ(o.GetAccesibility(0)->GetObject(), &o);
    for (std::int32_t bad : {-1, 1}) {
        LogCapture log;
        // The refused line lists the object's id, the bad index and the key that was not set, such
        // as 5, 1, 9.
        EXPECT_FALSE(o.SetAccesibilityKey(bad, 9));
        EXPECT_EQ(log.Lines(),
                  Lines{"Error 10000: aObject::SetAccesibilityKey -> Not exist ->  5, " + std::to_string(bad) + ", 9"});
    }
}

TEST(aObject, DescriptorsFollowTheBagArtSetting) {
    TestPlatform p;
    aObject o(1, "n", "i", 0);
    for (const aCursorDescriptor* d : {&o.PassiveHand(), &o.ActiveHand(), &o.PassiveDrag(), &o.ActiveDrag()}) {
        EXPECT_EQ(d->hotX, 20);
        EXPECT_EQ(d->hotY, 20);
        EXPECT_EQ(d->type, 3);
        EXPECT_EQ(d->option, 3);
        EXPECT_EQ(d->readFrom, 'e');  // no application: no bag archive
    }
    // The type is the fourth argument and the read source the last, hence 4 and 'f' below.
    o.SetActDraCur(1, 2, 3, 4, 5, 6, 7, 'f');
    EXPECT_EQ(o.ActiveDrag().type, 4);
    EXPECT_EQ(o.ActiveDrag().readFrom, 'f');
}

TEST(aObject, RecordIsTheDescriptorsThenTheElements) {
    TestPlatform p;
    FakeAppPaths paths;
    aObject o(8, "n", "i", 0);
    ASSERT_TRUE(o.addPresentation());
    ASSERT_TRUE(o.addObjectImageToPuz(0, nullptr, "a.tga", 12, -3, 1, 1, 0, 0, 2));
    o.ShowPresentation(0);
    ByteWriter w;
    // All four descriptors still hold their defaults, so their order in the record cannot be seen
    // from these bytes: 4 * 29 = 116.
    for (int i = 0; i < 4; ++i) Descriptor(w, 20, 'e');
    ASSERT_EQ(w.Size(), 116u);
    w.I32(12);  // the image: x
    w.I32(-3);  // y
    w.U8(1);    // active
    w.U8(1);    // the presentation is shown
    const Bytes expected = w.Take();
    // An image takes 4 + 4 + 1 = 9 bytes, and the shown flag of the presentation follows its
    // images as one more.
    ASSERT_EQ(expected.size(), 116u + 9u + 1u);
    EXPECT_EQ(Written(p, [&](aFileIo* f) { return o.LoadSave(f, 0, 0); }), expected);

    // The record carries no counts and no file names. The reader must therefore be given the same
    // presentations and images before LoadSave, which only fills in their state.
    aObject back(8, "n", "i", 0);
    back.addPresentation();
    back.addObjectImageToPuz(0, nullptr, "a.tga", 0, 0, 0, 1, 0, 0, 2);
    // Type 4 and 'f' differ from the stored 3 and 'e', so the check on the type shows that the
    // descriptor was really replaced.
    back.SetPasDraCur(1, 1, 1, 4, 1, 1, 1, 'f');
    EXPECT_TRUE(ReadBack(p, expected, [&](aFileIo* f) { return back.LoadSave(f, 1, 0); }));
    EXPECT_EQ(back.PassiveDrag().type, 3);
    EXPECT_EQ(back.GetPresentation(0)->GetImage(0)->GetX(), 12);
    // This presentation was never shown, so the 1 can only come from the last byte of the record.
    EXPECT_EQ(back.GetPresentation(0)->IsShown(), 1);
}

TEST(aObject, CutRecordsKeepWhatWasReadBeforeAndNothingAfter) {
    TestPlatform p;
    FakeAppPaths paths;
    aObject o(8, "n", "i", 0);
    o.addAccesibility(static_cast<aPuzzle*>(nullptr), 1, 2, 3, 4, 1, 60, 0);
    o.addPresentation();
    o.addObjectImageToPuz(0, nullptr, "a.tga", 12, 13, 1, 1, 0, 0, 2);
    o.ShowPresentation(0);
    const Bytes full = Written(p, [&](aFileIo* f) { return o.LoadSave(f, 0, 0); });
    // The parts end at 116 for the descriptors, 149 for the hot spot, 158 for the image and 159
    // for the shown flag. The cut table is built on these borders.
    ASSERT_EQ(full.size(), 116u + 33u + 9u + 1u);
    // The underscore keeps the type from hiding the helper Cut, which is called in the loop below.
    struct Cut_ {
        std::size_t at;
        const char* line;
        bool descriptors, hotSpot, image;  // which parts were read whole
    };
    // Each part is tried at its start and one byte before its end. At 115 the passive drag
    // descriptor still keeps its old type, while at 158 the image is complete and stays read
    // although the flag after it is missing.
    const Cut_ cuts[] = {
        {0, "Error 10000: aObject::LoadSave -> Reading error", false, false, false},
        {115, "Error 10000: aObject::LoadSave -> Reading error", false, false, false},
        {116, "Error 10000: aObject::LoadSave -> Accesibility ->  0", true, false, false},
        {148, "Error 10000: aObject::LoadSave -> Accesibility ->  0", true, false, false},
        {149, "Error 10000: aObject::LoadSave -> Object Presentation ->  0", true, true, false},
        {157, "Error 10000: aObject::LoadSave -> Object Presentation ->  0", true, true, false},
        {158, "Error 10000: aObject::LoadSave -> Object Presentation ->  0", true, true, true},
    };
    for (const Cut_& c : cuts) {
        // Each cut gets a fresh object whose values all differ from the saved ones, so nothing
        // left by an earlier cut can count as read.
        aObject back(8, "n", "i", 0);
        back.SetPasDraCur(9, 9, 9, 4, 9, 9, 9, 'f');
        back.addAccesibility(static_cast<aPuzzle*>(nullptr), 0, 0, 0, 0, 0, 0, 0);
        back.addPresentation();
        back.addObjectImageToPuz(0, nullptr, "a.tga", 0, 0, 0, 1, 0, 0, 2);
        LogCapture log;
        EXPECT_FALSE(ReadBack(p, Cut(full, c.at), [&](aFileIo* f) { return back.LoadSave(f, 1, 0); })) << c.at;
        // Only the last line is compared, because a failing part may log its own line before the
        // object adds the one naming the part and its index.
        EXPECT_EQ(log.Lines().back(), c.line) << c.at;
        EXPECT_EQ(back.PassiveDrag().type, c.descriptors ? 3 : 4) << c.at;
        EXPECT_EQ(back.GetAccesibility(0)->GetHotSpot()->GetRight(), c.hotSpot ? 3 : 0) << c.at;
        EXPECT_EQ(back.GetPresentation(0)->GetImage(0)->GetX(), c.image ? 12 : 0) << c.at;
        // The flag is the very last byte, so every cut loses it and the presentation stays hidden.
        EXPECT_EQ(back.GetPresentation(0)->IsShown(), 0) << c.at;
    }
}

TEST(aImageHandle, ActiveTwoFromAFileKeepsTheOldByte) {
    TestPlatform p;
    // The handle starts active, and that is the value that has to survive the 2 in the file.
    aImageHandle h("bg", 0, 0, 1, 3, 2, 4, 'e');
    ByteWriter w;
    w.I32(5);
    w.I32(6);
    w.U8(2);
    LogCapture log;
    // A wrong active byte does not fail the record: the setter logs and refuses it, the position
    // is still taken, and LoadSave returns true.
    EXPECT_TRUE(ReadBack(p, w.Take(), [&](aFileIo* f) { return h.LoadSave(f, 1); }));
    EXPECT_EQ(h.GetActive(), 1);
    EXPECT_EQ(h.GetX(), 5);
    EXPECT_EQ(log.Lines(), Lines{"Error 10000: aImageHandle::SetActive -> isActive wrong value 2"});
}

TEST(aImageHandle, StillPicturePaths) {
    FakeAppPaths paths;
    struct Case {
        char readFrom;
        std::uint8_t loadFrom;
        const char* path;
        std::uint8_t passed;
    };
    // A read source or load-from value without a rule gives an empty path, yet the load-from value
    // is still passed on, as the last two rows show.
    const Case cases[] = {
        {'e', 1, "D:\\DATA\\a03\\IMAGE\\pic.tga", 1},
        {'e', 2, "C:\\Kestrin\\DATA\\a03\\IMAGE\\pic.tga", 2},
        {'e', 5, "own\\pic.tga", 5},
        {'f', 1, "\\IMAGE\\pic.tga", 1},
        {'f', 2, "\\IMAGE\\pic.tga", 2},
        // The archive form of an own directory reads the disc root's archive.
        {'f', 5, "own\\pic.tga", 1},
        {'e', 3, "", 3},
        {'g', 1, "", 1},
    };
    for (const Case& c : cases) {
        aImageHandle h("pic.tga", 0, 0, 1, 3, c.loadFrom, 4, static_cast<std::uint8_t>(c.readFrom));
        // The directory is set for every row, but only load-from 5 puts it into the path.
        h.SetDirectory("own\\");
        // No row expects 0, so the value compared below must have been set by ComposePath.
        std::uint8_t passed = 0;
        EXPECT_EQ(h.ComposePath(passed), c.path) << c.readFrom << int{c.loadFrom};
        // The load-from byte is widened for the message, since a stream would print it as a
        // character.
        EXPECT_EQ(passed, c.passed) << c.readFrom << int{c.loadFrom};
    }
}
