// Act 2's scripts on the game's registered world, from the start point that
// opens the act: the partner's clicks, the keywords, the figures' rests,
// the dialogue chain whatever ended each link, the keyword box opened low
// on the screen, the disc request on the way to act 3, and the main menu
// opened from the bag while a dialogue plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/video/aText.h"
#include "platform/Platform.h"
#include "tests/scripts/CheckedFlIni.h"
#include "tests/support/ActScript.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/MinimalInstall.h"
#include "tools/lib/SampleMovie.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aList.h"
#include "world/screens/aVisualObjectBox.h"
#include "world/tools/StateDump.h"

namespace {

using Lines = std::vector<std::string>;
using Ids = std::set<std::int32_t>;
using Json = nlohmann::json;
using Access = aApplicationTestAccess;

constexpr std::int32_t kPartner = 20001;
constexpr std::int32_t kSteer = 22004;  // the close-up where the player opens the box

// The partner's set offers both keywords the act acts on, and one more.
const char* const kKeywords =
    "# 2000 3\r\n"
    "22000 Side\r\n"
    "22002 Main\r\n"
    "22005 Other\r\n"
    ".\r\n";

class Act2Script : public ActScript {
protected:
    static constexpr const char* kActCinemas[] = {"A02S02_AN017", "A02S02_AN018", "A02S02_AN018B"};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(CheckedFlIni()));
        p.WriteHostFile("keywords.ini", kKeywords);
        SampleMovieOptions movie;
        movie.width = 64;
        movie.height = 48;
        movie.frames = 2;
        movie.tracks = 0;
        const std::vector<std::uint8_t> bytes = SampleMovieBytes(movie);
        ASSERT_FALSE(bytes.empty());
        for (const char* name : kActCinemas)
            p.WriteHostFile(std::string("DATA/a02/PLA/ENG/") + name + ".ci2", std::string(bytes.begin(), bytes.end()));
        std::filesystem::create_directories(p.HostPath("DATA/SAVE"));
        Disc("1");
        Open();
    }

    // Act 2 as its start point opens it, but silent: the first dialogue
    // stopped without reaching the act. The trace and the log empty.
    void Open() {
        app->Epizode02Start(2, 3);
        Quiet();
        Take();
    }
    void Disc(const char* number) {
        const std::string path = app->GetCDPath() + "data\\cd.ini";
        const std::string text = std::string(number) + "\r\n";
        ASSERT_TRUE(plat::Files().AtomicReplace(path, std::vector<std::uint8_t>(text.begin(), text.end())));
    }

    // The trace since the last call without the results: what was called,
    // in order. The figures' rests, which any close-up that starts their
    // animations sets off, are left out unless asked for.
    Lines Did(bool withRests = false) {
        Lines out;
        for (std::string& line : ActScript::Did())
            if (withRests || !line.starts_with("ObjPrePauTimAni(")) out.push_back(std::move(line));
        return out;
    }
    // The first n lines of what was called.
    Lines First(std::size_t n) {
        Lines all = Did();
        if (all.size() > n) all.resize(n);
        return all;
    }

    // The log less the lines of pictures this install does not hold.
    Lines Faults() {
        Lines out;
        for (const std::string& line : Take())
            if (line.find("CLumorixStream::InitFull") == std::string::npos) out.push_back(line);
        return out;
    }

    aVisualObjectBox& Box() {
        return *dynamic_cast<aVisualObjectBox*>(app->GetPuz(1)->GetVisualObject(6));
    }
    // The indexes of the object's hot spots that are on.
    Ids On(std::int32_t object) { return HotSpotsOn(object); }
    // The story events of the status list, in order. The registered world
    // holds one entry, 0, the first event of act 1.
    std::vector<std::int32_t> Story() {
        std::vector<std::int32_t> out;
        const auto last = static_cast<std::int8_t>(app->VarGetByte(98017));
        for (std::int32_t i = 0; i <= last; ++i) out.push_back(static_cast<std::int8_t>(app->VarGetByte(95000 + i)));
        return out;
    }
    Json Dump() { return Json::parse(StateDumpText(app.get())); }

    void Hold(std::int32_t item) {
        app->BagAdd(item);
        Access::Bag(*app)->SetHeld(item);
    }
    // The pointer seen at (x, y) by a frame's hover, as the box reads it.
    void Pointer(std::int32_t x, std::int32_t y) {
        app->MouseMoveEvent(x, y, x, y);
        Calls();
    }
    void Ended(std::int32_t sound, std::int32_t code = 4097) { app->MediaEndEvent(sound, 5, code); }
    bool SaveGameExists() { return std::filesystem::exists(p.HostPath("DATA/SAVE/SaveGame.ors")); }
};

}  // namespace

