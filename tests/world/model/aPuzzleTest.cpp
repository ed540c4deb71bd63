// Close-ups on the headless platform: pictures read from Targa files, drawn
// by drawing order through a recording video device; pixels loaded and
// freed with the presentations; ambient sounds, visual objects and the
// close-up record.
#include "world/model/aPuzzle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/animation/aAnimationImage.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/aSoundItem.h"
#include "tests/support/RealImageReaders.h"
#include "tests/support/RecordingVideoDevice.h"
#include "tests/support/SoundFixture.h"
#include "tests/world/model/ModelRecords.h"
#include "tools/lib/TgaWriter.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aVisualObject.h"

namespace {

using Lines = std::vector<std::string>;

// Records the calls it gets as "<id>:<slot>" and answers the input slots
// with its own value.
struct FakeVisualObject : aVisualObject {
    FakeVisualObject(std::uint32_t ident, std::uint8_t onByte, std::uint32_t answer, Lines& calls)
        : answer_(answer), calls_(calls) {
        id = ident;
        on = onByte;
    }
    ~FakeVisualObject() override { calls_.push_back(Name("deleted")); }
    void Draw() override { calls_.push_back(Name("Draw")); }
    std::uint32_t MouseLeftEvent(std::int32_t, std::int32_t) override { return Answer("Left"); }
    std::uint32_t MouseMoveEvent(std::int32_t, std::int32_t) override { return Answer("Move"); }
    std::uint32_t MouseLeftDownEvent(std::int32_t, std::int32_t) override { return Answer("Down"); }
    std::uint32_t KeyEvent(std::int32_t) override { return Answer("Key"); }
    bool Alloc() override {
        calls_.push_back(Name("Alloc"));
        return allocOk;
    }
    bool DeAlloc() override {
        calls_.push_back(Name("DeAlloc"));
        return true;
    }
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t) override {
        std::uint8_t b = static_cast<std::uint8_t>(id);
        return mode == 1 ? fp->Read(&b, 1) : fp->Write(&b, 1);
    }
    std::string Name(const char* slot) const { return std::to_string(id) + ":" + slot; }
    std::uint32_t Answer(const char* slot) {
        calls_.push_back(Name(slot));
        return answer_;
    }
    bool allocOk = true;
    std::uint32_t answer_;
    Lines& calls_;
};

class Puzzle : public ::testing::Test, public SoundFixture {
protected:
    Puzzle() { obj.addPresentation(); }
    // A 4x4 picture in the space's IMAGE directory.
    void Picture(const std::string& name) {
        const std::vector<std::uint8_t> rows(4 * 4 * 3, 0x40);
        const std::vector<std::uint8_t> tga = WriteTga(4, 4, 24, rows);
        p.WriteHostFile("DATA/a03/IMAGE/" + name, std::string(tga.begin(), tga.end()));
    }
    static std::string Path(const std::string& name) { return "DATA\\a03\\IMAGE\\" + name; }
    // One frame of the close-up as the shell draws it.
    Lines Frame(bool alloc = true) {
        if (alloc) puzzle.Alloc();
        puzzle.Update(&device);
        return device.Take();
    }
    aImageHandle* Image(std::int32_t presentation, std::int32_t index) {
        return obj.GetPresentation(presentation)->GetImage(index);
    }

    RealImageReaders readers;
    RecordingVideoDevice device;
    // What the fake visual objects record: it outlives the close-up, which
    // deletes them (and so records their deletion) when the test ends.
    Lines calls;
    aPuzzle puzzle{40};
    aObject obj{7, "thing", "thing", aObject::kClick};
};

}  // namespace

