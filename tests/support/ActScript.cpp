/*
 * Feeds clicks and media endings to the application as events and reads back what the act's
 * scripts did with them. Did() gives the calls they made, taken from the inherited trace; the
 * other readers walk an object's lists and collect a set of numbers, which is empty when the
 * object is not found.
 */
#include "tests/support/ActScript.h"

#include <utility>

#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"

void ActScript::Draws(std::initializer_list<int> draws) {
    p.random.ClearScript();
    p.random.Script(draws);
}

void ActScript::Quiet() {
    // The variable is 1 only while the sounds stop and is then set to 0, whatever it held before.
    // Calls() comes last so that the lines of these steps are dropped too.
    app->VarSetByte(99901, 1);
    app->SouStoAll(1024);
    app->VarSetByte(99901, 0);
    Calls();
}

ActScript::Lines ActScript::Did() {
    Lines out;
    for (std::string line : Calls()) {
        // The cut keeps the closing parenthesis: "F(1) -> 2" becomes "F(1)".
        if (const auto arrow = line.find(") -> "); arrow != std::string::npos) line.resize(arrow + 1);
        out.push_back(std::move(line));
    }
    return out;
}

ActScript::Ids ActScript::Shown(std::int32_t object) {
    Ids out;
    aObject* o = app->GetObj(object);
    for (std::int32_t k = 0; o && k < o->PresentationCount(); ++k)
        if (const aObjectPresentation* pr = o->GetPresentation(k); pr && pr->IsShown()) out.insert(k);
    return out;
}

namespace {

const aHotSpot* ActiveHotSpot(const aObject& o, std::int32_t k) {
    const aAccesibility* a = o.GetAccesibility(k);
    const aHotSpot* h = a ? a->GetHotSpot() : nullptr;
    return h && h->GetActive() ? h : nullptr;
}

}  // namespace

ActScript::Ids ActScript::AreasOn(std::int32_t object) {
    Ids out;
    aObject* o = app->GetObj(object);
    // Two active hot spots with the same area number give one entry here but two in HotSpotsOn().
    for (std::int32_t k = 0; o && k < o->AccesibilityCount(); ++k)
        if (const aHotSpot* h = ActiveHotSpot(*o, k)) out.insert(h->GetExtra());
    return out;
}

ActScript::Ids ActScript::HotSpotsOn(std::int32_t object) {
    Ids out;
    aObject* o = app->GetObj(object);
    for (std::int32_t k = 0; o && k < o->AccesibilityCount(); ++k)
        if (ActiveHotSpot(*o, k)) out.insert(k);
    return out;
}

std::int32_t ActScript::CloseUp() { return app->IsPuzAct() ? app->GetActPuzId() : 0; }

void ActScript::ClickPuz(std::int32_t object, std::int32_t area, std::int32_t puzzle) {
    app->ObjClickEvent(object, area, puzzle, 1, 0, 0);
}

void ActScript::ClickRot(std::int32_t object, std::int32_t area, std::int32_t node) {
    app->ObjClickEvent(object, area, node, 0, 0, 0);
}

void ActScript::Ended(std::int32_t sound, std::int32_t code) { app->MediaEndEvent(sound, 5, code); }
