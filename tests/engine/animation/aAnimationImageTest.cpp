// Animations with pictures: frame files by number, loading on demand and
// freeing after show, drawing through the application's video device, and
// the image handles that carry the frames.
#include "engine/animation/aAnimationImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/file/aFileIo.h"
#include "engine/animation/aImageHandle.h"
#include "tests/support/FakeAppPaths.h"
#include "tests/support/FakeImageFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAnimationSink.h"
#include "tests/support/RecordingVideoDevice.h"
#include "tests/support/TestPlatform.h"

namespace {

using Lines = std::vector<std::string>;

class AnimationImage : public ::testing::Test {
protected:
    // "walk": 3 frames of .tga at (10, 20), draw mode 3, 10 fps, from the
    // current space's ANI directory on the disc, not loaded at Init.
    void Make(aAnimationImage& a, std::uint32_t flags, std::uint8_t loadNow = 0, std::uint8_t kind = 1,
              char readFrom = 'e') {
        ASSERT_TRUE(a.Init("walk", 1, 10, 20, 0, 3, 3, 10, 1, flags, loadNow, 4, kind, readFrom));
    }
    // One drawn frame of the game: step by the clock and draw.
    void Frame(aAnimationImage& a, std::uint32_t advanceMs) {
        p.clock.Advance(advanceMs);
        a.PlayFrame(a.GetX(), a.GetY());
    }
    std::vector<std::uint8_t> Save(aAnimationImage& a, std::uint32_t now) {
        aFileIo f;
        EXPECT_TRUE(f.Open("ani.sav", GENERIC_WRITE));
        EXPECT_TRUE(a.LoadSave(&f, 0, now));
        f.Close();
        const std::string s = p.ReadHostFile("ani.sav");
        return {s.begin(), s.end()};
    }
    bool Load(aAnimationImage& a, const std::vector<std::uint8_t>& r, std::uint32_t now) {
        p.WriteHostFile("ani.sav", std::string(r.begin(), r.end()));
        aFileIo f;
        EXPECT_TRUE(f.Open("ani.sav", GENERIC_READ));
        return a.LoadSave(&f, 1, now);
    }

    TestPlatform p;
    LogCapture log;
    FakeAppPaths paths;
    FakeImageFiles files;
    RecordingVideoDevice device;
    RecordingAnimationSink sink;
    const std::string frame1 = "D:\\DATA\\a03\\ANI\\walk\\walk.0001.tga";
    const std::string frame2 = "D:\\DATA\\a03\\ANI\\walk\\walk.0002.tga";
};

}  // namespace

TEST_F(AnimationImage, FramePathsByReadSourceAndKind) {
    // What Alloc and DisplayActiveFrame hand to the reader for frame 1.
    struct Case {
        char readFrom;
        std::uint8_t kind;
        const char* path;
        std::int32_t allocLoadFrom, drawLoadFrom;
    } cases[] = {
        {'e', 1, "D:\\DATA\\a03\\ANI\\walk\\walk.0001.tga", 1, 1},
        {'e', 2, "C:\\Kestrin\\DATA\\a03\\ANI\\walk\\walk.0001.tga", 2, 2},
        {'e', 3, "C:\\Kestrin\\CURSOR\\walk\\walk.0001.tga", 3, 3},
        {'e', 4, "C:\\Kestrin\\LSTICON\\walk\\walk.0001.tga", 4, 4},
        {'f', 1, "\\ANI\\walk\\walk.0001.tga", 1, 1},
        {'f', 2, "\\ANI\\walk\\walk.0001.tga", 2, 2},
        {'f', 3, "\\CURSOR\\walk\\walk.0001.tga", 2, 3},
        {'f', 4, "\\LSTICON\\walk\\walk.0001.tga", 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.readFrom) + std::to_string(c.kind));
        aAnimationImage a;
        Make(a, 4, 0, c.kind, c.readFrom);
        const std::string rf(1, c.readFrom);
        ASSERT_TRUE(a.AllocActiveFrame());
        EXPECT_EQ(files.Take(), Lines{std::string(c.path) + "|" + rf + "|3|" + std::to_string(c.allocLoadFrom) + "|3"});
        a.DeAlloc();
        a.Start(p.clock.Now());
        a.Display();
        EXPECT_EQ(files.Take(), Lines{std::string(c.path) + "|" + rf + "|3|" + std::to_string(c.drawLoadFrom) + "|3"});
        EXPECT_EQ(device.Take(), Lines{std::string(c.path) + " 10,20 3"});
    }
    // Four digits of frame number and the format's ending; a format without
    // an ending has no path.
    const struct {
        std::int32_t format;
        const char* ending;
    } formats[] = {{0, "bmp"}, {2, "cin"}, {3, "cnm"}, {5, "bma"}, {6, "tgc"}};
    for (const auto& f : formats) {
        aAnimationImage a;
        ASSERT_TRUE(a.Init("w", f.format, 0, 0, 0, 1, 12, 10, 1, 4, 0, 0, 4, 'f'));
        EXPECT_EQ(a.FramePath(*a.GetFrame(11), 11), std::string("\\LSTICON\\w\\w.0012.") + f.ending);
    }
    aAnimationImage a;
    ASSERT_TRUE(a.Init("w", 4, 0, 0, 0, 1, 1, 10, 1, 4, 0, 0, 1, 'e'));
    EXPECT_FALSE(a.Alloc());
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aAnimationImage::FramePath -> No path for 1, 101, 4",
                                  "Error 10000: aAnimation::Alloc -> Can not alloc "}));
}