TEST_F(Puzzle, ImagesDrawByOrderAndOnlyWhileShown) {
    for (const char* n : {"a.tga", "b.tga", "c.tga", "d.tga"}) Picture(n);
    obj.addPresentation();
    // Orders 5, 2, 5: 2 first, then the two fives in the order they came.
    obj.addObjectImageToPuz(0, &puzzle, "a.tga", 1, 1, 1, 1, 5, 0, 2);
    obj.addObjectImageToPuz(0, &puzzle, "b.tga", 2, 2, 1, 1, 2, 0, 2);
    obj.addObjectImageToPuz(0, &puzzle, "c.tga", 3, 3, 1, 1, 5, 0, 2);
    // Never shown: in the close-up's list, never drawn, never read.
    obj.addObjectImageToPuz(1, &puzzle, "d.tga", 4, 4, 1, 1, 0, 0, 2);
    EXPECT_EQ(puzzle.Images().count, 4);
    EXPECT_TRUE(Frame().empty());
    obj.ShowPresentation(0);
    EXPECT_EQ(Frame(), (Lines{Path("b.tga") + " 2,2 1", Path("a.tga") + " 1,1 1", Path("c.tga") + " 3,3 1"}));
    EXPECT_FALSE(Image(1, 0)->IsCreated());

    // One position for all three.
    obj.ObjPreSetImgCooOnPuz(0, 100, 200);
    EXPECT_EQ(Frame(),
              (Lines{Path("b.tga") + " 100,200 1", Path("a.tga") + " 100,200 1", Path("c.tga") + " 100,200 1"}));
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(Puzzle, HidingWithDeallocationFreesUntilShownAgain) {
    Picture("a.tga");
    obj.addObjectImageToPuz(0, &puzzle, "a.tga", 1, 1, 1, 1, 0, 0, 2);
    obj.ShowPresentation(0);
    EXPECT_EQ(Frame().size(), 1u);
    ASSERT_TRUE(Image(0, 0)->IsCreated());
    obj.HideWithDeallocPuzzle(0);
    EXPECT_FALSE(Image(0, 0)->IsCreated());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Frame().empty());
        EXPECT_FALSE(Image(0, 0)->IsCreated());
    }
    obj.ShowPresentation(0);
    EXPECT_EQ(Frame(false), Lines{Path("a.tga") + " 1,1 1"});
    EXPECT_TRUE(Image(0, 0)->IsCreated());
    puzzle.DeAlloc();
    EXPECT_FALSE(Image(0, 0)->IsCreated());
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(Puzzle, HiddenPlayOnceAnimationsLetTheirFramesGo) {
    const std::vector<std::uint8_t> rows(4 * 4 * 3, 0x60);
    const std::vector<std::uint8_t> tga = WriteTga(4, 4, 24, rows);
    for (const char* f : {"walk.0001.tga", "walk.0002.tga"})
        p.WriteHostFile(std::string("DATA/a03/ANI/walk/") + f, std::string(tga.begin(), tga.end()));
    // Presentation 0 plays once (flag 2), presentation 1 loops.
    obj.addPresentation();
    obj.addAnimationToPuz(0, &puzzle, "walk", 1, 5, 6, 1, 0, 2, 10.0f, 4 | 2, 2);
    obj.addAnimationToPuz(1, &puzzle, "walk", 1, 7, 8, 1, 0, 2, 10.0f, 4, 2);
    EXPECT_EQ(puzzle.Images().count, 2);
    EXPECT_EQ(puzzle.AnimatedPresentations().count, 2);
    aAnimationImage* once = obj.GetPresentation(0)->GetPuzzleAnimation(0);
    aAnimationImage* loop = obj.GetPresentation(1)->GetPuzzleAnimation(0);
    EXPECT_EQ(once->GetFreeAfterShow(), 0);
    EXPECT_EQ(loop->GetFreeAfterShow(), 1);
    obj.ShowPresentation(0);
    obj.ShowPresentation(1);
    const std::string frame1 = "DATA\\a03\\ANI\\walk\\walk.0001.tga";
    EXPECT_EQ(Frame(), (Lines{frame1 + " 5,6 1", frame1 + " 7,8 1"}));
    ASSERT_TRUE(once->GetFrame(0)->IsCreated());

    // Hidden and stopped, the play-once animation's frames go at the next
    // frame; the looping one keeps the frame it showed last.
    obj.HidePresentation(0);
    obj.HidePresentation(1);
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(once->GetFrame(0)->IsCreated());
    EXPECT_TRUE(loop->GetFrame(0)->IsCreated());
    EXPECT_TRUE(errors.Lines().empty());
}

