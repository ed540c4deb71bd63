// Act 8's clicks, the bucket, rag and soap combined in the bag, and the
// keywords: the pieces taken in scene 1, the two spots that the rags, the
// sticks and the map answer, the partner whose answer follows the act's
// stage, his keyword close-up that takes the Prayer Mat, scene 2's figures,
// the way back over the closing chain and the way to the tour map.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kStage = 80001;     // 0 to 4, see the partner's click
constexpr std::int32_t kMatGiven = 80004;  // the Prayer Mat was given
constexpr std::int32_t kActsDone = 99800;  // 8 act 4, 16 act 8, 32 act 6
constexpr std::int32_t kFinalePlayed = 99801;
constexpr std::int32_t kFinaleTopics = 99813;
constexpr std::int32_t kOthersDone = 8 | 32;

constexpr std::int32_t kEmptyBucket = 82001;
constexpr std::int32_t kRag = 82002;
constexpr std::int32_t kSoap = 82003;
constexpr std::int32_t kFullBucket = 82006;
constexpr std::int32_t kWetRag = 82007;
constexpr std::int32_t kSoapedRag = 82008;
constexpr std::int32_t kWetSoapedRag = 82019;
constexpr std::int32_t kCityMap = 942120;
constexpr std::int32_t kNormalStick = 32000;
constexpr std::int32_t kForkedStick = 32001;
constexpr std::int32_t kPrayerMat = 70045;

void Box(aApplication& app, ScriptCalls& c, std::int32_t set) {
    c.BoxShow(6, 1, set, app.GetLastPointerX() - 20, app.GetLastPointerY() - 16);
}

// The map shows the same scene on either spot.
void MapUsed(ScriptCalls& c) { c.Run({sp::Cinema("A08S01_AN049"), sp::CloseUp(81036), sp::SoundOnce(84021)}); }

// The upper spot: a stick opens the conversation that leads to scene 2.
void UpperSpot(ScriptCalls& c, std::int32_t item) {
    if (item == kCityMap) {
        MapUsed(c);
    } else if (item == kNormalStick || item == kForkedStick) {
        c.Run({sp::Cinema("A08S01_AN050"), sp::HideAll(82004), sp::HideAll(82005), sp::AccOff(82004),
               sp::AccOff(82005), sp::AccOff(82131), sp::AccOff(82132), sp::AccOff(82141)});
        c.BagRelHel();
        c.Run({sp::CloseUp(81034), sp::SoundOnce(84024)});
    }
}

// The lower spot: each rag its own answer.
void LowerSpot(ScriptCalls& c, std::int32_t item) {
    const auto rag = [&c](std::int32_t closeUp, std::int32_t dialogue) {
        c.BagRelHel();
        c.Run({sp::Cinema("A08S01_AN048"), sp::CloseUp(closeUp), sp::SoundOnce(dialogue)});
    };
    switch (item) {
        case kCityMap: MapUsed(c); return;
        case kWetRag: rag(81006, 84017); return;
        case kSoapedRag: rag(81006, 84019); return;
        case kWetSoapedRag: rag(81028, 84020); return;
        default: return;
    }
}

void Well(ScriptCalls& c, std::int32_t item) {
    if (item == kEmptyBucket) {
        c.BagRem(kEmptyBucket);
        c.Run({sp::BagAdd(kFullBucket)});
    } else if (item == kFullBucket) {
        c.BagRem(kFullBucket);
        c.Run({sp::BagAdd(kEmptyBucket)});
    }
}

// The objects that take an item: nothing for a free hand, and the held
// item always goes back to the bag, answered only on the first hot spot.
void HeldClick(ScriptCalls& c, std::int32_t object, std::int32_t area, bool held, std::int32_t item) {
    if (!held) return;
    if (area == 0) {
        if (object == 82004) UpperSpot(c, item);
        if (object == 82005) LowerSpot(c, item);
        if (object == 82010) Well(c, item);
    }
    c.BagRelHel();
}

// The partner's keyword close-up: box 8000 before scene 2 whatever the
// hand holds (the item stays on the cursor), then the Prayer Mat once and
// box 6150 after it.
void PartnersCloseUp(aApplication& app, ScriptCalls& c, bool held, std::int32_t item) {
    const auto stage = static_cast<std::int8_t>(app.VarGetByte(kStage));
    if (stage < 3) {
        Box(app, c, 8000);
        return;
    }
    if (stage != 3) return;
    if (held) {
        if (item == kPrayerMat && app.VarGetByte(kMatGiven) == 0) {
            c.Run({sp::ByteSet(kMatGiven, 1), sp::CloseUp(81008), sp::SoundOnce(84061)});
        }
        c.BagRelHel();
        return;
    }
    if (app.VarGetByte(kMatGiven) == 1) Box(app, c, 6150);
}

