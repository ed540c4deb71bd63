// The mixer on the headless device and the virtual clock, reporting to
// recording fakes of the game world.
#include "engine/sound/Noice.h"
#include "engine/shell/NoiceShellSound.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <thread>
#include <cmath>
#include <limits>

#include "engine/sound/aDialog.h"
#include "engine/file/aFileIo.h"
#include "platform/VirtualKey.h"
#include "tests/support/SoundFixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr std::uint32_t kEffect = 3, kAmbient = 2, kDialogue = 5;

class Mixer : public ::testing::Test, public SoundFixture {
protected:
    // A static effect of 100 ms, registered and its file written.
    void Effect(std::uint32_t id, std::uint32_t kind = kEffect) {
        const std::string name = "s" + std::to_string(id) + ".wav";
        WriteWave(name, 100);
        ASSERT_TRUE(NoiceAdd(id, kind, name.c_str(), 0, 0, false, 0));
    }
    // A dialogue sound of 100 ms whose lines run 0 .. end ms.
    void Dialogue(std::uint32_t id, std::uint32_t end = 1000) {
        const std::string base = "d" + std::to_string(id) + ".";
        WriteWave(base + "wav", 100, true);
        WriteLyrics(base, "0 Hello\r\n" + std::to_string(end) + " End\r\n");
        ASSERT_TRUE(NoiceAdd(id, kDialogue, (base + "wav").c_str(), 0, 0, false, 0));
    }
    bool Playing(std::uint32_t id) { return NoiceIdFind(id)->IsPlaying(); }
};

}  // namespace

