// The world side of nodes: presentations that switch and animate levels,
// ambient sounds and their pan, and the node's record.
#include "world/model/aRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/sound/CNoice.h"
#include "engine/sound/aSoundHandler.h"
#include "engine/sound/aSoundItem.h"
#include "engine/animation/aImageHandle.h"
#include "tests/support/RealImageReaders.h"
#include "tests/support/RecordingVideoDevice.h"
#include "tests/support/SoundFixture.h"
#include "tests/world/model/ModelRecords.h"
#include "tools/lib/PanoramaEncoder.h"
#include "tools/lib/TgaWriter.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture for the tests below. It brings up a 640x480 display in 16 bits before any node loads,
// then writes a loose panorama of two levels with two states each, so that rot finds files behind
// its name "room". The object gets two presentations, which the tests reach as 0 and 1.
class Node : public ::testing::Test, public SoundFixture {
protected:
    Node() {
        p.display.SetRefreshRate(0);
        EXPECT_TRUE(InitDirectDraw());
        EXPECT_TRUE(InitDisplayMode(640, 480, 16));
        EXPECT_TRUE(WritePanoramaLoose(MakePanoramaProbe(1024, 2, 2), p.Dir() + "/DATA/a03/NODE/room"));
        obj.addPresentation();
        obj.addPresentation();
    }
    // The fifth argument is the level count, here matching the two levels written above; the sixth
    // chooses between the plain data path (0) and the one under CD (1).
    aRotation rot{12, "room", aRotation::kLive, 2, 2, 0};
    aObject obj{7, "thing", "thing", aObject::kClick};
};

}  // namespace

TEST_F(Node, PathIsTheSpacesNodeDirectory) {
    EXPECT_EQ(rot.NodePath(), "DATA\\a03\\NODE\\room");
    EXPECT_EQ(rot.Id(), 12u);
    aRotation disc(13, "hall", aRotation::kStill, 1, 0, 1);
    EXPECT_EQ(disc.NodePath(), "CD\\DATA\\a03\\NODE\\hall");
    EXPECT_EQ(disc.GetState(), 3);
    // The fixture wrote the files with forward slashes, while NodePath uses backslashes; that this
    // load succeeds shows both spellings reach the same file.
    rot.LoadPanorama();
    EXPECT_TRUE(rot.IsLoaded());
}

TEST_F(Node, TheShellDrawsItLiveOrAsItsStillPicture) {
    aShellNode& shell = rot;
    EXPECT_EQ(shell.GetState(), aRotation::kLive);
    EXPECT_FALSE(shell.HasStill());
    std::int32_t x = 320, y = 240;
    shell.StepView(x, y);  // loads the panorama, steps and maps the point
    EXPECT_TRUE(rot.IsLoaded());
    // An unloaded node would only take the 16-row top band off y, giving 240 - 16 = 224, so any
    // other point proves that the mapping ran.
    EXPECT_NE(std::make_pair(x, y), std::make_pair(320, 224));

    RealImageReaders readers;
    RecordingVideoDevice device;
    const std::vector<std::uint8_t> rows(4 * 4 * 3, 0x20);
    const std::vector<std::uint8_t> tga = WriteTga(4, 4, 24, rows);
    p.WriteHostFile("DATA/a03/IMAGE/still.tga", std::string(tga.begin(), tga.end()));
    // The handle names only the file; the device line expected below carries the full image path,
    // so the directory is put in front on the way.
    rot.SetStill(std::make_unique<aImageHandle>("still.tga", 0, 16, 1, 3, 2, 4, 'e'));
    EXPECT_TRUE(shell.HasStill());
    shell.SetState(aRotation::kStill);
    shell.Alloc();
    shell.Update();
    EXPECT_EQ(device.Take(), Lines{"DATA\\a03\\IMAGE\\still.tga 0,16 1"});
    shell.DeAlloc();
    EXPECT_FALSE(rot.GetStill()->IsCreated());
    // Without a created image the update must draw nothing. Take has already handed over the first
    // draw, so an empty list here speaks for this call alone.
    shell.Update();
    EXPECT_TRUE(device.Take().empty());

    errors.Clear();
    // The same handle is pointed at a missing file, and the DeAlloc above lets the next Alloc try
    // to load again. Only the last logged line is compared, as other lines may come before it.
    rot.GetStill()->SetNameID("gone.tga");
    shell.Alloc();
    ASSERT_FALSE(errors.Lines().empty());
    EXPECT_EQ(errors.Lines().back(),
              "Error 10000: aRotation::Alloc -> Can not load image ->  DATA\\a03\\IMAGE\\gone.tga");
}

