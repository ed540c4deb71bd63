// The game jumps: each code's reset and start point, the saved games that
// jumps 51 and 52 load with the steps they hand over, the fall-back save,
// the start menu after the start timer, and the closing pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/aErrorLog.h"
#include "platform/Window.h"
#include "tests/support/FakeImageFiles.h"
#include "tests/support/ListTestWorld.h"
#include "tests/support/ScriptTestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tests/world/app/ScreenFixture.h"
#include "platform/VirtualKey.h"
#include "engine/sound/Noice.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"

namespace L = ListTestWorld;
namespace W = ScriptTestWorld;
using Access = aApplicationTestAccess;
using Lines = std::vector<std::string>;

namespace {

constexpr std::uint32_t kMarker = 1001;  // act 1's byte variable, defined as 0

class Jumps : public ListWorld {
protected:
    std::vector<HandlerCall> Starts() {
        std::vector<HandlerCall> out;
        for (const HandlerCall& c : handlers.calls)
            if (c.kind == "start") out.push_back(c);
        handlers.calls.clear();
        return out;
    }
    bool Shown(std::int32_t object, std::int32_t pre) {
        const aObject* o = app->GetObj(object);
        return o && o->GetPresentation(pre) && o->GetPresentation(pre)->IsShown();
    }
    std::uint8_t AreaOn(std::int32_t object) {
        return app->GetObj(object)->GetAccesibility(0)->GetHotSpot()->GetActive();
    }
    // The message box's second line, "(not shown)" without the box.
    std::string BoxName() {
        const aObjectPresentation* pre = app->GetObj(W::kOverlayYes)->GetPresentation(0);
        return pre->IsShown() ? pre->GetText(1)->GetText() : "(not shown)";
    }
    // Changes the registered world in a way only a reset undoes.
    void Dirty() {
        app->VarSetByte(kMarker, 9);
        app->AddObj(7777, "stray", "", 1);
    }
    bool IsFresh() { return app->VarGetByte(kMarker) == 0 && app->GetObj(7777) == nullptr; }
    // A save of the world as it is now under the name.
    void SaveAs(const char* name) { ASSERT_TRUE(app->LoadSave(name, 2)); }
    bool Exists(const std::string& name) { return std::filesystem::exists(p.HostPath("DATA/SAVE/" + name)); }
};

}  // namespace

TEST_F(Jumps, EachCodeResetsTheWorldAndStartsItsEpisode) {
    struct Case {
        std::int32_t code;
        std::int32_t group, index;  // the start point; 0 for none
        bool visit;
    };
    const Case cases[] = {
        {50, 12, 0, false},  {101, 2, 0, false}, {302, 3, 0, false}, {307, 3, 11, false}, {499, 6, 16, true},
        {599, 6, 15, true},  {699, 6, 17, true}, {899, 6, 18, true}, {1001, 5, 1, false},
    };
    for (const Case& c : cases) {
        Dirty();
        ASSERT_TRUE(app->GamJmp(c.code));
        handlers.calls.clear();
        app->LoadGame(app->GetSpace(), c.code);
        EXPECT_TRUE(IsFresh()) << c.code;
        EXPECT_EQ(Starts(), (std::vector<HandlerCall>{{0, "start", {c.group, c.index}}})) << c.code;
        if (c.code != 50) EXPECT_EQ(app->GetEpizode(), c.group) << c.code;
        EXPECT_EQ(app->VarGetByte(99806), c.visit ? 1 : 0) << c.code;
        EXPECT_EQ(Shown(L::kOverlayObject, 62), c.visit) << c.code;
        EXPECT_EQ(Take(), Lines{}) << c.code;
    }
}

