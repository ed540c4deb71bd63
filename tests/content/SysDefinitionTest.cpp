// The system space's world definition run alone on the minimal install: what
// it registers, what it leaves switched on and off for the system handlers,
// where clicks and keys land on its screens and boxes, the tour map as act
// 8's end leaves it, the screens' music and the visual objects' rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content/GameWorldDefinitions.h"
#include "content/aDefinitionTables.h"
#include "engine/shell/Shell.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "engine/sound/aSoundItem.h"
#include "tests/support/ActsTestInstall.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/script/aVar.h"
#include "world/tools/aTrace.h"

namespace {

using Lines = std::vector<std::string>;
using Access = aApplicationTestAccess;

constexpr std::int32_t kSysOverlay = 1;
constexpr std::int32_t kSysMainMenu = 90000;
constexpr std::int32_t kBackstop = 99000;

class SysSpace : public ActsTestInstall {
protected:
    void SetUp() override {
        const ActsSpaceTable tables[] = {{100, SysDefinitionTable()}};
        std::string error;
        ASSERT_TRUE(Prepare(tables, error)) << error;
    }
    void TearDown() override { Shell.displayBits = 0; }

    // The system space's definition alone, as start-up runs it first.
    void Register() {
        aWorldDefinitions only;
        only.system = GameWorldDefinitions().system;
        app->SetWorldDefinitions(only);
        app->SetTrace(&trace);
        app->InitContent();
    }

    aHotSpot* Spot(std::int32_t object, std::int32_t index) {
        aObject* o = app->GetObj(object);
        if (!o || !o->GetAccesibility(index)) return nullptr;
        return o->GetAccesibility(index)->GetHotSpot();
    }
    // Whether every hot spot of the object is on (or every one off).
    bool AllAreas(std::int32_t object, bool on) {
        aObject* o = app->GetObj(object);
        if (!o || o->AccesibilityCount() == 0) return false;
        for (std::int32_t i = 0; i < o->AccesibilityCount(); ++i)
            if ((Spot(object, i)->GetActive() != 0) != on) return false;
        return true;
    }
    static plat::Point Middle(const aHotSpot& h) {
        return {(h.GetLeft() + h.GetRight()) / 2, (h.GetTop() + h.GetBottom()) / 2};
    }

    aTrace trace;
};

}  // namespace

