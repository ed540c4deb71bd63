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

#include "tests/support/ActScript.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/screens/aList.h"

class SampleTreeScript : public ActScript {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOnSampleTree()); }

    void Hold(std::int32_t item) {
        if (!app->BagIsIn(item)) app->BagAdd(item);
        aApplicationTestAccess::Bag(*app)->SetHeld(item);
    }
    std::int32_t Held() { return app->BagGetHel(); }

    // The indexes of the object's hot spots that are on.
    Ids On(std::int32_t object) { return HotSpotsOn(object); }
    std::int32_t Byte(std::uint32_t id) { return app->VarGetByte(id); }
    void SetByte(std::uint32_t id, std::int32_t value) { app->VarSetByte(id, static_cast<std::uint8_t>(value)); }
    std::int32_t Node() { return app->IsPuzAct() ? 0 : app->GetActRotId(); }
};