TEST_F(Act2Script, OnlyThePartnerAnswersAndAnItemInTheHandIsOnlyReleased) {
    ASSERT_TRUE(app->PuzSetAct(kSteer, 1, 1));
    struct Case {
        const char* what;
        std::int32_t object, area, held;
        Lines did;
    };
    // The pointer was last seen at (300, 250); the click reports another
    // point, which the box does not use.
    const Case cases[] = {
        {"an item on the partner", kPartner, 0, 10001, {"BagRelHel()"}},
        {"an item on another area", kPartner, 1, 10001, {"BagRelHel()"}},
        {"empty hand on area 0", kPartner, 0, 0, {"BoxShow(6, 1, 2000, 280, 234)"}},
        {"empty hand on another area", kPartner, 1, 0, {}},
        {"another object", 20000, 0, 0, {}},
        {"another object with an item", 20003, 0, 10001, {}},
        {"the picture of the first scene", 20004, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box().Hide();
        if (c.held) Hold(c.held);
        Pointer(300, 250);
        Take();
        app->ObjClickEvent(c.object, c.area, kSteer, 1, 10, 20);
        EXPECT_EQ(Did(), c.did);
        // A release puts the item back into the bag; a refusal keeps it in
        // the hand.
        const bool released = c.held && c.object == kPartner;
        EXPECT_EQ(app->BagGetHel(), released ? 0 : c.held);
        if (c.held) {
            EXPECT_TRUE(app->BagIsIn(c.held));
        }
        const bool opened = c.did == Lines{"BoxShow(6, 1, 2000, 280, 234)"};
        EXPECT_EQ(Box().GetShown() != 0, opened);
        if (opened) {
            EXPECT_EQ(Box().GetCurrentSet(), 2000);
            EXPECT_EQ(Box().GetX(), 280);
            EXPECT_EQ(Box().GetY(), 234);
        }
        EXPECT_EQ(CloseUp(), kSteer);
        EXPECT_EQ(Faults(), Lines{});
        app->BagRelHel();
        app->BagRemAll();
    }
}

TEST_F(Act2Script, KeywordsHideTheBoxFirstAndThenChangeTheCloseUp) {
    struct Case {
        std::int32_t keyword;
        Lines did;
        std::int32_t closeUp;
    };
    const Case cases[] = {
        {22000, {"BoxHide(6, 1)", "PuzSetAct(22001, 1, 1)"}, 22001},
        {22002, {"BoxHide(6, 1)", "PuzSetAct(22002, 1, 1)"}, 22002},
        {22005, {"BoxHide(6, 1)"}, kSteer},
        {22001, {"BoxHide(6, 1)"}, kSteer},
        {11018, {"BoxHide(6, 1)"}, kSteer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        ASSERT_TRUE(app->PuzSetAct(kSteer, 1, 1));
        Pointer(300, 250);
        app->ObjClickEvent(kPartner, 0, kSteer, 1, 0, 0);
        ASSERT_NE(Box().GetShown(), 0);
        Calls();
        // Through the dispatch, as the box reports a choice.
        app->SysVisObjEvent(6, aVisualObjectBox::kChosen, c.keyword, 0);
        EXPECT_EQ(Did(), c.did);
        EXPECT_EQ(Box().GetShown(), 0);
        EXPECT_EQ(CloseUp(), c.closeUp);
        EXPECT_EQ(Story(), std::vector<std::int32_t>{0}) << "the dialogue's end adds the story event, not the choice";
    }
}

TEST_F(Act2Script, FiguresRestOnTheFirstAndLastFrameForTheirOwnTimes) {
    struct Case {
        std::int32_t id;
        std::int32_t object, pre;
        std::int32_t low, high;  // the rest at the lowest and the highest draw
    };
    const Case cases[] = {
        {21000, 20003, 0, 4800, 7 * 400 + 4800}, {21001, 20001, 0, 4000, 13 * 500 + 4000},
        {21003, 20005, 0, 300, 2 * 100 + 300},   {21004, 20003, 1, 600, 4 * 150 + 600},
        {22019, 20000, 0, 1600, 17 * 400 + 1600}, {22020, 20000, 1, 1600, 17 * 400 + 1600},
        {22021, 20000, 2, 1600, 17 * 400 + 1600}, {22022, 20000, 3, 1600, 17 * 400 + 1600},
    };
    auto paused = [](const Case& c, std::int32_t ms) {
        return Lines{"ObjPrePauTimAni(" + std::to_string(c.object) + ", " + std::to_string(c.pre) + ", " +
                     std::to_string(ms) + ")"};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (const std::int32_t frame : {1, 15}) {
            p.random.Script({0, 32767});
            app->AniNewFrameEvent(static_cast<std::uint32_t>(c.id), "x", frame, 15);
            EXPECT_EQ(Did(true), paused(c, c.low)) << "frame " << frame;
            app->AniNewFrameEvent(static_cast<std::uint32_t>(c.id), "x", frame, 15);
            EXPECT_EQ(Did(true), paused(c, c.high)) << "frame " << frame;
        }
        // A middle frame draws nothing: the draw scripted next is still the
        // next one.
        p.random.Script({16384});
        app->AniNewFrameEvent(static_cast<std::uint32_t>(c.id), "x", 7, 15);
        EXPECT_EQ(Did(true), Lines{});
        EXPECT_EQ(plat::Rand(), 16384);
        // A one-frame run rests once, with one draw.
        p.random.Script({0, 16384});
        app->AniNewFrameEvent(static_cast<std::uint32_t>(c.id), "x", 1, 1);
        EXPECT_EQ(Did(true), paused(c, c.low));
        EXPECT_EQ(plat::Rand(), 16384);
    }
    // Act 1's figures and the unnamed animations of 20002 do not rest here.
    for (const std::int32_t id : {10000, 10007, 21002, 21005, 22018, 22023}) {
        app->AniNewFrameEvent(static_cast<std::uint32_t>(id), "x", 1, 15);
        EXPECT_EQ(Did(true), Lines{}) << id;
    }
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act2Script, EachEndedDialogueMovesTheChainOnWhateverEndedIt) {
    struct Case {
        std::int32_t ended;
        Lines did;
        bool more = false;  // the calls go on after these
    };
    const Case cases[] = {
        {21000, {"SouPla(21001, 1)"}},
        {21001, {"PuzSetAct(21000, 1, 1)", "SouPla(21002, 1)"}},
        {21002, {"ObjPreSho(20004, 0)", "SouPla(21003, 1)"}},
        {21003, {"ObjPreHid(20004, 0)", "PuzSetAct(21002, 1, 1)", "SouPla(21004, 1)"}},
        {21004, {"SouPla(21005, 1)"}},
        {21005, {"PuzSetAct(21000, 1, 1)", "SouPla(21006, 1)"}},
        {21006, {"CinPla(\"A02S02_AN017\", 0)", "PuzSetAct(22004, 1, 1)"}},
        {22000, {"VarLisAdd(7)", "SouPla(22001, 1)"}},
        {22001, {"PuzSetAct(22004, 1, 1)"}},
        {22002, {"VarLisAdd(7)", "SouPla(22003, 1)"}},
        {22003, {"CinPla(\"A02S02_AN018\", 0)", "PuzSetAct(22003, 1, 1)", "SouPla(22004, 1)"}},
        // With the second disc in, act 3's start point follows at once.
        {22004, {"SouStoAll(1024)", "CinPla(\"A02S02_AN018B\", 0)", "SetEpizode(3, 0)", "SetSpace(3)"}, true},
        // The crowd and the music, and sounds of other acts: nothing.
        {20000, {}},
        {21111, {}},
        {11039, {}},
    };
    // Played to the end, cut short with Escape, replaced by another
    // dialogue, stopped by a change of place.
    for (const std::int32_t code : {4097, 4098, 32, 16}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.ended) + " code " + std::to_string(code));
            Fresh();
            Disc("2");
            Open();
            Ended(c.ended, code);
            EXPECT_EQ(First(c.did.size() + (c.more ? 0 : 1)), c.did);
            Quiet();
        }
    }
    // The chain's visible steps: the picture of 21002 comes and goes.
    Fresh();
    Open();
    Ended(21002);
    EXPECT_EQ(Shown(20004), Ids{0});
    Quiet();
    Ended(21003);
    EXPECT_EQ(Shown(20004), Ids{});
    EXPECT_EQ(CloseUp(), 21002);
}

