// Act 4's coin game on close-up 41599. Ten gold coins lie on the board; the
// player throws five copper coins from the bottom centre at chosen points. A
// throw that lands on a gold coin knocks it off the board and counts a hit, a
// throw that lands on a copper coin bounces off and is lost, any other stays
// where it lands and becomes an obstacle. Three hits win.
//
// All of the game's state lives in the act's variables, the coins'
// presentations and the running timers, so a saved game resumes a throw in
// mid-flight. The coin tables hold pair k of the gold coins in words
// 40001 + 2k and 40002 + 2k, and pair j of the copper coins in 40501 + 2j and
// 40502 + 2j; the definition fills them from the coins' registered places.
#include "scripts/A04CoinGame.h"

#include <cstdlib>

#include "scripts/ScriptCalls.h"
#include "scripts/ScriptRandom.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kGold = 49017;
constexpr std::int32_t kCopper = 49012;
// Presentation 0 of either coin is the coin in flight.
constexpr std::int32_t kFlying = 0;
// Item 900001 + n holds the 5 - n coins left.
constexpr std::int32_t kFirstCoinItem = 900001;
constexpr std::int32_t kCoins = 5;

// Word variables. The target's y doubles as pair 0 of the gold table.
constexpr std::uint32_t kTargetX = 40001;
constexpr std::uint32_t kTargetY = 40002;
constexpr std::uint32_t kGoldTable = 40001;
constexpr std::uint32_t kCopperTable = 40501;
constexpr std::uint32_t kFlightX = 40026;
constexpr std::uint32_t kFlightY = 40025;
constexpr std::uint32_t kRise = 40023;
constexpr std::uint32_t kTicks = 40035;
// Float variable: the horizontal step factor of the flight.
constexpr std::uint32_t kSlope = 40030;
// Byte variables.
constexpr std::uint32_t kGoldHit = 40031;
constexpr std::uint32_t kCopperHit = 40032;
constexpr std::uint32_t kThrown = 40033;
constexpr std::uint32_t kHits = 40034;
constexpr std::uint32_t kInFlight = 40036;
constexpr std::uint32_t kWon = 99807;

// Timers, each ticking every 3 ms.
constexpr std::int32_t kThrowTimer = 2;
constexpr std::int32_t kKnockedTimer = 3;
constexpr std::int32_t kBounceTimer = 4;
constexpr std::int32_t kTick = 3;

constexpr std::int32_t kStartX = 320;
constexpr std::int32_t kStartY = 460;
// A coin within this distance on both axes is hit.
constexpr std::int32_t kReach = 10;
constexpr std::int32_t kHitsToWin = 3;

// Where the thrown coin is after one more tick of its flight.
struct Step {
    std::int32_t x0, y0;  // before the step
    std::int32_t x1, y1;  // after it
};

Step FlightStep(aApplication& app, ScriptCalls& c) {
    Step s{};
    s.x0 = app.VarGetWord(kFlightX);
    s.y0 = app.VarGetWord(kFlightY);
    const std::int32_t t = app.VarGetWord(kTicks);
    const std::int32_t rise = app.VarGetWord(kRise);
    const float slope = app.VarGetFloa(kSlope);
    // Along the line from the start through the target; the conversion
    // truncates toward zero.
    s.x1 = static_cast<std::int32_t>(320.0 - static_cast<double>(slope) * t);
    s.y1 = s.y0 - rise;
    c.VarSetWord(kFlightX, s.x1);
    c.VarSetWord(kFlightY, s.y1);
    c.VarSetWord(kTicks, t + 1);
    return s;
}

// Still on the screen, away from its edges.
bool Inside(const Step& s) { return s.y0 >= 10 && s.x0 >= 10 && s.x0 <= 630; }

// The throw has come to rest; after the fifth, the result close-up and its
// dialogue, and the game cannot be entered again.
void EndThrow(aApplication& app, ScriptCalls& c) {
    c.Run({sp::ByteSet(kInFlight, 0)});
    if (app.VarGetByte(kThrown) != kCoins) return;
    if (app.VarGetByte(kWon) == 1)
        c.Run({sp::CloseUp(41503), sp::SoundOnce(41520), sp::AccOff(41005)});
    else
        c.Run({sp::CloseUp(41603), sp::SoundOnce(41519), sp::AccOff(41005)});
}

// The thrown coin lies where it landed, as the n-th landed coin, and counts
// as a copper coin for later throws.
void LandCopper(aApplication& app, ScriptCalls& c, std::int32_t n) {
    const std::int32_t tx = app.VarGetWord(kTargetX);
    const std::int32_t ty = app.VarGetWord(kTargetY);
    c.SetImgCoo(kCopper, n + 5, tx, ty);
    c.Run({sp::Hide(kCopper, kFlying), sp::Show(kCopper, n + 5)});
    c.VarSetWord(kCopperTable + 10 + 2 * static_cast<std::uint32_t>(n), tx);
    c.VarSetWord(kCopperTable + 11 + 2 * static_cast<std::uint32_t>(n), ty);
}

