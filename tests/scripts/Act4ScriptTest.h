// The act 4 scripts on the game's registered world, act 4 current: helpers
// that set the act's byte flags, put an item into the hand, and read the
// scripts' calls from the trace without their results, and the world as the
// player sees it (timers, close-up, hot spots on).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ActScript.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/screens/aList.h"
#include "world/tools/StateDump.h"

using Lines = std::vector<std::string>;
using Ids = std::set<std::int32_t>;

class Act4Script : public ActScript {
protected:
    // Act 4's own byte flags that its scripts read and write.
    static constexpr std::uint32_t kActBytes[] = {40000, 40001, 40002, 40003, 40037};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        Enter();
    }

    // Act 4 current, its flags there and at 0, the trace and the log empty.
    void Enter() {
        app->SetSpaceSoft(4);
        // The act's definition registers them; defined once more they keep
        // their first registration.
        for (const std::uint32_t id : kActBytes) app->VarDefByte(id, 0);
        Quiet();
        Take();
    }

    // The trace since the last call without the results: what was called,
    // in order, up to a change of episode (what its start point does is
    // its own). The figures' timed rests are left out unless asked for.
    Lines Did(bool withRests = false) {
        Lines out;
        for (std::string& line : ActScript::Did()) {
            if (!withRests && line.starts_with("ObjPrePauTimAni(")) continue;
            out.push_back(std::move(line));
            if (out.back().starts_with("SetEpizode(")) break;
        }
        return out;
    }

    // An item in the bag and in the hand.
    void Hold(std::int32_t item) {
        app->BagAdd(item);
        aApplicationTestAccess::Bag(*app)->SetHeld(item);
    }
    // The pointer seen at (x, y) by a frame's hover, as the box reads it.
    void Pointer(std::int32_t x, std::int32_t y) {
        app->MouseMoveEvent(x, y, x, y);
        Calls();
    }
    std::int32_t Byte(std::uint32_t id) { return app->VarGetByte(id); }

    nlohmann::json Dump() { return nlohmann::json::parse(StateDumpText(app.get())); }
    // The running script timers, (id, interval) in list order.
    std::vector<std::pair<std::int32_t, std::int32_t>> Timers() {
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        const nlohmann::json d = Dump();
        for (const nlohmann::json& t : d["timers"])
            out.emplace_back(t["id"].get<std::int32_t>(), t["interval"].get<std::int32_t>());
        return out;
    }
    // The area numbers of the object's hot spots that are on.
    Ids On(std::int32_t object) { return AreasOn(object); }

    void Click(std::int32_t object, std::int32_t area, std::int32_t place = 0, bool onCloseUp = true) {
        app->ObjClickEvent(object, area, place, onCloseUp ? 1 : 0, 0, 0);
    }
};
