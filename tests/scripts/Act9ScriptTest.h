// The act 9 scripts on the game's registered world and the placeholder
// tree, from the start point that opens the act ((2, 4): close-up 92002
// with dialogue 93010, the partners off), silent and with the trace and
// the log empty.
#pragma once

#include "tests/scripts/SampleTreeScript.h"

class Act9Script : public SampleTreeScript {
protected:
    static constexpr std::int32_t kParchment = 94005;
    static constexpr std::int32_t kOpenParchment = 94060;
    static constexpr std::int32_t kBucket = 94006;
    static constexpr std::int32_t kPlanks = 94007;
    static constexpr std::int32_t kKey = 94026;
    static constexpr std::int32_t kLongStick = 94107;
    static constexpr std::int32_t kModifiedStick = 94109;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleTreeScript::SetUp());
        Open();
    }
    void Open() {
        app->Epizode02Start(2, 4);
        Quiet();
        Take();
    }
    // A fresh act for each case of a table.
    void Again() {
        Fresh();
        Open();
    }
    std::int32_t Dword(std::uint32_t id) { return app->VarGetDwrd(id); }
    void SetDword(std::uint32_t id, std::int32_t value) { app->VarSetDwrd(id, value); }
    // The log less the lines of the step sound that act 3 registers.
    Lines Faults() {
        Lines out;
        for (const std::string& line : Take())
            if (line.find("31200") == std::string::npos) out.push_back(line);
        return out;
    }
};