TEST_F(Act2Script, StoryEventSevenEntersTheListOnce) {
    const std::vector<std::vector<std::int32_t>> orders = {
        {22000, 22002}, {22002, 22000}, {22000, 22000, 22000}, {22002, 22000, 22002, 22000}};
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::PrintToString(order));
        Fresh();
        app->VarLisAdd(6);  // an entry of act 1 before it
        Open();
        for (const std::int32_t keyword : order) {
            Ended(keyword);
            Quiet();
        }
        EXPECT_EQ(Story(), (std::vector<std::int32_t>{0, 6, 7}));
        EXPECT_EQ(Faults(), Lines{});
    }
}

TEST_F(Act2Script, TheBoxOpenedLowDrawsClippedAndClosesWhenThePointerLeaves) {
    ASSERT_TRUE(app->PuzSetAct(kSteer, 1, 1));
    Take();
    // The whole frame through the shell: the box on the overlay over the
    // close-up, drawn into the headless surface with its padded pitch.
    Shell.window = &p.window;
    Shell.active = 1;
    Shell.hoverArmed = 1;
    aApplication* a = app.get();
    Shell.application = std::move(app);
    auto frame = [&] {
        plat::WindowEvent e;
        while (p.window.PeekEvent(e)) WndProc(e);
        IdleTick();
    };
    // The bottom row of 20001's strip: the box opens at (300 - 20, 479 - 16),
    // its lines below the screen.
    p.window.MoveTo(300, 479);
    frame();
    p.clock.Advance(plat::kDoubleClickMs + 1);
    p.window.LeftDown();
    frame();
    p.window.LeftUp();
    frame();
    auto* box = dynamic_cast<aVisualObjectBox*>(a->GetPuz(1)->GetVisualObject(6));
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetShown(), 0);
    EXPECT_EQ(box->GetX(), 280);
    EXPECT_EQ(box->GetY(), 463);
    // Partly off the screen: the last line lies wholly below it, where no
    // pointer reaches.
    ASSERT_EQ(box->HotSpots().size(), 3u);
    EXPECT_GE(box->HotSpots().back()->GetTop(), 480);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(p.display.PaddingIntact());
    EXPECT_NE(box->GetShown(), 0) << "the pointer is still on the partner";

    // Moving off the partner and the box closes it.
    p.window.MoveTo(100, 100);
    frame();
    frame();
    EXPECT_EQ(box->GetShown(), 0);
    EXPECT_TRUE(p.display.PaddingIntact());
    EXPECT_EQ(Faults(), Lines{});

    app.reset(static_cast<aApplication*>(Shell.application.release()));
    Shell.window = nullptr;
}

