// The act 3 scripts on the game's registered world, act 3 current: helpers
// that raise the act's events as the application hands them over and read
// the scripts' calls from the trace without their results, and the world
// the player sees (the hand, the bag, variables, the active screen).
//
// The act's own variables, the items, close-ups and nodes that these tests
// look at are made here when the act's definition does not register them,
// so the tables can be judged on their calls and their variables alone.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/StartPointInstall.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/screens/aList.h"

namespace act3 {

using Lines = std::vector<std::string>;
using Ids = std::set<std::int32_t>;
using Bytes = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Act 3's variables: bytes and dwords, every one 0 at the start.
inline constexpr std::int32_t kBytes[] = {30005, 30006, 30007, 30028, 30029, 30030, 30032, 30038, 30040,
                                          30041, 35000, 38000, 39999, 39998, 38001, 38003, 39996, 38002,
                                          38004, 32000, 39997, 39995, 33000, 38005, 33001, 36000, 36001,
                                          36003, 36002, 39994, 35002, 33002, 38008, 33003, 33004, 33005};
inline constexpr std::int32_t kDwords[] = {30031, 30037, 30039, 32000, 38000};

// The items of the act's chains, with the system space's alphabet table.
inline constexpr std::int32_t kItems[] = {30001, 30008, 30009, 30010, 30011, 30012, 30013, 30017, 30018, 30019,
                                          30023, 30024, 30025, 30033, 30102, 32000, 32001, 32003, 32005, 33000,
                                          35000, 35001, 35002, 35004, 35006, 35011, 35012, 35014, 35015, 35016,
                                          35017, 35018, 35022, 38000};

// The screens the remembered places lead to and from.
inline constexpr std::int32_t kCloseUps[] = {30004, 30005, 30008, 30009, 30010, 30011, 30012, 31001, 33014};
inline constexpr std::int32_t kNodes[] = {3030702, 3030705};

class Act3Script : public StartPointInstall {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        Reset();
    }

    // A fresh world in act 3, silent, the trace and the log empty.
    void Reset() {
        Fresh();
        for (std::int32_t id : kBytes) app->VarDefByte(static_cast<std::uint32_t>(id), 0);
        for (std::int32_t id : kDwords) app->VarDefDwrd(static_cast<std::uint32_t>(id), 0);
        for (std::int32_t id : kItems)
            if (!app->GetObj(id)) app->AddObj(id, "item", "item", 1);
        for (std::int32_t id : kCloseUps)
            if (!app->GetPuz(id)) app->AddPuz(id);
        for (std::int32_t id : kNodes)
            if (!app->GetRot(id)) app->AddRot(id, "node", 0, 1);
        // A game jump of the case before is forgotten.
        aApplicationTestAccess::Mode(*app) = 0;
        aApplicationTestAccess::JumpCode(*app) = 0;
        app->SetSpace(3);
        Quiet();
        app->VarSetByte(99901, 0);
        Take();
    }

    // Every sound stopped without the act hearing of it; the trace empty.
    void Quiet() {
        app->VarSetByte(99901, 1);
        app->SouStoAll(1024);
        app->VarSetByte(99901, 0);
        Calls();
    }

    void Draws(std::initializer_list<int> draws) {
        p.random.ClearScript();
        p.random.Script(draws);
    }

    // The trace since the last call without the results.
    Lines Did() {
        Lines out;
        for (std::string line : Calls()) {
            if (const auto arrow = line.find(") -> "); arrow != std::string::npos) line.resize(arrow + 1);
            out.push_back(std::move(line));
        }
        return out;
    }

    void SetBytes(const Bytes& bytes) {
        for (const auto& [id, value] : bytes) app->VarSetByte(static_cast<std::uint32_t>(id), static_cast<std::uint8_t>(value));
    }
    std::int32_t Byte(std::int32_t id) { return static_cast<std::int8_t>(app->VarGetByte(static_cast<std::uint32_t>(id))); }
    std::int32_t Dword(std::int32_t id) { return app->VarGetDwrd(static_cast<std::uint32_t>(id)); }

    // The item in the bag and in the hand, as the bag leaves it after a
    // click on it.
    void Hold(std::int32_t item) {
        app->BagAdd(item);
        aApplicationTestAccess::Bag(*app)->SetHeld(item);
        Calls();
    }
    std::int32_t Held() { return app->BagIsHel() ? app->BagGetHel() : 0; }

    std::int32_t CloseUp() { return app->IsPuzAct() ? app->GetActPuzId() : 0; }
    std::int32_t Node() { return app->IsRotAct() ? app->GetActRotId() : 0; }

    void ClickPuz(std::int32_t object, std::int32_t area, std::int32_t puzzle) {
        app->ObjClickEvent(object, area, puzzle, 1, 0, 0);
    }
    void ClickRot(std::int32_t object, std::int32_t area, std::int32_t node) {
        app->ObjClickEvent(object, area, node, 0, 0, 0);
    }
    // The keyword box as a click opens it: where the pointer was last seen.
    std::string Box(std::int32_t set) {
        return "BoxShow(6, 1, " + std::to_string(set) + ", " + std::to_string(app->GetLastPointerX() - 20) + ", " +
               std::to_string(app->GetLastPointerY() - 16) + ")";
    }

    // One click on a fresh world: what is set before it, and the calls the
    // scripts make. A click that hands over to a start point or to the
    // stepping puzzle is judged on its own calls, the first ones.
    struct Click {
        const char* what;
        std::int32_t object, area, held;
        Bytes bytes;
        Lines did;
        bool kept = false;    // the item still in the hand afterwards
        bool prefix = false;  // the calls begin with these
        Ids bag = {};         // in the bag beforehand
        Bytes dwords = {};
    };
    void Play(const Click& c) {
        SCOPED_TRACE(c.what);
        Reset();
        SetBytes(c.bytes);
        for (const auto& [id, value] : c.dwords) app->VarSetDwrd(static_cast<std::uint32_t>(id), value);
        for (std::int32_t id : c.bag) app->BagAdd(id);
        if (c.held) Hold(c.held);
        Calls();
        ClickPuz(c.object, c.area, 39999);
        Lines did = Did();
        if (c.prefix && did.size() > c.did.size()) did.resize(c.did.size());
        EXPECT_EQ(did, c.did);
        if (c.held) EXPECT_EQ(Held(), c.kept ? c.held : 0);
    }
    void Play(std::initializer_list<Click> clicks) {
        for (const Click& c : clicks) Play(c);
    }

    // A line ended with this code (4097 played out).
    void Ended(std::int32_t sound, std::int32_t code = 4097) { app->MediaEndEvent(sound, 5, code); }
};

}  // namespace act3