TEST_F(AnimationImage, InitMakesOneFrameHandlePerFrame) {
    aAnimationImage a;
    ASSERT_TRUE(a.Init("walk", 1, 10, 20, 0, 3, 3, 10, 2, 4, 1, 4, 1, 'e'));
    ASSERT_EQ(a.FrameHandles(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        const aImageHandle* h = a.GetFrame(i);
        EXPECT_STREQ(h->GetNameID(), "walk");
        EXPECT_EQ(h->GetKind(), aImageHandle::kFrame);
        EXPECT_EQ(h->GetAnimation(), &a);
        EXPECT_EQ(h->GetActive(), 1);
        EXPECT_EQ(h->GetFlag(), 1);  // the load-now flag
        EXPECT_EQ(h->GetOrder(), 4);
        EXPECT_EQ(h->GetLoadOption(), 3);
        EXPECT_EQ(h->GetSpaceId(), 3);
        EXPECT_EQ(h->GetLoadFrom(), 1);
        EXPECT_EQ(h->GetFormat(), 1);
        EXPECT_EQ(h->GetReadFrom(), 'e');
        EXPECT_EQ(h->GetX(), 10);
        EXPECT_EQ(h->GetY(), 20);
        EXPECT_TRUE(h->IsCreated());  // loaded at Init
    }
    EXPECT_EQ(a.GetActiveImage(), a.GetFrame(1));
    EXPECT_EQ(files.Take().size(), 3u);
    a.SetPosition(-5, 7);
    EXPECT_EQ(a.GetFrame(2)->GetX(), -5);
    EXPECT_EQ(a.GetFrame(2)->GetY(), 7);

    // A frame that cannot be read fails Init when it loads at once.
    aAnimationImage b;
    EXPECT_FALSE(b.Init("missing", 1, 0, 0, 0, 3, 2, 10, 1, 4, 1, 0, 3, 'e'));
    EXPECT_FALSE(b.Init("walk", 1, 0, 0, 0, 3, 2, 10, 3, 4, 1, 0, 3, 'e'));
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aAnimation::Alloc -> Can not alloc "
                                  "C:\\Kestrin\\CURSOR\\missing\\missing.0001.tga",
                                  "Error 10000: aAnimationImage::Init -> Can not Alloc missing",
                                  "Error 10000: aAnimation::SetStartFrame -> Start frame number is wrong 3",
                                  "Error 10000: aAnimation::Init -> Wrong Start Frame number 3"}));
}

TEST_F(AnimationImage, FreeAfterShowReadsEveryDrawnFrameAgain) {
    // A looping animation freed after show, drawn 4 times within one period:
    // the same frame is read 4 times, and only one frame is ever loaded.
    aAnimationImage a;
    Make(a, 4);
    a.SetFreeAfterShow();
    a.Start(p.clock.Now());
    for (int i = 0; i < 4; ++i) Frame(a, 20);
    EXPECT_EQ(files.Take(), Lines(4, frame1 + "|e|3|1|3"));
    Frame(a, 50);  // past the period: frame 2
    EXPECT_EQ(files.Take(), Lines{frame2 + "|e|3|1|3"});
    EXPECT_FALSE(a.GetFrame(0)->IsCreated());
    EXPECT_TRUE(a.GetFrame(1)->IsCreated());
    EXPECT_EQ(device.Take().size(), 5u);
    EXPECT_EQ(sink.Take(), (Lines{"New 0 walk 1/3", "New 0 walk 2/3"}));

    // Play-once frees the same way.
    aAnimationImage once;
    Make(once, 4 | 2);
    once.Start(p.clock.Now());
    for (int i = 0; i < 3; ++i) Frame(once, 10);
    EXPECT_EQ(files.Take(), Lines(3, frame1 + "|e|3|1|3"));

    // A plain looping animation reads each frame once and keeps it.
    aAnimationImage loop;
    Make(loop, 4);
    loop.Start(p.clock.Now());
    for (int i = 0; i < 8; ++i) Frame(loop, 60);
    EXPECT_EQ(files.Take(), (Lines{frame1 + "|e|3|1|3", frame2 + "|e|3|1|3",
                                   "D:\\DATA\\a03\\ANI\\walk\\walk.0003.tga|e|3|1|3"}));
    EXPECT_EQ(device.Take().size(), 11u);
}

