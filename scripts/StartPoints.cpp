// The start points of the episode groups: the state a new game, an episode
// or a travel destination begins with. Not written yet: each does nothing.
#include "world/app/aApplication.h"

void aApplication::Epizode02Start(std::int32_t, std::int32_t) {}
void aApplication::Epizode03Start(std::int32_t, std::int32_t) {}
void aApplication::Epizode04Start(std::int32_t, std::int32_t) {}
void aApplication::Epizode05Start(std::int32_t, std::int32_t) {}
void aApplication::Epizode06Start(std::int32_t, std::int32_t) {}
void aApplication::Epizode12Start(std::int32_t, std::int32_t) {}
