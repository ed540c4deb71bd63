// Ambient sound items and the transition between two screens, on the mixer
// with the headless device.
#include "engine/sound/aSoundItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/file/aFileIo.h"
#include "engine/sound/aSoundHandler.h"
#include "tests/support/SoundFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Gives each test three registered sounds, 1 to 3, and a handler that works on two lists: act for
// the old screen, next for the new one. The lists and the handler's groups merely point at the
// items; the items vector owns them, so a test may set a list's count to 0 without freeing
// anything.
class SoundItems : public ::testing::Test, public SoundFixture {
protected:
    SoundItems() {
        OpenDevice();
        for (std::uint32_t id : {1u, 2u, 3u}) {
            const std::string name = "amb" + std::to_string(id) + ".wav";
            WriteWave(name, 100);
            // EXPECT rather than ASSERT, here and in Item: a fatal assertion returns without a
            // value, which neither a constructor nor a function with a result can do.
            EXPECT_TRUE(NoiceAdd(id, 2, name.c_str(), 0, 0, false, 0));
        }
        handler.Init();
        handler.SetActList(&act);
        handler.SetNextList(&next);
    }
    ~SoundItems() override {
        // Goes before the deletes, because the handler's groups can still point at the items.
        handler.DeInit();
        for (aSoundItem* i : items) delete i;
    }

    aSoundItem* Item(aPtrArray& list, std::uint32_t sound, std::uint8_t enabled, std::uint32_t cont = 1,
                     std::uint32_t leave = 1, std::int32_t volume = 100, std::int32_t pan = 0,
                     std::int32_t frames = 10) {
        auto* i = new aSoundItem;
        items.push_back(i);
        EXPECT_TRUE(i->InitAmbient(sound, volume, pan, enabled, cont, leave, frames));
        list.Add(i);
        return i;
    }
    // The four groups as "stop fadeOut fadeTo start", each item named by its
    // list ("X" or "Y") and sound.
    std::string Groups() {
        // Compares pointers, not ids, since both lists often hold an item for the same sound. "-
        // X1 - Y1" therefore reads: nothing stops, the old screen's item for sound 1 fades out,
        // the new screen's item for it starts.
        auto names = [&](const aPtrArray& g) {
            std::string s;
            for (std::int32_t i = 0; i < g.count; ++i) {
                auto* item = g.Get<aSoundItem>(i);
                bool inAct = false;
                for (std::int32_t j = 0; j < act.count; ++j) inAct = inAct || act.Get<aSoundItem>(j) == item;
                s += (inAct ? "X" : "Y") + std::to_string(item->sound->id);
            }
            return s.empty() ? std::string("-") : s;
        };
        return names(handler.StopGroup()) + " " + names(handler.FadeOutGroup()) + " " +
               names(handler.FadeToTargetGroup()) + " " + names(handler.StartGroup());
    }
    bool Playing(std::uint32_t id) { return NoiceIdFind(id)->IsPlaying(); }

    aPtrArray act, next;
    aSoundHandler handler;
    std::vector<aSoundItem*> items;
};

}  // namespace