TEST(MixerVolume, TheProductOfTheThreeVolumesAndThePan) {
    struct Case {
        std::int32_t volume, kindVolume;
        float global;
        std::int32_t device;
    } cases[] = {
        {100, 100, 1.0f, -1},  // just short of full: the constants are single precision
        {50, 100, 1.0f, -5001},  {100, 50, 1.0f, -5001}, {50, 50, 1.0f, -7501},
        {1, 100, 1.0f, -9901},   {1, 1, 1.0f, -10000},   {0, 100, 1.0f, -10000},
        {100, 0, 1.0f, -10000},  {100, 100, 0.0f, -10000}, {100, 100, 0.5f, -5001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNoice::DeviceVolume(c.volume, c.kindVolume, c.global), c.device)
            << c.volume << "/" << c.kindVolume << "/" << c.global;
    const std::int32_t pans[][2] = {{-100, -10000}, {0, 0}, {100, 10000}, {37, 3700}, {-1, -100}};
    for (const auto& p : pans) EXPECT_EQ(CNoice::DevicePan(p[0]), p[1]) << p[0];
}

TEST_F(Mixer, RegistrationPathsAndClamping) {
    ASSERT_TRUE(NoiceAdd(1, kEffect, "a.wav", 1, 0, false, 0));
    EXPECT_FALSE(NoiceAdd(1, kAmbient, "b.wav", 0, 0, true, 9));
    paths.space = 100;
    ASSERT_TRUE(NoiceAdd(2, kDialogue, "talk.wav", 0, 0, false, 0));
    ASSERT_TRUE(NoiceAdd(3, kAmbient, "wind.wac", 7, 1, true, 9));
    EXPECT_EQ(NoiceTable().count, 3);
    CNoice* a = NoiceIdFind(1);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->name, "a.wav");
    EXPECT_EQ(a->kind, kEffect);
    EXPECT_NE(dynamic_cast<CNoiceD*>(a), nullptr);
    EXPECT_NE(dynamic_cast<CNoiceS*>(NoiceIdFind(3)), nullptr);
    EXPECT_EQ(a->BuildPath(), "CD\\DATA\\a03\\SOUND\\a.wav");
    EXPECT_EQ(NoiceIdFind(2)->BuildPath(), "DATA\\SY\\SOUND\\ENG\\talk.wav");
    EXPECT_EQ(NoiceIdFind(3)->BuildPath(), "DATA\\SY\\SOUND\\wind.wac");
    EXPECT_EQ(NoiceIdFind(4), nullptr);

    // The setters clamp whether or not there is a buffer.
    a->SetVolume(150);
    EXPECT_EQ(a->volume, 100);
    a->SetVolume(-5);
    EXPECT_EQ(a->volume, 0);
    a->SetPan(-300);
    EXPECT_EQ(a->pan, -100);
    a->SetPan(101);
    EXPECT_EQ(a->pan, 100);
    a->SetKindVolume(1000);
    EXPECT_EQ(a->kindVolume, 100);
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(Mixer, PlaysReportCutOffsAndThePollReportsAOneShotOnce) {
    OpenDevice();
    ASSERT_TRUE(NoiceIsDevice());
    Effect(1);
    Effect(2);
    NoiceIdPlay(1, 0);
    EXPECT_TRUE(Playing(1));
    EXPECT_EQ(NoiceIdFind(1)->watch, 1u);
    EXPECT_EQ(NoiceIdFind(1)->started, 1);
    NoicePoll();
    EXPECT_TRUE(log.Take().empty());

    // Playing it again reports the old play first.
    NoiceIdPlay(1, 0);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 1,3,32"});
    EXPECT_TRUE(Playing(1));

    // A looping sound never ends by itself.
    NoiceIdPlay(2, 1);
    p.clock.Advance(150);
    NoicePoll();
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 1,3,4097"});
    EXPECT_EQ(dynamic_cast<CNoiceD*>(NoiceIdFind(1))->Buffer().Buffer(), nullptr);  // released
    p.clock.Advance(1000);
    NoicePoll();
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(Playing(2));
    EXPECT_TRUE(NoiceKindIsPlaying(kEffect));
    EXPECT_FALSE(NoiceKindIsPlaying(kAmbient));

    // A stop reports with the caller's code, only a playing sound.
    NoiceIdStop(2, 1024);
    NoiceIdStop(2, 1024);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 2,3,1024"});
    EXPECT_FALSE(NoiceKindIsPlaying(kEffect));

    // A missing file logs, plays nothing, and is reported by the next poll.
    ASSERT_TRUE(NoiceAdd(9, kEffect, "gone.wav", 0, 0, false, 0));
    NoiceIdPlay(9, 1);
    NoicePoll();
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 9,3,4097"});
    EXPECT_EQ(errors.Lines(), Lines{"Error 0: CNoiceD::Play -> File does not exist ->  DATA\\a03\\SOUND\\gone.wav"});
}

TEST_F(Mixer, ACutOffThatStartsAGameJumpDoesNotPlayAgain) {
    OpenDevice();
    Effect(1);
    NoiceIdPlay(1, 1);
    host.onEnd = [this](std::int32_t, std::int32_t, std::int32_t) { host.mode = 4; };
    NoiceIdPlay(1, 1);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 1,3,32"});
    EXPECT_FALSE(Playing(1));
}

TEST_F(Mixer, WithoutADeviceOnlyDialogueRuns) {
    Effect(1);
    Dialogue(5, 1000);
    ASSERT_FALSE(NoiceIsDevice());
    NoiceIdPlay(1, 0);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 1,3,32"});
    // Volumes and preloads do nothing.
    NoiceIdSetVolume(1, 10);
    NoiceKindSetVolume(kEffect, 10);
    NoiceIdPreload(1);
    EXPECT_EQ(NoiceIdFind(1)->volume, 100);
    EXPECT_EQ(NoiceIdFind(1)->kindVolume, 100);
    EXPECT_FALSE(NoiceIdFind(1)->IsPreloaded());

    // The dialogue is not cut off: its subtitles run on the tick count.
    NoiceIdPlay(5, 0);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(NoiceKindIsPlaying(kDialogue));
    EXPECT_FALSE(NoiceKindIsPlaying(kEffect));
    p.clock.Advance(1000);
    dialogs.Update();
    NoicePoll();
    EXPECT_TRUE(log.Take().empty());
    p.clock.Advance(1);
    dialogs.Update();
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 5,5,4097"});
    EXPECT_FALSE(NoiceKindIsPlaying(kDialogue));

    // A stop without a device still ends the dialogue and reports it.
    NoiceIdPlay(5, 0);
    NoiceIdStop(5, 4098);
    NoiceIdStop(5, 4098);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 5,5,4098"});
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(Mixer, DialogueOneAtATime) {
    OpenDevice();
    Dialogue(5);
    Dialogue(6);
    NoiceIdPlay(5, 0);
    EXPECT_TRUE(Playing(5));
    ASSERT_EQ(dialogs.Count(), 1);
    // The clock starts once the sound plays.
    EXPECT_EQ(dialogs.Get(0)->StartTick(), p.clock.Now());
    NoiceIdPlay(6, 0);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 5,5,32"});
    EXPECT_FALSE(Playing(5));
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Get(0)->Id(), 6u);

    // The poll never reports dialogue; the subtitles do.
    p.clock.Advance(500);
    NoicePoll();
    EXPECT_FALSE(Playing(6));
    EXPECT_TRUE(NoiceKindIsPlaying(kDialogue));
    EXPECT_TRUE(log.Take().empty());
    NoiceKindStop(kDialogue, 4098);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 6,5,4098"});

    // A dialogue whose lyrics are missing is cut off at once.
    ASSERT_TRUE(NoiceAdd(7, kDialogue, "mute.wav", 0, 0, false, 0));
    errors.Clear();
    NoiceIdPlay(7, 0);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 7,5,32"});
    EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aDialog::Init -> File does not exist ->  DATA\\a03\\DIA\\ENG\\mute.dia",
                                     "Error 10000: NoiceIdPlay -> Can not Init DIALOG ->  mute.wav"}));
    EXPECT_EQ(dialogs.Count(), 0);
}

