// The scene scripts as the program hands them to the application: per act,
// one entry per event kind (an act's own handler, a handler it shares with
// other acts, or the empty handler), and the start points of the episode
// groups. The system space's entries are the application's own.
#pragma once

#include <cstdint>

#include "world/script/aHandlerTable.h"

const aHandlerTable& GameHandlerTable();

// The empty handlers of the slots whose arguments include a pointer:
// NoEvent4 without the frame's name and NoEvent6 without the drag state,
// which an empty handler does not read.
void GameNoAniNewFrame(aApplication& app, std::int32_t id, const char* name, std::int32_t frame,
                       std::int32_t frameCount);
void GameNoObjDrag(aApplication& app, std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz,
                   aDragControl* drag, std::int32_t mode);