TEST_F(AnimationImage, HeldFramesAreFreedEvenWhenNotDrawn) {
    aAnimationImage a;
    Make(a, 4);
    a.SetFreeAfterShow();
    std::vector<std::uint8_t> r = Save(a, p.clock.Now());
    r[36] = 0;  // show while held: 0
    ASSERT_TRUE(Load(a, r, p.clock.Now()));
    a.Start(p.clock.Now());
    Frame(a, 10);
    EXPECT_TRUE(a.GetFrame(0)->IsCreated());
    EXPECT_EQ(device.Take().size(), 1u);
    a.SetPaused(1);
    Frame(a, 10);
    EXPECT_FALSE(a.GetFrame(0)->IsCreated());
    EXPECT_TRUE(device.Take().empty());
    // A timed hold hides it the same way; once over, it is read and drawn.
    a.SetPaused(0);
    a.Pause(p.clock.Now(), 100);
    Frame(a, 50);
    EXPECT_TRUE(device.Take().empty());
    Frame(a, 60);
    EXPECT_EQ(device.Take().size(), 1u);
    EXPECT_EQ(files.Take().size(), 2u);
}

TEST_F(AnimationImage, WhatIsDrawn) {
    // Paused with show while held (as after Init): still drawn.
    aAnimationImage a;
    Make(a, 4);
    a.Start(p.clock.Now());
    a.SetPaused(1);
    Frame(a, 200);
    EXPECT_EQ(device.Take(), Lines{frame1 + " 10,20 3"});
    // Not started: nothing.
    aAnimationImage idle;
    Make(idle, 4);
    Frame(idle, 10);
    EXPECT_TRUE(device.Take().empty());
    // A play-once animation that has completed its cycle is not drawn again.
    aAnimationImage once;
    Make(once, 4 | 2);
    once.Start(p.clock.Now());
    for (int i = 0; i < 3; ++i) Frame(once, 101);
    EXPECT_EQ(device.Take().size(), 3u);
    Frame(once, 101);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(device.Take().empty());
    // A frame that cannot be read is not drawn and is logged.
    aAnimationImage missing;
    ASSERT_TRUE(missing.Init("missing", 1, 0, 0, 0, 1, 2, 10, 1, 4, 0, 0, 3, 'f'));
    missing.Start(p.clock.Now());
    missing.PlayFrame(5, 6);
    EXPECT_TRUE(device.Take().empty());
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aAnimation::PlayFrame -> Can not Load Image "
                                  "\\CURSOR\\missing\\missing.0001.tga"}));
}

TEST_F(AnimationImage, AFrameThatCannotBeReadIsTriedOncePerShowing) {
    // A looping animation whose frames cannot be read, drawn every game
    // frame: each frame's file is tried and logged once as it comes round,
    // not again on every drawn frame.
    aAnimationImage a;
    ASSERT_TRUE(a.Init("missing", 1, 0, 0, 0, 1, 2, 10, 1, 4, 0, 0, 1, 'e'));
    const std::string first = "D:\\DATA\\a03\\ANI\\missing\\missing.0001.tga";
    const std::string second = "D:\\DATA\\a03\\ANI\\missing\\missing.0002.tga";
    const std::string line = "Error 10000: aAnimation::PlayFrame -> Can not Load Image ";
    a.Start(p.clock.Now());
    for (int i = 0; i < 30; ++i) Frame(a, 16);  // 480 ms: both frames come round twice
    EXPECT_EQ(files.Take(), (Lines{first + "|e|3|1|1", second + "|e|3|1|1"}));
    EXPECT_EQ(log.Lines(), (Lines{line + first, line + second}));
    EXPECT_TRUE(device.Take().empty());

    // Stopped and played again, freed, or loaded by the owner: tried anew.
    struct Case {
        const char* what;
        void (*retry)(aAnimationImage&, std::uint32_t now);
    };
    const Case cases[] = {
        {"played again", [](aAnimationImage& x, std::uint32_t now) {
             x.Stop();
             x.PlayFrame(0, 0);
             x.Start(now);
         }},
        {"freed", [](aAnimationImage& x, std::uint32_t) { x.DeAlloc(); }},
        {"loaded", [](aAnimationImage& x, std::uint32_t) { x.Alloc(); }},
    };
    for (const Case& c : cases) {
        log.Clear();
        files.Take();
        c.retry(a, p.clock.Now());
        files.Take();  // what the owner's load read itself
        log.Clear();
        for (int i = 0; i < 5; ++i) Frame(a, 1);
        const std::vector<std::string> read = files.Take();
        EXPECT_EQ(read.size(), 1u) << c.what;
        EXPECT_EQ(log.Lines().size(), 1u) << c.what;
    }
}

