// The act 7 scripts on the game's registered world and the placeholder
// tree, from the start point that opens the act ((5, 0): node 7070201),
// silent and with the trace and the log empty.
#pragma once

#include "tests/scripts/SampleTreeScript.h"

class Act7Script : public SampleTreeScript {
protected:
    static constexpr std::int32_t kChisel = 70008;
    static constexpr std::int32_t kStarKey = 70009;
    static constexpr std::int32_t kBellows = 70010;
    static constexpr std::int32_t kCrescentKey = 70032;
    static constexpr std::int32_t kCrossKey = 70036;
    static constexpr std::int32_t kPoisonous = 70037;
    static constexpr std::int32_t kNozzle = 70050;
    static constexpr std::int32_t kModified = 70051;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleTreeScript::SetUp());
        Open();
    }
    // The act as its start point opens it. Until act 4 is defined, the
    // start point's one step in act 4 logs; the log is emptied after it.
    void Open() {
        app->Epizode05Start(5, 0);
        Quiet();
        Take();
    }

    // The log less the lines of act 4's object 41001 and act 3's step
    // sound, which the acts that define them are still to register.
    Lines Faults() {
        Lines out;
        for (const std::string& line : Take())
            if (line.find("41001") == std::string::npos && line.find("31200") == std::string::npos)
                out.push_back(line);
        return out;
    }
};