// Two animations of one presentation on one close-up: the close-up lists
// the presentation once (and so steps it once a frame), and draws both.
TEST_F(Puzzle, TwoAnimationsOfOnePresentationListItOnce) {
    const std::vector<std::uint8_t> rows(4 * 4 * 3, 0x60);
    const std::vector<std::uint8_t> tga = WriteTga(4, 4, 24, rows);
    for (const char* f : {"walk.0001.tga", "walk.0002.tga"})
        p.WriteHostFile(std::string("DATA/a03/ANI/walk/") + f, std::string(tga.begin(), tga.end()));
    obj.addAnimationToPuz(0, &puzzle, "walk", 1, 5, 6, 1, 0, 2, 10.0f, 4, 2);
    obj.addAnimationToPuz(0, &puzzle, "walk", 1, 7, 8, 1, 0, 2, 10.0f, 4, 2);
    EXPECT_EQ(obj.GetPresentation(0)->PuzzleAnimationCount(), 2);
    ASSERT_EQ(puzzle.AnimatedPresentations().count, 1);
    EXPECT_EQ(puzzle.AnimatedPresentations().Get(0), obj.GetPresentation(0));
    // Asked again directly: still once, and done.
    EXPECT_TRUE(puzzle.AddPreAni(obj.GetPresentation(0)));
    EXPECT_EQ(puzzle.AnimatedPresentations().count, 1);
    obj.ShowPresentation(0);
    const std::string frame1 = "DATA\\a03\\ANI\\walk\\walk.0001.tga";
    EXPECT_EQ(Frame(), (Lines{frame1 + " 5,6 1", frame1 + " 7,8 1"}));
    EXPECT_TRUE(errors.Lines().empty());
}

// A shown picture that cannot be read gives the close-up's two lines, both
// with the picture's space as their code: the path, then the read source
// (as a number) and the load-from value.
TEST_F(Puzzle, AShownPictureThatFailsGivesItsTwoLines) {
    obj.addObjectImageToPuz(0, &puzzle, "gone.tga", 1, 1, 1, 1, 5, 0, 2);
    obj.ShowPresentation(0);
    errors.Clear();
    puzzle.Alloc();
    Lines mine;
    for (const std::string& line : errors.Lines())
        if (line.find("aPuzzle::Alloc") != std::string::npos) mine.push_back(line);
    EXPECT_EQ(mine, (Lines{"Error 3: aPuzzle::Alloc -> Can not load image ->  " + Path("gone.tga"),
                           "Error 3: aPuzzle::Alloc -> Can not load image ReadFrom LoadFrom ->  101, 2"}));
}

// The shell allocates the close-up every frame: a background or a shown
// picture that cannot be read is reported once, and tried again only when
// the close-up is activated again.
TEST_F(Puzzle, MissingFilesLogOncePerActivation) {
    EXPECT_TRUE(puzzle.SetBgrImg("nothere.tga", 0, 16, 1, 2));
    obj.addObjectImageToPuz(0, &puzzle, "gone.tga", 1, 1, 1, 1, 5, 0, 2);
    obj.ShowPresentation(0);
    errors.Clear();
    puzzle.ForgetLoadFailures();
    for (int frame = 0; frame < 600; ++frame) EXPECT_TRUE(Frame().empty());
    const Lines once = errors.Lines();
    EXPECT_EQ(std::count(once.begin(), once.end(),
                         "Error 10000: aPuzzle::Alloc -> Can not load image ->  " + Path("nothere.tga")),
              1);
    EXPECT_EQ(std::count(once.begin(), once.end(), "Error 3: aPuzzle::Alloc -> Can not load image ->  " + Path("gone.tga")),
              1)
        << ::testing::PrintToString(once);

    // A new activation tries again and says so again.
    errors.Clear();
    puzzle.ForgetLoadFailures();
    Frame();
    EXPECT_EQ(errors.Lines(), once);

    // Once the files are there the next activation reads and draws them.
    Picture("nothere.tga");
    Picture("gone.tga");
    EXPECT_TRUE(Frame().empty());
    puzzle.ForgetLoadFailures();
    EXPECT_EQ(Frame(), (Lines{Path("nothere.tga") + " 0,16 1", Path("gone.tga") + " 1,1 1"}));
}

