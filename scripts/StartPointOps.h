// The start points and the named fix-ups as tables: one row a service call
// with its literal arguments, in the order the calls are made, played by
// aApplication::RunStartPoint. A row names its step in the words the
// start-point tables use ("show", "hide all", "hot spots a-b on", "the
// opening in act n"); the builders below make one row each, so a table reads
// as the list of steps it plays.
//
// Which fields each op reads:
//
//   Opening      id (act): SetSpace(act), SouStoAll(1024), TimStoAll()
//   SetSpace     id (space) only: sounds and timers keep running
//   SouStoAll    a (code);  TimStoAll  nothing
//   Show, Hide   id (object), a (presentation): ObjPreSho / ObjPreHid
//   ShowAll, HideAll
//                id: ObjPreSho(INT id) / ObjPreHid(INT id)
//   AccOn, AccOff
//                id: ObjSetAccOn / ObjSetAccOff
//   AccRanOn, AccRanOff
//                id, a (first), b (last): ObjSetAccRanOn / ObjSetAccRanOff
//   ExitsOn, ExitsOff
//                id (node), a, b: RotSetMovRanOn / RotSetMovRanOff
//   View         id (node), a (yaw in degrees): RotSetAlp
//   Node         id: RotSetAct(id, 1, 1);  CloseUp  id: PuzSetAct(id, 1, 1)
//   SoundOnce, SoundLoop
//                id: SouPla(id, 1) / SouPla(id, 2)
//   Volume       id, a (0 to 100): SouSetVol
//   Cinema       name: CinPla(name, 0)
//   BagAdd       id;  BagEmpty  nothing: BagRemAll()
//   ListAdd      a: VarLisAdd(a)
//   ByteSet      id, a: VarSetByte(id, a)
//   ByteCopy     id, a (the variable read): VarSetByte(id, VarGetByte(a))
//   ByteOr       id, a (the flags): VarSetByte(id, VarGetByte(id) | a)
//   Timer        id (timer), a (ms): TimSta
//   FadeOut      a (steps): FadOut(a, 0, 0, 0, 0)
//   Dissolve     name: DisFad("black.bmp", name, 15, 0, 1, read source), the
//                read source 'f' when ART_SY is set, else 'e'
//   HideBox6     BoxHide(6, 1)
//   GameJump     a (code): GamJmp;  Episode  id (episode), a (start): SetEpizode
//   FixUp        id (1 to 4: GameUserCallONE to FOUR), a (value)
//   AniFrame     id, a (presentation), b (frame): ObjPreAniSetActFra
//   RandomTimer  id (timer): TimSta(id, (rand() * a / 32768) * b + c), the
//                draw from the platform's C run-time generator, integer
//                division first
//   IfByte       id (byte variable), a (value), b, c: when the variable holds
//                the value the next b rows run and the c rows after them are
//                skipped, otherwise the b rows are skipped and the c rows run
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

enum class SpOp : std::uint8_t {
    Opening,
    SetSpace,
    SouStoAll,
    TimStoAll,
    Show,
    ShowAll,
    Hide,
    HideAll,
    AccOn,
    AccOff,
    AccRanOn,
    AccRanOff,
    ExitsOn,
    ExitsOff,
    View,
    Node,
    CloseUp,
    SoundOnce,
    SoundLoop,
    Volume,
    Cinema,
    BagAdd,
    BagEmpty,
    ListAdd,
    ByteSet,
    ByteCopy,
    ByteOr,
    Timer,
    FadeOut,
    Dissolve,
    HideBox6,
    GameJump,
    Episode,
    FixUp,
    AniFrame,
    RandomTimer,
    IfByte,
};

struct aStartPointRow {
    SpOp op = SpOp::TimStoAll;
    std::int32_t id = 0;
    std::int32_t a = 0, b = 0, c = 0;
    const char* name = "";
};

using aStartPointRows = std::span<const aStartPointRow>;

// One start point of an episode: its index and its steps.
struct aStartPointEntry {
    std::int32_t index;
    aStartPointRows rows;
};

// The start points of an episode (2 to 6, 12) in index order; empty for
// any other episode.
std::span<const aStartPointEntry> StartPointTable(std::int32_t epizode);

// The cases of a fix-up (1 to 4: GameUserCallONE to GameUserCallFOUR), by
// value; empty for any other.
struct aUserCallEntry {
    std::int32_t value;
    aStartPointRows rows;
};
std::span<const aUserCallEntry> UserCallTable(std::int32_t which);

// The rows of an episode's start point, or of a fix-up's case; null when
// there is none.
const aStartPointRows* FindStartPoint(std::int32_t epizode, std::int32_t index);
const aStartPointRows* FindUserCall(std::int32_t which, std::int32_t value);