namespace {

// Where the act's end leaves the game.
enum class End { Act3, Request, Menu };

struct DiscCase {
    const char* what;
    bool checking;
    const char* before;  // data\cd.ini when the last dialogue ends
    enum Action { None, Retry, CancelClick, CancelEnter, Escape } action;
    const char* after;   // data\cd.ini before the action; null: unchanged
    End end;
};

}  // namespace

TEST_F(Act2Script, TheActsEndGoesToActThreeOnTheSecondDisc) {
    const DiscCase cases[] = {
        {"disc checking off", false, "1", DiscCase::None, nullptr, End::Act3},
        {"right disc at once", true, "2", DiscCase::None, nullptr, End::Act3},
        {"no disc at all", true, nullptr, DiscCase::None, nullptr, End::Request},
        {"wrong disc, retried still wrong", true, "1", DiscCase::Retry, nullptr, End::Request},
        {"wrong disc, swapped and retried", true, "1", DiscCase::Retry, "2", End::Act3},
        {"cancelled by a click", true, "1", DiscCase::CancelClick, nullptr, End::Menu},
        {"cancelled by Enter", true, "1", DiscCase::CancelEnter, nullptr, End::Menu},
        {"Escape", true, "1", DiscCase::Escape, nullptr, End::Request},
        {"Escape with the disc swapped", true, "1", DiscCase::Escape, "2", End::Request},
    };
    for (const DiscCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        std::filesystem::remove(p.HostPath("DATA/SAVE/SaveGame.ors"));
        Access::CheckCD(*app) = c.checking ? 1 : 0;
        Disc("1");
        Open();
        // What the game carried so far: an act-1 byte and the story list.
        app->VarSetByte(10000, 3);
        app->VarLisAdd(6);
        Ended(22002);
        Quiet();
        if (c.before)
            Disc(c.before);
        else
            plat::Files().Delete(app->GetCDPath() + "data\\cd.ini");
        Ended(22004);
        if (c.after) Disc(c.after);
        switch (c.action) {
            case DiscCase::None: break;
            case DiscCase::Retry:
                // The retry of episode 3 where the disc request draws it.
                app->MouseMoveEvent(430, 280, 430, 280);
                app->MouseLeftUpEvent(430, 280, 430, 280);
                break;
            case DiscCase::CancelClick:
                app->MouseMoveEvent(380, 280, 380, 280);
                app->MouseLeftUpEvent(380, 280, 380, 280);
                break;
            case DiscCase::CancelEnter: app->KeyEvent(13, aKeyTag::Char); break;
            case DiscCase::Escape: app->KeyEvent(27, aKeyTag::Char); break;
        }
        const Lines did = Did();
        const bool ranActThree = std::find(did.begin(), did.end(), "SetSpace(3)") != did.end();
        EXPECT_EQ(ranActThree, c.end == End::Act3);
        const Json d = Dump();
        switch (c.end) {
            case End::Act3:
                EXPECT_EQ(d["space"], 3);
                EXPECT_EQ(app->GetEpizode(), 3);
                // The act's steps on the world: its timers run.
                ASSERT_EQ(d["timers"].size(), 2u);
                EXPECT_EQ(d["timers"][0]["id"], 10);
                EXPECT_EQ(d["timers"][1]["id"], 11);
                break;
            case End::Request:
                EXPECT_EQ(d["space"], 100);
                EXPECT_EQ(d["closeup"], 90006);
                // The cancel and episode 3's retry, (3, 0) waiting.
                EXPECT_EQ(On(21), (Ids{0, 3}));
                EXPECT_EQ(app->GetPendingStart(), 0);
                EXPECT_EQ(std::string(app->GetObj(21)->GetPresentation(0)->GetText(1)->GetText()), "Disc 2");
                break;
            case End::Menu:
                EXPECT_EQ(d["space"], 100);
                EXPECT_EQ(d["closeup"], 90000);
                EXPECT_FALSE(SaveGameExists());
                break;
        }
        if (c.end != End::Act3) {
            // Nothing reset: the bytes, the story list and act 2's figures
            // as they were.
            EXPECT_EQ(app->VarGetByte(10000), 3);
            EXPECT_EQ(Story(), (std::vector<std::int32_t>{0, 6, 7}));
            EXPECT_EQ(Shown(kPartner), Ids{0});
        }
        Take();
    }
}