TEST_F(Mixer, UnknownIdsDoNothing) {
    OpenDevice();
    NoiceIdPlay(77, 0);
    NoiceIdStop(77, 1024);
    NoiceIdPreload(77);
    NoiceIdSetVolume(77, 50);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(Mixer, KindStopWalksTheTableAsTheReportsLeaveIt) {
    OpenDevice();
    Effect(1);
    Effect(2);
    Effect(3, kAmbient);
    Effect(4);

    // A report that starts a sound of the kind further on: the same walk
    // stops it.
    NoiceIdPlay(1, 1);
    NoiceIdPlay(3, 1);
    host.onEnd = [](std::int32_t id, std::int32_t, std::int32_t) {
        if (id == 1) NoiceIdPlay(4, 1);
    };
    NoiceKindStop(kEffect, 1024);
    EXPECT_EQ(log.Take(), (Lines{"MediaEndEvent 1,3,1024", "MediaEndEvent 4,3,1024"}));
    EXPECT_FALSE(Playing(4));
    EXPECT_TRUE(Playing(3));

    // A report that leaves the application loading a game ends the walk.
    NoiceIdPlay(1, 1);
    NoiceIdPlay(2, 1);
    host.onEnd = [this](std::int32_t, std::int32_t, std::int32_t) { host.mode = 4; };
    NoiceKindStop(kEffect, 1024);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 1,3,1024"});
    EXPECT_TRUE(Playing(2));
    NoiceStopAll(64);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 2,3,64"});
    EXPECT_TRUE(Playing(3));
    host.mode = 2;
    NoiceStopAll(64);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 3,2,64"});

    // The poll ends the same way; what it left is reported by the next one.
    host.onEnd = [this](std::int32_t, std::int32_t, std::int32_t) { host.mode = 4; };
    NoiceIdPlay(1, 0);
    NoiceIdPlay(2, 0);
    p.clock.Advance(200);
    NoicePoll();
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 1,3,4097"});
    host.onEnd = nullptr;
    host.mode = 2;
    NoicePoll();
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 2,3,4097"});

    // A report that empties the table ends the walk safely.
    NoiceIdPlay(1, 1);
    NoiceIdPlay(2, 1);
    host.onEnd = [](std::int32_t, std::int32_t, std::int32_t) { NoiceRemoveAll(); };
    NoiceStopAll(1024);
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 1,3,1024"});
    EXPECT_EQ(NoiceTable().count, 0);
}

TEST_F(Mixer, PlayWaitsWhileEscapeIsHeld) {
    OpenDevice();
    Effect(1);
    const std::uint32_t t0 = p.clock.Now();
    p.window.KeyDown(plat::key::Escape);
    p.window.At(t0 + 40, [](plat::HeadlessWindow& w) { w.KeyUp(plat::key::Escape); });
    NoiceIdPlay(1, 0);
    EXPECT_GE(p.clock.Now() - t0, 40u);
    EXPECT_LT(p.clock.Now() - t0, 100u);
    EXPECT_TRUE(Playing(1));
}

TEST_F(Mixer, InitWithoutADeviceLeavesTheGameSilent) {
    p.sound.SetFailOpen(true);
    NoiceShellSound shellSound;
    EXPECT_FALSE(shellSound.Start(p.window));
    EXPECT_FALSE(NoiceIsDevice());
    p.sound.SetFailOpen(false);
    EXPECT_TRUE(shellSound.Start(p.window));
    shellSound.Shutdown();
    EXPECT_FALSE(NoiceIsDevice());
}

namespace {

std::vector<std::uint8_t> HostFileBytes(TestPlatform& p, const std::string& name) {
    const std::string s = p.ReadHostFile(name);
    return {s.begin(), s.end()};
}

void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

TEST_F(Mixer, SaveSectionRoundTripsAndRestarts) {
    OpenDevice();
    Effect(1);
    Effect(2);
    Effect(3);
    NoiceMarkRegistered();
    NoiceIdFind(1)->SetVolume(40);
    NoiceIdFind(2)->SetKindVolume(70);
    NoiceIdFind(2)->SetPan(-25);
    NoiceIdPreload(3);
    NoiceIdPlay(2, 1);
    auto save = [&](const char* name, bool pending) {
        aFileIo f;
        EXPECT_TRUE(f.Open(name, GENERIC_WRITE));
        EXPECT_TRUE(NoiceLoadSave::LoadSave(&f, 0, 0, pending));
        f.Close();
        return HostFileBytes(p, name);
    };
    auto load = [&](const std::vector<std::uint8_t>& bytes) {
        p.WriteHostFile("in.sav", std::string(bytes.begin(), bytes.end()));
        aFileIo f;
        EXPECT_TRUE(f.Open("in.sav", GENERIC_READ));
        return NoiceLoadSave::LoadSave(&f, 1, 0, false);
    };
    const std::vector<std::uint8_t> first = save("a.sav", false);
    std::vector<std::uint8_t> want;
    AppendLe32(want, 0x3F800000);  // 1.0
    for (std::uint32_t v : {40u, 100u, 0u}) AppendLe32(want, v);
    want.push_back(0);
    for (std::uint32_t v : {100u, 70u, static_cast<std::uint32_t>(-25)}) AppendLe32(want, v);
    want.push_back(1);
    for (std::uint32_t v : {100u, 100u, 0u}) AppendLe32(want, v);
    want.push_back(0);
    for (std::uint32_t v : {1u, 3u, 1u, 2u, 1u}) AppendLe32(want, v);  // preloaded 3; playing 2, looping
    EXPECT_EQ(first, want);

    // Loaded into a fresh table of the same sounds: the values come back, the
    // preloaded sound is loaded, the playing one waits for the restart.
    NoiceRemoveAll();
    Effect(1);
    Effect(2);
    Effect(3);
    NoiceMarkRegistered();
    ASSERT_TRUE(load(first));
    EXPECT_EQ(NoiceIdFind(1)->volume, 40);
    EXPECT_EQ(NoiceIdFind(2)->pan, -25);
    EXPECT_EQ(NoiceIdFind(2)->started, 1);
    EXPECT_TRUE(NoiceIdFind(3)->IsPreloaded());
    EXPECT_FALSE(Playing(2));
    ASSERT_NE(NoiceLoadSave::Pending(), nullptr);
    EXPECT_EQ(save("b.sav", true), first);
    NoiceLoadSave::RestartSounds();
    EXPECT_EQ(NoiceLoadSave::Pending(), nullptr);
    EXPECT_TRUE(Playing(2));
    EXPECT_EQ(NoiceIdFind(2)->loop, 1u);
    EXPECT_EQ(save("c.sav", false), first);

    // Nothing playing: a play count of 0, and nothing restarts.
    NoiceStopAll(4);
    log.Take();
    const std::vector<std::uint8_t> quiet = save("d.sav", false);
    EXPECT_EQ(std::vector<std::uint8_t>(quiet.end() - 4, quiet.end()), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    ASSERT_TRUE(load(quiet));
    NoiceLoadSave::RestartSounds();
    EXPECT_FALSE(NoiceKindIsPlaying(kEffect));
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(Mixer, LoadingClampsWhatTheFileGives) {
    Effect(1);
    Effect(2);
    NoiceMarkRegistered();
    struct Case {
        std::uint32_t global;
        float want;
    } globals[] = {{std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()), 1.0f},
                   {std::bit_cast<std::uint32_t>(5.0f), 1.0f},
                   {std::bit_cast<std::uint32_t>(-2.0f), 0.0f},
                   {std::bit_cast<std::uint32_t>(0.25f), 0.25f}};
    for (const Case& c : globals) {
        std::vector<std::uint8_t> b;
        AppendLe32(b, c.global);
        for (std::uint32_t v : {500u, static_cast<std::uint32_t>(-7), static_cast<std::uint32_t>(-1000)})
            AppendLe32(b, v);
        b.push_back(1);
        for (std::uint32_t v : {static_cast<std::uint32_t>(INT32_MIN), 101u, 1000u}) AppendLe32(b, v);
        b.push_back(0);
        AppendLe32(b, 0);
        AppendLe32(b, 0);
        p.WriteHostFile("in.sav", std::string(b.begin(), b.end()));
        aFileIo f;
        ASSERT_TRUE(f.Open("in.sav", GENERIC_READ));
        ASSERT_TRUE(NoiceLoadSave::LoadSave(&f, 1, 0, false));
        EXPECT_EQ(NoiceGlobalVolume(), c.want);
        EXPECT_EQ(NoiceIdFind(1)->volume, 100);
        EXPECT_EQ(NoiceIdFind(1)->kindVolume, 0);
        EXPECT_EQ(NoiceIdFind(1)->pan, -100);
        EXPECT_EQ(NoiceIdFind(2)->volume, 0);
        EXPECT_EQ(NoiceIdFind(2)->kindVolume, 100);
        EXPECT_EQ(NoiceIdFind(2)->pan, 100);
    }
}

TEST_F(Mixer, LoadingATruncatedSectionFailsWithItsLine) {
    Effect(1);
    NoiceMarkRegistered();
    std::vector<std::uint8_t> full;
    AppendLe32(full, 0x3F800000);
    for (std::uint32_t v : {100u, 100u, 0u}) AppendLe32(full, v);
    full.push_back(0);
    for (std::uint32_t v : {1u, 1u, 1u, 1u, 0u}) AppendLe32(full, v);
    struct Case {
        std::size_t keep;
        const char* line;
    } cases[] = {
        {2, "Can not read Global Volume"}, {10, "Reading error"},
        {17, "Can not read Haw Many Preloded"}, {21, "Can not read Preloaded ID"},
        {25, "Can not read Haw Many Play"},   {29, "Can not read Play ID"},
        {33, "Can not read Play Loop"},
    };
    for (const Case& c : cases) {
        p.WriteHostFile("in.sav", std::string(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.keep)));
        aFileIo f;
        ASSERT_TRUE(f.Open("in.sav", GENERIC_READ));
        errors.Clear();
        EXPECT_FALSE(NoiceLoadSave::LoadSave(&f, 1, 0, false)) << c.keep;
        // The file layer logs its attempts first.
        ASSERT_FALSE(errors.Lines().empty());
        EXPECT_EQ(errors.Lines().back(), std::string("Error 10000: NoiceLoadSave::LoadSave -> ") + c.line) << c.keep;
    }
    errors.Clear();
    EXPECT_FALSE(NoiceLoadSave::LoadSave(nullptr, 1, 0, false));
    EXPECT_EQ(errors.Lines(), Lines{"Error 10000: NoiceLoadSave::LoadSave -> fp == NULL"});
}

TEST_F(Mixer, SoundsAddedAfterTheRegistrationStayOutOfTheSaveSection) {
    OpenDevice();
    Effect(1);
    Effect(2);
    NoiceMarkRegistered();
    // Added while the game runs, between nothing and everything: playing,
    // preloaded, with values of its own.
    Effect(3);
    Effect(4);
    NoiceIdFind(3)->SetVolume(10);
    NoiceIdPlay(3, 1);
    NoiceIdPreload(4);
    NoiceIdPlay(1, 0);
    aFileIo w;
    ASSERT_TRUE(w.Open("a.sav", GENERIC_WRITE));
    ASSERT_TRUE(NoiceLoadSave::LoadSave(&w, 0, 0, false));
    ASSERT_TRUE(w.Close());
    std::vector<std::uint8_t> want;
    AppendLe32(want, 0x3F800000);
    for (std::uint8_t started : {1, 0}) {  // sound 1 has played
        for (std::uint32_t v : {100u, 100u, 0u}) AppendLe32(want, v);
        want.push_back(started);
    }
    for (std::uint32_t v : {0u, 1u, 1u, 0u}) AppendLe32(want, v);  // nothing preloaded; 1 playing once
    EXPECT_EQ(HostFileBytes(p, "a.sav"), want);

    // Read back over the same table: the two records go to sounds 1 and 2,
    // the later sounds keep their values.
    NoiceStopAll(4);
    aFileIo r;
    ASSERT_TRUE(r.Open("a.sav", GENERIC_READ));
    ASSERT_TRUE(NoiceLoadSave::LoadSave(&r, 1, 0, false));
    EXPECT_EQ(NoiceIdFind(3)->volume, 10);
    ASSERT_NE(NoiceLoadSave::Pending(), nullptr);
    ASSERT_EQ(NoiceLoadSave::Pending()->size(), 1u);
    EXPECT_EQ(NoiceLoadSave::Pending()->front().id, 1u);
    NoiceLoadSave::RestartSounds();
}

TEST_F(Mixer, StreamedOneShotIsReportedOnceAndClosed) {
    OpenDevice();
    WriteWave("st.wav", 50);
    // Parts of 1000 bytes: the sound spans a few of them.
    ASSERT_TRUE(NoiceAdd(1, kAmbient, "st.wav", 0, 0, true, -4000));
    NoiceIdPlay(1, 0);
    auto* s = dynamic_cast<CNoiceS*>(NoiceIdFind(1));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Stream().Buffer(), nullptr);
    EXPECT_TRUE(s->IsPlaying());
    // The refill thread stops the ring after the end; the clock moves a
    // millisecond at a time and gives the thread time to answer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Lines reports;
    while (reports.empty() && std::chrono::steady_clock::now() < deadline) {
        p.clock.Advance(1);
        p.sound.Pump();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        NoicePoll();
        reports = log.Take();
    }
    EXPECT_EQ(reports, Lines{"MediaEndEvent 1,2,4097"});
    EXPECT_EQ(s->Stream().Buffer(), nullptr);
    NoicePoll();
    EXPECT_TRUE(log.Take().empty());
}

// The end of a streamed one-shot, as the scripts learn it from the poll,
// comes at the same game time on every run, though the game moves the clock
// in strides and never waits for the refill thread. 50 ms is 1102 frames in
// parts of 250: the refill at frame 1000 finds it heard, the one at frame
// 1250 stops the ring, so the poll after the 20 ms stride ending at 60 ms
// reports it.
TEST_F(Mixer, StreamedOneShotEndsAtTheSameGameTimeEveryRun) {
    OpenDevice();
    WriteWave("st.wav", 50);
    ASSERT_TRUE(NoiceAdd(1, kAmbient, "st.wav", 0, 0, true, -4000));
    for (int run = 0; run < 10; ++run) {
        // Every run starts on a whole frame of the output: strides of 20 ms
        // are 441 frames.
        NoiceIdPlay(1, 0);
        std::uint32_t ms = 0;
        Lines reports;
        while (reports.empty() && ms < 1000) {
            p.clock.Advance(20);
            ms += 20;
            NoicePoll();
            reports = log.Take();
        }
        EXPECT_EQ(reports, Lines{"MediaEndEvent 1,2,4097"}) << "run " << run;
        EXPECT_EQ(ms, 60u) << "run " << run;
    }
}