TEST_F(Jumps, TheEndOfTheGameAndAnyOtherCodeGoToTheMainMenu) {
    for (std::int32_t code : {303, 304, 0, -7}) {
        for (bool autoSave : {false, true}) {
            if (autoSave)
                p.WriteHostFile("DATA/SAVE/SaveGame.ors", "x");
            else
                std::filesystem::remove(p.HostPath("DATA/SAVE/SaveGame.ors"));
            Dirty();
            handlers.calls.clear();
            app->LoadGame(app->GetSpace(), code);
            EXPECT_TRUE(IsFresh()) << code;
            EXPECT_EQ(Starts(), std::vector<HandlerCall>{}) << code;
            EXPECT_EQ(app->GetSpace(), 100) << code;
            EXPECT_EQ(app->GetActPuzId(), L::kMainMenu) << code;
            // Only the end of the game deletes the automatic save; the
            // resume button is on while there is one.
            const bool kept = autoSave && code != 303;
            EXPECT_EQ(Exists("SaveGame.ors"), kept) << code;
            EXPECT_EQ(AreaOn(L::kResumeButton), kept ? 1 : 0) << code;
        }
    }
}

TEST_F(Jumps, ResumingRunsItsStepsOnTheLoadedWorld) {
    // The game saved with the in-game menu open over act 1, in the visit
    // mode, with the chapter button 3 shown.
    app->VarSetByte(99804, 1);
    app->VarSetByte(99805, 3);
    app->VarSetByte(99806, 1);
    app->VarSetByte(98005, 1);
    app->VarSetByte(98007, 1);
    for (std::uint32_t id = 98000; id < 98004; ++id) app->VarSetByte(id, static_cast<std::uint8_t>(id - 98000));
    Access::TimersPaused(*app) = 1;
    SaveAs("SaveGame");
    Dirty();
    ASSERT_TRUE(app->GamJmp(52));
    app->LoadGame(app->GetSpace(), 52);
    EXPECT_EQ(app->GetMode() == 4, false);
    EXPECT_EQ(Access::TimersPaused(*app), 0);
    EXPECT_TRUE(Shown(L::kOverlayObject, 5));   // 99805 + 2
    EXPECT_TRUE(Shown(L::kOverlayObject, 62));  // the visit mode
    EXPECT_TRUE(Shown(L::kOverlayObject, 63));  // the in-game menu
    for (std::int32_t id = 98000; id < 98004; ++id) {
        EXPECT_TRUE(Shown(id, id - 98000)) << id;
        EXPECT_EQ(AreaOn(id), 1) << id;
    }
    EXPECT_EQ(AreaOn(98004), 1);
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->VarGetByte(kMarker), 0);
    EXPECT_EQ(app->GetObj(7777), nullptr);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Jumps, TheLoadsHandOverTheirStepsInTheirOrder) {
    // A world without the keyword box, so that hiding it writes a line; the
    // chapter button (99805 + 2) and the menu's first presentation lie past
    // their objects' presentations and write one too. Each line is taken
    // with the state at that moment: whether the game has resumed yet and
    // whether the visit marker is shown.
    aWorldDefinitions noBox = L::Definitions();
    noBox.system = L::SystemOnly().system;
    app->SetWorldDefinitions(noBox);
    app->ClearWorld();
    app->InitContent();
    app->VarSetByte(99804, 1);
    app->VarSetByte(99805, 100);
    app->VarSetByte(99806, 1);
    app->VarSetByte(98005, 1);
    app->VarSetByte(98007, 1);
    app->VarSetByte(98000, 9);
    Access::TimersPaused(*app) = 1;
    SaveAs("SaveGame");
    SaveAs("1_OrSa1");
    ASSERT_TRUE(app->FilLisAdd("user.aba", "Morning", "Morning", "1_OrSa1"));
    app->SetSaveName("Morning");

    struct Case {
        std::int32_t code;
        Lines steps;
    };
    const Case cases[] = {
        // 51 hides the box once on the fresh world before it reads the file.
        {51, {"box paused=0 visit=0", "box paused=1 visit=0", "menu paused=1 visit=0"}},
        {52, {"box paused=0 visit=0", "chapter paused=0 visit=0", "menu paused=0 visit=1"}},
    };
    for (const Case& c : cases) {
        Access::TimersPaused(*app) = 0;
        Lines seen;
        ErrorLog.SetCapture([&](std::string_view line) {
            const std::string text(line);
            const std::string tag = text.find("Visual with that ID is not on Puzzle") != std::string::npos ? "box"
                                    : text.find("98000, 9") != std::string::npos                    ? "menu"
                                    : text.find("1, 102") != std::string::npos                      ? "chapter"
                                                                                                    : text;
            seen.push_back(tag + " paused=" + std::to_string(Access::TimersPaused(*app)) +
                           " visit=" + std::to_string(Shown(L::kOverlayObject, 62) ? 1 : 0));
        });
        app->LoadGame(app->GetSpace(), c.code);
        ErrorLog.SetCapture(nullptr);
        EXPECT_EQ(seen, c.steps) << c.code;
        // The last step resumes 51.
        EXPECT_EQ(Access::TimersPaused(*app), 0) << c.code;
        EXPECT_TRUE(Shown(L::kOverlayObject, 63)) << c.code;
    }
}