TEST_F(AnimationImage, RecordIsTheAnimationsThenPositionAndFreeAfterShow) {
    aAnimationImage a;
    Make(a, 16);
    a.SetPosition(-3, 300);
    a.SetFreeAfterShow();
    a.Start(1000);
    std::vector<std::uint8_t> r = Save(a, 1000);
    ASSERT_EQ(r.size(), 110u);
    EXPECT_EQ(static_cast<std::int32_t>(LoadLE32(&r[101])), -3);
    EXPECT_EQ(LoadLE32(&r[105]), 300u);
    EXPECT_EQ(r[109], 1);
    aAnimationImage b;
    Make(b, 16);
    ASSERT_TRUE(Load(b, r, 1000));
    EXPECT_EQ(b.GetX(), -3);
    EXPECT_EQ(b.GetFrame(0)->GetY(), 300);
    EXPECT_EQ(b.GetFreeAfterShow(), 1);
    EXPECT_EQ(b.IsPlaying(), 1);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(b.LoadSave(nullptr, 1, 0));
    r.resize(105);
    EXPECT_FALSE(Load(b, r, 1000));
    r.resize(100);
    EXPECT_FALSE(Load(b, r, 1000));
    const Lines lines = log.Lines();
    EXPECT_EQ(lines.front(), "Error 10000: aAnimationImage::LoadSave -> fp == NULL");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error 10000: aAnimationImage::LoadSave -> Reading error"), 1);
    EXPECT_EQ(lines.back(), "Error 10000: aAnimationImage::LoadSave -> Animation");
}

TEST(aImageHandle, ConstructorsSettersAndRecord) {
    TestPlatform p;
    LogCapture log;
    aImageHandle h("door.bmp", 5, 6, 1, 3, 2, 4, 'f');
    EXPECT_STREQ(h.GetNameID(), "door.bmp");
    EXPECT_STREQ(h.GetDirectory(), "");
    EXPECT_EQ(h.GetLoadOption(), 1);
    EXPECT_EQ(h.GetOrder(), 0);
    EXPECT_EQ(h.GetFlag(), 0);
    EXPECT_EQ(h.GetKind(), aImageHandle::kStill);
    EXPECT_EQ(h.GetObjectPre(), nullptr);
    EXPECT_EQ(h.GetAnimation(), nullptr);
    EXPECT_EQ(h.GetSpaceId(), 3);
    EXPECT_EQ(h.GetLoadFrom(), 2);
    EXPECT_EQ(h.GetFormat(), 4);
    EXPECT_EQ(h.GetReadFrom(), 'f');
    aImageHandle full("x", 1, 2, 0, 3, -7, 9, 1, 5, 1, 'e');
    EXPECT_EQ(full.GetLoadOption(), 3);
    EXPECT_EQ(full.GetOrder(), -7);
    EXPECT_EQ(full.GetFlag(), 9);
    EXPECT_TRUE(h.SetDirectory("C:\\own\\"));
    EXPECT_STREQ(h.GetDirectory(), "C:\\own\\");
    EXPECT_FALSE(h.SetObjectPre(nullptr));
    EXPECT_FALSE(h.SetAnimation(nullptr));
    EXPECT_FALSE(h.SetActive(2));
    EXPECT_EQ(h.GetActive(), 1);

    h.SetX(-2);
    h.SetY(70000);
    h.SetActive(0);
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("h.sav", GENERIC_WRITE));
        ASSERT_TRUE(h.LoadSave(&f, 0));
    }
    EXPECT_EQ(p.ReadHostFile("h.sav"), std::string("\xFE\xFF\xFF\xFF\x70\x11\x01\x00\x00", 9));
    EXPECT_EQ(h.GetInitX(), 5);
    // A damaged active byte keeps the old one; position is read.
    p.WriteHostFile("h.sav", std::string("\x01\x00\x00\x00\x02\x00\x00\x00\x02", 9));
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("h.sav", GENERIC_READ));
        ASSERT_TRUE(h.LoadSave(&f, 1));
    }
    EXPECT_EQ(h.GetX(), 1);
    EXPECT_EQ(h.GetY(), 2);
    EXPECT_EQ(h.GetActive(), 0);
    EXPECT_FALSE(h.LoadSave(nullptr, 0));
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aImageHandle::SetObjectPre -> op == NULL",
                                  "Error 10000: aImageHandle::SetAnimation -> pa == NULL",
                                  "Error 10000: aImageHandle::SetActive -> isActive wrong value 2",
                                  "Error 10000: aImageHandle::SetActive -> isActive wrong value 2",
                                  "Error 10000: aImageHandle::LoadSave -> fp == NULL"}));
}