TEST_F(Node, FilesThatCannotBeReadAreTriedOncePerActivation) {
    // No files behind this node: the frame step asks for the panorama every
    // frame, but it is read and logged once until the node is left.
    aRotation gone{13, "gone", aRotation::kLive, 2, 2, 0};
    aShellNode& shell = gone;
    errors.Clear();
    std::int32_t x = 320, y = 240;
    shell.StepView(x, y);
    // A copy of the whole log after the first attempt; comparing complete lists later also catches
    // a repeated line, which a look at the last one would miss.
    const Lines once = errors.Lines();
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(once.back(), "Error 0: CLumorixStream::InitFull -> Can not open file ->  DATA\\a03\\NODE\\gone.lxi");
    for (int i = 0; i < 10; ++i) shell.StepView(x, y);
    gone.LoadPanorama();
    EXPECT_EQ(errors.Lines(), once);
    EXPECT_FALSE(gone.IsLoaded());
    // Left and activated again: tried afresh, and found once it is there.
    gone.FreePanorama();
    errors.Clear();
    gone.LoadPanorama();
    EXPECT_EQ(errors.Lines(), once);
    // Needed although nothing was loaded: the failed attempt is remembered until the node is
    // freed, so without this the StepView below would not look for the files written in between.
    gone.FreePanorama();
    ASSERT_TRUE(WritePanoramaLoose(MakePanoramaProbe(1024, 2, 2), p.Dir() + "/DATA/a03/NODE/gone"));
    shell.StepView(x, y);
    EXPECT_TRUE(gone.IsLoaded());

    // A still picture that cannot be read: once while it shows, again after
    // it was left.
    RealImageReaders readers;
    gone.SetStill(std::make_unique<aImageHandle>("gone.tga", 0, 16, 1, 3, 2, 4, 'e'));
    // Alloc and DeAlloc work on the still picture in this state, so the failures counted from here
    // are the image's and not the panorama's.
    shell.SetState(aRotation::kStill);
    errors.Clear();
    shell.Alloc();
    const Lines still = errors.Lines();
    ASSERT_FALSE(still.empty());
    EXPECT_EQ(still.back(), "Error 10000: aRotation::Alloc -> Can not load image ->  DATA\\a03\\IMAGE\\gone.tga");
    for (int i = 0; i < 10; ++i) shell.Alloc();
    EXPECT_EQ(errors.Lines(), still);
    // Leaving the picture forgets the failed attempt. The two Allocs that follow then log the
    // failure once between them, not once each.
    shell.DeAlloc();
    errors.Clear();
    shell.Alloc();
    shell.Alloc();
    EXPECT_EQ(errors.Lines(), still);
}

TEST_F(Node, ShowAndHideSwitchTheLayersAndABadOneIsLoggedOncePerLoad) {
    obj.addImageToRot(0, &rot, 1);
    obj.addImageToRot(0, &rot, 0);
    obj.addImageToRot(1, &rot, 5);  // beyond the node's two levels
    rot.LoadPanorama();
    // Loading writes a log line of its own, so the log is cleared after each load and before
    // switches are checked.
    errors.Clear();
    obj.ShowPresentation(0);
    EXPECT_EQ(rot.GetLevelState(0), 1u);
    EXPECT_EQ(rot.GetLevelState(1), 1u);
    obj.HidePresentation(0);
    EXPECT_EQ(rot.GetLevelState(0), 0u);
    EXPECT_EQ(rot.GetLevelState(1), 0u);
    EXPECT_TRUE(errors.Lines().empty());

    // Show, hide and show again all reach level 5, yet one line is expected: the report is held
    // back after the first until the panorama is loaded anew.
    const Lines wrong = {"Error 0: CLumorixStream::SetLevelState -> Wrong level 5"};
    obj.ShowPresentation(1);
    obj.HidePresentation(1);
    obj.ShowPresentation(1);
    EXPECT_EQ(errors.Lines(), wrong);
    EXPECT_EQ(rot.GetLevelState(0), 0u);
    rot.FreePanorama();
    rot.LoadPanorama();
    errors.Clear();
    // After the reload hiding comes first, to show that switching off reports the bad level with
    // the same line as switching on.
    obj.HidePresentation(1);
    obj.ShowPresentation(1);
    EXPECT_EQ(errors.Lines(), wrong);
}

