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
#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ActScript.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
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

class Act3Script : public ActScript {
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
        Still();
        rested_.clear();
    }

    // Every draw 0 from here on, so that each figure's rest is the
    // shortest its formula gives.
    void Still() {
        p.random.ClearScript();
        for (int i = 0; i < 64; ++i) p.random.Script({0});
    }

    // The figures of 33004 and 38007 stand shown from the start. A close-up
    // that lists one of their presentations starts its animations, and the
    // first frame of the one that carries the presentation's animation id
    // sets off the rest that id has, with every draw 0:
    //   30010: 33004 p0 for 12 x 375 ms, 30012: p1 for 10 x 410,
    //   30011: p2 for 10 x 500, 30013: p4 and p3 for 12 x 450;
    //   38003: 38007 p0 for 10 x 450, 38002: p1 for 9 x 400.
    // `shown` holds which of the figures' presentations are shown then.
    // The test's clock stands still: a figure once resting holds its first
    // frame and reports it no more until the world is reset.
    using Shown = std::set<std::pair<std::int32_t, std::int32_t>>;
    Lines Rests(std::int32_t closeUp, const Shown& shown) {
        struct Figure {
            std::int32_t object, presentation;
            Lines rest;
        };
        static const Figure kFigures[] = {
            {33004, 0, {"ObjPrePauTimAni(33004, 0, 4500)"}},
            {33004, 1, {"ObjPrePauTimAni(33004, 1, 4100)"}},
            {33004, 2, {"ObjPrePauTimAni(33004, 2, 5000)"}},
            {33004, 3, {"ObjPrePauTimAni(33004, 4, 5400)", "ObjPrePauTimAni(33004, 3, 5400)"}},
            {33004, 4, {"ObjPrePauTimAni(33004, 4, 5400)", "ObjPrePauTimAni(33004, 3, 5400)"}},
            {38007, 0, {"ObjPrePauTimAni(38007, 0, 4500)"}},
            {38007, 1, {"ObjPrePauTimAni(38007, 1, 3600)"}},
        };
        Lines out;
        aPuzzle* puzzle = app->GetPuz(closeUp);
        if (!puzzle) return out;
        const aPtrArray& listed = puzzle->AnimatedPresentations();
        for (std::int32_t i = 0; i < listed.count; ++i)
            for (const Figure& f : kFigures) {
                aObject* o = app->GetObj(f.object);
                if (!o || o->GetPresentation(f.presentation) != listed.Get(i)) continue;
                if (!shown.count({f.object, f.presentation})) continue;
                if (!rested_.insert({f.object, f.presentation}).second) continue;
                out.insert(out.end(), f.rest.begin(), f.rest.end());
            }
        return out;
    }
    // The figures' presentations shown now.
    Shown FiguresShown() {
        Shown out;
        for (std::int32_t id : {33004, 38007})
            if (aObject* o = app->GetObj(id))
                for (std::int32_t k = 0; k < o->PresentationCount(); ++k)
                    if (o->GetPresentation(k)->IsShown()) out.insert({id, k});
        return out;
    }
    // The calls since the last look with the figures' rests taken out, once
    // checked: the rests just before each close-up made active must be the
    // ones it sets off (Rests), the figures shown as `shown` held before
    // and as the calls show and hide them; a close-up made active again
    // while it is active starts nothing. Any other rest stays in, as do
    // the rests of other figures (those a start point shows).
    Lines DidLessRests(Shown shown, std::int32_t active) {
        Lines out, pending;
        for (const std::string& line : Did()) {
            if (line.starts_with("ObjPrePauTimAni(33004,") || line.starts_with("ObjPrePauTimAni(38007,")) {
                pending.push_back(line);
                continue;
            }
            std::int32_t a = 0, b = -1;
            if (std::sscanf(line.c_str(), "PuzSetAct(%d,", &a) == 1) {
                EXPECT_EQ(pending, a == active ? Lines{} : Rests(a, shown)) << line;
                pending.clear();
                active = a;
            } else if (line.starts_with("RotSetAct(")) {
                active = 0;
            } else if (std::sscanf(line.c_str(), "ObjPreSho(%d, %d)", &a, &b) >= 1) {
                for (std::int32_t k = 0; k < 5; ++k)
                    if (b < 0 || b == k) shown.insert({a, k});
            } else if (std::sscanf(line.c_str(), "ObjPreHid(%d, %d)", &a, &b) >= 1) {
                for (std::int32_t k = 0; k < 5; ++k)
                    if (b < 0 || b == k) shown.erase({a, k});
            }
            out.insert(out.end(), pending.begin(), pending.end());
            pending.clear();
            out.push_back(line);
        }
        out.insert(out.end(), pending.begin(), pending.end());
        return out;
    }
    // The calls `lines` with the rests that each close-up they make active
    // sets off just before it, the figures shown as they are now and as
    // the lines before show and hide them (none for the close-up active
    // already).
    Lines WithRests(const Lines& lines) {
        Shown shown = FiguresShown();
        std::int32_t active = CloseUp();
        Lines out;
        for (const std::string& line : lines) {
            std::int32_t a = 0, b = -1;
            if (std::sscanf(line.c_str(), "PuzSetAct(%d,", &a) == 1) {
                const Lines rests = a == active ? Lines{} : Rests(a, shown);
                out.insert(out.end(), rests.begin(), rests.end());
                active = a;
            } else if (line.starts_with("RotSetAct(")) {
                active = 0;
            } else if (std::sscanf(line.c_str(), "ObjPreSho(%d, %d)", &a, &b) >= 1) {
                for (std::int32_t k = 0; k < 5; ++k)
                    if (b < 0 || b == k) shown.insert({a, k});
            } else if (std::sscanf(line.c_str(), "ObjPreHid(%d, %d)", &a, &b) >= 1) {
                for (std::int32_t k = 0; k < 5; ++k)
                    if (b < 0 || b == k) shown.erase({a, k});
            }
            out.push_back(line);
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

    std::int32_t Node() { return app->IsRotAct() ? app->GetActRotId() : 0; }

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
        const Lines expected = WithRests(c.did);
        ClickPuz(c.object, c.area, 39999);
        Lines did = Did();
        if (c.prefix && did.size() > expected.size()) did.resize(expected.size());
        EXPECT_EQ(did, expected);
        if (c.held) EXPECT_EQ(Held(), c.kept ? c.held : 0);
    }
    void Play(std::initializer_list<Click> clicks) {
        for (const Click& c : clicks) Play(c);
    }

    Shown rested_;  // the figures' presentations resting since the reset
};

}  // namespace act3
