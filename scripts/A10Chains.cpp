// Act 10's conversation, one dialogue to the next: the first meeting, the
// Talith given, the question of the year and its answer, the figures, the
// slide show and the farewell. Each link hides the partner's picture of the
// last screen and shows the next one around the change of close-up as the
// scene needs. Only the ended sound's id is looked at, so a dialogue cut
// short goes on the same way.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kStills = 101024;
constexpr std::int32_t kFigures = 101018;
constexpr std::int32_t kConversation = 104012;
constexpr std::int32_t kSharedBits = 99803;
constexpr std::int32_t kTalith = 70043;

constexpr aStartPointRow kBackToConversation[] = {sp::CloseUp(kConversation)};

// The first meeting.
constexpr aStartPointRow k103001[] = {sp::Hide(kStills, 1), sp::CloseUp(104005), sp::SoundOnce(103002)};
constexpr aStartPointRow k103002[] = {sp::AccOn(101020), sp::CloseUp(kConversation)};
// The Talith (103003's end gives it away first).
constexpr aStartPointRow k103003[] = {sp::CloseUp(104011), sp::SoundOnce(103004)};
constexpr aStartPointRow k103004[] = {sp::Show(kStills, 5), sp::CloseUp(104003), sp::SoundOnce(103005)};
constexpr aStartPointRow k103005[] = {sp::Hide(kStills, 5), sp::Show(kStills, 8), sp::CloseUp(104004),
                                      sp::SoundOnce(103006)};
constexpr aStartPointRow k103006[] = {sp::Hide(kStills, 8), sp::Show(kStills, 1), sp::CloseUp(104001),
                                      sp::SoundOnce(103007)};
constexpr aStartPointRow k103007[] = {sp::Hide(kStills, 1), sp::CloseUp(104005), sp::SoundOnce(103008)};
// The year: its last link opens the counter (103013, below).
constexpr aStartPointRow k103009[] = {sp::CloseUp(104010), sp::Show(kFigures, 3), sp::Show(kFigures, 4),
                                      sp::Show(kFigures, 5), sp::SoundOnce(103010)};
constexpr aStartPointRow k103010[] = {sp::Show(kStills, 1), sp::CloseUp(104001), sp::SoundOnce(103011)};
constexpr aStartPointRow k103011[] = {sp::Hide(kStills, 1), sp::Show(kStills, 7), sp::CloseUp(104004),
                                      sp::SoundOnce(103012)};
constexpr aStartPointRow k103012[] = {sp::Hide(kStills, 7), sp::CloseUp(104003), sp::SoundOnce(103013)};
// The counter's wheels all at 36, its kind 0.
constexpr aStartPointRow k103013[] = {sp::ByteSet(98000, 36), sp::ByteSet(98001, 36), sp::ByteSet(98002, 36),
                                      sp::ByteSet(98003, 36), sp::ByteSet(98006, 0)};
// The right year.
constexpr aStartPointRow k103014[] = {sp::Show(kStills, 3), sp::CloseUp(104002), sp::SoundOnce(103015)};
constexpr aStartPointRow k103015[] = {sp::Hide(kStills, 3), sp::Show(kStills, 5), sp::CloseUp(104003),
                                      sp::SoundOnce(103016)};
constexpr aStartPointRow k103016[] = {sp::Hide(kStills, 5), sp::CloseUp(104003), sp::SoundOnce(103017)};
constexpr aStartPointRow k103017[] = {sp::CloseUp(104003), sp::SoundOnce(103018)};
constexpr aStartPointRow k103018[] = {sp::CloseUp(104004), sp::SoundOnce(103019)};
// The other keywords.
constexpr aStartPointRow k103020[] = {sp::Hide(kStills, 1),   sp::CloseUp(104010),   sp::Show(kFigures, 3),
                                      sp::Show(kFigures, 4),  sp::Show(kFigures, 5), sp::SoundOnce(103021)};
constexpr aStartPointRow k103022[] = {sp::CloseUp(104005), sp::SoundOnce(103023)};
constexpr aStartPointRow k103024[] = {sp::CloseUp(104003), sp::SoundOnce(103025)};
// The slide show: timer 1 lays one slide a tick over 104013.
constexpr aStartPointRow k103026[] = {sp::Hide(kStills, 1), sp::CloseUp(104002), sp::SoundOnce(103027)};
// The farewell: the partner's hot spot gives way to the way out.
constexpr aStartPointRow k103029[] = {sp::Hide(kStills, 1), sp::CloseUp(104004), sp::SoundOnce(103030)};
constexpr aStartPointRow k103030[] = {sp::CloseUp(104003), sp::SoundOnce(103031)};
constexpr aStartPointRow k103031[] = {sp::CloseUp(104005), sp::SoundOnce(103032)};
constexpr aStartPointRow k103032[] = {sp::Node(10100103), sp::AccOff(101016), sp::AccOn(101019)};

struct Link {
    std::int32_t ended;
    aStartPointRows then;
};
constexpr Link kChain[] = {
    {103001, k103001}, {103002, k103002}, {103004, k103004}, {103005, k103005},
    {103006, k103006}, {103007, k103007}, {103008, kBackToConversation},
    {103009, k103009}, {103010, k103010}, {103011, k103011}, {103012, k103012},
    {103014, k103014}, {103015, k103015}, {103016, k103016}, {103017, k103017},
    {103018, k103018}, {103019, kBackToConversation}, {103020, k103020},
    {103021, kBackToConversation}, {103022, k103022}, {103023, kBackToConversation},
    {103024, k103024}, {103025, kBackToConversation}, {103026, k103026},
    {103028, kBackToConversation}, {103029, k103029}, {103030, k103030},
    {103031, k103031}, {103032, k103032},
};

}  // namespace

void aApplication::A10MediaEnd(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    ScriptCalls c(*this);
    switch (id) {
        case 103003:
            c.BagRem(kTalith);
            c.Run({sp::ByteSet(kSharedBits, static_cast<std::uint8_t>(VarGetByte(kSharedBits) | 2))});
            c.Run(k103003);
            return;
        case 103013:
            c.Run(k103013);
            c.VarSetDwrd(98012, 0);
            c.SysCom(1);
            return;
        case 103027:
            c.Run({sp::CloseUp(104013)});
            c.TimSta(1, 5000);
            c.Run({sp::SoundOnce(103028)});
            return;
        default: break;
    }
    for (const Link& l : kChain)
        if (l.ended == id) {
            c.Run(l.then);
            return;
        }
}