TEST_F(Node, LevelAnimationsStartWithTheirFlagsAndListThePresentationOnce) {
    errors.Clear();
    ASSERT_TRUE(obj.addAnimationToRot(0, &rot, 0, 3, 10.0f, 16));
    ASSERT_TRUE(obj.addAnimationToRot(0, &rot, 1, 4, 5.0f, 4 | aAnimation::kStopAtCycleEnd));
    EXPECT_TRUE(errors.Lines().empty());
    // Two animations were added for the same presentation, but the node lists that presentation a
    // single time.
    EXPECT_EQ(rot.GetPresentations().count, 1);
    ASSERT_EQ(rot.LevelAnimationCount(), 2);
    aAnimation* loop = rot.GetLevelAnimation(0);
    aAnimation* once = rot.GetLevelAnimation(1);
    EXPECT_EQ(rot.GetLevelAnimationLevel(1), 1);
    EXPECT_EQ(loop->GetPlayMode(), 16u);
    EXPECT_EQ(loop->GetStartFrame(), 0);
    // Without flag 2 an animation goes on from its frame when shown again.
    EXPECT_EQ(loop->GetRewindOnStart(), 0);
    EXPECT_EQ(once->GetStopAtCycleEnd(), 1);
    EXPECT_EQ(once->GetRewindOnStart(), 1);
    EXPECT_FALSE(loop->IsPlaying());

    obj.ShowPresentation(0);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_EQ(rot.GetLevelState(0), 1u);
    obj.GetPresentation(0)->ObjPreSetAniIdeOnRot(1, 900);
    // The pointer came from the node's own list, so seeing the id here shows that the presentation
    // and the node share one animation object rather than two copies.
    EXPECT_EQ(once->GetID(), 900u);
    obj.HidePresentation(0);
    EXPECT_FALSE(loop->IsPlaying());

    // A second presentation adds itself once, beside the first.
    obj.addAnimationToRot(1, &rot, 0, 2, 10.0f, 4);
    EXPECT_EQ(rot.GetPresentations().count, 2);
    errors.Clear();
    // A zero stands where the successful calls above pass 2, 3 and 4; the animation's Init then
    // fails, and the caller gets null along with a log line.
    EXPECT_EQ(rot.AddPreAni(obj.GetPresentation(0), 0, "", 0, 10.0f, 4), nullptr);
    EXPECT_EQ(errors.Lines().back(), "Error 10000: aRotation::AddPreAni -> Can not Init Animation");
}

TEST_F(Node, AmbientSoundsAndTheirPan) {
    OpenDevice();
    WriteWave("a1.wav", 2000);
    WriteWave("a2.wav", 2000);
    ASSERT_TRUE(NoiceAdd(1, 3, "a1.wav", 0, 0, false, 0));
    ASSERT_TRUE(NoiceAdd(2, 2, "a2.wav", 0, 0, false, 0));
    ASSERT_TRUE(rot.AddAmbientSound(1, 100, 0, 1, 1, 1, 10));
    // Apart from the id, this call differs from the one before only in the fourth argument: 1
    // makes a sound's pan follow the view, 0 leaves it at the centre.
    ASSERT_TRUE(rot.AddAmbientSound(2, 100, 0, 0, 1, 1, 10));
    aSoundItem* panned = rot.GetAmbientSounds()->Get<aSoundItem>(0);
    aSoundItem* still = rot.GetAmbientSounds()->Get<aSoundItem>(1);
    EXPECT_EQ(panned->ownerId, 12u);
    EXPECT_EQ(panned->ownerType, 1u);

    rot.SwitchAmbientSounds(1);
    EXPECT_TRUE(NoiceIdFind(1)->IsPlaying());
    NoiceIdFind(1)->watch = 0;  // a new play would set it again
    NoiceIdPlay(2, 1);
    rot.SwitchAmbientSounds(1);
    // Still 0, so switching on a second time left the sound that was already playing alone instead
    // of starting it again.
    EXPECT_EQ(NoiceIdFind(1)->watch, 0u);
    EXPECT_FALSE(NoiceIdFind(2)->IsPlaying());

    // The view angle is the stored yaw + 135, below 360 once past it; the
    // pan is the sine of it over a range of 20, in the stereo sign.
    struct Case {
        float storedYaw;
        std::int32_t pan;  // before the sign
    };
    const std::int32_t sign = aSoundHandler::GetLR();
    // Worked through: 0 + 135 = 135 degrees, sine 0.707, times 20 gives 14; 225 + 135 = 360 gives
    // 0; 300 + 135 = 435, less 360 is 75, sine 0.966, times 20 gives 19.
    for (const Case& c : {Case{0.0f, 14}, Case{225.0f, 0}, Case{300.0f, 19}}) {
        rot.Camera().yaw = c.storedYaw;
        rot.UpdateAmbientSounds(rot.Camera().yaw + 135.0f);
        EXPECT_EQ(panned->pan, c.pan * sign) << c.storedYaw;
        EXPECT_EQ(still->pan, 0) << c.storedYaw;
        // A value the formula cannot reach, as its range ends at 20. SwitchAmbientSounds is given
        // no angle and must still put the right pan back, even when switching off.
        panned->pan = 99;
        rot.SwitchAmbientSounds(0);
        EXPECT_EQ(panned->pan, c.pan * sign) << c.storedYaw;
    }
}

