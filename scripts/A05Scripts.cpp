// Act 5's scripts: the dome and the mosque built piece by piece, each piece
// on its own turn of one hot-spot rectangle, the keyword box on the first
// node that leads back to act 3, the footsteps and four remarks on the way.
// The act keeps no variables: the bag, the pieces shown and the turns
// switched on are its whole state.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "scripts/ScriptRandom.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kMosque = 50000;  // object and close-up
constexpr std::int32_t kDome = 50013;
constexpr std::int32_t kBoxSpot = 50001;  // on node 5050101
constexpr std::int32_t kWholeScreen = 5;  // the dome's area after its last piece

// The piece each turn accepts, by area.
constexpr std::int32_t kDomePieces[] = {50012, 50011, 50008, 50009, 50010};
constexpr std::int32_t kMosquePieces[] = {50002, 50003, 50004, 50007, 50006, 50005};
// The mosque's lines by area; turns 1 and 4 say nothing.
constexpr std::int32_t kMosqueLines[] = {38316, 0, 38317, 38318, 0, 38319};

constexpr std::int32_t kLastDomeLine = 38314;
constexpr std::int32_t kLastMosqueLine = 38319;

// An arrival remark: entering `entered` from `from`, in either node set.
struct Remark {
    std::int32_t entered, from, line;
};
constexpr Remark kRemarks[] = {
    {5050201, 5050103, 38320},
    {5050401, 5050304, 38321},
    {5050501, 5050404, 38322},
    {5050502, 5050501, 38323},
};
// The second node set: the same places, 900000 further on.
constexpr std::int32_t kSecondSet = 900000;

void DomeClick(aApplication& app, ScriptCalls& c, std::int32_t area) {
    if (area == kWholeScreen) {
        // The dome done: the bag gives way to the mosque's pieces.
        c.Run({sp::BagEmpty(), sp::BagAdd(50002), sp::BagAdd(50003), sp::BagAdd(50004), sp::BagAdd(50005),
               sp::BagAdd(50006), sp::BagAdd(50007), sp::Cinema("A05S01S03_AN093a"), sp::CloseUp(kMosque),
               sp::SoundOnce(38315)});
        return;
    }
    if (area < 0 || area > 4 || !app.BagIsHel()) return;
    const std::int32_t item = app.BagGetHel();
    if (item != kDomePieces[area]) {
        c.BagRelHel();
        return;
    }
    c.BagRem(item);
    if (area == 4) {
        // The whole screen waits for the last line's end.
        c.Run({sp::SoundOnce(kLastDomeLine), sp::Show(kDome, 4), sp::AccOff(kDome)});
    } else {
        c.Run({sp::Show(kDome, area), sp::SoundOnce(38310 + area), sp::AccOff(kDome),
               sp::AccRanOn(kDome, area + 1, area + 1)});
    }
    c.BagRelHel();
}

void MosqueClick(aApplication& app, ScriptCalls& c, std::int32_t area) {
    if (area < 0 || area > 5 || !app.BagIsHel()) return;
    const std::int32_t item = app.BagGetHel();
    if (item != kMosquePieces[area]) {
        c.BagRelHel();
        return;
    }
    c.BagRem(item);
    if (area == 5) {
        c.Run({sp::Show(kMosque, 5), sp::AccOff(kMosque), sp::SoundOnce(kLastMosqueLine)});
    } else {
        c.Run({sp::Show(kMosque, area)});
        if (kMosqueLines[area] != 0) c.Run({sp::SoundOnce(kMosqueLines[area])});
        c.Run({sp::AccOff(kMosque), sp::AccRanOn(kMosque, area + 1, area + 1)});
    }
    c.BagRelHel();
}

}  // namespace

void aApplication::A05ObjClick(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    ScriptCalls c(*this);
    switch (object) {
        case kDome: DomeClick(*this, c, area); return;
        case kMosque: MosqueClick(*this, c, area); return;
        case kBoxSpot:
            // With or without an item in the hand.
            c.BoxShow(6, 1, 5000, GetLastPointerX() - 20, GetLastPointerY() - 16);
            return;
        default: return;
    }
}

void aApplication::A05MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t kind) {
    if (kind != 0) return;
    ScriptCalls c(*this);
    c.Run({sp::SoundOnce(50000 + ScriptPick(4))});
}

void aApplication::A05MovArrive(std::int32_t entered, std::int32_t from, std::int32_t, std::int32_t,
                                std::int32_t kind) {
    if (kind != 0) return;
    ScriptCalls c(*this);
    c.Run({sp::SoundOnce(50004 + ScriptPick(4))});
    for (const Remark& r : kRemarks)
        if ((entered == r.entered && from == r.from) ||
            (entered == r.entered + kSecondSet && from == r.from + kSecondSet)) {
            c.Run({sp::SoundOnce(r.line)});
            return;
        }
}

// Only the ended sound's id is looked at: a last line cut short finishes
// its puzzle as one played out.
void aApplication::A05MediaEnd(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    ScriptCalls c(*this);
    if (id == kLastDomeLine) c.Run({sp::AccRanOn(kDome, kWholeScreen, kWholeScreen)});
    if (id == kLastMosqueLine) c.Run({sp::Cinema("A05S01S03_AN093b"), sp::Node(5050101)});
}

void aApplication::A05KeywordChosen(std::int32_t keyword) {
    ScriptCalls c(*this);
    c.Run({sp::HideBox6()});
    if (keyword == 99999) c.Run({sp::Episode(3, 14)});
}
