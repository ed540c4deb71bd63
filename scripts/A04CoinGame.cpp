// Act 4's coin game. Not written yet: it does nothing.
#include "scripts/A04CoinGame.h"

void A04CoinClick(aApplication&, std::int32_t) {}
void A04CoinTick(aApplication&, std::int32_t) {}
