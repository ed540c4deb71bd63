/*
 * Lists the ids that the scripts rely on, act by act, and checks them against an application, so
 * that an id the content does not provide is reported together with the script that uses it. Small
 * constexpr builders turn the ids into rows, one table holds the rows of each space, and
 * ActIdManifest() hands the tables out. CheckActIds() takes rows in turn, Fault() looks each one
 * up in the application or in the global sound table, and DescribeActIdRow() puts a failing row
 * into words. The content has to be defined before the check, because the lookups read the live
 * objects.
 */
#include "tests/content/ActIdManifest.h"

#include <algorithm>
#include <array>

#include "engine/animation/aAnimation.h"
#include "engine/animation/aAnimationImage.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/script/aVar.h"

namespace {

using E = ActElement;
using U = ActUse;

// These values are compared with the kind stored in the sound's CNoice entry, so they have to be
// the numbers the sounds are registered with. Changing one here without the registrations makes
// all rows that use it fail.
constexpr std::int32_t kDialogue = 5;
constexpr std::int32_t kEffect = 3;
constexpr std::int32_t kLoop = 2;

// The shared shape of a row is element, id, use, first, last, object and the script that uses it.
// A row with the use Exists leaves the three numbers at 0, and Fault() does not read them for it.
constexpr ActIdRow Puz(std::int32_t id, const char* by) { return {E::CloseUp, id, U::Exists, 0, 0, 0, by}; }
constexpr ActIdRow Rot(std::int32_t id, const char* by) { return {E::Node, id, U::Exists, 0, 0, 0, by}; }
// Both ends are exit indexes counted from 0 and both are included, so a single exit is written
// with first equal to last, as in 0, 0.
constexpr ActIdRow NodeExits(std::int32_t node, std::int32_t first, std::int32_t last, const char* by) {
    return {E::Node, node, U::Exits, first, last, 0, by};
}
constexpr ActIdRow Obj(std::int32_t id, const char* by) { return {E::Object, id, U::Exists, 0, 0, 0, by}; }
// Stores the index as first and as last. Fault() and DescribeActIdRow() read just first for a
// presentation, so a range of presentations needs one row for each index.
constexpr ActIdRow Pre(std::int32_t object, std::int32_t index, const char* by) {
    return {E::Object, object, U::Presentation, index, index, 0, by};
}
// A whole-object switch needs one hot spot at least: Acc(o, 0, 0).
constexpr ActIdRow Acc(std::int32_t object, std::int32_t first, std::int32_t last, const char* by) {
    return {E::Object, object, U::HotSpots, first, last, 0, by};
}
// The number is the value a hot spot returns from GetExtra(), which scripts use to tell parts of
// an object apart. Several hot spots may carry the same one, and it need not equal the index.
constexpr ActIdRow Area(std::int32_t object, std::int32_t area, const char* by) {
    return {E::Object, object, U::Area, area, area, 0, by};
}
// Demands the kind as well as the sound. The kind travels in first, which is where Fault() picks
// it up.
constexpr ActIdRow Sou(std::int32_t id, std::int32_t kind, const char* by) {
    return {E::Sound, id, U::SoundKind, kind, kind, 0, by};
}
// For a sound whose kind does not matter to the row: it is enough that the id is registered.
constexpr ActIdRow SouAny(std::int32_t id, const char* by) { return {E::Sound, id, U::Exists, 0, 0, 0, by}; }
constexpr ActIdRow Byte(std::int32_t id, const char* by) { return {E::ByteVariable, id, U::Exists, 0, 0, 0, by}; }
// The one builder that fills the object field, because here the id is the animation's own. The
// object and the presentation index say where that animation has to be found.
constexpr ActIdRow Ani(std::int32_t id, std::int32_t object, std::int32_t index, const char* by) {
    return {E::AnimationId, id, U::OnPresentation, index, index, object, by};
}

// Each element and use once, where the scripts first name it when read in
// the order click, bag use, keyword, leave, arrive, timer, animation, media
// end, start points, fix-up.
constexpr ActIdRow kAct1[] = {
    // Object clicks.
    Area(10000, 0, "A01ObjClick 10000"),
    Obj(10002, "A01ObjClick 10000: harness in the hand"),
    Obj(10004, "A01ObjClick 10000: stone in the hand"),
    Obj(10017, "A01ObjClick 10000: loaded sling in the hand"),
    Sou(11000, kDialogue, "A01ObjClick 10000"),
    Area(10001, 0, "A01ObjClick 10001"),
    Byte(10002, "A01ObjClick 10001"),
    Pre(10001, 0, "A01ObjClick 10001"),
    Acc(10001, 0, 0, "A01ObjClick 10001"),
    Byte(10003, "A01ObjClick 10001"),
    Pre(10006, 0, "A01ObjClick 10001: the place's presentation"),
    Pre(10006, 1, "A01ObjClick 10001: the place's presentation"),
    Pre(10008, 0, "A01ObjClick 10001: the place's presentation"),
    Pre(10008, 1, "A01ObjClick 10001: the place's presentation"),
    Pre(10009, 0, "A01ObjClick 10001: the place's presentation"),
    Pre(10009, 1, "A01ObjClick 10001: the place's presentation"),
    Byte(10001, "A01ObjClick 10002-10004"),
    Pre(10002, 0, "A01ObjClick 10002"),
    Acc(10002, 0, 0, "A01ObjClick 10002"),
    Pre(10003, 0, "A01ObjClick 10003"),
    Acc(10003, 0, 0, "A01ObjClick 10003"),
    Pre(10004, 0, "A01ObjClick 10004"),
    Acc(10004, 0, 0, "A01ObjClick 10004"),
    Area(10005, 0, "A01ObjClick 10005"),
    Obj(10015, "A01ObjClick 10005: show all"),
    Pre(10014, 2, "A01ObjClick 10005"),
    Puz(10020, "A01ObjClick 10005"),
    Sou(11011, kDialogue, "A01ObjClick 10005"),
    Area(10006, 0, "A01ObjClick 10006"),
    Obj(10010, "A01ObjClick 10006: sand in the hand"),
    Acc(10006, 0, 0, "A01ObjClick 10006"),
    Acc(10010, 0, 0, "A01ObjClick 10006"),
    Acc(10008, 0, 0, "A01ObjClick 10006"),
    Area(10007, 0, "A01ObjClick 10007"),
    Area(10007, 1, "A01ObjClick 10007"),
    Area(10007, 2, "A01ObjClick 10007: the band of close-up 10001"),
    Obj(10003, "A01ObjClick 10007: mattress in the hand"),
    Rot(1010105, "A01ObjClick 10007 area 2"),
    Byte(10000, "A01ObjClick 10007"),
    Sou(11008, kDialogue, "A01ObjClick 10007"),
    Puz(10001, "A01ObjClick 10007"),
    Area(10008, 0, "A01ObjClick 10008"),
    Area(10008, 1, "A01ObjClick 10008: the band of close-up 10000"),
    Acc(10009, 0, 0, "A01ObjClick 10008"),
    Acc(10007, 1, 1, "A01ObjClick 10008"),
    Obj(10005, "A01ObjClick 10008 area 1: show all"),
    Area(10009, 0, "A01ObjClick 10009"),
    Area(10011, 0, "A01ObjClick 10011"),
    Obj(10001, "A01ObjClick 10011: palm branch in the hand"),
    Acc(10008, 1, 1, "A01ObjClick 10011: the palm branch"),
    Acc(10007, 0, 0, "A01ObjClick 10011: the palm branch"),
    Obj(10012, "A01ObjClick 10011: the palm branch, show all"),
    Obj(10013, "A01ObjClick 10011: the palm branch, show all"),
    Puz(10000, "A01ObjClick 10011: the palm branch"),
    Acc(10012, 0, 0, "A01ObjClick 10012"),
    Acc(10013, 0, 0, "A01ObjClick 10013"),
    Puz(10044, "A01ObjClick 10012, 10013"),
    Area(10014, 0, "A01ObjClick 10014"),
    Acc(10018, 0, 0, "A01ObjClick 10018"),
    Obj(10020, "A01ObjClick 10018: jag in the hand"),
    Acc(10020, 0, 0, "A01ObjClick 10020"),
    Area(10021, 0, "A01ObjClick 10021"),
    Area(10021, 1, "A01ObjClick 10021"),
    Area(10021, 2, "A01ObjClick 10021"),
    Obj(10019, "A01ObjClick 10021: full water bowl in the hand"),
    Puz(10027, "A01ObjClick 10021 area 2"),
    Sou(11034, kDialogue, "A01ObjClick 10021 area 2"),
    Puz(10037, "A01ObjClick 10021 area 0"),
    Puz(10023, "A01ObjClick 10021 area 1"),
    Acc(10023, 0, 0, "A01ObjClick board slot 10023"),
    Acc(10024, 0, 0, "A01ObjClick board slot 10024"),
    Acc(10025, 0, 0, "A01ObjClick board slot 10025"),
    Acc(10026, 0, 0, "A01ObjClick board slot 10026"),
    Acc(10027, 0, 0, "A01ObjClick board slot 10027"),
    Acc(10028, 0, 0, "A01ObjClick board slot 10028"),
    Acc(10029, 0, 0, "A01ObjClick board slot 10029"),
    Puz(10028, "A01ObjClick board: wrong item, comment 0"),
    Sou(11040, kDialogue, "A01ObjClick board: wrong item, comment 0"),
    Puz(10032, "A01ObjClick board: wrong item, comment 1"),
    Sou(11041, kDialogue, "A01ObjClick board: wrong item, comment 1"),
    Puz(10035, "A01ObjClick board: wrong item, comment 2"),
    Sou(11042, kDialogue, "A01ObjClick board: wrong item, comment 2"),
    Pre(10032, 3, "A01ObjClick board slot 10023: wrong item, comment 0"),
    Pre(10032, 1, "A01ObjClick board slot 10023"),
    Sou(11025, kDialogue, "A01ObjClick board slot 10023"),
    Sou(11026, kDialogue, "A01ObjClick board slot 10025"),
    Puz(10026, "A01ObjClick board slot 10024"),
    Sou(11027, kDialogue, "A01ObjClick board slot 10024"),
    Puz(10025, "A01ObjClick board slot 10026"),
    Sou(11028, kDialogue, "A01ObjClick board slot 10026"),
    Acc(10021, 0, 0, "A01ObjClick board slot 10027"),
    Acc(10021, 2, 2, "A01ObjClick board slot 10027"),
    Puz(10031, "A01ObjClick board slot 10027"),
    Sou(11029, kDialogue, "A01ObjClick board slot 10027"),
    Area(10032, 1, "A01ObjClick 10032"),
    Area(10032, 2, "A01ObjClick 10032"),
    // Bag use and keywords.
    Obj(10018, "A01BagUse bowl and jag"),
    Sou(11018, kDialogue, "A01KeywordChosen 11018"),
    Pre(10032, 0, "A01KeywordChosen 11018"),
    Sou(11022, kDialogue, "A01KeywordChosen 11022"),
    // Moves.
    Sou(10020, kEffect, "A01MovLeave"),
    Sou(10021, kEffect, "A01MovLeave"),
    Sou(10022, kEffect, "A01MovLeave"),
    Sou(10023, kEffect, "A01MovLeave"),
    Sou(10024, kEffect, "A01MovArrive"),
    Sou(10025, kEffect, "A01MovArrive"),
    Sou(10026, kEffect, "A01MovArrive"),
    Sou(10027, kEffect, "A01MovArrive"),
    Puz(10039, "A01MovArrive into close-up 10039"),
    Pre(10014, 0, "A01MovArrive into close-up 10039"),
    Pre(10014, 1, "A01MovArrive into close-up 10039"),
    NodeExits(1010102, 0, 0, "A01MovArrive into close-up 10039"),
    NodeExits(1010103, 0, 0, "A01MovArrive into close-up 10039"),
    NodeExits(1010104, 0, 1, "A01MovArrive into close-up 10039"),
    NodeExits(1010105, 0, 0, "A01MovArrive into close-up 10039"),
    NodeExits(1010106, 1, 1, "A01MovArrive into close-up 10039"),
    NodeExits(1010106, 0, 0, "A01MovArrive into close-up 10039"),
    Sou(11004, kDialogue, "A01MovArrive into close-up 10039"),
    Rot(1010106, "A01MovArrive first arrival on 1010106"),
    Acc(10011, 0, 0, "A01MovArrive first arrival on 1010106"),
    Obj(10011, "A01MovArrive first arrival on 1010106: show all"),
    Puz(10016, "A01MovArrive first arrival on 1010106"),
    Sou(10000, kDialogue, "A01MovArrive first arrival on 1010106"),
    Rot(1010103, "A01MovArrive on 1010103 in state 2"),
    // Timers.
    Puz(10038, "A01TimerTick 0"),
    Sou(11002, kDialogue, "A01TimerTick 0"),
    Pre(10012, 0, "A01TimerTick 2"),
    Pre(10013, 0, "A01TimerTick 3"),
    Pre(10015, 0, "A01TimerTick 7"),
    Pre(10030, 1, "A01TimerTick 10"),
    Sou(10003, kDialogue, "A01TimerTick 5"),
    Puz(10019, "A01TimerTick 11"),
    Puz(10043, "A01TimerTick 12"),
    Sou(11111, kLoop, "A01TimerTick 16"),
    Sou(11112, kLoop, "A01TimerTick 17"),
    // Animation frames: each id on the presentation its pause holds.
    Ani(10000, 10012, 0, "A01AniNewFrame 10000"),
    Ani(10001, 10013, 0, "A01AniNewFrame 10001"),
    Ani(10002, 10014, 0, "A01AniNewFrame 10002"),
    Ani(10003, 10014, 1, "A01AniNewFrame 10003"),
    Ani(10004, 10014, 2, "A01AniNewFrame 10004"),
    Ani(10005, 10015, 0, "A01AniNewFrame 10005"),
    Ani(10006, 10030, 1, "A01AniNewFrame 10006"),
    Ani(10007, 10031, 0, "A01AniNewFrame 10007"),
    // Dialogue chains.
    Sou(10999, kDialogue, "A01MediaEnd 10999"),
    Sou(19001, kLoop, "A01MediaEnd 10999: the music"),
    Rot(1010101, "A01MediaEnd 10999"),
    Puz(10018, "A01MediaEnd 10000"),
    Sou(10001, kDialogue, "A01MediaEnd 10000"),
    Puz(10017, "A01MediaEnd 10001"),
    Sou(10002, kDialogue, "A01MediaEnd 10001"),
    Sou(11005, kDialogue, "A01MediaEnd 11004"),
    Puz(10021, "A01MediaEnd 11011"),
    Sou(11012, kDialogue, "A01MediaEnd 11011"),
    Sou(11013, kDialogue, "A01MediaEnd 11012"),
    Sou(11014, kDialogue, "A01MediaEnd 11013"),
    Sou(11015, kDialogue, "A01MediaEnd 11014"),
    Sou(11016, kDialogue, "A01MediaEnd 11015"),
    Sou(11017, kDialogue, "A01MediaEnd 11016"),
    Sou(11019, kDialogue, "A01MediaEnd 11018"),
    Sou(11020, kDialogue, "A01MediaEnd 11019"),
    Sou(11021, kDialogue, "A01MediaEnd 11020"),
    Sou(11023, kDialogue, "A01MediaEnd 11022"),
    Sou(11024, kDialogue, "A01MediaEnd 11023"),
    Obj(10026, "A01MediaEnd 11024: into the bag"),
    Obj(10024, "A01MediaEnd 11024: into the bag"),
    Obj(10025, "A01MediaEnd 11024: into the bag"),
    Obj(10023, "A01MediaEnd 11024: into the bag"),
    Obj(10027, "A01MediaEnd 11024: into the bag"),
    Obj(10028, "A01MediaEnd 11024: into the bag"),
    Obj(10029, "A01MediaEnd 11024: into the bag"),
    Obj(10021, "A01MediaEnd 11024: show all"),
    Sou(11030, kDialogue, "A01MediaEnd 11029"),
    Sou(11031, kDialogue, "A01MediaEnd 11030"),
    Sou(11032, kDialogue, "A01MediaEnd 11031"),
    Pre(10032, 2, "A01MediaEnd 11032"),
    Sou(11033, kDialogue, "A01MediaEnd 11032"),
    Puz(10040, "A01MediaEnd 11034"),
    Sou(11035, kDialogue, "A01MediaEnd 11034"),
    Sou(11036, kDialogue, "A01MediaEnd 11035"),
    Sou(11037, kDialogue, "A01MediaEnd 11036"),
    Sou(11038, kDialogue, "A01MediaEnd 11037"),
    Sou(11039, kDialogue, "A01MediaEnd 11038"),
    // Start points of episode 2 in act 1, and the fix-up.
    Obj(10030, "Epizode02Start 0: show all"),
    Pre(10005, 0, "Epizode02Start 0"),
    Pre(10018, 0, "Epizode02Start 0"),
    Pre(10020, 0, "Epizode02Start 0"),
    Pre(10031, 0, "Epizode02Start 0"),
    Obj(10006, "Epizode02Start 0: hide all"),
    Obj(10008, "Epizode02Start 0: hide all"),
    Obj(10009, "Epizode02Start 0: hide all"),
    Byte(10004, "Epizode02Start 0"),
    Puz(10045, "Epizode02Start 0"),
};

// The Ani rows need no Obj or Pre row beside them, since Fault() reports a missing object or
// presentation for them too. Object 20000 shows the pattern: its presentations 0 to 3 have to hold
// the animations 22019 to 22022, one each. In the A02MediaEnd rows the label names the sound that
// has ended and the row names what is needed next.
constexpr ActIdRow kAct2[] = {
    Area(20001, 0, "A02ObjClick 20001"),
    Sou(22000, kDialogue, "A02KeywordChosen 22000"),
    Puz(22001, "A02KeywordChosen 22000"),
    Sou(22002, kDialogue, "A02KeywordChosen 22002"),
    Puz(22002, "A02KeywordChosen 22002"),
    Ani(21000, 20003, 0, "A02AniNewFrame 21000"),
    Ani(21001, 20001, 0, "A02AniNewFrame 21001"),
    Ani(21003, 20005, 0, "A02AniNewFrame 21003"),
    Ani(21004, 20003, 1, "A02AniNewFrame 21004"),
    Ani(22019, 20000, 0, "A02AniNewFrame 22019"),
    Ani(22020, 20000, 1, "A02AniNewFrame 22020"),
    Ani(22021, 20000, 2, "A02AniNewFrame 22021"),
    Ani(22022, 20000, 3, "A02AniNewFrame 22022"),
    Sou(21000, kDialogue, "A02MediaEnd 21000"),
    Sou(21001, kDialogue, "A02MediaEnd 21000"),
    Puz(21000, "A02MediaEnd 21001"),
    Sou(21002, kDialogue, "A02MediaEnd 21001"),
    Pre(20004, 0, "A02MediaEnd 21002"),
    Sou(21003, kDialogue, "A02MediaEnd 21002"),
    Puz(21002, "A02MediaEnd 21003"),
    Sou(21004, kDialogue, "A02MediaEnd 21003"),
    Sou(21005, kDialogue, "A02MediaEnd 21004"),
    Sou(21006, kDialogue, "A02MediaEnd 21005"),
    Puz(22004, "A02MediaEnd 21006"),
    Sou(22001, kDialogue, "A02MediaEnd 22000"),
    Sou(22003, kDialogue, "A02MediaEnd 22002"),
    Puz(22003, "A02MediaEnd 22003"),
    Sou(22004, kDialogue, "A02MediaEnd 22003"),
    Obj(20000, "Epizode02Start 3: show all"),
    Obj(20001, "Epizode02Start 3: show all"),
    Obj(20003, "Epizode02Start 3: show all"),
};

// The overlay's keyword box and sand clock, the story-event list's own
// variables aside, and the new game's music.
constexpr ActIdRow kSystemSpace[] = {
    Puz(1, "A01ObjClick 10014: keyword box 6"),
    Pre(1, 2, "A01MediaEnd 10002: the sand clock's first frame"),
    Pre(1, 12, "A01MovArrive on 1010103 in state 2: the sand clock at frame 10"),
    Pre(1, 61, "A01TimerTick 15: the sand clock's last frame"),
    Byte(99804, "A01MediaEnd 10002: the sand clock runs"),
    Byte(99805, "A01TimerTick 15: the sand clock's frame"),
    SouAny(19000, "Epizode02Start 0: the music"),
};

// Covers just what one start point of episode 2 touches in this act, not the whole act. The
// partners 94002, 94003 and 94004 have a single hot spot each, so the range 0 to 0 is the widest
// that holds for them. Presentation 1 of 94006 is listed beside 0, which requires at least two
// presentations there.
constexpr ActIdRow kAct9[] = {
    Pre(94002, 0, "Epizode02Start 4"),
    Pre(94003, 0, "Epizode02Start 4"),
    Pre(94004, 0, "Epizode02Start 4"),
    Pre(94007, 0, "Epizode02Start 4"),
    Pre(94008, 0, "Epizode02Start 4"),
    Pre(94005, 0, "Epizode02Start 4"),
    Pre(94006, 0, "Epizode02Start 4"),
    Pre(94006, 1, "Epizode02Start 4"),
    Pre(94014, 0, "Epizode02Start 4"),
    Pre(94013, 0, "Epizode02Start 4"),
    Acc(94002, 0, 0, "Epizode02Start 4"),
    Acc(94003, 0, 0, "Epizode02Start 4"),
    Acc(94004, 0, 0, "Epizode02Start 4"),
    Puz(92002, "Epizode02Start 4"),
    SouAny(93010, "Epizode02Start 4"),
};

// The number in front tells which space the rows belong to, and the parts are not sorted by it: 9
// comes after 100. A caller should go by that number and not by the position. The array size is
// written out, so a further part needs the 4 raised as well or the code does not compile.
constexpr std::array<ActIdManifestPart, 4> kManifest = {{
    {1, kAct1},
    {2, kAct2},
    {100, kSystemSpace},
    {9, kAct9},
}};

// Searches the close-up animations first and then those on nodes, because a row does not say which
// of the two lists holds the id. One match in either is enough. Null entries are passed over, so a
// gap in a list does not end the search.
bool HasAnimationId(const aObjectPresentation& presentation, std::uint32_t id) {
    for (std::int32_t i = 0; i < presentation.PuzzleAnimationCount(); ++i) {
        const aAnimation* a = presentation.GetPuzzleAnimation(i);
        if (a && a->GetID() == id) return true;
    }
    for (std::int32_t i = 0; i < presentation.RotationAnimationCount(); ++i) {
        const aAnimation* a = presentation.GetRotationAnimation(i);
        if (a && a->GetID() == id) return true;
    }
    return false;
}

// Compares the hot spot's own number and ignores its index. Object 94002 of act 9 shows the
// difference: its single hot spot has index 0 and area 1, so area 1 is found although there is no
// index 1. Entries that are null or have no hot spot are skipped.
bool HasArea(const aObject& object, std::int32_t area) {
    for (std::int32_t i = 0; i < object.AccesibilityCount(); ++i) {
        const aAccesibility* a = object.GetAccesibility(i);
        if (a && a->GetHotSpot() && a->GetHotSpot()->GetExtra() == area) return true;
    }
    return false;
}

// What is wrong with the row, or "" when it holds.
std::string Fault(aApplication& app, const ActIdRow& row) {
    // Built once for the two messages that need it, the exits and the hot spots.
    const std::string range = std::to_string(row.first) + " to " + std::to_string(row.last);
    switch (row.element) {
    case E::CloseUp:
        return app.GetPuz(row.id) ? "" : "no such close-up";
    case E::Node: {
        aRotation* node = app.GetRot(row.id);
        if (!node) return "no such node";
        // A row that just names the node is satisfied by its existence. Only the use Exits goes on
        // to compare the range.
        if (row.use != U::Exits) return "";
        const std::int32_t count = node->GetMovability()->count;
        // With first not above last, first not negative and last below the count, all indexes
        // between them are covered too. Exits 0 to 1 of node 1010104 need a count of at least two;
        // with one exit the message reads "exits 0 to 1 used, the node has 1".
        if (row.first > row.last || row.first < 0 || row.last >= count)
            return "exits " + range + " used, the node has " + std::to_string(count);
        return "";
    }
    case E::Object: {
        aObject* object = app.GetObj(row.id);
        if (!object) return "no such object";
        switch (row.use) {
        case U::Presentation:
            // Checks first alone, as the builder sets last to the same value. The row for
            // presentation 61 of object 1 therefore holds from 62 presentations upwards.
            if (row.first < 0 || row.first >= object->PresentationCount())
                return "the object has " + std::to_string(object->PresentationCount()) + " presentations";
            return "";
        case U::HotSpots:
            // The same inclusive test as for exits: hot spot 2 of object 10021 needs three on the
            // object. An object without hot spots fails even for 0 to 0, which is how a switch of
            // the whole object is checked.
            if (row.first > row.last || row.first < 0 || row.last >= object->AccesibilityCount())
                return "hot spots " + range + " used, the object has " +
                       std::to_string(object->AccesibilityCount());
            return "";
        case U::Area:
            return HasArea(*object, row.first) ? "" : "no hot spot of the object has that area";
        // Takes the rows that ask for the object and nothing more; it was found above, so they
        // hold.
        default:
            return "";
        }
    }
    case E::Sound: {
        // Sounds are looked up in the global sound table and not through app, so the result
        // depends on what that table holds at the time of the call. The cast is needed because a
        // row keeps its ids signed.
        const CNoice* sound = NoiceIdFind(static_cast<std::uint32_t>(row.id));
        if (!sound) return "no such sound";
        // Runs after the null check, as it reads the entry. A sound listed with kEffect, 3, but
        // registered with 2 gives "registered with kind 2", while a row from SouAny() skips the
        // comparison.
        if (row.use == U::SoundKind && sound->kind != static_cast<std::uint32_t>(row.first))
            return "registered with kind " + std::to_string(sound->kind);
        return "";
    }
    case E::ByteVariable: {
        // The store can be null, and that gets a message of its own, so that it is not mistaken
        // for a single missing variable.
        const aVar* store = app.GetVarStore();
        if (!store) return "no variable store";
        const auto& bytes = store->Bytes();
        // Matches the id and leaves the value alone. Double words are kept in another list and do
        // not count: 90005 of act 9, defined as a double word, would be reported here as missing.
        const bool found = std::any_of(bytes.begin(), bytes.end(), [&](const aByte& b) {
            return b.id == static_cast<std::uint32_t>(row.id);
        });
        return found ? "" : "no such byte variable";
    }
    case E::AnimationId: {
        // The object comes from row.object, since row.id is the animation's id in this case. The
        // steps go from object to presentation to animation, and the first one that fails gives
        // the message.
        aObject* object = app.GetObj(row.object);
        if (!object) return "no such object";
        const aObjectPresentation* presentation = object->GetPresentation(row.first);
        if (!presentation) return "no such presentation";
        return HasAnimationId(*presentation, static_cast<std::uint32_t>(row.id))
                   ? ""
                   : "no animation of that presentation has the id";
    }
    }
    // A value without a case above ends here and counts as holding, so a new ActElement has to get
    // its own case before its rows check anything.
    return "";
}

}  // namespace

