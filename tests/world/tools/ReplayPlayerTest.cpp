// Replayed input on the headless platform: each command's events at its
// time, the key state and the 1 ms releases, buttons held until the frame
// step has read the pointer where the command put it (a warp by the game
// in between sends the move again), blocking and busy waits that see what
// falls due, the random draws and the files a walk writes.
#include "world/tools/ReplayPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/VirtualKey.h"
#include "tests/support/TestPlatform.h"
#include "world/app/EscapeWait.h"
#include "world/app/aApplication.h"
#include "world/tools/ReplayPlatform.h"

namespace {

const char* Name(plat::EventKind kind) {
    switch (kind) {
        case plat::EventKind::KeyDown: return "KeyDown";
        case plat::EventKind::KeyUp: return "KeyUp";
        case plat::EventKind::Char: return "Char";
        case plat::EventKind::LeftDown: return "LeftDown";
        case plat::EventKind::LeftUp: return "LeftUp";
        case plat::EventKind::LeftDoubleClick: return "LeftDoubleClick";
        case plat::EventKind::RightDown: return "RightDown";
        case plat::EventKind::RightUp: return "RightUp";
        default: return "other";
    }
}

class Replay : public ::testing::Test {
protected:
    Replay() {
        // The window's own activation event is not the replay's.
        plat::WindowEvent e;
        while (p.window.PeekEvent(e)) {}
    }
    ~Replay() override {
        if (player) plat::Install(previous);
    }

    void Play(const std::string& text) {
        std::string error;
        auto script = ParseReplay(text, "w.txt", error);
        ASSERT_TRUE(script) << error;
        start = p.clock.Now();
        player = std::make_unique<ReplayPlayer>(std::move(*script), p.window, start);
        player->SetReport([this](const std::string& line) { reports.push_back(line); });
        clock = std::make_unique<ReplayClock>(p.clock, *player);
        window = std::make_unique<ReplayWindow>(p.window, *player);
        plat::Services s = plat::Current();
        s.clock = clock.get();
        s.window = window.get();
        previous = plat::Install(s);
    }
    std::uint32_t Elapsed() { return p.clock.Now() - start; }
    void At(std::uint32_t ms) { p.clock.Set(start + ms); }
    // Takes every queued event as "ms Kind code".
    std::vector<std::string> Drain() {
        std::vector<std::string> out;
        plat::WindowEvent e;
        while (window->PeekEvent(e))
            out.push_back(std::to_string(Elapsed()) + " " + Name(e.kind) + " " + std::to_string(e.code));
        return out;
    }

    using Events = std::vector<std::string>;
    TestPlatform p;
    std::uint32_t start = 0;
    std::unique_ptr<ReplayPlayer> player;
    std::unique_ptr<ReplayClock> clock;
    std::unique_ptr<ReplayWindow> window;
    plat::Services previous;
    std::vector<std::string> reports;
};

}  // namespace

TEST_F(Replay, KeysAndCharactersComeAtTheirTimeWithTheirReleasesAMillisecondLater) {
    Play("wait 10\nkey 65\nwait 1\nkey 66\nchar 200\nwait 5\nescape\nwait 1\nchar 7\n");
    Events seen;
    for (std::uint32_t t = 0; t <= 20; ++t) {
        At(t);
        window->FramePointer();  // a frame each millisecond
        for (const std::string& e : Drain()) seen.push_back(e);
    }
    // A release falls due 1 ms after its press and never moves the time of
    // the next command; at the same time the earlier command's comes first.
    EXPECT_EQ(seen, (Events{"10 KeyDown 65", "11 KeyUp 65", "11 KeyDown 66", "11 Char 200", "12 KeyUp 66",
                            "16 KeyDown 27", "16 Char 27", "17 KeyUp 27", "17 Char 7"}));
    EXPECT_TRUE(player->Finished());
}

TEST_F(Replay, TheKeyStateChangesWhenTheEventIsPosted) {
    Play("wait 10\nkey 65\n");
    At(9);
    // The poll moves the clock to 10, which posts the press before the
    // answer; the next one moves it to 11, the release.
    EXPECT_TRUE(window->IsKeyDown('A'));
    EXPECT_EQ(Elapsed(), 10u);
    EXPECT_FALSE(window->IsKeyDown('A'));
    EXPECT_EQ(Elapsed(), 11u);
    EXPECT_EQ(Drain(), (Events{"11 KeyDown 65", "11 KeyUp 65"}));
}

TEST_F(Replay, AReleaseWaitsUntilTheHeldKeyHasBeenSeen) {
    Play("key 65\nwait 5\nchar 66\n");
    At(10);
    // Due at 1, but nothing has looked at the key yet; later commands go.
    EXPECT_EQ(Drain(), (Events{"10 KeyDown 65", "10 Char 66"}));
    window->IsKeyDown('B');  // another key's poll does not count
    EXPECT_EQ(Drain(), Events{});
    window->FramePointer();  // a frame step does
    EXPECT_EQ(Drain(), (Events{"11 KeyUp 65"}));
}

