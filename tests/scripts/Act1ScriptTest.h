// The act 1 scripts on the game's registered world: the start-point install
// with every cinema of act 1 beside the first, act 1 current, and helpers
// that read the world the way the player sees it (presentations shown, hot
// spots on, the hand) and the scripts' calls from the trace without their
// results.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ActScript.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/SampleMovie.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/screens/aList.h"

using Lines = std::vector<std::string>;
using Ids = std::set<std::int32_t>;

class Act1Script : public ActScript {
protected:
    static constexpr const char* kActCinemas[] = {
        "A01S01_AN002",  "A01S01_AN003",  "A01S01_AN004",  "A01S01_AN006", "A01S01_AN006b",
        "A01S01_AN007A", "A01S01_AN007B", "A01S01_AN007C", "A01S01_AN009", "A01S01_AN010",
        "A01S01_AN011",  "A01S01_AN011b", "A01S01_AN013",  "A01S01_AN014"};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        SampleMovieOptions movie;
        movie.width = 64;
        movie.height = 48;
        movie.frames = 2;
        movie.tracks = 0;
        const std::vector<std::uint8_t> bytes = SampleMovieBytes(movie);
        ASSERT_FALSE(bytes.empty());
        for (const char* name : kActCinemas)
            p.WriteHostFile(std::string("DATA/a01/PLA/ENG/") + name + ".ci2", std::string(bytes.begin(), bytes.end()));
        NewGame();
    }

    // The world as the new game leaves it, but silent: the opening
    // dialogue and the music stopped without reaching the act. The trace
    // and the log empty.
    void NewGame() {
        // What played before a Fresh world plays on; stopped by the
        // opening, it would lead its chain on.
        Quiet();
        Draws({0, 0});
        app->Epizode02Start(2, 0);
        Quiet();
        Take();
    }

    // The log less the lines of the node pictures, which this install does
    // not hold.
    Lines Faults() {
        Lines out;
        for (const std::string& line : Take())
            if (line.find("\\NODE\\") == std::string::npos && line.find("CLumorixStream::InitFull") == std::string::npos)
                out.push_back(line);
        return out;
    }

    // The trace since the last call without the results: what was called,
    // in order.
    // The figures' rests, which any close-up or node that starts their
    // animations sets off, are left out unless asked for.
    Lines Did(bool withRests = false) {
        Lines out;
        for (std::string& line : ActScript::Did())
            if (withRests || !IsRest(line)) out.push_back(std::move(line));
        return out;
    }
    static bool IsRest(const std::string& line) {
        if (line.starts_with("ObjPrePauAni(") || line.starts_with("ObjPrePauTimAni(")) return true;
        for (const char* timer : {"(2,", "(3,", "(4,", "(6,", "(7,", "(8,", "(10,"})
            if (line.starts_with(std::string("TimSta") + timer)) return true;
        return false;
    }

    void Hold(std::int32_t item) { aApplicationTestAccess::Bag(*app)->SetHeld(item); }
    std::int32_t Held() { return app->BagGetHel(); }

    // The area numbers of the object's hot spots that are on.
    Ids On(std::int32_t object) { return AreasOn(object); }
    std::int32_t Byte(std::uint32_t id) { return app->VarGetByte(id); }
};