TEST_F(SysSpace, RegistersItsScreensObjectsSoundsAndVariables) {
    Register();
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(app->GetSpace(), 100);

    // 23 close-ups, all but the overlay with a background.
    ASSERT_EQ(app->GetPuzList()->count, 23);
    std::int32_t withBackground = 0;
    for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) {
        const aPuzzle* puzzle = app->GetPuzList()->Get<aPuzzle>(i);
        if (puzzle->GetBackground()) ++withBackground;
        else EXPECT_EQ(puzzle->Id(), kSysOverlay);
    }
    EXPECT_EQ(withBackground, 22);

    struct Presentations {
        std::int32_t object, count;
    };
    const Presentations counts[] = {{kSysOverlay, 64}, {98000, 40}, {98001, 40}, {98002, 40}, {98003, 40},
                                    {97001, 64},    {90103, 25}, {90104, 25}, {90401, 22}, {2, 3},
                                    {3, 2},         {4, 3},      {5, 3},      {21, 3},     {99601, 3}};
    for (const Presentations& c : counts) {
        SCOPED_TRACE(c.object);
        ASSERT_NE(app->GetObj(c.object), nullptr);
        EXPECT_EQ(app->GetObj(c.object)->PresentationCount(), c.count);
    }
    // Only the overlay's message lines and subtitle line are shown.
    for (std::int32_t i = 0; i < app->GetObjList()->count; ++i) {
        const aObject* o = app->GetObjList()->Get<aObject>(i);
        for (std::int32_t k = 0; k < o->PresentationCount(); ++k)
            EXPECT_EQ(o->GetPresentation(k)->IsShown() != 0, o->Id() == kSysOverlay && k < 2)
                << o->Id() << "/" << k;
    }
    // The sand clock: presentation n shows frame n - 1.
    const aObject& overlay = *app->GetObj(kSysOverlay);
    EXPECT_EQ(overlay.GetPresentation(0)->TextCount(), 9);
    EXPECT_EQ(overlay.GetPresentation(1)->TextCount(), 1);
    for (std::int32_t n = 2; n <= 63; ++n) EXPECT_EQ(overlay.GetPresentation(n)->ImageCount(), 1) << n;
    // Each of the two is shown as soon as its lines are there, before the
    // next presentation is made.
    const Lines& calls = trace.Lines();
    for (const char* shown : {"ObjPreSho(1, 0) -> 1", "ObjPreSho(1, 1) -> 1"}) {
        const auto at = std::find(calls.begin(), calls.end(), shown);
        ASSERT_NE(at, calls.end()) << shown;
        ASSERT_NE(at, calls.begin());
        EXPECT_TRUE(std::prev(at)->starts_with("ObjPreAddTxtToPuz(1, ")) << *std::prev(at);
        ASSERT_NE(std::next(at), calls.end());
        EXPECT_EQ(*std::next(at), "ObjAddPre(1) -> 1");
    }

    // Eleven sounds, each given its volume once but the test sound.
    struct Sound {
        std::uint32_t id, kind;
        std::int32_t volume;  // 0: no volume call
    };
    const Sound sounds[] = {{95601, 3, 80}, {95602, 3, 80}, {95603, 3, 80}, {95604, 3, 80},
                            {95605, 3, 80}, {95606, 3, 80}, {19000, 2, 90}, {95607, 2, 90},
                            {95608, 2, 90}, {95609, 2, 90}, {99001, 5, 0}};
    EXPECT_EQ(NoiceTable().count, 11);
    Lines volumeCalls, expectedCalls;
    for (const Sound& s : sounds) {
        SCOPED_TRACE(s.id);
        CNoice* sound = NoiceIdFind(s.id);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->kind, s.kind);
        EXPECT_EQ(sound->loadFrom, 2);
        EXPECT_NE(dynamic_cast<CNoiceS*>(sound), nullptr);
        if (s.volume)
            expectedCalls.push_back("SouSetVol(" + std::to_string(s.id) + ", " + std::to_string(s.volume) + ") -> 1");
    }
    EXPECT_EQ(NoiceIdFind(99001)->volume, 100);
    for (const std::string& line : trace.Lines())
        if (line.starts_with("SouSetVol(")) volumeCalls.push_back(line);
    EXPECT_EQ(volumeCalls, expectedCalls);

    // Every variable with its type and initial value, in definition order.
    struct Var {
        char type;  // b byte, w word, d double word
        std::uint32_t id;
        std::int32_t value;
    };
    std::vector<Var> expected = {{'d', 99029, 99007}, {'b', 99001, 0}, {'b', 90905, 0}, {'b', 99902, 0},
                                 {'b', 99901, 0},     {'b', 90904, 16}};
    for (std::uint32_t id = 99800; id <= 99806; ++id) expected.push_back({'b', id, 0});
    for (std::uint32_t id = 98000; id <= 98003; ++id) expected.push_back({'b', id, 0});
    expected.push_back({'b', 98005, 0});
    expected.push_back({'w', 98004, 0});
    for (std::uint32_t id : {98006u, 98007u, 99807u, 99808u, 99809u, 98008u, 98009u, 98010u, 98011u, 98015u,
                             98013u, 98016u, 98017u, 98018u})
        expected.push_back({'b', id, 0});
    expected.push_back({'d', 98014, 0});
    expected.push_back({'d', 98012, 0});
    for (std::uint32_t id = 95000; id <= 95061; ++id) expected.push_back({'b', id, 0});
    expected.push_back({'b', 99813, 0});
    expected.push_back({'w', 99450, 0});
    expected.push_back({'w', 99451, 0});
    for (std::uint32_t id = 90908; id <= 90911; ++id) expected.push_back({'b', id, 0});
    std::vector<Var> bytes, words, dwords;
    for (const Var& v : expected) (v.type == 'b' ? bytes : v.type == 'w' ? words : dwords).push_back(v);
    const aVar& vars = *app->GetVarStore();
    auto same = [](const auto& records, const std::vector<Var>& want) {
        std::vector<std::pair<std::uint32_t, std::int32_t>> got, w;
        for (const auto& r : records) got.emplace_back(r.id, static_cast<std::int32_t>(r.value));
        for (const Var& v : want) w.emplace_back(v.id, v.value);
        return got == w;
    };
    EXPECT_TRUE(same(vars.Bytes(), bytes));
    EXPECT_TRUE(same(vars.Words(), words));
    EXPECT_TRUE(same(vars.DoubleWords(), dwords));
    EXPECT_TRUE(vars.Floats().empty());
    // The types' definitions interleave as listed: the trace keeps the order.
    std::vector<std::string> order;
    for (const std::string& line : trace.Lines())
        if (line.starts_with("VarDef")) order.push_back(line.substr(0, line.find(',')));
    std::vector<std::string> want;
    for (const Var& v : expected)
        want.push_back(std::string(v.type == 'b' ? "VarDefByte(" : v.type == 'w' ? "VarDefWord(" : "VarDefDwrd(") +
                       std::to_string(v.id));
    EXPECT_EQ(order, want);
}

