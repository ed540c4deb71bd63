// The act 8 scripts on the game's registered world and the placeholder
// tree, from the start point that opens the act from the tour map ((4, 6):
// close-up 81006 with dialogue 84001, the pieces of scene 1 shown with
// their hot spots off), silent, with the cursor at (300, 250) on the
// screen and with the trace and the log empty.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "tests/scripts/SampleTreeScript.h"
#include "world/tools/StateDump.h"

class Act8Script : public SampleTreeScript {
protected:
    static constexpr std::int32_t kEmptyBucket = 82001;
    static constexpr std::int32_t kRag = 82002;
    static constexpr std::int32_t kSoap = 82003;
    static constexpr std::int32_t kFullBucket = 82006;
    static constexpr std::int32_t kWetRag = 82007;
    static constexpr std::int32_t kSoapedRag = 82008;
    static constexpr std::int32_t kWetSoapedRag = 82019;
    static constexpr std::int32_t kCityMap = 942120;
    static constexpr std::int32_t kNormalStick = 32000;
    static constexpr std::int32_t kForkedStick = 32001;
    static constexpr std::int32_t kPrayerMat = 70045;
    static constexpr std::int32_t kDateFruit = 30102;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleTreeScript::SetUp());
        Open();
    }
    void Open() {
        app->Epizode04Start(4, 6);
        app->MouseMoveEvent(300, 250, 300, 250);
        Quiet();
        Take();
    }
    // A fresh act for each case of a table.
    void Again() {
        Fresh();
        Open();
    }

    // Keyword box 6 where the cursor is.
    static std::string Box(std::int32_t set) { return "BoxShow(6, 1, " + std::to_string(set) + ", 280, 234)"; }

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