TEST_F(SoundItems, TransitionSortsTheItemsIntoFourGroups) {
    // When the new screen has the sound enabled, the old item's cont decides: 1 fades to the new
    // values, 2 fades out and starts the new item, 3 stops and starts it, 0 changes nothing. When
    // the new item is absent or disabled, leave decides: 1 fades out, 2 stops, 0 and 7 do nothing.
    // With cont 3 and a disabled old item, Y1 enters the start group twice, once for each reason.
    struct Case {
        bool xEnabled;
        int y;  // 0 absent, 1 present and enabled, 2 present, not enabled
        std::uint32_t cont, leave;
        const char* groups;  // stop fadeOut fadeTo start
    } cases[] = {
        {true, 1, 1, 0, "- - X1 -"},
        {true, 1, 2, 0, "- X1 - Y1"},
        {true, 1, 3, 0, "X1 - - Y1"},
        {true, 1, 0, 2, "- - - -"},      // plays on unchanged
        {false, 1, 1, 0, "- - X1 Y1"},   // the new screen starts what the old did not play
        {false, 1, 3, 0, "X1 - - Y1Y1"},
        {true, 2, 1, 1, "- X1 - -"},     // the new screen has it switched off
        {true, 2, 1, 2, "X1 - - -"},
        {true, 2, 1, 0, "- - - -"},
        {false, 2, 1, 2, "- - - -"},     // neither enabled
        {true, 0, 1, 1, "- X1 - -"},
        {true, 0, 1, 2, "X1 - - -"},
        {false, 0, 1, 2, "X1 - - -"},
        {true, 0, 1, 7, "- - - -"},
    };
    for (const Case& c : cases) {
        handler.Clear();
        act.count = next.count = 0;
        handler.SetActList(&act);
        handler.SetNextList(&next);
        Item(act, 1, c.xEnabled, c.cont, c.leave);
        // The new item keeps the default cont and leave of 1 in each case, so the differing groups
        // come from the old item's values.
        if (c.y) Item(next, 1, c.y == 1);
        ASSERT_TRUE(handler.PrepareTransition());
        EXPECT_EQ(Groups(), c.groups) << c.xEnabled << " " << c.y << " " << c.cont << " " << c.leave;
    }
    // A sound only the new screen has is started; one not enabled is not.
    handler.Clear();
    act.count = next.count = 0;
    handler.SetActList(&act);
    handler.SetNextList(&next);
    Item(next, 2, 1);
    Item(next, 3, 0);
    ASSERT_TRUE(handler.PrepareTransition());
    // The disabled item does enter the start group. It is StartList that leaves it silent, as the
    // two checks after it show.
    EXPECT_EQ(Groups(), "- - - Y2Y3");
    handler.StartList();
    EXPECT_TRUE(Playing(2));
    EXPECT_FALSE(Playing(3));

    handler.SetNextList(nullptr);
    EXPECT_FALSE(handler.PrepareTransition());
}

TEST_F(SoundItems, AFadeOverTheMovieFramesReachesItsTargetAtTheLastStep) {
    // Same sound in both lists and cont 1, so the old item lands in the fade-to-target group and
    // the start group stays empty.
    aSoundItem* x = Item(act, 1, 1, 1, 1, 100, 0);
    Item(next, 1, 1, 1, 1, 40, 50);
    x->Play();
    ASSERT_TRUE(handler.PrepareTransition());
    handler.StopList();
    ASSERT_TRUE(handler.SetFadeSteps(10));  // a movie of 10 frames: 9 steps
    CNoice* s = NoiceIdFind(1);
    // Volume goes from 100 to 40 in 9 steps of 6.67 and pan from 0 to 50 in steps of 5.56, with
    // the fraction cut off: step 0 gives 93.33, so 93, and 5.56, so 5. The tenth row repeats the
    // ninth, because a call past the last step must not overshoot.
    const std::int32_t want[10][2] = {{93, 5},  {86, 11}, {80, 16}, {73, 22}, {66, 27},
                                      {60, 33}, {53, 38}, {46, 44}, {40, 50}, {40, 50}};
    for (std::int32_t k = 0; k < 10; ++k) {
        handler.FadeOut(k);
        handler.FadeToTarget(k);
        EXPECT_EQ(s->volume, want[k][0]) << k;
        EXPECT_EQ(s->pan, want[k][1]) << k;
    }
    // Nothing is left to start here; the sound has to be still playing from before the transition.
    handler.StartList();
    EXPECT_TRUE(Playing(1));
    // What the screen saves is untouched.
    EXPECT_EQ(x->volume, 100);
    EXPECT_EQ(x->pan, 0);
}