TEST_F(Act2Script, TheMainMenuOpenedDuringADialogueMovesTheChainOnAndTheSaveKeepsTheMomentBefore) {
    ASSERT_TRUE(app->SouPla(21001, 1));
    Calls();
    ASSERT_TRUE(app->StartMenu(1));
    // The stop reached the act while it was still current: one link ran,
    // and the dialogue it started was not heard of again.
    const Lines did = Did();
    EXPECT_EQ(std::count(did.begin(), did.end(), "PuzSetAct(21000, 1, 1)"), 1);
    EXPECT_EQ(std::count(did.begin(), did.end(), "SouPla(21002, 1)"), 1);
    EXPECT_EQ(std::count(did.begin(), did.end(), "ObjPreSho(20004, 0)"), 0);
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(CloseUp(), 90000);
    ASSERT_TRUE(SaveGameExists());

    // Resumed: the close-up and the dialogue from before the menu.
    ASSERT_TRUE(app->GamJmp(52));
    app->LoadGame(app->GetSpace(), app->GetJumpCode());
    const Json d = Dump();
    EXPECT_EQ(d["space"], 2);
    EXPECT_EQ(d["closeup"], 21002);
    EXPECT_EQ(d["dialogue"], 21001);
    EXPECT_EQ(Shown(20004), Ids{});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act2Script, TheSideExchangeReturnsToTheBoxWhichOffersWhatIsLeft) {
    ASSERT_TRUE(app->PuzSetAct(kSteer, 1, 1));
    auto open = [this] {
        Pointer(300, 250);
        app->ObjClickEvent(kPartner, 0, kSteer, 1, 0, 0);
        std::vector<std::int32_t> ids;
        for (const aKeyword& k : Box().Offered()) ids.push_back(k.id);
        return ids;
    };
    // A line of the box pressed as the pointer does it.
    auto press = [this](std::size_t line) {
        const aHotSpot& h = *Box().HotSpots().at(line);
        Box().MouseLeftDownEvent((h.GetLeft() + h.GetRight()) / 2, (h.GetTop() + h.GetBottom()) / 2);
    };
    EXPECT_EQ(open(), (std::vector<std::int32_t>{22000, 22002, 22005}));
    Calls();
    press(0);
    EXPECT_EQ(Did(), (Lines{"BoxHide(6, 1)", "PuzSetAct(22001, 1, 1)"}));
    EXPECT_EQ(Dump()["dialogue"], 22000) << "the box plays the keyword's dialogue";
    Quiet();
    Ended(22000);
    EXPECT_EQ(Dump()["dialogue"], 22001);
    Quiet();
    Ended(22001);
    EXPECT_EQ(CloseUp(), kSteer);

    // Back where the box opens again, without the keyword taken.
    EXPECT_EQ(open(), (std::vector<std::int32_t>{22002, 22005}));
    Calls();
    press(0);
    EXPECT_EQ(Did(), (Lines{"BoxHide(6, 1)", "PuzSetAct(22002, 1, 1)"}));
    EXPECT_EQ(Dump()["dialogue"], 22002);
    Quiet();
    Ended(22002);
    EXPECT_EQ(Story(), (std::vector<std::int32_t>{0, 7}));
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act2Script, ActOnesLastDialogueOpensActTwoWithWhatTheGameCarried) {
    const Lines opening = {"FadOut(5, 0, 0, 0, 0)", "SetEpizode(2, 3)", "SetSpace(2)", "SouStoAll(1024)", "TimStoAll()",
                           "BagRemAll()", "ObjPreSho(20000)", "ObjPreSho(20001)", "ObjPreSho(20003)",
                           "CinPla(\"a02s02_an016\", 0)", "PuzSetAct(21002, 1, 1)", "SouPla(21000, 1)"};
    for (const bool wrongDisc : {false, true}) {
        SCOPED_TRACE(wrongDisc ? "disc 2 in the drive" : "disc 1 in the drive");
        Fresh();
        Disc("1");
        p.random.Script({0, 0});
        app->Epizode02Start(2, 0);
        Quiet();
        // Act 1 at its end: its bytes, its story events and items in the bag.
        app->VarSetByte(10000, 3);
        app->VarSetByte(10003, 3);
        app->VarLisAdd(5);
        app->VarLisAdd(6);
        app->BagAdd(10023);
        app->BagAdd(10019);
        ASSERT_TRUE(app->PuzSetAct(10027, 1, 1));
        Quiet();
        Take();
        if (wrongDisc) Disc("2");
        Ended(11039);
        if (wrongDisc) {
            // The request asks for disc 1 with episode 2's retry, (2, 3)
            // waiting; act 1 is left as it was.
            EXPECT_EQ(Did(), (Lines{"FadOut(5, 0, 0, 0, 0)", "SetEpizode(2, 3)"}));
            EXPECT_EQ(CloseUp(), 90006);
            EXPECT_EQ(On(21), (Ids{0, 2}));
            EXPECT_EQ(app->GetPendingStart(), 3);
            EXPECT_EQ(std::string(app->GetObj(21)->GetPresentation(0)->GetText(1)->GetText()), "Disc 1");
            EXPECT_TRUE(app->BagIsIn(10023));
            Take();
            Disc("1");
            app->MouseMoveEvent(430, 280, 430, 280);
            app->MouseLeftUpEvent(430, 280, 430, 280);
            // (The pointer then rests over nothing of act 2, which hides
            // the keyword box once more.)
            EXPECT_EQ(First(opening.size() - 2), Lines(opening.begin() + 2, opening.end()));
        } else {
            EXPECT_EQ(Did(), opening);
        }
        const Json d = Dump();
        EXPECT_EQ(d["space"], 2);
        EXPECT_EQ(app->GetEpizode(), 2);
        EXPECT_EQ(d["closeup"], 21002);
        EXPECT_EQ(d["dialogue"], 21000);
        EXPECT_EQ(d["bag"]["items"], Json::array());
        EXPECT_EQ(d["timers"], Json::array());
        EXPECT_EQ(app->VarGetByte(10000), 3);
        EXPECT_EQ(app->VarGetByte(10003), 3);
        EXPECT_EQ(Story(), (std::vector<std::int32_t>{0, 5, 6}));
        EXPECT_EQ(Shown(20000), (Ids{0, 1, 2, 3}));
        EXPECT_EQ(Shown(kPartner), Ids{0});
        EXPECT_EQ(Shown(20003), (Ids{0, 1}));
        EXPECT_EQ(Faults(), Lines{});
    }
}