TEST_F(Jumps, AResumeWithoutTheAutomaticSaveIsAFreshWorldAndAMessage) {
    Dirty();
    app->LoadGame(app->GetSpace(), 52);
    EXPECT_TRUE(IsFresh());
    EXPECT_EQ(BoxName(), "SaveGame");
    const Lines lines = Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Error 10000: Can not Load game -> Load default -> SaveGame SaveGame");
}

TEST_F(Jumps, LoadingTheChosenSaveRunsItsStepsAfterItsDisc) {
    // The save of episode 2 with the menu closed; the disc is checked.
    app->SetEpizodeSoft(2);
    app->VarSetByte(kMarker, 5);
    Access::TimersPaused(*app) = 1;
    SaveAs("1_OrSa1");
    ASSERT_TRUE(app->FilLisAdd("user.aba", "Morning", "Morning", "1_OrSa1"));
    app->SetSaveName("Morning");
    Access::CheckCD(*app) = 1;
    p.WriteHostFile("DATA/cd.ini", "2");
    app->LoadGame(app->GetSpace(), 51);
    // The disc request: the loaded world waits, its steps with it.
    EXPECT_EQ(app->GetActPuzId(), W::kDiscRequest);
    EXPECT_EQ(app->VarGetByte(kMarker), 5);
    EXPECT_EQ(Access::TimersPaused(*app), 1);
    Take();
    p.WriteHostFile("DATA/cd.ini", "1");
    app->SetEpizodeSoft(2);
    app->LoadSave(2, 1000);
    EXPECT_EQ(Access::TimersPaused(*app), 0);
    EXPECT_FALSE(Shown(L::kOverlayObject, 63));
    EXPECT_EQ(app->GetEpizode(), 2);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Jumps, AMissingRecordFallsBackToTheFirstSaveOnAFreshWorld) {
    // SaveGame_1 holds an empty bag; the named save's file holds the lamp
    // in the bag and is cut short after it, so its read fails half way.
    SaveAs("SaveGame_1");
    app->BagAdd(W::kLamp);
    SaveAs("Broken");
    const std::string whole = ReadSaveFile("Broken.ors");
    bool cut = false;
    for (std::size_t n = 1; n < 200 && !cut; ++n) {
        p.WriteHostFile("DATA/SAVE/Broken.ors", whole.substr(0, whole.size() - n));
        app->ClearWorld();
        app->InitContent();
        cut = !app->LoadSave("Broken", 1) && app->BagIsIn(W::kLamp);
    }
    ASSERT_TRUE(cut);
    ASSERT_TRUE(app->FilLisAdd("user.aba", "Broken", "Broken", "Broken"));
    app->SetSaveName("Broken");
    Take();
    app->LoadGame(app->GetSpace(), 51);
    EXPECT_FALSE(app->BagIsIn(W::kLamp));
    EXPECT_EQ(BoxName(), "SaveGame_1");
    Lines lines = Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Error 10000: Can not Load game -> Init game ");

    // No record and no fall-back: a fresh world.
    std::filesystem::remove(p.HostPath("DATA/SAVE/SaveGame_1.ors"));
    app->SetSaveName("Nobody");
    Dirty();
    app->LoadGame(app->GetSpace(), 51);
    EXPECT_TRUE(IsFresh());
    EXPECT_EQ(BoxName(), "SaveGame_1");
    lines = Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Error 10000: Can not Load game -> Load default -> SaveGame");
}

