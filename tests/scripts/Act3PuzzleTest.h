// Act 3's puzzles, moves and figures on the game's registered world with act
// 3 current: the puzzles' variables as the act starts (defined here as well
// while the act's world does not hold them), the scripts' calls read from
// the trace without their results, and the events raised as the input
// raises them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ActScript.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/script/aDragControl.h"

namespace act3puzzles {

using Lines = std::vector<std::string>;
using Ids = std::set<std::int32_t>;

class Act3Puzzle : public ActScript {
protected:
    // The byte variables the puzzles, moves and talks keep.
    static constexpr std::uint32_t kVariables[] = {30006, 30028, 30029, 30030, 33003, 33004,
                                                   35000, 35002, 36000, 36002, 36003};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        for (const std::uint32_t v : kVariables) app->VarDefByte(v, 0);
        app->SetSpace(3);
        Draws({});
        Take();
        Calls();
    }

    static bool Has(const Lines& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::int32_t Byte(std::uint32_t id) { return static_cast<std::int8_t>(app->VarGetByte(id)); }
    void SetByte(std::uint32_t id, std::int32_t value) { app->VarSetByte(id, static_cast<std::uint8_t>(value)); }

    // The area numbers of the object's hot spots that are on.
    Ids On(std::int32_t object) { return AreasOn(object); }

    // One drag event on a close-up with the pointer's last step from
    // (fromX, fromY) to (toX, toY).
    void Drag(std::int32_t object, std::int32_t mode, std::int32_t fromX = 0, std::int32_t fromY = 0,
              std::int32_t toX = 0, std::int32_t toY = 0) {
        aDragControl* d = app->GetDragControl();
        d->prevX = fromX;
        d->prevY = fromY;
        d->curX = toX;
        d->curY = toY;
        app->ObjDragEvent(object, 0, 30000, 1, d, mode);
    }
    void Frame(std::int32_t animation, std::int32_t frame, std::int32_t count) {
        app->AniNewFrameEvent(static_cast<std::uint32_t>(animation), "", frame, count);
    }
};

}  // namespace act3puzzles