TEST_F(Puzzle, UnknownLoadFromOrReadSourceIsRefused) {
    errors.Clear();
    EXPECT_FALSE(obj.GetPresentation(0)->addImageToPuzzle(&puzzle, "a.tga", 0, 0, 1, 1, 0, 0, 3));
    EXPECT_EQ(puzzle.Images().count, 0);
    EXPECT_EQ(errors.Lines(),
              Lines{"Error 10000: aObjectPresentation::addImageToPuzzle -> Wrong LoadFrom or ReadFrom 3, 101"});
}

TEST_F(Puzzle, VisualObjectsAnswerFirstNonZeroAndSwitchedOffOnesAreAsked) {
    auto* a = new FakeVisualObject(1, 0, 0, calls);  // switched off: asked all the same
    auto* b = new FakeVisualObject(2, 1, 5, calls);
    auto* c = new FakeVisualObject(3, 1, 9, calls);
    EXPECT_TRUE(puzzle.AddVisualObject(a));
    EXPECT_TRUE(puzzle.AddVisualObject(b));
    EXPECT_TRUE(puzzle.AddVisualObject(c));
    FakeVisualObject twin(2, 1, 0, calls);
    EXPECT_FALSE(puzzle.AddVisualObject(&twin));
    EXPECT_EQ(puzzle.GetVisualObject(3), c);
    EXPECT_EQ(puzzle.VisualObjectsMouseLeftEvent(1, 1), 5u);
    EXPECT_EQ(puzzle.VisualObjectsMouseMoveEvent(1, 1), 5u);
    EXPECT_EQ(puzzle.VisualObjectsMouseLeftDownEvent(1, 1), 5u);
    EXPECT_EQ(puzzle.VisualObjectsKeyEvent(13), 5u);
    EXPECT_EQ(calls, (Lines{"1:Left", "2:Left", "1:Move", "2:Move", "1:Down", "2:Down", "1:Key", "2:Key"}));
    calls.clear();

    b->allocOk = false;
    puzzle.Alloc();
    EXPECT_EQ(b->on, 0);
    EXPECT_EQ(errors.Lines().back(), "Error 0: aPuzzle::Alloc -> can not Alloc aVisualObject ->  1");
    Frame(false);
    puzzle.DeAlloc();
    EXPECT_EQ(calls, (Lines{"1:Alloc", "2:Alloc", "3:Alloc", "1:Draw", "2:Draw", "3:Draw", "1:DeAlloc", "2:DeAlloc",
                            "3:DeAlloc"}));
    calls.clear();
    {
        aPuzzle gone(41);
        gone.AddVisualObject(new FakeVisualObject(8, 1, 0, calls));
    }
    EXPECT_EQ(calls, Lines{"8:deleted"});
    calls.clear();
}

TEST_F(Puzzle, VisualObjectsDrawOverTheCloseUpsOwnPictures) {
    // A visual object drawing a picture of its own: it comes after the
    // close-up's, whatever their order of registration.
    struct Painter : FakeVisualObject {
        using FakeVisualObject::FakeVisualObject;
        void Draw() override { GetAppVideoDevice()->Update(&own, 9, 9, 1); }
        aImage own;
    };
    // Outlives the close-up, which deletes its visual objects.
    static Lines calls;
    ASSERT_TRUE(puzzle.AddVisualObject(new Painter(1, 1, 0, calls)));
    Picture("a.tga");
    obj.addObjectImageToPuz(0, &puzzle, "a.tga", 1, 1, 1, 1, 5, 0, 2);
    obj.ShowPresentation(0);
    EXPECT_EQ(Frame(), (Lines{Path("a.tga") + " 1,1 1", " 9,9 1"}));
}