TEST_F(SoundItems, FadeOutsStopWhenTheirStepsAreDone) {
    // Registered with 10 frames: 9 steps within a long movie.
    aSoundItem* x = Item(act, 1, 1, 1, 1, 100, 0);
    x->Play();
    ASSERT_TRUE(handler.PrepareTransition());
    ASSERT_TRUE(handler.SetFadeSteps(30));
    // The shorter of the two limits wins: 10 fade frames give 9 steps, a movie of 30 would give
    // 29.
    EXPECT_EQ(x->fadeSteps, 9.0f);
    handler.FadeOut(0);
    EXPECT_EQ(NoiceIdFind(1)->volume, 93);  // toward 40
    // Escape skips to the last frame: the sound stops where it is.
    handler.FadeOut(30);
    EXPECT_FALSE(Playing(1));
    EXPECT_EQ(NoiceIdFind(1)->volume, 93);
    // A finished fade leaves the group, so later FadeOut calls no longer touch the sound.
    EXPECT_EQ(handler.FadeOutGroup().count, 0);
    EXPECT_EQ(x->volume, 100);

    // Without a movie every fade ends at once; fade frames of 2 give one
    // step whatever the movie.
    handler.Clear();
    handler.SetActList(&act);
    handler.SetNextList(&next);
    aSoundItem* y = Item(act, 2, 1, 1, 1, 100, 0, 2);
    y->Play();
    ASSERT_TRUE(handler.PrepareTransition());
    ASSERT_TRUE(handler.SetFadeSteps(2));
    EXPECT_EQ(y->fadeSteps, 1.0f);
    // Step 3 lies beyond the single step, which ends the fade just as the skip above did.
    handler.FadeOut(3);
    EXPECT_FALSE(Playing(2));

    // A fade with no step is refused.
    handler.Clear();
    handler.SetActList(&act);
    handler.SetNextList(&next);
    ASSERT_TRUE(handler.PrepareTransition());
    // One frame would leave 1 - 1 = 0 steps to spread the change over.
    EXPECT_FALSE(handler.SetFadeSteps(1));
}

TEST_F(SoundItems, PanByAngleAndItsLimits) {
    aSoundItem i;
    // The last argument is the pan range: a full swing to one side reaches 20, not 100.
    ASSERT_TRUE(i.Init(1, 80, 0, 1, 1, 1, 10, 0.0f, 20));
    EXPECT_EQ(GetStereoSign(), -1.0f);
    // The sign belongs to no single handler: it is read through the class and through a free
    // function, so whatever sets it affects the other sound items too.
    ASSERT_TRUE(handler.SetLR(1));
    EXPECT_EQ(aSoundHandler::GetLR(), 1);
    i.SetPanByAngle(90.0f);
    EXPECT_EQ(i.pan, 19);  // the sine stays just below 1 with this pi
    EXPECT_EQ(NoiceIdFind(1)->pan, 19);
    ASSERT_TRUE(handler.SetLR(-1));
    i.SetPanByAngle(90.0f);
    EXPECT_EQ(i.pan, -19);
    // Two negatives cancel: the angle is -90 and the sign is -1, so the stored pan comes out
    // positive.
    i.SetStartPanByAngle(-90.0f);
    EXPECT_EQ(i.pan, 19);
    EXPECT_EQ(NoiceIdFind(1)->pan, -19);  // stored only

    const float offset = i.angleOffset;
    // Angles and ranges out of bounds are ignored without a message: the error list checked
    // further down holds the SetLR line alone.
    i.SetAngle(400.0f);
    i.SetAngle(-361.0f);
    EXPECT_EQ(i.angleOffset, offset);
    i.SetPanRange(150);
    i.SetPanRange(-1);
    EXPECT_EQ(i.panRange, 20);
    i.SetAngle(90.0f);  // the sign is -1
    // The factor is 3.141592 / 180. SetAngle stores radians with the stereo sign already applied,
    // hence the minus.
    EXPECT_FLOAT_EQ(i.angleOffset, -90.0f * 0.01745328888888889f);

    EXPECT_FALSE(handler.SetLR(3));
    EXPECT_EQ(aSoundHandler::GetLR(), -1);
    EXPECT_EQ(errors.Lines(), Lines{"Error 0: aSoundHandler::SetLR -> Argument not valid ->  3"});
    handler.Init();
    EXPECT_EQ(GetStereoSign(), -1.0f);
}