// The game's wait for Escape and then for its release: polls of the key
// state through the platform, a millisecond's sleep a pass (2 ms of the
// virtual clock), so the press may fall due in the poll or in the sleep.
TEST_F(Replay, AReplayedEscapeIsSeenByAPollingWaitWhoseReleaseWaitThenEnds) {
    for (const std::uint32_t at : {20u, 21u}) {
        Play("wait " + std::to_string(at) + "\nescape\n");
        while (!window->IsKeyDown(plat::key::Escape)) plat::SleepMs(1);
        EXPECT_EQ(Elapsed(), at | 1u);
        while (window->IsKeyDown(plat::key::Escape)) plat::SleepMs(1);
        EXPECT_LE(Elapsed(), at + 3);
        // The waits left the messages queued.
        EXPECT_EQ(Drain().size(), 3u) << at;
        plat::Install(previous);
        player.reset();
    }
}

// The scripts' timed wait: a replayed Escape skips it whichever
// millisecond its press falls on, the release wait after it ends, and the
// messages stay queued for the loop.
TEST_F(Replay, AReplayedEscapeSkipsTheTimedWait) {
    aApplication app;
    for (const std::uint32_t at : {30u, 31u}) {
        Play("wait " + std::to_string(at) + "\nescape\n");
        EXPECT_EQ(app.WaitEsc(1000), 2);
        EXPECT_LE(Elapsed(), at + 1);
        WaitEscapeReleased();
        EXPECT_LE(Elapsed(), at + 3);
        EXPECT_EQ(Drain().size(), 3u) << at;
        // Once released, the next wait runs its time.
        const std::uint32_t before = Elapsed();
        EXPECT_EQ(app.WaitEsc(50), 1);
        EXPECT_EQ(Elapsed() - before, 50u);
        plat::Install(previous);
        player.reset();
    }
    // No time at all: done at once, Escape or not.
    Play("escape\n");
    Drain();
    EXPECT_EQ(app.WaitEsc(0), 1);
}

TEST_F(Replay, AReadOfTheClockPostsWhatFallsDue) {
    Play("wait 5\nchar 65\n");
    At(5);
    EXPECT_EQ(p.window.QueuedEvents(), 0u);
    plat::TickCount();
    EXPECT_EQ(p.window.QueuedEvents(), 1u);
    EXPECT_EQ(Drain(), (Events{"5 Char 65"}));
}

TEST_F(Replay, ABlockingWaitWakesForTheNextCommand) {
    Play("wait 500\nchar 65\nwait 250\nchar 66\n");
    EXPECT_TRUE(window->WaitEvent(plat::kWaitInfinite));
    EXPECT_EQ(Drain(), (Events{"500 Char 65"}));
    EXPECT_FALSE(window->WaitEvent(100));
    EXPECT_EQ(Elapsed(), 600u);
    EXPECT_TRUE(window->WaitEvent(plat::kWaitInfinite));
    EXPECT_EQ(Drain(), (Events{"750 Char 66"}));
    // All played: the wait is the caller's own.
    EXPECT_FALSE(window->WaitEvent(40));
    EXPECT_EQ(Elapsed(), 790u);
}

TEST_F(Replay, ButtonsWaitForAFrameToReadTheirMoveAndHoldBackLaterCommands) {
    Play("click 100 200\nkey 13\nwait 10\nmove 5 6\nwait 10\nrclick 7 8\ndclick 9 10\npress 11 12\nmove 13 14\n"
         "release 15 16\n");
    EXPECT_EQ(Drain(), Events{});
    EXPECT_EQ(p.window.PointerPosition().x, 100);
    // The frame step reads the pointer; the buttons go out after it.
    const plat::Point at = window->FramePointer();
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 200);
    EXPECT_EQ(Drain(), (Events{"0 LeftDown 0", "0 LeftUp 0", "0 KeyDown 13"}));
    At(10);
    EXPECT_EQ(Drain(), Events{});
    EXPECT_EQ(window->FramePointer().x, 5);  // a plain move waits for nothing
    EXPECT_EQ(Drain(), (Events{"10 KeyUp 13"}));  // the frame has seen the key
    At(20);
    Events seen;
    for (int frame = 0; frame < 6; ++frame) {
        for (const std::string& e : Drain()) seen.push_back(e);
        const plat::Point pointer = window->FramePointer();
        seen.push_back("frame " + std::to_string(pointer.x) + "," + std::to_string(pointer.y));
    }
    EXPECT_EQ(seen, (Events{"frame 7,8", "20 RightDown 0", "20 RightUp 0", "frame 9,10", "20 LeftDown 0",
                            "20 LeftUp 0", "20 LeftDoubleClick 0", "20 LeftUp 0", "frame 11,12", "20 LeftDown 0",
                            "frame 15,16", "20 LeftUp 0", "frame 15,16", "frame 15,16"}));
    EXPECT_TRUE(player->Finished());
}