// The builders, one row each, named after the steps.
namespace sp {

constexpr aStartPointRow Opening(std::int32_t act) { return {.op = SpOp::Opening, .id = act}; }
constexpr aStartPointRow SetSpace(std::int32_t space) { return {.op = SpOp::SetSpace, .id = space}; }
constexpr aStartPointRow SouStoAll(std::int32_t code) { return {.op = SpOp::SouStoAll, .a = code}; }
constexpr aStartPointRow TimStoAll() { return {.op = SpOp::TimStoAll}; }
constexpr aStartPointRow Show(std::int32_t o, std::int32_t p) { return {.op = SpOp::Show, .id = o, .a = p}; }
constexpr aStartPointRow ShowAll(std::int32_t o) { return {.op = SpOp::ShowAll, .id = o}; }
constexpr aStartPointRow Hide(std::int32_t o, std::int32_t p) { return {.op = SpOp::Hide, .id = o, .a = p}; }
constexpr aStartPointRow HideAll(std::int32_t o) { return {.op = SpOp::HideAll, .id = o}; }
constexpr aStartPointRow AccOn(std::int32_t o) { return {.op = SpOp::AccOn, .id = o}; }
constexpr aStartPointRow AccOff(std::int32_t o) { return {.op = SpOp::AccOff, .id = o}; }
constexpr aStartPointRow AccRanOn(std::int32_t o, std::int32_t first, std::int32_t last) {
    return {.op = SpOp::AccRanOn, .id = o, .a = first, .b = last};
}
constexpr aStartPointRow AccRanOff(std::int32_t o, std::int32_t first, std::int32_t last) {
    return {.op = SpOp::AccRanOff, .id = o, .a = first, .b = last};
}
constexpr aStartPointRow ExitsOn(std::int32_t node, std::int32_t first, std::int32_t last) {
    return {.op = SpOp::ExitsOn, .id = node, .a = first, .b = last};
}
constexpr aStartPointRow ExitsOff(std::int32_t node, std::int32_t first, std::int32_t last) {
    return {.op = SpOp::ExitsOff, .id = node, .a = first, .b = last};
}
constexpr aStartPointRow View(std::int32_t node, std::int32_t yaw) { return {.op = SpOp::View, .id = node, .a = yaw}; }
constexpr aStartPointRow Node(std::int32_t node) { return {.op = SpOp::Node, .id = node}; }
constexpr aStartPointRow CloseUp(std::int32_t puzzle) { return {.op = SpOp::CloseUp, .id = puzzle}; }
constexpr aStartPointRow SoundOnce(std::int32_t s) { return {.op = SpOp::SoundOnce, .id = s}; }
constexpr aStartPointRow SoundLoop(std::int32_t s) { return {.op = SpOp::SoundLoop, .id = s}; }
constexpr aStartPointRow Volume(std::int32_t s, std::int32_t v) { return {.op = SpOp::Volume, .id = s, .a = v}; }
constexpr aStartPointRow Cinema(const char* name) { return {.op = SpOp::Cinema, .name = name}; }
constexpr aStartPointRow BagAdd(std::int32_t o) { return {.op = SpOp::BagAdd, .id = o}; }
constexpr aStartPointRow BagEmpty() { return {.op = SpOp::BagEmpty}; }
constexpr aStartPointRow ListAdd(std::int32_t value) { return {.op = SpOp::ListAdd, .a = value}; }
constexpr aStartPointRow ByteSet(std::int32_t v, std::int32_t value) {
    return {.op = SpOp::ByteSet, .id = v, .a = value};
}
constexpr aStartPointRow ByteCopy(std::int32_t to, std::int32_t from) {
    return {.op = SpOp::ByteCopy, .id = to, .a = from};
}
constexpr aStartPointRow ByteOr(std::int32_t v, std::int32_t flags) {
    return {.op = SpOp::ByteOr, .id = v, .a = flags};
}
constexpr aStartPointRow Timer(std::int32_t timer, std::int32_t ms) {
    return {.op = SpOp::Timer, .id = timer, .a = ms};
}
constexpr aStartPointRow FadeOut(std::int32_t steps) { return {.op = SpOp::FadeOut, .a = steps}; }
constexpr aStartPointRow Dissolve(const char* picture) { return {.op = SpOp::Dissolve, .name = picture}; }
constexpr aStartPointRow HideBox6() { return {.op = SpOp::HideBox6}; }
constexpr aStartPointRow GameJump(std::int32_t code) { return {.op = SpOp::GameJump, .a = code}; }
constexpr aStartPointRow Episode(std::int32_t e, std::int32_t start) {
    return {.op = SpOp::Episode, .id = e, .a = start};
}
constexpr aStartPointRow FixUp(std::int32_t which, std::int32_t value) {
    return {.op = SpOp::FixUp, .id = which, .a = value};
}
constexpr aStartPointRow AniFrame(std::int32_t o, std::int32_t p, std::int32_t frame) {
    return {.op = SpOp::AniFrame, .id = o, .a = p, .b = frame};
}
constexpr aStartPointRow RandomTimer(std::int32_t timer, std::int32_t k, std::int32_t unit, std::int32_t base) {
    return {.op = SpOp::RandomTimer, .id = timer, .a = k, .b = unit, .c = base};
}
constexpr aStartPointRow IfByte(std::int32_t v, std::int32_t value, std::int32_t thenRows, std::int32_t elseRows) {
    return {.op = SpOp::IfByte, .id = v, .a = value, .b = thenRows, .c = elseRows};
}

}  // namespace sp