TEST_F(SysSpace, ControlsTheHandlersOpenStartSwitchedOff) {
    Register();
    struct Case {
        std::int32_t object;
        bool on;
    };
    const Case cases[] = {
        // Off until a game runs, a save is chosen or named, a box or the
        // in-game menu opens, or an act unlocks the destination.
        {99003, false}, {99023, false}, {99025, false}, {kSysOverlay, false}, {2, false}, {3, false},
        {4, false},     {5, false},     {21, false},    {98000, false},    {98001, false}, {98002, false},
        {98003, false}, {98004, false}, {90217, false}, {90218, false},    {90219, false},
        // The main menu's other entries and the first destinations.
        {99001, true}, {99002, true}, {99004, true}, {99005, true}, {90200, true}, {90210, true},
        {99009, true}, {99010, true}, {99007, true}, {90214, true}, {90215, true}, {90216, true},
    };
    for (const Case& c : cases) EXPECT_TRUE(AllAreas(c.object, c.on)) << c.object << (c.on ? " on" : " off");
    EXPECT_EQ(app->GetObj(98004)->AccesibilityCount(), 2);
    EXPECT_EQ(app->GetObj(4)->AccesibilityCount(), 10);
    EXPECT_EQ(app->GetObj(21)->AccesibilityCount(), 7);
}

TEST_F(SysSpace, MenuScreensHitTheirButtonsAndElseTheBackstop) {
    Register();
    // On the main menu: each switched-on entry at its centre.
    aPuzzle& menu = *app->GetPuz(kSysMainMenu);
    for (std::int32_t entry : {99001, 99002, 99004, 99005, 90200, 90210, 99009, 99010, 99007}) {
        const plat::Point c = Middle(*Spot(entry, 0));
        EXPECT_EQ(HitObject(menu, c.x, c.y), (ActsHit{entry, 0})) << entry;
    }
    // The buttons the handlers switch on later fall through to 99000.
    struct Off {
        std::int32_t screen, object;
    };
    const Off off[] = {{kSysMainMenu, 99003}, {90001, 99023}, {90002, 99025}};
    for (const Off& o : off) {
        const plat::Point c = Middle(*Spot(o.object, 0));
        EXPECT_EQ(HitObject(*app->GetPuz(o.screen), c.x, c.y), (ActsHit{kBackstop, 1})) << o.object;
    }
    for (std::int32_t i = 0; i < app->GetObj(21)->AccesibilityCount(); ++i) {
        const plat::Point c = Middle(*Spot(21, i));
        EXPECT_EQ(HitObject(*app->GetPuz(90006), c.x, c.y), (ActsHit{kBackstop, 1})) << "21/" << i;
    }
    // A point away from every button, on each of the seven screens 99000
    // lies on, in its registration order.
    const std::int32_t screens[] = {90000, 90003, 90002, 90001, 90006, 90008, 90007};
    for (std::size_t k = 0; k < std::size(screens); ++k) {
        SCOPED_TRACE(screens[k]);
        aPuzzle& screen = *app->GetPuz(screens[k]);
        EXPECT_EQ(HitObject(screen, 5, 5), (ActsHit{kBackstop, 1}));
        EXPECT_EQ(HitObject(screen, 639, 479), (ActsHit{kBackstop, 1}));
        const aHotSpot& backstop = *Spot(kBackstop, static_cast<std::int32_t>(k));
        EXPECT_EQ(backstop.GetCursorId(), 56);
        EXPECT_EQ(backstop.GetActive(), 1);
        // The backstop is the last hot spot of its screen.
        const aPtrArray& list = *screen.GetAccesibility();
        EXPECT_EQ(list.Get<aAccesibility>(list.count - 1)->GetObject()->Id(), static_cast<std::uint32_t>(kBackstop));
    }
}

