// Injected input in any order, at any point and with any key, while the
// handlers and visual objects change screens, remove objects, end drags,
// start game jumps or empty the world: nothing crashes and nothing dangles
// (the sanitizers watch every step).
#include "tests/world/input/InputFixture.h"

#include <random>

namespace {

using RandomInput = InputTest;

}  // namespace

TEST_F(RandomInput, AnyInputWhileHandlersChangeTheWorldLeavesNothingDangling) {
    std::mt19937 rng(20261213);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    ShowDesk();
    app->ObjSetAccOn(IW::kNodeThing);
    // Now and then a handler changes the world under the input handling.
    auto change = [&](aApplication& a, std::int32_t object) {
        switch (pick(12)) {
            case 0: a.PuzSetAct(IW::kDrawer, 1, 1); break;
            case 1: a.RotSetAct(IW::kHall, 1, 1); break;
            case 2: a.RemObj(IW::kDragger); break;
            case 3: a.RemObj(object); break;
            case 4: a.DraSto(); break;
            case 5: a.PuzSetMod(1, 2, IW::kModal); break;
            case 6: a.PuzSetMod(1, 1, 0); break;
            case 7: a.LeaveScreens(); break;
            case 8: a.PuzSetAct(IW::kMenu, 1, 1); break;
            case 9: a.SetMode(4); break;
            case 10: a.RemObj(IW::kMenuButtons); break;
            default: a.SouPla(IW::kTalk, 1); break;
        }
    };
    handlers.onCall = [&](aApplication& a, const HandlerCall& call) {
        if (call.kind == "bagOver" || pick(6) != 0) return;
        change(a, call.args.empty() ? IW::kClicker : call.args[0]);
    };
    // Visual objects on the overlay, the desk and the menu that take some
    // input and change the world on some more.
    auto addVisuals = [&] {
        for (std::int32_t screen : {IW::kOverlay, IW::kDesk, IW::kMenu}) {
            auto* v = new RecordingVisualObject(visualLog, "v");
            v->id = static_cast<std::uint32_t>(screen);
            v->move = pick(4) == 0;
            v->press = pick(3) == 0;
            v->release = pick(3) == 0;
            v->key = pick(3) == 0;
            v->onInput = [&](const std::string&) {
                if (pick(5) == 0) change(*app, IW::kClicker);
            };
            aPuzzle* puzzle = app->GetPuz(screen);
            if (!puzzle || !puzzle->AddVisualObject(v)) delete v;
        }
    };
    addVisuals();
    const int keys[] = {27, 13, 9, 'k', 46, 115, 33, 40, 0, 255, -1, 1 << 20};
    for (int step = 0; step < 600; ++step) {
        const std::int32_t x = pick(700) - 30, y = pick(540) - 30;
        switch (pick(9)) {
            case 0: MoveTo(x, y); break;
            case 1: Press(); break;
            case 2: Release(); break;
            case 3:
                p.window.RightDown();
                p.window.RightUp();
                Pump();
                break;
            case 4: app->KeyEvent(keys[pick(12)], pick(2) ? aKeyTag::Key : aKeyTag::Char); break;
            case 5:
                // Straight calls with points no frame would give.
                app->MouseMoveEvent(x * 97, -y, x, y);
                app->MouseLeftDownEvent(-x, y * 31, x, y);
                app->MouseDragEvent(x, y, x, y);
                app->MouseLeftUpEvent(x, -y, x, y);
                break;
            case 6:
                app->CurToNexObj(pick(3) - 1);
                app->CurToPreObj(pick(3) - 1);
                app->SetCurObjIndex(pick(200) - 100);
                break;
            case 7:
                if (pick(4) == 0) {
                    // What a game jump's load does first.
                    app->ClearWorld();
                    ScriptTestWorld::Run(*app, IW::Definitions());
                    app->SetMode(0);
                    visualLog.clear();
                    addVisuals();
                }
                break;
            default:
                if (app->GetMode() == 4) app->SetMode(app->IsPuzAct() ? 2 : app->IsRotAct() ? 1 : 0);
                if (!app->IsPuzAct() && !app->IsRotAct()) app->PuzSetAct(IW::kDesk, 1, 1);
                Frame();
                break;
        }
        if (app->GetMode() == 4) app->SetMode(app->IsPuzAct() ? 2 : app->IsRotAct() ? 1 : 0);
    }
    handlers.onCall = nullptr;
    // Still answering: a plain click on the desk's object.
    Bag().Close();
    app->ClearWorld();
    ScriptTestWorld::Run(*app, IW::Definitions());
    ShowDesk();
    Take();
    Click(50, 50);
    EXPECT_EQ(Take("objClick").size(), 1u);
}