// The partner answers by the stage alone; the hand is not looked at.
void Partner(aApplication& app, ScriptCalls& c) {
    switch (app.VarGetByte(kStage)) {
        case 0: c.Run({sp::CloseUp(81034), sp::SoundOnce(84011)}); return;
        case 1:
        case 3: c.Run({sp::CloseUp(81055)}); return;
        case 2: c.Run({sp::ByteSet(kStage, 3), sp::CloseUp(81008), sp::SoundOnce(84059)}); return;
        default: return;
    }
}

// The way back to scene 1, which plays the closing chain once when acts 4
// and 6 are done.
void WayBack(aApplication& app, ScriptCalls& c) {
    c.Run({sp::AccOff(82022), sp::ByteOr(kActsDone, 16)});
    const bool others = (app.VarGetByte(kActsDone) & kOthersDone) == kOthersDone;
    if (others && app.VarGetByte(kFinalePlayed) == 0) {
        c.Run({sp::ByteSet(kFinalePlayed, 1), sp::Cinema("A08S01_ANMT"), sp::CloseUp(81022), sp::SoundOnce(89000)});
        return;
    }
    c.Run({sp::Node(8080103)});
}

// The objects that act only for a free hand; a held item is released.
constexpr std::int32_t kFreeHand[] = {kEmptyBucket, kRag,  kSoap, 82020, 82021, 82022, 82116,
                                      82131,        82132, 82133, 82134, 82135, 82141};

bool IsFreeHand(std::int32_t object) {
    for (std::int32_t id : kFreeHand)
        if (id == object) return true;
    return false;
}

void FreeHandClick(aApplication& app, ScriptCalls& c, std::int32_t object) {
    switch (object) {
        case kEmptyBucket:
        case kRag:
        case kSoap: c.Run({sp::BagAdd(object), sp::HideAll(object), sp::AccOff(object)}); return;
        case 82020: c.Run({sp::AccOff(82020), sp::CloseUp(81051), sp::SoundOnce(84038)}); return;
        case 82021: c.Run({sp::AccOff(82021), sp::CloseUp(81052), sp::SoundOnce(84042)}); return;
        case 82022: WayBack(app, c); return;
        case 82116: Box(app, c, 6160); return;
        case 82131: c.Run({sp::CloseUp(81004), sp::SoundOnce(84005)}); return;
        case 82132: c.Run({sp::Show(82032, 1), sp::CloseUp(81004), sp::SoundOnce(84007)}); return;
        case 82133:
            c.SetSpaceSoft(100);
            c.SysCom(0);
            return;
        case 82134: Box(app, c, app.VarGetByte(kFinaleTopics) == 3 ? 8171 : 8170); return;
        case 82135: c.Run({sp::CloseUp(81058)}); return;
        case 82141: c.Run({sp::CloseUp(81029), sp::SoundOnce(84009)}); return;
        default: return;
    }
}

}  // namespace

void aApplication::A08ObjClick(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    ScriptCalls c(*this);
    const bool held = BagIsHel();
    const std::int32_t item = held ? BagGetHel() : 0;
    switch (object) {
        case 82004:
        case 82005:
        case 82010: HeldClick(c, object, area, held, item); return;
        case 82115: PartnersCloseUp(*this, c, held, item); return;
        case 82138: Partner(*this, c); return;
        default: break;
    }
    if (!IsFreeHand(object)) return;
    if (held) {
        c.BagRelHel();
        return;
    }
    FreeHandClick(*this, c, object);
}

// The rag wetted and soaped in either order the full bucket allows: the
// item held before is used up, the bucket and the soap stay. Reversed pairs
// do nothing.
void aApplication::A08BagUse(std::int32_t held, std::int32_t previous) {
    struct Combination {
        std::int32_t held, previous, made;
    };
    static constexpr Combination kCombinations[] = {
        {kFullBucket, kRag, kWetRag},
        {kFullBucket, kSoapedRag, kWetSoapedRag},
        {kSoap, kWetRag, kSoapedRag},
    };
    for (const Combination& m : kCombinations)
        if (m.held == held && m.previous == previous) {
            ScriptCalls c(*this);
            c.BagRem(previous);
            c.Run({sp::BagAdd(m.made)});
            return;
        }
}

void aApplication::A08KeywordChosen(std::int32_t keyword) {
    ScriptCalls c(*this);
    c.Run({sp::HideBox6()});
    switch (keyword) {
        case 84028:
        case 84034:
        case 84061:
        case 84067:
        case 84071:
        case 84073: c.Run({sp::CloseUp(81008)}); return;
        case 84030:
        case 84065:
        case 84069: c.Run({sp::CloseUp(81036)}); return;
        case 84045:
        case 84047:
        case 84051: c.Run({sp::Show(82023, 0), sp::CloseUp(81017)}); return;
        case 84049:
        case 84053: c.Run({sp::CloseUp(81017)}); return;
        case 89007:
        case 89011:
        case 89015: c.Run({sp::CloseUp(81023)}); return;
        default: return;
    }
}
