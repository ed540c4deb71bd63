// Act 3's bag: the writing materials mixed in pairs, the date cut with the
// knife, and the pearl casket, the opened casket and the three letters
// looked at from wherever the player stands.
#include <cstdint>

#include "scripts/A03Places.h"
#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kCasket = 30001;
constexpr std::int32_t kOpenedCasket = 30017;
constexpr std::int32_t kLetterAnswered = 33001;

// Two items made into one: taken is the item taken from the bag, held the
// one in the hand before; both orders unless the pair says otherwise.
struct Mix {
    std::int32_t taken, held;
    bool eitherOrder;
    std::int32_t removedFirst, removedSecond;  // 0: none
    std::int32_t made;
};

// The diluted pigments stay when the quill is dipped.
constexpr Mix kMixes[] = {
    {35002, 35022, true, 35022, 35002, 35017},
    {35006, 35017, true, 35017, 35006, 35014},
    {35014, 35015, true, 35015, 0, 35016},
    {35001, 35000, false, 35000, 35001, 35018},
    {35000, 35001, false, 35001, 35000, 35018},
};

// The close-ups of the casket's own chain. Opened again from one of them,
// the casket would remember that screen as the place to go back to, and its
// way back would lead to itself, or round between the opened casket and a
// screen reached from it, with no way out.
bool InCasketChain(std::int32_t closeUp) {
    for (std::int32_t id : {30004, 30005, 30009, 30010, 30011, 30012})
        if (id == closeUp) return true;
    return false;
}

void OpenCasket(aApplication& app, ScriptCalls& c, A03Place place, std::int32_t closeUp) {
    const bool placeKnown = app.VarGetDwrd(static_cast<std::uint32_t>(place.id)) != 0;
    if (!(placeKnown && InCasketChain(A03ActiveCloseUp(app)))) A03RememberPlace(app, c, place);
    c.Run({sp::CloseUp(closeUp)});
    c.BagRelHel();
}

}  // namespace

void aApplication::A03BagUse(std::int32_t held, std::int32_t previous) {
    ScriptCalls c(*this);
    for (const Mix& m : kMixes) {
        const bool match = (held == m.taken && previous == m.held) ||
                           (m.eitherOrder && held == m.held && previous == m.taken);
        if (!match) continue;
        c.BagRem(m.removedFirst);
        if (m.removedSecond != 0) c.BagRem(m.removedSecond);
        c.Run({sp::BagAdd(m.made)});
        c.BagRelHel();
        return;
    }
    // The date cut with the knife: one order only.
    if (held == 30102 && previous == 33000) {
        c.BagRem(30102);
        c.BagRem(33000);
        c.BagRelHel();
        c.Run({sp::Cinema("A03S03_AN057"), sp::AccRanOn(39996, 6, 7), sp::AccRanOn(39996, 4, 4), sp::AccRanOff(39996, 18, 18),
               sp::CloseUp(31716), sp::SoundOnce(30229)});
        return;
    }
    if (held >= 30023 && held <= 30025) {
        // Once the letters were answered they are not read again. Paging
        // from one letter to another keeps the place the first was opened
        // from.
        if (VarGetByte(kLetterAnswered) != 0) return;
        const std::int32_t letter = 30010 + (held - 30023);
        const std::int32_t active = A03ActiveCloseUp(*this);
        if (active < 30010 || active > 30012) A03RememberPlace(*this, c, kA03LetterPlace);
        c.Run({sp::CloseUp(letter)});
        c.BagRelHel();
        c.Run({sp::SoundOnce(letter + 6990)});
        return;
    }
    if (held == kCasket) OpenCasket(*this, c, kA03CasketPlace, 30004);
    if (held == kOpenedCasket) OpenCasket(*this, c, kA03OpenedCasketPlace, 30009);
}
