// An act's scripts on the game's registered world and the placeholder tree,
// which holds every picture, sound, lyrics file, cinema and keyword the
// registered acts name: helpers that read the world the way the player sees
// it (presentations shown, hot spots on, the hand, the place) and the
// scripts' calls from the trace without their results.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "tests/support/StartPointInstall.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/screens/aList.h"

class SampleTreeScript : public StartPointInstall {
protected:
    using Lines = std::vector<std::string>;
    using Ids = std::set<std::int32_t>;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOnSampleTree()); }

    // The next draws of the scripts' generator, and only these.
    void Draws(std::initializer_list<int> draws) {
        p.random.ClearScript();
        p.random.Script(draws);
    }
    // Every sound stopped without the act hearing of it; the trace empty.
    void Quiet() {
        app->VarSetByte(99901, 1);
        app->SouStoAll(1024);
        app->VarSetByte(99901, 0);
        Calls();
    }
    // The trace since the last call without the results: what was called,
    // in order.
    Lines Did() {
        Lines out;
        for (std::string line : Calls()) {
            if (const auto arrow = line.find(") -> "); arrow != std::string::npos) line.resize(arrow + 1);
            out.push_back(std::move(line));
        }
        return out;
    }

    void Hold(std::int32_t item) {
        if (!app->BagIsIn(item)) app->BagAdd(item);
        aApplicationTestAccess::Bag(*app)->SetHeld(item);
    }
    std::int32_t Held() { return app->BagGetHel(); }

    Ids Shown(std::int32_t object) {
        Ids out;
        aObject* o = app->GetObj(object);
        for (std::int32_t k = 0; o && k < o->PresentationCount(); ++k)
            if (const aObjectPresentation* pr = o->GetPresentation(k); pr && pr->IsShown()) out.insert(k);
        return out;
    }
    // The indexes of the object's hot spots that are on.
    Ids On(std::int32_t object) {
        Ids out;
        aObject* o = app->GetObj(object);
        for (std::int32_t k = 0; o && k < o->AccesibilityCount(); ++k)
            if (const aAccesibility* a = o->GetAccesibility(k); a && a->GetHotSpot() && a->GetHotSpot()->GetActive())
                out.insert(k);
        return out;
    }
    std::int32_t Byte(std::uint32_t id) { return app->VarGetByte(id); }
    void SetByte(std::uint32_t id, std::int32_t value) { app->VarSetByte(id, static_cast<std::uint8_t>(value)); }
    std::int32_t CloseUp() { return app->IsPuzAct() ? app->GetActPuzId() : 0; }
    std::int32_t Node() { return app->IsPuzAct() ? 0 : app->GetActRotId(); }

    // A click as the input hands it over: on a close-up, or on a node.
    void ClickPuz(std::int32_t object, std::int32_t area, std::int32_t puzzle) {
        app->ObjClickEvent(object, area, puzzle, 1, 0, 0);
    }
    void ClickRot(std::int32_t object, std::int32_t area, std::int32_t node) {
        app->ObjClickEvent(object, area, node, 0, 0, 0);
    }
    // A dialogue or sound ended with this code (4097 played out).
    void Ended(std::int32_t sound, std::int32_t code = 4097) { app->MediaEndEvent(sound, 5, code); }
};
