// The bag's clicked object as the mouse handler sets it when an object is
// taken into the hand: only an id of the application's object list can be
// held.
#pragma once

#include <cstdint>

class aList2 {
public:
    // Makes the id the application bag's clicked object; false, logged,
    // when no object has it (or there is no bag to hold it).
    static bool SetObjectClicked(std::int32_t id);
};
