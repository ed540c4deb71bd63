// Sets the display format the image readers convert with, as the shell does
// when it sets the display mode: 16 bits as 5-6-5, 32 bits as 8-8-8 with the
// top byte unused. Tools that read pictures without a display, and tests,
// pick the program profile they read for.
#pragma once

#include <cstdint>

void SetDisplayProfile(std::int32_t bits);
