// An act's scripts on the game's registered world: what every act's script
// tests read and raise there. The scripts' calls from the trace without
// their results, the world the way the player sees it (presentations shown,
// hot spots on, the close-up) and the events as the input and the media
// hand them over. Each act's fixture sets up its own install and start.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "tests/support/StartPointInstall.h"

class ActScript : public StartPointInstall {
protected:
    using Lines = std::vector<std::string>;
    using Ids = std::set<std::int32_t>;

    // The next draws of the scripts' generator, and only these.
    void Draws(std::initializer_list<int> draws);
    // Every sound stopped without the act hearing of it; the trace empty.
    void Quiet();
    // The trace since the last call without the results: what was called,
    // in order.
    Lines Did();

    // The indexes of the object's presentations that are shown.
    Ids Shown(std::int32_t object);
    // The object's hot spots that are on, by the area numbers the scripts
    // click them with, and by their indexes in the object's list (which
    // the state dump gives).
    Ids AreasOn(std::int32_t object);
    Ids HotSpotsOn(std::int32_t object);
    std::int32_t CloseUp();

    // A click as the input hands it over: on a close-up, or on a node.
    void ClickPuz(std::int32_t object, std::int32_t area, std::int32_t puzzle);
    void ClickRot(std::int32_t object, std::int32_t area, std::int32_t node);
    // A dialogue or sound ended with this code (4097 played out).
    void Ended(std::int32_t sound, std::int32_t code = 4097);
};
