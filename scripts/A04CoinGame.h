// Act 4's coin game on close-up 41599: the act's clicks hand the board to
// it, and its three timers run the throw's flights.
#pragma once

#include <cstdint>

class aApplication;

// A click on hot spot `area` of the board object 41027.
void A04CoinClick(aApplication& app, std::int32_t area);
// A tick of timer 2, 3 or 4.
void A04CoinTick(aApplication& app, std::int32_t id);