TEST_F(Jumps, TheStartTimerOpensTheMainMenuWithoutTheKeysTypedBefore) {
    using plat::EventKind;
    for (EventKind kind : {EventKind::KeyDown, EventKind::Char, EventKind::LeftDown, EventKind::KeyUp})
        p.window.PostEvent({.kind = kind, .code = 65});
    app->GoToStartMenu();
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), L::kMainMenu);
    std::vector<EventKind> left;
    plat::WindowEvent e;
    while (p.window.PeekEvent(e)) left.push_back(e.kind);
    EXPECT_EQ(left, std::vector<EventKind>{EventKind::LeftDown});
}

// The start timer stops what still plays as a script does (1024), before
// the main menu's own stop could report anything else.
TEST_F(Jumps, TheStartTimerStopsTheSoundsWithTheScriptsCode) {
    NoiceInit(&p.window);
    p.WriteHostFile("DATA/SY/SOUND/track13.wav", p.ReadHostFile("DATA/A01/SOUND/amb.wav"));
    app->SetSpaceSoft(100);
    ASSERT_TRUE(app->SouAdd(19000, 2, "track13.wav", 2, 2, 9));
    ASSERT_TRUE(app->SouPla(19000, 2));
    handlers.calls.clear();
    app->GoToStartMenu();
    std::vector<std::vector<std::int32_t>> ends;
    for (const HandlerCall& c : handlers.calls)
        if (c.kind == "mediaEnd") ends.push_back({c.space, c.args[0], c.args[2]});
    EXPECT_EQ(ends, (std::vector<std::vector<std::int32_t>>{{100, 19000, 1024}}));
    EXPECT_EQ(app->GetActPuzId(), L::kMainMenu);
    NoiceRemoveAll();
    NoiceShutdown();
}

namespace {

// The test clock through a hook that presses Escape once it reaches a time.
class EscapeClock final : public plat::Clock {
public:
    explicit EscapeClock(TestPlatform& p) : p_(p) {}
    std::uint32_t Now() override { return p_.clock.Now(); }
    void Sleep(std::uint32_t ms) override {
        p_.clock.Sleep(ms);
        if (escapeAt != 0 && Now() >= escapeAt) {
            p_.window.KeyDown(plat::key::Escape);
            escapeAt = 0;
        }
    }
    std::uint32_t escapeAt = 0;

private:
    TestPlatform& p_;
};

class Slides : public Jumps {
protected:
    void SetUp() override {
        Jumps::SetUp();
        OpenScreen(*app, p);
        plat::Services s = plat::Current();
        s.clock = &clock;
        previous = plat::Install(s);
        // The closing music, registered as the system space does.
        p.WriteHostFile("DATA/SY/SOUND/track13.wav", p.ReadHostFile("DATA/A01/SOUND/amb.wav"));
        NoiceInit(&p.window);
        app->SetSpaceSoft(100);
        ASSERT_TRUE(app->SouAdd(19000, 2, "track13.wav", 2, 2, 9));
        Access::ArtSy(*app) = 1;
        handlers.calls.clear();
        Take();
    }
    void TearDown() override {
        plat::Install(previous);
        CloseScreen(*app);
        Jumps::TearDown();
        // The mixer holds the fixture's window: closed here, so that the
        // next test of the program does not find it open on a freed one.
        NoiceShutdown();
    }
    // The pictures read, without their folder.
    Lines Names(const Lines& loads) {
        Lines out;
        for (const std::string& l : loads) out.push_back(l.substr(l.rfind('\\') + 1));
        return out;
    }
    bool MusicStopped() {
        for (const HandlerCall& c : handlers.calls)
            if (c.kind == "mediaEnd" && c.args[0] == 19000 && c.args[2] == 1024) return true;
        return false;
    }

