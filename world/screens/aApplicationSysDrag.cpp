// The system space's drags (the preference sliders and the counter wheels
// of the in-game menu), its animation hook and the travel items of the bag.
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/script/aDragControl.h"
#include "world/screens/SysIds.h"

using namespace sysids;

namespace {

constexpr std::int32_t kWheelPositions = 40;
constexpr std::int32_t kSliderSound = 99001;

}  // namespace

void aApplication::SysWheelStep(std::int32_t wheel, std::int32_t step) {
    const auto id = static_cast<std::uint32_t>(wheel);
    const std::int32_t value = VarGetByte(id);
    // A click at each digit's edge: between positions 2 and 3 of its four.
    if ((value + (step > 0 ? 2 : 38)) % 4 == 0)
        SouPla(static_cast<std::uint32_t>(31021 + plat::Rand() * 3 / 32768), 1);
    ObjPreHidDeaPuz(wheel, value);
    const std::int32_t next = (value + step + kWheelPositions) % kWheelPositions;
    VarSetByte(id, static_cast<std::uint8_t>(next));
    ObjPreSho(wheel, next);
}

void aApplication::SysObjDrag(std::int32_t object, std::int32_t, std::int32_t, std::int32_t, aDragControl* drag,
                              std::int32_t mode) {
    if (object == kMusicSlider || object == kVolumeSlider) {
        if (mode == 1) DraSetCli(0, 0, 640, 480);
        if ((mode == 1 || mode == 3) && drag) {
            std::int32_t position = static_cast<std::int32_t>((drag->curX - 15.0) * 0.06);
            position = position < 0 ? 0 : position > 24 ? 24 : position;
            prefShown_[object == kMusicSlider ? 0 : 1] = position;
            ObjPreHidDeaPuz(object);
            ObjPreSho(object, position);
        }
        if (object == kVolumeSlider && mode == 1) SouPla(kSliderSound, 2);
        if (object == kVolumeSlider && mode == 2) SouSto(kSliderSound, 1024);
        SysApplyPreferences();
        return;
    }
    if (object < 98000 || object > 98003) return;
    if (mode == 1) {
        DraSetMod(2);
    } else if (mode == 3) {
        if (DraMovUp()) SysWheelStep(object, 1);
        if (DraMovDow()) SysWheelStep(object, -1);
    } else if (mode == 2) {
        // Snapped to the nearest digit, one position at a time.
        const std::int32_t rest = VarGetByte(static_cast<std::uint32_t>(object)) % 4;
        for (std::int32_t i = 0; i < (rest < 2 ? rest : 4 - rest); ++i) SysWheelStep(object, rest < 2 ? -1 : 1);
        Refresh();
        VarSetWord(98004, SysCounterValue());
    }
}

void aApplication::SysAniNewFrame(std::int32_t id, const char*, std::int32_t frame, std::int32_t) {
    if (id == 38003 && frame == 1)
        ObjPrePauTimAni(38007, 0, static_cast<std::uint32_t>(3500 + 350 * (plat::Rand() * 7 / 32768)));
}

namespace {

// The travel items: held, each starts an act at once, without asking for
// its disc: a game jump (group 0) or a start point (group, index).
struct Travel {
    std::int32_t item, group, value;
};
constexpr Travel kTravel[] = {
    {987001, 0, 101}, {987002, 3, 1}, {987004, 0, 302}, {987005, 4, 1}, {987006, 4, 2},
    {987009, 0, 307}, {987010, 4, 3}, {987011, 4, 0},   {987012, 4, 4}, {987018, 4, 5},
    {987023, 4, 6},   {987021, 5, 0}, {987025, 6, 1},   {987027, 0, 1001},
};

}  // namespace

void aApplication::SysBagUse(std::int32_t held, std::int32_t) {
    // The act's handler ran first: a game jump it started wins over the
    // item's own screen or jump.
    if (GetMode() == 4) return;
    for (const Travel& t : kTravel) {
        if (t.item != held) continue;
        BagRelHel();
        if (t.group == 0) {
            GamJmp(t.value);
        } else if (const aStartPoint* start = handlers_.StartPoint(t.group)) {
            (*start)(*this, t.group, t.value);
        }
        return;
    }
    if (held == 38000 || held == 32003) return SysOpenItemScreen(held);
    if (held == 97001) {
        // The diary lets go of the held item whether it opened or not.
        SysOpenDiary();
        BagRelHel();
    }
}