TEST_F(SysSpace, KeysReachTheButtonsOfEachOpenBoxAndScreen) {
    Register();
    aPuzzle& overlay = *app->GetPuz(kSysOverlay);
    // The play menu, opened as its handler does.
    app->ObjSetAccOn(5);
    EXPECT_EQ(PressKey(overlay, 13), (ActsHit{5, 0}));
    EXPECT_EQ(PressKey(overlay, 27), ActsHit{});
    app->ObjSetAccOff(5);
    // The exit confirmation: Enter on the right-hand button, area 1.
    app->ObjSetAccOn(2);
    EXPECT_EQ(PressKey(overlay, 13), (ActsHit{2, 1}));
    EXPECT_EQ(PressKey(overlay, 27), (ActsHit{2, 0}));
    app->ObjSetAccOff(2);
    // The question box, one pair at a time.
    for (std::int32_t area = 0; area <= 8; area += 2) {
        SCOPED_TRACE(area);
        ASSERT_TRUE(app->QueBoxSho(area));
        EXPECT_EQ(PressKey(overlay, 13), (ActsHit{4, area}));
        EXPECT_EQ(PressKey(overlay, 27), (ActsHit{4, area + 1}));
        ASSERT_TRUE(app->QueBoxHid(area));
    }
    // The warning.
    ASSERT_TRUE(app->MesBoxSho(0));
    EXPECT_EQ(PressKey(overlay, 13), (ActsHit{3, 0}));
    ASSERT_TRUE(app->MesBoxHid(0));
    errors.Clear();  // the boxes' pictures are not in this install

    struct Screen {
        std::int32_t screen, key;
        ActsHit before, after;  // before and after the handlers switch the OK button on
        std::int32_t ok;
    };
    const Screen screens[] = {
        {90004, 13, {90401, 0}, {90401, 0}, 0},  {90004, 27, {90401, 0}, {90401, 0}, 0},
        {90001, 27, {99022, 0}, {99022, 0}, 99023}, {90001, 13, {}, {99023, 0}, 99023},
        {90002, 27, {99024, 0}, {99024, 0}, 99025}, {90002, 13, {}, {99025, 0}, 99025},
        {90003, 27, {99101, 0}, {99101, 0}, 0},     {90003, 13, {}, {}, 0},
        {90007, 27, {90205, 0}, {90205, 0}, 0},     {90008, 27, {90211, 0}, {90211, 0}, 0},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.screen) + " key " + std::to_string(s.key));
        aPuzzle& screen = *app->GetPuz(s.screen);
        EXPECT_EQ(PressKey(screen, s.key), s.before);
        if (s.ok) app->ObjSetAccOn(s.ok);
        EXPECT_EQ(PressKey(screen, s.key), s.after);
        if (s.ok) app->ObjSetAccOff(s.ok);
    }
    // Both status hot spots are the cancel button.
    EXPECT_EQ(Spot(90401, 0)->GetKey(), 13);
    EXPECT_EQ(Spot(90401, 1)->GetKey(), 27);

    // The disc request as start-up shows it: Enter cancels; Escape lies on
    // the area-99 hot spot, which nothing switches on.
    for (std::int32_t epizode = 2; epizode <= 6; ++epizode) {
        SCOPED_TRACE(epizode);
        app->ShowInsertCD(epizode);
        aPuzzle& disc = *app->GetPuz(90006);
        EXPECT_EQ(app->GetActPuzId(), 90006);
        EXPECT_EQ(PressKey(disc, 13), (ActsHit{21, 1}));
        EXPECT_EQ(PressKey(disc, 27), ActsHit{});
        EXPECT_EQ(Spot(21, 1)->GetActive(), 0);
        // The retry button of the episode asked for.
        const plat::Point c = Middle(*Spot(21, epizode));
        EXPECT_EQ(HitObject(disc, c.x, c.y), (ActsHit{21, epizode}));
    }
}

