// The inventory bar (the bag). So far only what the script interface asks
// of it is declared: its items by id and the item held on the cursor. The
// bar itself (slots, controls, icons, keyword records, drawing, saving)
// comes with the bag, in this file.
#pragma once

#include <cstdint>

class aList {
public:
    // Puts the object at the front of the items; nothing when it is there.
    bool add(std::int32_t id);
    // The first item with the id leaves the bag.
    bool rem(std::int32_t id);
    // Empties the items.
    bool remAll();
    // Empties the action menu.
    bool remAllII();
    bool isIn(std::int32_t id);

    // The clicked object: the item held on the cursor, 0 when none.
    std::int32_t GetHeld() const { return held_; }
    void SetHeld(std::int32_t id) { held_ = id; }
    // The item released last.
    std::int32_t GetLastHeld() const { return lastHeld_; }
    void SetLastHeld(std::int32_t id) { lastHeld_ = id; }

private:
    std::int32_t held_ = 0;
    std::int32_t lastHeld_ = 0;
};