namespace {

// The 72 bytes of a node's view, field by field.
Bytes ViewRecord(std::uint8_t state, float yaw, std::int32_t count) {
    ByteWriter w;
    w.U8(state);                                       // 0 render state
    for (float f : {1.0f, 0.3f, 3.0f, 1.0f, 1.0f}) F32(w, f);  // 1..17 effects
    // Loading a panorama fills these with random numbers, so a record can be compared with zeros
    // only if its node was never loaded.
    for (int i = 0; i < 8; ++i) F32(w, 0.0f);          // 21 random values
    w.U8(0);                                           // 53 wobble
    w.U8(0);                                           // 54 ripple
    // Fixed at 1, so a node whose record is compared with this one must be frozen first.
    w.U8(1);                                           // 55 freeze
    F32(w, yaw);                                       // 56 yaw
    F32(w, 0.0f);                                      // 60 pitch
    F32(w, 85.0f);                                     // 64 field of view
    w.I32(count);                                      // 68 level count
    return w.Take();
}

}  // namespace

TEST_F(Node, RecordOfTheViewAndItsLevels) {
    aRotation none(20, "room", aRotation::kLive, 2, 0, 0);
    none.SetFreeze(1);
    // LoadSave writes with 0 as its second argument and reads with 1. Yaw 225 is what a new node
    // starts with.
    EXPECT_EQ(Written(p, [&](aFileIo* f) { return none.LoadSave(f, 0); }), ViewRecord(0, 225.0f, 0));

    aRotation three(21, "room", aRotation::kLive, 2, 3, 0);
    three.SetFreeze(1);
    three.Camera().yaw = 12.5f;
    three.SetLevelState(1, 1);
    Bytes expected = ViewRecord(0, 12.5f, 3);
    // One 32-bit state per level follows the view, so three levels make 72 + 3 * 4 = 84 bytes.
    for (std::uint32_t s : {0u, 1u, 0u}) {
        ByteWriter w;
        w.U32(s);
        expected.insert(expected.end(), w.Data().begin(), w.Data().end());
    }
    const Bytes written = Written(p, [&](aFileIo* f) { return three.LoadSave(f, 0); });
    ASSERT_EQ(written.size(), 84u);
    EXPECT_EQ(written, expected);

    // The reading node needs the same level count as the record, since a different one is refused.
    aRotation back(22, "room", aRotation::kLive, 2, 3, 0);
    EXPECT_TRUE(ReadBack(p, written, [&](aFileIo* f) { return back.LoadSave(f, 1); }));
    EXPECT_EQ(back.Camera().yaw, 12.5f);
    EXPECT_EQ(back.Camera().freeze, 1);
    EXPECT_EQ(back.GetLevelState(1), 1u);

    // A foreign count, or a record cut anywhere, changes nothing.
    auto unchanged = [&](const Bytes& bytes, const std::string& line, const char* what) {
        // A new node for each case. Its yaw of 225, freeze 0 and level state 0 differ from the
        // 12.5, 1 and 1 in the records, so a partly applied record would show.
        aRotation r(23, "room", aRotation::kLive, 2, 3, 0);
        errors.Clear();
        EXPECT_FALSE(ReadBack(p, bytes, [&](aFileIo* f) { return r.LoadSave(f, 1); })) << what;
        ASSERT_FALSE(errors.Lines().empty()) << what;
        EXPECT_EQ(errors.Lines().back(), line) << what;
        EXPECT_EQ(r.Camera().yaw, 225.0f) << what;
        EXPECT_EQ(r.Camera().freeze, 0) << what;
        EXPECT_EQ(r.GetLevelState(1), 0u) << what;
    };
    Bytes foreign = ViewRecord(0, 12.5f, 1000);
    // The 4000 bytes are the full 1000 * 4 that the count announces, so the refusal comes from the
    // count and not from missing data.
    foreign.resize(foreign.size() + 4000, 1);
    unchanged(foreign, "Error 10000: aRotation::LoadSave -> Reading error", "count 1000");
    // No level data follows, yet the expected line names no channel: the count is checked before
    // the first level is read.
    unchanged(ViewRecord(0, 12.5f, 2), "Error 10000: aRotation::LoadSave -> Reading error", "count 2");
    // Cuts at field borders and, with 71, inside the level count; all lie below 72, so the view
    // itself is incomplete.
    for (std::size_t n : {0u, 1u, 21u, 53u, 55u, 56u, 64u, 68u, 71u})
        unchanged(Cut(written, n), "Error 10000: aRotation::LoadSave -> Reading error", "cut view");
    // Cuts at 74, 78 and 82, halfway into each level's four bytes. In the last case level 1 was
    // already read as on but must stay off in the node, so states may be applied only once all
    // have been read.
    for (std::size_t level = 0; level < 3; ++level)
        unchanged(Cut(written, 72 + 4 * level + 2),
                  "Error 10000: aRotation::LoadSave -> Reading error Channel ->  " + std::to_string(level),
                  "cut level");
}