TEST_F(Act2Script, AQuickSaveDuringTheFirstDialogueLoadsBackIntoIt) {
    ASSERT_TRUE(app->SouPla(21000, 1));
    Calls();
    // F4 on close-up 21002 while the partner speaks.
    app->KeyEvent(115, aKeyTag::Key);
    ASSERT_TRUE(std::filesystem::exists(p.HostPath("DATA/SAVE/QuickSave.ors")));
    // The scene goes on past the saved moment.
    Quiet();
    Ended(21000);
    Quiet();
    Ended(21001);
    EXPECT_EQ(CloseUp(), 21000);

    // Loaded as the load screen's OK does it.
    app->SetSaveName("(QuickSave)");
    ASSERT_TRUE(app->GamJmp(51));
    app->LoadGame(app->GetSpace(), app->GetJumpCode());
    const Json d = Dump();
    EXPECT_EQ(d["space"], 2);
    EXPECT_EQ(d["closeup"], 21002);
    EXPECT_EQ(d["dialogue"], 21000);
    EXPECT_EQ(Shown(20000), (Ids{0, 1, 2, 3}));
    EXPECT_EQ(Shown(kPartner), Ids{0});
    // And the chain picks up from there.
    Calls();
    Quiet();
    Ended(21000);
    EXPECT_EQ(Did(), Lines{"SouPla(21001, 1)"});
    EXPECT_EQ(Faults(), Lines{});
}