TEST_F(SoundItems, InitRefusesAndWithoutADeviceNothingMoves) {
    aSoundItem i;
    EXPECT_FALSE(i.InitAmbient(99, 50, 0, 1, 1, 1, 10));
    // A single frame would give no fade step, so the smallest accepted count is 2.
    EXPECT_FALSE(i.InitAmbient(1, 50, 0, 1, 1, 1, 1));
    EXPECT_EQ(errors.Lines(),
              (Lines{"Error 10000: aSoundItem::Init -> Sound ID does not exist ->  99",
                     "Error 10000: aSoundItem::Init -> Fade number of frames have to be greater than 1 ->  1"}));
    ASSERT_TRUE(i.InitAmbient(1, 50, 10, 1, 1, 1, 10));
    // Init hands the volume on to the registered sound at once, before any Play.
    EXPECT_EQ(NoiceIdFind(1)->volume, 50);
    EXPECT_EQ(i.fadeFrames, 9);

    // From here on the setters must leave the item's own fields alone as well as the sound's. The
    // registered sound can still be looked up after the shutdown.
    NoiceShutdown();
    i.SetVolume(70);
    i.SetPan(-20);
    i.Play();
    EXPECT_EQ(i.volume, 50);
    EXPECT_EQ(i.pan, 10);
    EXPECT_EQ(NoiceIdFind(1)->volume, 50);
    EXPECT_FALSE(Playing(1));
}

TEST_F(SoundItems, RecordRoundTripsAndIsClamped) {
    aSoundItem i;
    ASSERT_TRUE(i.InitAmbient(1, 55, -30, 1, 1, 1, 10));
    {
        // The inner scope ends the file object before the bytes are read back from the host.
        aFileIo f;
        ASSERT_TRUE(f.Open("item.sav", GENERIC_WRITE));
        ASSERT_TRUE(i.LoadSave(&f, 0));
    }
    // Nine bytes: volume and pan as little-endian 32-bit integers, then the enabled flag. 0x37 is
    // 55 and 0xFFFFFFE2 is -30. The length is passed because the literal contains zero bytes,
    // which would otherwise end the string early.
    EXPECT_EQ(p.ReadHostFile("item.sav"), std::string("\x37\0\0\0\xE2\xFF\xFF\xFF\x01", 9));
    struct Case {
        std::string bytes;
        std::int32_t volume, pan;
    } cases[] = {
        {std::string("\x37\0\0\0\xE2\xFF\xFF\xFF\x01", 9), 55, -30},
        {std::string("\xF4\x01\0\0\x18\xFC\xFF\xFF\x00", 9), 100, -100},  // 500, -1000
        {std::string("\xFF\xFF\xFF\xFF\x65\0\0\0\x01", 9), 0, 100},       // -1, 101
    };
    for (const Case& c : cases) {
        p.WriteHostFile("in.sav", c.bytes);
        aFileIo f;
        ASSERT_TRUE(f.Open("in.sav", GENERIC_READ));
        aSoundItem r;
        ASSERT_TRUE(r.LoadSave(&f, 1));
        EXPECT_EQ(r.volume, c.volume);
        EXPECT_EQ(r.pan, c.pan);
        EXPECT_EQ(r.enabled, static_cast<std::uint8_t>(c.bytes[8]));
    }
    p.WriteHostFile("short.sav", std::string("\x37\0\0\0\xE2\xFF\xFF\xFF", 8));
    aFileIo f;
    ASSERT_TRUE(f.Open("short.sav", GENERIC_READ));
    errors.Clear();
    aSoundItem r;
    EXPECT_FALSE(r.LoadSave(&f, 1));
    // The file does hold all four bytes of the volume, 55, yet the item keeps 0: a record cut
    // short must not be taken over in part.
    EXPECT_EQ(r.volume, 0);
    EXPECT_EQ(errors.Lines().back(), "Error 10000: aSoundItem::LoadSave -> Reading error");
    EXPECT_FALSE(r.LoadSave(nullptr, 1));
    EXPECT_EQ(errors.Lines().back(), "Error 10000: aSoundItem::LoadSave -> fp == NULL");
}