    EscapeClock clock{p};
    plat::Services previous;
};

}  // namespace

TEST_F(Slides, TheClosingPicturesDissolveInOrderWithTheirHolds) {
    FakeImageFiles files;
    // One dissolve without a hold gives the time of the steps.
    std::uint32_t start = p.clock.Now();
    ASSERT_EQ(app->DisFad("a.bmp", "b.bmp", 5, 0, 2, 102), 1);
    const std::uint32_t steps = p.clock.Now() - start;
    files.Take();

    start = p.clock.Now();
    NoiceIdFind(19000)->loop = 0;
    app->ShowSlides();
    const std::uint32_t took = p.clock.Now() - start;
    // The music was played looping (mode 2).
    EXPECT_EQ(NoiceIdFind(19000)->loop, 1u);
    Lines expected;
    auto pair = [&](const std::string& from, const std::string& to) {
        expected.push_back("\\IMAGE\\" + from + "|f|100|2|1");
        expected.push_back("\\IMAGE\\" + to + "|f|100|2|1");
    };
    for (const char* group : {"cr_00", "at_00", "jp_00", "rm_00"}) {
        const int last = group[0] == 'c' ? 5 : group[0] == 'a' ? 3 : group[0] == 'j' ? 4 : 1;
        pair("black.bmp", group + std::string("0.bmp"));
        for (int k = 0; k < last; ++k)
            pair(group + std::to_string(k) + ".bmp", group + std::to_string(k + 1) + ".bmp");
        pair(group + std::to_string(last) + ".bmp", "black.bmp");
    }
    ASSERT_EQ(expected.size(), 42u);
    Lines loads = files.Take();
    for (std::string& l : loads) l = l.substr(l.find("\\IMAGE"));
    EXPECT_EQ(loads, expected);
    // Four holds of 1.5 s, thirteen of 3 s, four of none.
    const std::uint32_t holds = 4 * 1500 + 13 * 3000;
    EXPECT_GE(took, holds + 21 * steps);
    EXPECT_LE(took, holds + 21 * steps + 21 * 5);
    EXPECT_TRUE(MusicStopped());
    EXPECT_EQ(NoiceIdFind(19000)->volume, 90);
    EXPECT_EQ(app->GetSpace(), 100);
}

TEST_F(Slides, EscapeEndsTheSequence) {
    FakeImageFiles files;
    // Within the third dissolve's hold.
    clock.escapeAt = p.clock.Now() + 1500 + 3000 + 1000;
    app->ShowSlides();
    EXPECT_EQ(files.Take().size(), 6u);
    EXPECT_TRUE(MusicStopped());

    // Without ART_SY the pictures are loose files of the system space.
    p.window.KeyUp(plat::key::Escape);
    Access::ArtSy(*app) = 0;
    app->ShowSlides();
    const Lines loads = files.Take();
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads[0], app->GetInstallPath() + "DATA\\SY\\IMAGE\\black.bmp|e|100|2|1");
}

