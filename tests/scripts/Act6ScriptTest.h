// The act 6 scripts on the game's registered world and the placeholder
// tree, from the start point that opens the act from the tour map ((4, 5):
// node 6060101 with scene 1's figures shown), silent and with the trace and
// the log empty.
#pragma once

#include <nlohmann/json.hpp>

#include "tests/scripts/SampleTreeScript.h"
#include "world/tools/StateDump.h"

class Act6Script : public SampleTreeScript {
protected:
    static constexpr std::int32_t kArches = 61002;
    static constexpr std::int32_t kHessian1 = 61003;
    static constexpr std::int32_t kHessian2 = 61004;
    static constexpr std::int32_t kSewingKit = 61007;
    static constexpr std::int32_t kWindTrap = 61008;
    static constexpr std::int32_t kOneHessian = 61020;
    static constexpr std::int32_t kTwoHessians = 61021;
    static constexpr std::int32_t kTalith = 70043;
    static constexpr std::int32_t kDateFruit = 30102;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleTreeScript::SetUp());
        Open();
    }
    void Open() {
        app->Epizode04Start(4, 5);
        Quiet();
        Take();
    }
    void Again() {
        Fresh();
        Open();
    }

    nlohmann::json Dump() { return nlohmann::json::parse(StateDumpText(app.get())); }
    bool Running(std::int32_t timer) {
        const nlohmann::json d = Dump();
        for (const nlohmann::json& t : d["timers"])
            if (t["id"] == timer) return true;
        return false;
    }
    // The calls without the figures' rests, which their animations set off
    // whenever the world is drawn.
    Lines DidNoRests() {
        Lines out;
        for (std::string& line : Did())
            if (!line.starts_with("ObjPrePauTimAni(")) out.push_back(std::move(line));
        return out;
    }
};