TEST_F(Puzzle, AmbientSoundsPlayUnlessPlayingAndStopWhenDisabled) {
    OpenDevice();
    for (std::uint32_t id : {1u, 2u}) {
        WriteWave("amb" + std::to_string(id) + ".wav", 2000);
        EXPECT_TRUE(NoiceAdd(id, 2, ("amb" + std::to_string(id) + ".wav").c_str(), 0, 0, false, 0));
    }
    ASSERT_TRUE(puzzle.AddAmbientSound(1, 100, 0, 1, 1, 1, 10));
    ASSERT_TRUE(puzzle.AddAmbientSound(2, 100, 0, 0, 1, 1, 10));
    errors.Clear();
    EXPECT_FALSE(puzzle.AddAmbientSound(99, 100, 0, 1, 1, 1, 10));
    EXPECT_EQ(errors.Lines().back(), "Error 10000: aPuzzle::AddAmbientSound -> Init failed ->  99");
    EXPECT_EQ(puzzle.GetAmbientSounds()->count, 2);
    EXPECT_EQ(puzzle.GetAmbientSounds()->Get<aSoundItem>(0)->ownerId, 40u);

    EXPECT_TRUE(puzzle.SwitchAmbientSounds(0));
    EXPECT_FALSE(NoiceIdFind(1)->IsPlaying());
    EXPECT_TRUE(puzzle.SwitchAmbientSounds(1));
    EXPECT_TRUE(NoiceIdFind(1)->IsPlaying());
    // Playing already: not played again (a play marks the sound watched).
    NoiceIdFind(1)->watch = 0;
    NoiceIdPlay(2, 1);
    puzzle.SwitchAmbientSounds(1);
    EXPECT_TRUE(NoiceIdFind(1)->IsPlaying());
    EXPECT_EQ(NoiceIdFind(1)->watch, 0u);
    EXPECT_FALSE(NoiceIdFind(2)->IsPlaying());
}

TEST_F(Puzzle, RecordHoldsExitsSoundsThenTheTail) {
    OpenDevice();
    for (std::uint32_t id : {1u, 2u, 3u}) {
        WriteWave("amb" + std::to_string(id) + ".wav", 100);
        EXPECT_TRUE(NoiceAdd(id, 2, ("amb" + std::to_string(id) + ".wav").c_str(), 0, 0, false, 0));
        ASSERT_TRUE(puzzle.AddAmbientSound(id, 10 * static_cast<std::int32_t>(id), -5, 1, 1, 1, 10));
    }
    for (std::uint32_t target : {500u, 501u}) {
        auto* m = new aMovability(&puzzle, target, "", aMovability::kPuzzleToPuzzle);
        m->SetHotSpot(0, 0, 10, 10, 1, 53, 0);
        puzzle.addMovability(m);
    }
    puzzle.SetMode(2, 7);
    const Bytes written = Written(p, [&](aFileIo* f) { return puzzle.LoadSave(f, 0, 0); });
    ASSERT_EQ(written.size(), 2u * (33 + 37) + 3u * 9 + 9);
    ByteReader r(written);
    r.Skip(2 * (33 + 37));
    for (std::int32_t id : {1, 2, 3}) {
        std::int32_t volume, pan;
        std::uint8_t enabled;
        r.I32(volume);
        r.I32(pan);
        r.U8(enabled);
        EXPECT_EQ(volume, 10 * id);
        EXPECT_EQ(pan, -5);
        EXPECT_EQ(enabled, 1);
    }
    std::uint32_t mode, object;
    std::uint8_t hold;
    r.U32(mode);
    r.U8(hold);
    r.U32(object);
    EXPECT_EQ(mode, 2u);
    EXPECT_EQ(hold, 0);
    EXPECT_EQ(object, 7u);

    // A tail cut anywhere leaves mode and object as they were.
    for (std::size_t n = written.size() - 9; n < written.size(); ++n) {
        aPuzzle& back = puzzle;
        back.SetMode(1, 0);
        EXPECT_FALSE(ReadBack(p, Cut(written, n), [&](aFileIo* f) { return back.LoadSave(f, 1, 0); })) << n;
        EXPECT_EQ(back.GetMode(), 1u) << n;
        EXPECT_EQ(back.GetModeObject(), 0u) << n;
    }
    EXPECT_TRUE(ReadBack(p, written, [&](aFileIo* f) { return puzzle.LoadSave(f, 1, 0); }));
    EXPECT_EQ(puzzle.GetMode(), 2u);
    EXPECT_EQ(puzzle.GetModeObject(), 7u);
}