void Throw(aApplication& app) {
    if (!app.BagIsHel()) return;
    ScriptCalls c(app);
    const std::int32_t held = app.BagGetHel();
    if (app.VarGetByte(kInFlight) != 0 || held < kFirstCoinItem || held >= kFirstCoinItem + kCoins) {
        c.BagRelHel();
        return;
    }
    c.Run({sp::ByteSet(kInFlight, 1)});

    const std::int32_t n = app.VarGetByte(kThrown);
    c.BagRem(kFirstCoinItem + n);
    c.Run({sp::ByteSet(kThrown, n + 1)});
    if (n + 1 < kCoins) c.Run({sp::BagAdd(kFirstCoinItem + n + 1)});

    c.VarSetWord(kTicks, 0);
    c.Run({sp::ByteSet(kGoldHit, 0), sp::ByteSet(kCopperHit, 0), sp::TimStoAll()});

    // One offset from -13 to 8, the same on both axes.
    const std::int32_t d = ScriptPick(22) - 13;
    const std::int32_t tx = app.GetLastPointerX() - 16 + d;
    const std::int32_t ty = app.GetLastPointerY() - 16 + d;

    // Every gold coin within reach counts a hit; the last one is knocked away.
    for (std::uint32_t k = 1; k <= 10; ++k) {
        const std::int32_t x = app.VarGetWord(kGoldTable + 2 * k);
        const std::int32_t y = app.VarGetWord(kGoldTable + 2 * k + 1);
        if (std::abs(tx - x) >= kReach || std::abs(ty - y) >= kReach) continue;
        const std::int32_t hits = app.VarGetByte(kHits) + 1;
        c.Run({sp::ByteSet(kGoldHit, static_cast<std::int32_t>(k)), sp::ByteSet(kHits, hits)});
        if (hits >= kHitsToWin) c.Run({sp::ByteSet(kWon, 1)});
    }
    if (app.VarGetByte(kCopperHit) == 0)
        for (std::uint32_t j = 1; j <= 10; ++j) {
            const std::int32_t x = app.VarGetWord(kCopperTable + 2 * j);
            const std::int32_t y = app.VarGetWord(kCopperTable + 2 * j + 1);
            if (std::abs(tx - x) < kReach && std::abs(ty - y) < kReach)
                c.Run({sp::ByteSet(kCopperHit, static_cast<std::int32_t>(j))});
        }

    c.VarSetWord(kTargetX, tx);
    c.VarSetWord(kTargetY, ty);
    c.VarSetWord(kFlightX, kStartX);
    c.VarSetWord(kFlightY, kStartY);
    c.VarSetFloa(kSlope, static_cast<float>((kStartX - tx) / ((kStartY - ty) * 0.5)));
    c.VarSetWord(kRise, 2);

    c.TimSta(kThrowTimer, kTick);
    c.SetAniCoo(kCopper, kFlying, kStartX, kStartY);
    c.Run({sp::Show(kCopper, kFlying)});
    c.BagRelHel();
}

// The copper coin flies to the target.
void FlyToTarget(aApplication& app, ScriptCalls& c) {
    const Step s = FlightStep(app, c);
    if (s.y0 >= app.VarGetWord(kTargetY)) {
        c.SetAniCoo(kCopper, kFlying, s.x1, s.y1);
        return;
    }
    c.TimSto(kThrowTimer);
    const std::int32_t n = app.VarGetByte(kThrown);
    const std::int32_t k = app.VarGetByte(kGoldHit);
    if (k > 0) {
        // The gold coin is knocked off the board; the thrown one lands.
        c.Run({sp::Hide(kGold, k)});
        c.VarSetWord(kGoldTable + 2 * static_cast<std::uint32_t>(k), 0);
        c.VarSetWord(kGoldTable + 2 * static_cast<std::uint32_t>(k) + 1, 0);
        // Shown where its last flight left it: it moves from the next tick.
        c.Run({sp::Show(kGold, kFlying)});
        LandCopper(app, c, n);
        c.TimSta(kKnockedTimer, kTick);
        return;
    }
    if (app.VarGetByte(kCopperHit) > 0) {
        c.TimSta(kBounceTimer, kTick);
        return;
    }
    LandCopper(app, c, n);
    EndThrow(app, c);
}

// The knocked gold coin flies on along the same line, off the board, and
// joins the won coins' column at the left edge.
void FlyKnocked(aApplication& app, ScriptCalls& c) {
    const Step s = FlightStep(app, c);
    if (Inside(s)) {
        c.SetAniCoo(kGold, kFlying, s.x1, s.y1);
        return;
    }
    c.TimSto(kKnockedTimer);
    c.Run({sp::Hide(kGold, kFlying)});
    const std::int32_t k = app.VarGetByte(kGoldHit);
    c.SetImgCoo(kGold, k, 20, 20 * (app.VarGetByte(kHits) + 1));
    c.Run({sp::Show(kGold, k)});
    EndThrow(app, c);
}

// The copper coin bounces on along the same line and is lost.
void FlyBounced(aApplication& app, ScriptCalls& c) {
    const Step s = FlightStep(app, c);
    if (Inside(s)) {
        c.SetAniCoo(kCopper, kFlying, s.x1, s.y1);
        return;
    }
    c.TimSto(kBounceTimer);
    c.Run({sp::Hide(kCopper, kFlying)});
    EndThrow(app, c);
}

}  // namespace

void A04CoinClick(aApplication& app, std::int32_t area) {
    if (area == 0) Throw(app);
}

void A04CoinTick(aApplication& app, std::int32_t id) {
    ScriptCalls c(app);
    switch (id) {
        case kThrowTimer: FlyToTarget(app, c); return;
        case kKnockedTimer: FlyKnocked(app, c); return;
        case kBounceTimer: FlyBounced(app, c); return;
        default: return;
    }
}