TEST_F(Jumps, ADamagedSaveEndsOnTheMainMenuWithTheMessageAndTouchesNoOtherSave) {
    // A good game on the desk, the slot it was copied to, and the list.
    app->PuzSetAct(W::kDesk, 0, 1);
    SaveAs("SaveGame");
    SaveAs("1_OrSa1");
    ASSERT_TRUE(app->FilLisAdd("user.aba", "Morning", "Morning", "1_OrSa1"));
    ASSERT_TRUE(app->FilLisAdd("user.aba", "Damaged", "Damaged", "1_OrSa2"));
    const std::string good = ReadSaveFile("SaveGame.ors");
    const std::string list = ReadSaveFile("user.aba");
    ASSERT_GT(good.size(), 60u);
    std::string flipped = good;
    for (std::size_t bit = 7; bit < flipped.size() * 8; bit += flipped.size() * 8 / 64)
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    std::string wrongCode = good;
    wrongCode[3] = 'X';
    // The state record naming a close-up that is not there: its flag and
    // the desk's id, the last such bytes of the file.
    std::string nowhere = good;
    const std::string desk = std::string("\x01", 1) + std::string{static_cast<char>(W::kDesk), 0, 0, 0};
    const std::size_t at = nowhere.rfind(desk);
    ASSERT_NE(at, std::string::npos);
    nowhere[at + 2] = 0x7F;
    const struct {
        const char* what;
        std::string bytes;  // "<folder>": a folder; "<missing>": no file
    } cases[] = {
        {"empty", ""},
        {"cut at 10", good.substr(0, 10)},
        {"cut at 20", good.substr(0, 20)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"a wrong code", wrongCode},
        {"64 flipped bits", flipped},
        {"a close-up that is not there", nowhere},
        {"zeros", std::string(1 << 20, '\0')},
        {"a folder", "<folder>"},
        {"missing", "<missing>"},
    };
    for (const auto& c : cases) {
        for (std::int32_t jump : {51, 52}) {
            SCOPED_TRACE(std::string(c.what) + ", jump " + std::to_string(jump));
            const std::string name = jump == 51 ? "1_OrSa2.ors" : "SaveGame.ors";
            std::filesystem::remove_all(p.HostPath("DATA/SAVE/" + name));
            if (c.bytes == "<folder>")
                std::filesystem::create_directories(p.HostPath("DATA/SAVE/" + name));
            else if (c.bytes != "<missing>")
                p.WriteHostFile("DATA/SAVE/" + name, c.bytes);
            app->SetSaveName("Damaged");
            Dirty();
            ASSERT_TRUE(app->GamJmp(jump));
            app->LoadGame(app->GetSpace(), jump);
            // A load that read its file but found nothing to show ends with
            // its own jump.
            if (app->GetMode() == 4) app->LoadGame(app->GetSpace(), app->GetJumpCode());
            const bool loaded = app->GetActPuzId() == W::kDesk;
            if (c.what != std::string("64 flipped bits") || !loaded) {
                EXPECT_EQ(app->GetActPuzId(), L::kMainMenu);
                EXPECT_NE(app->GetMode(), 4);
                // A file read whole but naming nothing there is told by its
                // own name; one that cannot be read, by the fall-back's.
                const bool late = c.bytes == nowhere;
                EXPECT_EQ(BoxName(), jump == 52 ? "SaveGame" : late ? "1_OrSa2" : "SaveGame_1");
                EXPECT_EQ(AreaOn(L::kResumeButton), jump == 51 ? 1 : c.bytes == "<missing>" ? 0 : 1);
            }
            EXPECT_EQ(ReadSaveFile("1_OrSa1.ors"), good);
            EXPECT_EQ(ReadSaveFile("user.aba"), list);
            if (jump == 51) EXPECT_EQ(ReadSaveFile("SaveGame.ors"), good);
            std::filesystem::remove_all(p.HostPath("DATA/SAVE/" + name));
            p.WriteHostFile("DATA/SAVE/SaveGame.ors", good);
            app->MesBoxHid(0);
            Access::MenuEpizode(*app) = 0;
            app->PuzSetAct(W::kDesk, 0, 1);
            Take();
        }
    }
}