TEST_F(SysSpace, TourMapAsAct8sEndLeavesItGivesEachDestinationItsOwnClick) {
    Register();
    aPuzzle& map = *app->GetPuz(99912);
    for (std::int32_t o = 90214; o <= 90217; ++o) app->ObjSetAccOff(o);
    app->ObjSetAccOn(90218);
    app->ObjSetAccOn(90219);
    for (std::int32_t o : {90218, 90219}) {
        const plat::Point c = Middle(*Spot(o, 0));
        EXPECT_EQ(HitObject(map, c.x, c.y), (ActsHit{o, 0})) << o;
    }
    // The garrison's hot spot lies over its picture.
    const aHotSpot& garrison = *Spot(90219, 0);
    EXPECT_EQ(garrison.GetLeft(), 32);
    EXPECT_EQ(garrison.GetTop(), 277);
    EXPECT_EQ(garrison.GetRight(), 92);
    EXPECT_EQ(garrison.GetBottom(), 349);
    // No point of the map lies in two destinations, whichever are on, but
    // 90214 and 90218, which the acts never switch on together.
    for (std::int32_t o = 90214; o <= 90219; ++o) app->ObjSetAccOn(o);
    for (std::int32_t y = 0; y < 480; ++y)
        for (std::int32_t x = 0; x < 640; ++x) {
            std::set<std::int32_t> in;
            for (std::int32_t o = 90214; o <= 90219; ++o)
                if (Spot(o, 0)->IsIn(x, y)) in.insert(o);
            if (in.size() < 2) continue;
            EXPECT_EQ(in, (std::set<std::int32_t>{90214, 90218})) << x << ", " << y;
        }
}

TEST_F(SysSpace, ScreensCarryTheirMusic) {
    Register();
    auto music = [this](std::int32_t id) {
        std::vector<std::uint32_t> ids;
        const aPtrArray& list = *app->GetPuz(id)->GetAmbientSounds();
        for (std::int32_t i = 0; i < list.count; ++i) {
            const aSoundItem* item = list.Get<aSoundItem>(i);
            EXPECT_EQ(item->volume, 80);
            EXPECT_EQ(item->pan, 0);
            ids.push_back(item->sound ? item->sound->id : 0);
        }
        return ids;
    };
    using Ids = std::vector<std::uint32_t>;
    for (std::int32_t id : {90000, 90001, 90002, 90003, 90007, 90008, 97000, 99912}) EXPECT_EQ(music(id), Ids{95607}) << id;
    for (std::int32_t id = 38001; id <= 38010; ++id) EXPECT_EQ(music(id), Ids{95608}) << id;
    for (std::int32_t id : {32000, 32001}) EXPECT_EQ(music(id), Ids{95609}) << id;
    for (std::int32_t id : {kSysOverlay, 90004, 90006}) EXPECT_EQ(music(id), Ids{}) << id;
}