// The span points at a table with static lifetime, so callers may keep it as long as the program
// runs.
std::span<const ActIdManifestPart> ActIdManifest() { return kManifest; }

// Names the element, the part of it that is used and the script, for instance "object 10021 hot
// spots 2-2 (A01ObjClick board slot 10027)". It looks nothing up, so it also works for a row whose
// id does not exist.
std::string DescribeActIdRow(const ActIdRow& row) {
    std::string s;
    const std::string id = std::to_string(row.id);
    const std::string first = std::to_string(row.first);
    const std::string range = first + "-" + std::to_string(row.last);
    switch (row.element) {
    case E::CloseUp: s = "close-up " + id; break;
    case E::Node: s = "node " + id + (row.use == U::Exits ? " exits " + range : ""); break;
    case E::Object:
        s = "object " + id;
        // A row has one use, so at most one of these three endings is added. For a row that asks
        // for the object alone, the text stays "object" and the id.
        if (row.use == U::Presentation) s += " presentation " + first;
        if (row.use == U::HotSpots) s += " hot spots " + range;
        if (row.use == U::Area) s += " area " + first;
        break;
    case E::Sound: s = "sound " + id + (row.use == U::SoundKind ? " of kind " + first : ""); break;
    case E::ByteVariable: s = "byte variable " + id; break;
    case E::AnimationId:
        // The object number has to come from row.object here as well; the id in front belongs to
        // the animation.
        s = "animation id " + id + " on object " + std::to_string(row.object) + " presentation " + first;
        break;
    }
    // usedBy may be null, and building text from a null pointer is undefined, so the brackets stay
    // empty in that case.
    return s + " (" + (row.usedBy ? row.usedBy : "") + ")";
}

// Goes on after a fault, so one run reports every row that does not hold, in the order of the
// table. An empty result means that all rows hold, which is also the answer for an empty span.
std::vector<std::string> CheckActIds(aApplication& app, std::span<const ActIdRow> rows) {
    std::vector<std::string> faults;
    for (const ActIdRow& row : rows) {
        const std::string fault = Fault(app, row);
        // Joins the row and the reason, as in "object 10021 hot spots 2-2 (A01ObjClick board slot
        // 10027): hot spots 2 to 2 used, the object has 2". The row is put into words only after
        // it has failed.
        if (!fault.empty()) faults.push_back(DescribeActIdRow(row) + ": " + fault);
    }
    return faults;
}
