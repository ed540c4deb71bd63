#include "tests/support/SystemTestDefinition.h"

#include <initializer_list>
#include <tuple>

#include "world/app/aApplication.h"

namespace SystemTestDefinition {

namespace {

constexpr std::int32_t kActive = 57;

// An object with one presentation per entry of pres (0 when none) and its
// hot spots, in order: (close-up, x1, y1, x2, y2, on, area).
struct Spot {
    std::int32_t puzzle, x1, y1, x2, y2;
    std::uint8_t on;
    std::int32_t area;
};

void Object(aApplication& app, std::int32_t id, std::int32_t presentations, std::initializer_list<Spot> spots,
            std::uint8_t flags = 1) {
    app.AddObj(id, "", "", flags);
    for (std::int32_t i = 0; i < presentations; ++i) app.ObjAddPre(id);
    for (const Spot& s : spots) app.ObjAddPuzAcc(id, s.puzzle, s.x1, s.y1, s.x2, s.y2, s.on, kActive, s.area);
}

// Two empty text lines on the first presentation.
void Lines(aApplication& app, std::int32_t id, std::int32_t puzzle) {
    for (int i = 0; i < 2; ++i) app.ObjPreAddTxtToPuz(id, 0, puzzle, "", 200, 200 + 80 * i, 1, 0, 0, 0, -1, -1, -1);
}

void Button(aApplication& app, std::int32_t id, std::int32_t puzzle, std::int32_t x1, std::int32_t y1,
            std::int32_t x2, std::int32_t y2, std::uint8_t on = 1) {
    Object(app, id, 1, {{puzzle, x1, y1, x2, y2, on, 0}});
}

}  // namespace

void Define(aApplication& app) {
    app.SetSpaceSoft(100);
    for (std::int32_t id : {kTitle, kOverlay, kMainMenu, kSaveScreen, kLoadScreen, kStatus, kPreferences, kVisit,
                            kEncyclopedia, kDiary, kDiscRequest})
        app.AddPuz(id);

    // The overlay: object 1 and the boxes, their hot spots off until shown.
    Object(app, 1, 64, {{kOverlay, 0, 0, 640, 480, 0, 0}});
    Object(app, 2, 3, {{kOverlay, 411, 259, 462, 311, 0, 1}, {kOverlay, 357, 260, 408, 309, 0, 0}});
    app.ObjSetPuzAccKey(2, 0, 13);
    app.ObjSetPuzAccKey(2, 1, 27);
    Object(app, 3, 2, {{kOverlay, 411, 259, 462, 311, 0, 0}});
    Lines(app, 3, kOverlay);
    Object(app, 4, 3, {});
    for (std::int32_t pair = 0; pair < 10; pair += 2) {
        app.ObjAddPuzAcc(4, kOverlay, 411, 259, 462, 311, 0, kActive, pair);
        app.ObjAddPuzAcc(4, kOverlay, 357, 260, 408, 309, 0, kActive, pair + 1);
        app.ObjSetPuzAccKey(4, pair, 13);
        app.ObjSetPuzAccKey(4, pair + 1, 27);
    }
    Lines(app, 4, kOverlay);
    Object(app, 5, 3, {{kOverlay, 200, 200, 440, 240, 0, 0}, {kOverlay, 200, 250, 440, 290, 0, 1}});

    // The disc request: cancel, an empty rectangle, then episodes 2 to 6.
    Object(app, kDiscBox, 3,
           {{kDiscRequest, 357, 260, 408, 309, 0, 1},
            {kDiscRequest, 0, 0, 0, 0, 0, 99},
            {kDiscRequest, 411, 259, 462, 311, 0, 2},
            {kDiscRequest, 411, 259, 462, 311, 0, 3},
            {kDiscRequest, 411, 259, 462, 311, 0, 4},
            {kDiscRequest, 411, 259, 462, 311, 0, 5},
            {kDiscRequest, 411, 259, 462, 311, 0, 6}});
    app.ObjSetPuzAccKey(kDiscBox, 0, 13);
    app.ObjSetPuzAccKey(kDiscBox, 1, 27);
    Lines(app, kDiscBox, kDiscRequest);

    // The main menu; the save entry starts off.
    Button(app, 99001, kMainMenu, 269, 28, 433, 64);
    Button(app, 99002, kMainMenu, 269, 64, 469, 100);
    Button(app, 99004, kMainMenu, 269, 100, 449, 136);
    Button(app, 99003, kMainMenu, 269, 136, 437, 172, 0);
    Button(app, 99005, kMainMenu, 269, 242, 405, 278);
    Button(app, 90200, kMainMenu, 269, 278, 377, 314);
    Button(app, 90210, kMainMenu, 269, 314, 449, 350);
    Button(app, 99009, kMainMenu, 269, 350, 377, 386);
    Button(app, 99010, kMainMenu, 269, 386, 377, 422);
    Button(app, 99007, kMainMenu, 269, 422, 373, 458);

    // The load, save and preferences screens' buttons; the OK buttons of
    // load and save start off.
    Button(app, 99022, kLoadScreen, 183, 424, 227, 468);
    Button(app, 99023, kLoadScreen, 183, 380, 227, 424, 0);
    Button(app, 90209, kLoadScreen, 365, 412, 396, 444);
    Button(app, 99024, kSaveScreen, 183, 424, 227, 468);
    Button(app, 99025, kSaveScreen, 183, 380, 227, 424, 0);
    Button(app, 90314, kSaveScreen, 365, 412, 396, 444);
    Button(app, 99101, kPreferences, 183, 424, 227, 468);
    Button(app, 99102, kPreferences, 183, 380, 227, 424);
    Object(app, 90103, 25, {{kPreferences, 15, 247, 423, 279, 1, 0}}, 4);
    Object(app, 90104, 25, {{kPreferences, 15, 320, 423, 352, 1, 0}}, 4);
    Object(app, 90105, 2, {{kPreferences, 197, 154, 327, 204, 1, 0}});
    Object(app, 90106, 2, {{kPreferences, 197, 103, 277, 153, 1, 0}});
    Object(app, 90401, 22, {{kStatus, 30, 405, 70, 445, 1, 0}, {kStatus, 30, 405, 70, 445, 1, 0}});
    Button(app, 90205, kVisit, 183, 424, 227, 468);
    Button(app, 90211, kEncyclopedia, 183, 424, 227, 468);

    // The save name: its text cursor, a text line on each of the two
    // screens, the screenshot.
    app.AddObj(kSaveNameCursor, "", "", 1);
    app.ObjAddPre(kSaveNameCursor);
    app.ObjPreAddAniToPuz(kSaveNameCursor, 0, kSaveScreen, "kybcur", 0, 0, 0, 1, 2300, 6, 12.5f, 16);
    app.ObjAddPre(kSaveNameCursor);
    app.ObjPreAddTxtToPuz(kSaveNameCursor, 1, kSaveScreen, "", 108, 291, 1, 248, 250, 36, -1, -1, -1);
    app.ObjPreAddTxtToPuz(kSaveNameCursor, 1, kLoadScreen, "", 108, 291, 1, 248, 250, 36, -1, -1, -1);
    app.ObjAddPre(kSaveNameCursor);

    // The in-game menu's counter: four wheels of forty positions, and its
    // two buttons.
    for (std::int32_t w = 0; w < 4; ++w)
        Object(app, 98000 + w, 40, {{kOverlay, 32 + 60 * w, 309, 82 + 60 * w, 359, 0, 0}}, 4);
    Object(app, 98004, 0, {{kOverlay, 20, 300, 60, 340, 0, 0}, {kOverlay, 252, 350, 272, 370, 0, 1}});

    // The save list on the save screen and the load list on the load
    // screen, both off.
    const std::uint8_t source = static_cast<std::uint8_t>(app.GetReadSource());
    for (const auto& [visual, puzzle, layout, up, down, downY] :
         {std::tuple{kSaveList, kSaveScreen, 129u, "up_h.bmp", "dn_h.bmp", 408},
          std::tuple{kLoadList, kLoadScreen, 65u, "up_h_l.bmp", "dn_h_l.bmp", 409}}) {
        app.VisAddLisToPuz(visual, puzzle, layout, "", "", "", "", up, "", "", "", down, "", "", "", "", 1, 0, 0, 0, 0,
                           383, 89, 164, 16, 22, 0, 437, 45, 437, 45, 44, 40, 437, downY, 437, downY, 44, 40, 105,
                           114, 0, 1, 170, 300, 14, 248, 250, 36, 255, 255, 255, -1, -1, -1, 1, source);
        app.VisLisSetOff(visual, puzzle);
    }

    app.VisAddBoxToPuz(kKeywordBox, kOverlay, " ", source);

    // The screens the bag's items open over an act: the calendars (item
    // 38000, buttons 38003 with areas 0 to 39 in order, object 38007 with
    // its animated presentation), the alphabet tables (item 32003 with its
    // own hot spots) and the diary (item 97001: page presentations, the
    // arrows' 61 and 62, the back button's 63).
    for (std::int32_t id = 38001; id <= 38010; ++id) app.AddPuz(id);
    app.AddPuz(32000);
    app.AddPuz(32001);
    Object(app, 38000, 1, {});
    Object(app, 38003, 1, {});
    for (std::int32_t area = 0; area < 40; ++area)
        app.ObjAddPuzAcc(38003, 38001, 10 * area, 440, 10 * area + 9, 470, 1, kActive, area);
    app.AddObj(38007, "", "", 1);
    app.ObjAddPre(38007);
    app.ObjPreAddAniToPuz(38007, 0, 38001, "cal", 0, 0, 0, 1, 2300, 6, 12.5f, 16);
    Object(app, 32003, 1,
           {{32000, 180, 400, 460, 480, 1, 0},
            {32001, 180, 400, 460, 480, 1, 1},
            {32000, 460, 350, 640, 480, 1, 2},
            {32001, 0, 350, 180, 480, 1, 3}});
    Object(app, 97001, 64,
           {{kDiary, 183, 424, 223, 464, 1, 0},
            {kDiary, 406, 32, 446, 72, 1, 1},
            {kDiary, 406, 395, 446, 435, 1, 2},
            {kDiary, 0, 0, 640, 480, 1, 99}});
    // Objects 6 to 13: the pointer over them freezes the node.
    for (std::int32_t id = 6; id <= 13; ++id) Object(app, id, 1, {});

    for (std::uint32_t id : {99001u, 90905u, 99902u, 99901u, 99800u, 99802u, 99804u, 99805u, 99806u, 90909u})
        app.VarDefByte(id, 0);
    for (std::uint32_t id = 98000; id <= 98011; ++id)
        if (id != 98004) app.VarDefByte(id, 0);
    app.VarDefWord(98004, 0);
    app.VarDefDwrd(98012, 0);
    for (std::uint32_t id : {98013u, 98015u, 98016u, 98017u, 98018u, 38004u, 32000u}) app.VarDefByte(id, 0);
    for (std::uint32_t id : {98014u, 38000u, 32000u}) app.VarDefDwrd(id, 0);
    for (std::uint32_t id = 95000; id <= 95061; ++id) app.VarDefByte(id, 0);
}

void Sounds(aApplication& app) {
    for (std::uint32_t id = 31021; id <= 31023; ++id) app.SouAdd(id, 3, "menu.wav", 2, 1, 9);
    for (std::uint32_t id = 95601; id <= 95606; ++id) app.SouAdd(id, 3, "menu.wav", 2, 1, 9);
    app.SouAdd(99001, 5, "menu.wav", 2, 1, 9);
}

aWorldDefinitions Definitions() {
    aWorldDefinitions d;
    d.system = Define;
    return d;
}

}  // namespace SystemTestDefinition
