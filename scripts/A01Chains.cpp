// Act 1's conversations, one dialogue to the next: the opening voice, the
// partner's first words and the sand clock, the clock's end, the two voices,
// the stone's reward, the keywords, the board and the water bowl, up to
// the hand-over to act 2. Only the ended sound's id is looked at, so a
// dialogue cut short, replaced or stopped by a change of place goes on the
// same way.
#include <cstdint>

#include "platform/Platform.h"
#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {


constexpr aStartPointRow k10999[] = {sp::ListAdd(0), sp::SouStoAll(1024), sp::SoundLoop(19001), sp::Cinema("A01S01_AN002"),
                                     sp::View(1010101, 0), sp::Node(1010101)};
constexpr aStartPointRow k10000[] = {sp::CloseUp(10018), sp::SoundOnce(10001)};
constexpr aStartPointRow k10001[] = {sp::CloseUp(10017), sp::SoundOnce(10002)};
constexpr aStartPointRow k11004[] = {sp::SoundOnce(11005)};
constexpr aStartPointRow k11005[] = {sp::View(1010105, 24), sp::Node(1010105)};
constexpr aStartPointRow k11011[] = {sp::BagEmpty(), sp::CloseUp(10021), sp::SoundOnce(11012)};
constexpr aStartPointRow k11012[] = {sp::FadeOut(15), sp::Cinema("A01S01_AN009"), sp::CloseUp(10027), sp::SoundOnce(11013)};
constexpr aStartPointRow k11013[] = {sp::SoundOnce(11014)};
constexpr aStartPointRow k11014[] = {sp::CloseUp(10028), sp::SoundOnce(11015)};
constexpr aStartPointRow k11015[] = {sp::SoundOnce(11016)};
constexpr aStartPointRow k11016[] = {sp::CloseUp(10026), sp::SoundOnce(11017)};
constexpr aStartPointRow k11017[] = {sp::CloseUp(10023)};
constexpr aStartPointRow k11018[] = {sp::Hide(10032, 0), sp::CloseUp(10035), sp::SoundOnce(11019)};
constexpr aStartPointRow k11019[] = {sp::CloseUp(10027), sp::SoundOnce(11020)};
constexpr aStartPointRow k11020[] = {sp::CloseUp(10026), sp::SoundOnce(11021)};
constexpr aStartPointRow k11021[] = {sp::ListAdd(5), sp::CloseUp(10023)};
constexpr aStartPointRow k11022[] = {sp::CloseUp(10032), sp::SoundOnce(11023)};
constexpr aStartPointRow k11023[] = {sp::Cinema("A01S01_AN010"), sp::CloseUp(10026), sp::SoundOnce(11024)};
// The seven board items and the way to the board.
constexpr aStartPointRow k11024[] = {sp::BagAdd(10026), sp::BagAdd(10024), sp::BagAdd(10025), sp::BagAdd(10023), sp::BagAdd(10027),
                                     sp::BagAdd(10028), sp::BagAdd(10029), sp::AccOn(10021),  sp::ShowAll(10021), sp::CloseUp(10023)};
constexpr aStartPointRow k11025[] = {sp::Hide(10032, 1), sp::CloseUp(10037)};
constexpr aStartPointRow kBackToBoard[] = {sp::CloseUp(10037)};
constexpr aStartPointRow k11029[] = {sp::CloseUp(10027), sp::SoundOnce(11030)};
constexpr aStartPointRow k11030[] = {sp::CloseUp(10028), sp::SoundOnce(11031)};
constexpr aStartPointRow k11031[] = {sp::CloseUp(10026), sp::SoundOnce(11032)};
constexpr aStartPointRow k11032[] = {sp::Show(10032, 2), sp::CloseUp(10035), sp::SoundOnce(11033)};
constexpr aStartPointRow k11033[] = {sp::Hide(10032, 2), sp::CloseUp(10023)};
constexpr aStartPointRow k11034[] = {sp::CloseUp(10040), sp::SoundOnce(11035)};
constexpr aStartPointRow k11035[] = {sp::Cinema("A01S01_AN013"), sp::CloseUp(10032), sp::SoundOnce(11036)};
constexpr aStartPointRow k11036[] = {sp::ListAdd(6), sp::CloseUp(10031), sp::SoundOnce(11037)};
constexpr aStartPointRow k11037[] = {sp::Show(10032, 1), sp::CloseUp(10028), sp::SoundOnce(11038)};
constexpr aStartPointRow k11038[] = {sp::Hide(10032, 1), sp::CloseUp(10027), sp::SoundOnce(11039)};
// Act 2 opens at its third start point.
constexpr aStartPointRow k11039[] = {sp::FadeOut(5), sp::Episode(2, 3)};
constexpr aStartPointRow k11040[] = {sp::Hide(10032, 3), sp::Cinema("A01S01_AN014"), sp::CloseUp(10037)};
constexpr aStartPointRow kWrongItem[] = {sp::Cinema("A01S01_AN014"), sp::CloseUp(10037)};

struct Link {
    std::int32_t ended;
    aStartPointRows then;
};

constexpr Link kChain[] = {
    {10999, k10999}, {10000, k10000}, {10001, k10001}, {11004, k11004}, {11005, k11005},
    {11011, k11011}, {11012, k11012}, {11013, k11013}, {11014, k11014}, {11015, k11015},
    {11016, k11016}, {11017, k11017}, {11018, k11018}, {11019, k11019}, {11020, k11020},
    {11021, k11021}, {11022, k11022}, {11023, k11023}, {11024, k11024}, {11025, k11025},
    {11026, kBackToBoard}, {11027, kBackToBoard}, {11028, kBackToBoard}, {11029, k11029},
    {11030, k11030}, {11031, k11031}, {11032, k11032}, {11033, k11033}, {11034, k11034},
    {11035, k11035}, {11036, k11036}, {11037, k11037}, {11038, k11038}, {11039, k11039},
    {11040, k11040}, {11041, kWrongItem}, {11042, kWrongItem},
};

}  // namespace

void aApplication::A01MediaEnd(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    ScriptCalls c(*this);
    switch (id) {
        case 10002:
            // The partner's last words start the sand clock: a minute.
            c.Run({sp::Node(1010106), sp::Show(10014, 0), sp::ByteSet(99804, 1), sp::Show(1, 2), sp::ByteSet(99805, 0)});
            c.TimSta(15, 1000);
            return;
        case 11002:
            // The time ran out: the game is lost.
            c.Run({sp::TimStoAll()});
            c.Run({sp::Cinema(plat::Rand() >= 16384 ? "A01S01_AN006" : "A01S01_AN006b"), sp::SouStoAll(1024),
                   sp::CloseUp(10043)});
            c.TimSta(20, 6000);
            return;
        default: break;
    }
    for (const Link& l : kChain)
        if (l.ended == id) {
            c.Run(l.then);
            return;
        }
}
