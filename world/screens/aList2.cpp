#include "world/screens/aList2.h"

bool aList2::SetObjectClicked(std::int32_t) { return false; }
