// Act 10's clicks, keywords, counter, timers and moves: the partner met at
// the third node, the keyword box on the conversation screen, the year
// asked on the in-game menu's counter, the slide show, and the way out to
// the tour map, open from the start. Nothing starts timers 0 and 10 to 15;
// they answer as the act has them all the same.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kNextSlide = 105002;
constexpr std::int32_t kPartnerMet = 105003;
constexpr std::int32_t kCounterKind = 98006;
constexpr std::int32_t kCloseUpAfterMenu = 98012;

constexpr std::int32_t kPartner = 101016;
constexpr std::int32_t kWayOut = 101019;
constexpr std::int32_t kPartnerOnScreen = 101020;
constexpr std::int32_t kBottomBand = 101021;
constexpr std::int32_t kStills = 101024;
constexpr std::int32_t kFigures = 101018;
constexpr std::int32_t kSlides = 104014;

constexpr std::int32_t kConversation = 104012;
constexpr std::int32_t kKeywordSet = 3000;
constexpr std::int32_t kSlideCount = 17;
constexpr std::int32_t kYear = 1492;
constexpr std::int32_t kGravel = 31200;  // act 3's step sound

constexpr std::int32_t kExitKindNodes = 0;

constexpr aStartPointRow kShowFigures[] = {sp::CloseUp(104010), sp::Show(kFigures, 3), sp::Show(kFigures, 4),
                                           sp::Show(kFigures, 5)};
constexpr aStartPointRow kPartnerSpeaks[] = {sp::Show(kStills, 1), sp::CloseUp(104001)};

}  // namespace

void aApplication::A10ObjClick(std::int32_t object, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    if (object != kPartner && object != kWayOut && object != kPartnerOnScreen && object != kBottomBand) return;
    ScriptCalls c(*this);
    if (BagIsHel()) {
        c.BagRelHel();
        return;
    }
    switch (object) {
        case kPartner:
            // Met once; later the conversation screen at once.
            if (VarGetByte(kPartnerMet) != 0) {
                c.Run({sp::CloseUp(kConversation)});
                return;
            }
            c.Run({sp::ByteSet(kPartnerMet, 1), sp::CloseUp(104001), sp::Show(kStills, 1), sp::SoundOnce(103001)});
            return;
        case kWayOut:
            c.Run({sp::AccOn(90216)});
            c.SetSpaceSoft(100);
            c.SysCom(0);
            return;
        case kPartnerOnScreen:
            c.BoxShow(6, 1, kKeywordSet, GetLastPointerX() - 20, GetLastPointerY() - 16);
            return;
        case kBottomBand: c.Run({sp::Node(10100103)}); return;
        default: return;
    }
}

void aApplication::A10KeywordChosen(std::int32_t keyword) {
    ScriptCalls c(*this);
    c.Run({sp::HideBox6()});
    switch (keyword) {
        case 103003: c.Run({sp::CloseUp(104001)}); return;
        case 103009:
        case 103022: c.Run(kShowFigures); return;
        case 103011:
        case 103024: c.Run({sp::CloseUp(104003)}); return;
        case 103020:
        case 103026:
        case 103029: c.Run(kPartnerSpeaks); return;
        default: return;
    }
}

// The in-game menu closed on the counter: only the year 1492 goes on; any
// other keeps the player in the menu.
void aApplication::A10CounterSet(std::int32_t kind, std::int32_t value) {
    if (kind != 0) return;
    ScriptCalls c(*this);
    if (value == kYear) {
        c.Run({sp::CloseUp(104001), sp::SoundOnce(103014), sp::ListAdd(43)});
        return;
    }
    c.Run({sp::ByteSet(kCounterKind, 0)});
    c.VarSetDwrd(kCloseUpAfterMenu, 0);
    c.SysCom(1);
}

void aApplication::A10TimerTick(std::int32_t id) {
    ScriptCalls c(*this);
    if (id == 0) {
        c.Run({sp::GameJump(300)});
        return;
    }
    if (id == 1) {
        // One slide a tick; the tick after the last stops the show.
        const auto next = static_cast<std::int8_t>(VarGetByte(kNextSlide));
        if (next == kSlideCount) {
            c.TimSto(1);
            return;
        }
        c.Run({sp::Show(kSlides, next), sp::ByteSet(kNextSlide, static_cast<std::uint8_t>(next + 1))});
        return;
    }
    if (id >= 10 && id <= 15) {
        c.TimSto(id);
        c.UnPauAni(kFigures, id - 10);
    }
}

void aApplication::A10MovLeaveArrive(std::int32_t location, std::int32_t, std::int32_t, std::int32_t,
                                     std::int32_t kind) {
    if (kind != kExitKindNodes || location < 10100101 || location > 10100104) return;
    ScriptCalls c(*this);
    c.Run({sp::SoundOnce(kGravel)});
}