TEST_F(SysSpace, VisualObjectRowsFollowTheDisplayDepthAndTheArchiveSetting) {
    struct Case {
        std::int32_t bits;
        std::uint8_t artSy;
        Lines rows;
    };
    auto rows = [](char s, const char* enc) {
        const std::string q = std::string("'") + s + "'";
        return Lines{"VisAddLisToPuz(1, 90002, " + q + ")",
                     "VisLisSetOff(1, 90002)",
                     "VisAddLisToPuz(4, 90001, " + q + ")",
                     "VisLisSetOff(4, 90001)",
                     "VisAddBoxToPuz(6, 1, \" \", " + q + ")",
                     "VisAddEncToPuz(5, 90008, \"test.out\", " + q + ")",
                     enc};
    };
    const char* enc16 = "VisEncSetParameters(5, 90008, 10, 75, 85, 390, 245, 612, 0)";
    const char* enc32 = "VisEncSetParameters(5, 90008, 8, 75, 85, 390, 245, 600, 0)";
    const Case cases[] = {{16, 0, rows('e', enc16)}, {32, 0, rows('e', enc32)},
                          {16, 1, rows('f', enc16)}, {32, 1, rows('f', enc32)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, ART_SY " + std::to_string(c.artSy));
        Shell.displayBits = c.bits;
        Access::ArtSy(*app) = c.artSy;
        app->ClearWorld();
        trace.Clear();
        Register();
        Lines got;
        for (const std::string& line : trace.Lines()) {
            if (!line.starts_with("Vis")) continue;
            // The result after the arrow depends on the archive's presence.
            got.push_back(line.substr(0, line.rfind(" -> ")));
        }
        EXPECT_EQ(got, c.rows);
    }
}

// The same keys through the input handling, to the system space's click
// handler: the boxes on the overlay while it holds the input, the disc
// request as its own screen.
TEST_F(SysSpace, KeysReachTheSystemClickHandler) {
    Register();
    RecordingHandlerTable handlers;
    handlers.Install(*app);
    app->PuzSetAct(kSysMainMenu, 1, 1);
    struct Case {
        const char* what;
        std::function<void()> open;
        std::int32_t key;
        std::vector<std::int32_t> click;  // object and area; empty: no click
    };
    auto box = [this](std::int32_t object, std::function<void()> on) {
        return [this, object, on] {
            app->PuzSetAct(kSysMainMenu, 1, 1);
            ASSERT_TRUE(app->PuzSetMod(kSysOverlay, 2, object));
            on();
        };
    };
    const auto quit = box(2, [this] { app->ObjSetAccRanOn(2, 0, 1); });
    const auto play = box(5, [this] { app->ObjSetAccOn(5); });
    const auto warning = [this] { app->PuzSetAct(kSysMainMenu, 1, 1); app->MesBoxSho(0); };
    const auto question = [this] { app->PuzSetAct(kSysMainMenu, 1, 1); app->QueBoxSho(4); };
    const auto disc = [this] {
        app->PuzSetMod(kSysOverlay, 1, 0);
        app->ShowInsertCD(3);
    };
    const Case cases[] = {
        {"quit Enter", quit, 13, {2, 1}},      {"quit Escape", quit, 27, {2, 0}},
        {"play Enter", play, 13, {5, 0}},      {"warning Enter", warning, 13, {3, 0}},
        {"question Enter", question, 13, {4, 4}}, {"question Escape", question, 27, {4, 5}},
        {"disc Enter", disc, 13, {21, 1}},     {"disc Escape", disc, 27, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recording handler closes nothing: the last case's box goes.
        for (std::int32_t o : {2, 3, 4, 5, 21}) app->ObjSetAccOff(o);
        app->PuzSetMod(kSysOverlay, 1, 0);
        c.open();
        handlers.calls.clear();
        app->KeyEvent(c.key, aKeyTag::Char);
        std::vector<std::int32_t> click;
        for (const HandlerCall& call : handlers.calls)
            if (call.kind == "objClick" && click.empty()) click = {call.args[0], call.args[1]};
        EXPECT_EQ(click, c.click);
    }
}