TEST_F(Replay, TheGamesOwnWarpMovesTheReplayedPointer) {
    Play("move 10 10\nwait 5\nclick 110 55\n");
    EXPECT_EQ(window->PointerPosition().x, 10);
    window->WarpPointer(320, 240);
    const plat::Point at = window->PointerPosition();
    EXPECT_EQ(at.x, 320);
    EXPECT_EQ(at.y, 240);
    // Once a click's buttons are out, a warp is the game's to keep.
    At(5);
    window->FramePointer();
    EXPECT_EQ(Drain(), (Events{"5 LeftDown 0", "5 LeftUp 0"}));
    window->WarpPointer(40, 46);
    EXPECT_EQ(window->FramePointer().x, 40);
    EXPECT_EQ(Drain(), Events{});
    EXPECT_TRUE(player->Finished());
}

TEST_F(Replay, OnlyTheFrameStepsReadLetsTheButtonsGo) {
    Play("wait 10\nclick 110 55\n");
    At(9);
    window->FramePointer();
    // A key poll later in the frame moves the clock on: the move goes out,
    // and the open bag's own read of the pointer sees it.
    window->IsKeyDown(plat::key::Space);
    EXPECT_EQ(window->PointerPosition().x, 110);
    // The frame's point is still the one before: the press must not be
    // taken there.
    EXPECT_EQ(Drain(), Events{});
    EXPECT_EQ(window->FramePointer().x, 110);
    EXPECT_EQ(Drain(), (Events{"10 LeftDown 0", "10 LeftUp 0"}));
}

// The bag's right click and a click into its slots, played through turns
// shaped as the shell's: the queue (the right button's release opens the
// bag and warps the pointer to its first slot), the frame's read of the
// pointer, a key poll as over a node (1 ms), the open bag's second read,
// and the present. Whatever millisecond of the turn the click falls on,
// and however soon after the right click, it presses where the file says.
TEST_F(Replay, AClickAfterTheBagOpensPressesWhereTheFileSays) {
    for (std::uint32_t wait = 0; wait <= 60; ++wait) {
        Play("rclick 320 240\nwait " + std::to_string(wait) + "\nclick 110 55\n");
        plat::Point frame;
        std::vector<plat::Point> presses;
        for (int turn = 0; turn < 12; ++turn) {
            plat::WindowEvent e;
            while (window->PeekEvent(e)) {
                if (e.kind == plat::EventKind::RightUp) window->WarpPointer(40, 46);
                if (e.kind == plat::EventKind::LeftDown) presses.push_back(frame);
            }
            frame = window->FramePointer();
            window->IsKeyDown(plat::key::Space);
            window->PointerPosition();
            plat::SleepMs(16);
        }
        ASSERT_EQ(presses.size(), 1u) << wait;
        EXPECT_EQ(presses[0].x, 110) << "wait " << wait;
        EXPECT_EQ(presses[0].y, 55) << "wait " << wait;
        EXPECT_TRUE(player->Finished());
        plat::Install(previous);
        player.reset();
    }
}

TEST_F(Replay, RandScriptsTheNextDrawsThenTheGeneratorGoesOn) {
    Play("wait 3\nrand 5 32767 0\n");
    p.random.Seed(1);
    const int first = plat::Rand();  // before the command: the generator's own
    At(3);
    Drain();
    EXPECT_EQ(plat::Rand(), 5);
    EXPECT_EQ(plat::Rand(), 32767);
    EXPECT_EQ(plat::Rand(), 0);
    plat::CrtRandom reference;
    reference.Seed(1);
    reference.Next();
    EXPECT_EQ(first, 41);
    EXPECT_EQ(plat::Rand(), reference.Next());
}

TEST_F(Replay, TheCalendarIsTheBackendsSoTheSeedIsTooUnderTheVirtualClock) {
    Play("wait 3\n");
    // The host's calendar here would seed each run of a walk differently.
    EXPECT_EQ(plat::CalendarSeconds(), p.clock.CalendarSeconds());
    At(5000);
    EXPECT_EQ(plat::CalendarSeconds(), p.clock.CalendarSeconds());
}

TEST_F(Replay, SetfileWritesUnderTheInstallDirectoryMakingFolders) {
    p.WriteHostFile("data/old.txt", "");
    p.WriteHostFile("fl.ini", "1\n");
    Play("setfile DATA\\cd.ini 2\nsetfile new\\deep\\x.txt two  words \nsetfile fl.ini\\x 1\n");
    Drain();
    // The existing folder keeps its case; new ones are made.
    EXPECT_EQ(p.ReadHostFile("data/cd.ini"), "2");
    EXPECT_EQ(p.ReadHostFile("new/deep/x.txt"), "two  words ");
    EXPECT_EQ(reports, (std::vector<std::string>{"replay: w.txt:3: cannot write 'fl.ini\\x'"}));
}

TEST_F(Replay, OtherThreadsNeverPost) {
    Play("char 65\n");
    bool posted = true;
    std::thread other([&] { posted = player->Pump(p.clock.Now()); });
    other.join();
    EXPECT_FALSE(posted);
    EXPECT_EQ(p.window.QueuedEvents(), 0u);
    EXPECT_EQ(Drain(), (Events{"0 Char 65"}));
}
