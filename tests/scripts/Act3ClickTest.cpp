// Act 3's clicks, one table a scene: the object, the hot spot's area, the
// item in the hand and the variables before, and the calls the scripts
// make, in order. Then the sequences across clicks: the dagger's warning
// and the end of the game, the spatula before and after the hot coal, the
// needle's way to the opened casket, the three marks of the writing, and the
// way out of scene 5.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/scripts/Act3ScriptTest.h"

namespace act3 {
namespace {

// Plays clicks on act 3's objects and compares the calls the scripts make, in order, with lists
// written out by hand. Most tests pass Play a table whose rows give a label, object, area, held
// item, byte variables to set first and the expected calls. Up to four more values follow: whether
// the item stays in the hand, whether the listed calls are just the beginning of what runs, items
// put in the bag, and double-word variables. The remaining tests drive Hold, ClickPuz and app
// directly, because there the state one click leaves behind decides what the next one does.
class Act3Click : public Act3Script {};

// An object in the scene and the item it becomes share one number: clicking 30008 calls
// BagAdd(30008), and the same 30008 is then what the hand holds. The rows rely on this, so a
// number has to be read by its position, as object or as held item.
constexpr std::int32_t kDagger = 30008;
constexpr std::int32_t kEwer = 30009;
constexpr std::int32_t kEmptyCoal = 30010;
// Not picked up from the scene: using the empty container on 30016 adds 30011 and removes 30010,
// so the two containers replace each other in the bag.
constexpr std::int32_t kHotCoal = 30011;
constexpr std::int32_t kNeedle = 30012;
constexpr std::int32_t kSugar = 30013;
// Comes into the bag together with the sugar when 30013 is clicked, and so has no pick-up row of
// its own.
constexpr std::int32_t kSpatula = 30019;
// Replaces the plain needle 30012 once that has been used on 30020. On the casket 30034 the two
// behave differently: 30033 opens it, while 30012 plays a sound, adds 50 to a list and is
// released.
constexpr std::int32_t kModifiedNeedle = 30033;

// Rows don't inherit variables from the rows above them. A row for the dagger's second use sets
// 33004 to 1, yet the later row for its first use on the casket still expects the warning, so
// every precondition has to be written into its own row. Rows can therefore be moved or added
// without disturbing their neighbours.
TEST_F(Act3Click, SceneSeven) {
    // Ways back depend on a pair of variables: a byte chooses the kind of view and a double word
    // holds its number. With 30038 at 1 and 30037 at 3030705 the casket returns by
    // RotSetAct(3030705); with 30038 at 0 and 30037 at 33014 it returns by PuzSetAct(33014).
    // Entering the opened casket copies that pair to 30040 and 30039, so its own way back survives
    // later changes to the first pair. The letters use 30032 and 30031 in the same manner.
    Play({
        {"the lock", 30000, 0, 0, {}, {"PuzSetAct(30000, 1, 1)"}},
        {"the lock's way back", 30000, 1, 0, {}, {"RotSetAct(3030702, 1, 1)"}},
        {"the opened lock", 30000, 2, 0, {}, {"PuzSetAct(30002, 1, 1)"}},
        {"the dagger on the lock, first", 30000, 0, kDagger, {}, {"VarSetByte(33004, 1)", "CinPla(\"a03s07_an086b\", 0)", "BagRelHel()"}},
        {"the dagger on the lock, again", 30000, 0, kDagger, {{33004, 1}},
         {"TimStoAll()", "CinPla(\"a03s07_an086\", 0)", "SouStoAll(1024)", "PuzSetAct(36106, 1, 1)", "BagRelHel()"}},
        {"the dagger on the lock's way back", 30000, 1, kDagger, {}, {"BagRelHel()"}},
        {"the needle on the lock", 30000, 0, kNeedle, {}, {"BagRelHel()"}},
        {"the casket, something held", 30001, 0, kNeedle, {}, {"BagRelHel()"}},
        {"the casket taken", 30001, 0, 0, {}, {"ObjPreHid(30001, 0)", "BagAdd(30001)", "ObjSetAccRanOff(30001, 0, 0)"}},
        {"the casket's node", 30001, 1, 0, {}, {"RotSetAct(3030702, 1, 1)"}},
        {"the casket's way back to a node", 30001, 2, 0, {{30038, 1}}, {"RotSetAct(3030705, 1, 1)"}, false, false, {},
         {{30037, 3030705}}},
        {"the casket's way back to a close-up", 30001, 2, 0, {{30038, 0}}, {"PuzSetAct(33014, 1, 1)"}, false, false, {},
         {{30037, 33014}}},
        {"the slider's way back", 30002, 1, 0, {{30006, 7}},
         {"ObjPreHid(30006, 7)", "VarSetByte(30006, 0)", "RotSetAct(3030702, 1, 1)"}},
        {"the slider's way in", 30003, 0, 0, {}, {"ObjPreSho(30006, 0)", "ObjSetAccOn(30006)", "PuzSetAct(30001, 1, 1)"}},
        {"the dagger taken, whatever is held", 30008, 0, kNeedle, {},
         {"ObjPreHid(30008, 0)", "BagAdd(30008)", "ObjSetAccOff(30008)"}, true},
        {"the ewer, something held", 30009, 0, kNeedle, {}, {"BagRelHel()"}},
        {"the ewer taken", 30009, 0, 0, {}, {"ObjPreHid(30009, 0)", "BagAdd(30009)", "ObjSetAccOff(30009)"}},
        {"the coal container taken", 30010, 0, 0, {},
         {"ObjPreHid(30010, 0)", "BagAdd(30010)", "ObjSetAccOff(30010)", "ObjSetAccOn(30014)", "ObjPreSho(30014)"}},
        {"the coal container, something held", 30010, 0, kEwer, {}, {"BagRelHel()"}},
        {"the needle taken", 30012, 0, 0, {}, {"BagAdd(30012)", "ObjPreHid(30012)", "ObjSetAccOff(30012)"}},
        {"the needle, something held", 30012, 0, kEwer, {}, {"BagRelHel()"}},
        {"the sugar and the spatula taken", 30013, 0, 0, {},
         {"BagAdd(30013)", "BagAdd(30019)", "ObjPreHid(30013, 0)", "ObjSetAccOff(30013)"}},
        {"the sugar, something held", 30013, 0, kEwer, {}, {"BagRelHel()"}},
        {"the hot coal set in its place", 30014, 0, kHotCoal, {},
         {"ObjSetAccOff(30014)", "ObjPreSho(30011)", "ObjPreHid(30014)", "BagRem(30011)", "VarSetByte(30041, 1)",
          "BagRelHel()"}},
        {"the empty container set in its place", 30014, 0, kEmptyCoal, {},
         {"ObjSetAccOff(30014)", "ObjPreSho(30010)", "ObjPreHid(30014)", "ObjSetAccOn(30010)", "BagRem(30010)",
          "BagRelHel()"}},
        {"the place, another item", 30014, 0, kEwer, {}, {"BagRelHel()"}},
        {"the place, the hot coal on another area", 30014, 1, kHotCoal, {}, {"BagRelHel()"}},
        {"the place, nothing held", 30014, 0, 0, {}, {}},
        {"the stove's close-up", 30015, 0, 0, {}, {"PuzSetAct(30007, 1, 1)"}},
        {"the stove's way back", 30015, 1, 0, {}, {"RotSetAct(3030705, 1, 1)"}},
        {"the fire fills the container", 30016, 0, kEmptyCoal, {}, {"BagAdd(30011)", "BagRem(30010)", "BagRelHel()"}},
        {"the fire, the hot coal", 30016, 0, kHotCoal, {}, {"BagRelHel()"}},
        {"the fire, nothing held", 30016, 0, 0, {}, {}},
        {"the opened casket's close-up keeps the casket's place", 30017, 0, 0, {{30038, 1}},
         {"VarGetByte(30038)", "VarSetByte(30040, 1)", "VarSetDwrd(30039, 3030702)", "PuzSetAct(30009, 1, 1)"}, false,
         false, {}, {{30037, 3030702}}},
        {"the opened casket's way back", 30017, 1, 0, {{30040, 0}}, {"PuzSetAct(31001, 1, 1)"}, false, false, {},
         {{30039, 31001}}},
        {"the letters taken from the opened casket", 30017, 2, 0, {},
         {"ObjPreSho(30017, 1)", "ObjSetAccRanOff(30017, 2, 2)", "VarLisAdd(51)", "BagAdd(30023)", "BagAdd(30024)",
          "BagAdd(30025)"}},
        {"the needle on the hot pan", 30020, 0, kNeedle, {},
         {"CinPla(\"A03S07_AN088\", 0)", "BagRem(30012)", "BagAdd(30033)", "ObjSetAccOff(30022)", "BagRelHel()"}},
        {"the sugar into the water", 30021, 0, kSugar, {},
         {"ObjSetAccOff(30021)", "ObjPreHid(30021, 0)", "ObjPreSho(30022, 0)", "ObjSetAccOn(30022)", "BagRem(30013)",
          "BagAdd(30018)", "BagRelHel()"}},
        {"the spatula before the coal is placed", 30022, 0, kSpatula, {}, {"BagRelHel()"}},
        {"the spatula after the coal is placed", 30022, 0, kSpatula, {{30041, 1}},
         {"BagRem(30019)", "ObjSetAccOff(30022)", "CinPla(\"A03S07_AN087A\", 0)", "ObjPreHid(30022)", "ObjPreSho(30020, 0)",
          "ObjSetAccOn(30020)", "BagRelHel()"}},
        {"the letters' way back", 30023, 1, 0, {{30032, 0}}, {"PuzSetAct(33014, 1, 1)"}, false, false, {},
         {{30031, 33014}}},
        {"the letters' way back, another area", 30023, 2, 0, {{30032, 1}}, {"RotSetAct(3030705, 1, 1)"}, false, false, {},
         {{30031, 3030705}}},
        {"the letters, an area past them", 30023, 3, 0, {}, {}},
        {"the casket's inside", 30027, 0, 0, {}, {"PuzSetAct(30005, 1, 1)", "SouPla(37004, 1)"}},
        {"the casket's inside, back", 30027, 1, 0, {}, {"PuzSetAct(30009, 1, 1)"}},
        {"the ewer poured", 30031, 0, kEwer, {},
         {"BagRem(30009)", "ObjSetAccOff(30031)", "ObjPreSho(30021, 0)", "ObjSetAccOn(30021)", "BagRelHel()"}},
        {"the stove's pan", 30032, 0, 0, {}, {"PuzSetAct(30008, 1, 1)"}},
        {"the stove's pan, back", 30032, 1, 0, {}, {"RotSetAct(3030705, 1, 1)"}},
        {"the dagger on the casket, first", 30034, 0, kDagger, {}, {"VarSetByte(33004, 1)", "BagRelHel()"}},
        {"the dagger on the casket, again", 30034, 0, kDagger, {{33004, 1}},
         {"TimStoAll()", "CinPla(\"a03s07_an086c\", 0)", "SouStoAll(1024)", "PuzSetAct(36106, 1, 1)", "BagRelHel()"}},
        {"the modified needle opens the casket", 30034, 0, kModifiedNeedle, {},
         {"CinPla(\"A03S07_AN089\", 0)", "BagRem(30001)", "BagRem(30033)", "BagAdd(30017)", "ObjSetAccRanOn(30017, 0, 0)",
          "ObjPreSho(30017, 0)", "ObjSetAccOff(30034)", "ObjSetAccOff(39996)", "ObjSetAccRanOn(39996, 11, 12)",
          "ObjSetAccRanOn(39996, 0, 0)", "ObjSetAccRanOn(39996, 8, 8)", "ObjPreHid(39998)", "ObjPreHid(39995)",
          "BagRelHel()"}},
        {"the plain needle on the casket", 30034, 0, kNeedle, {}, {"VarLisAdd(50)", "SouPla(37003, 1)", "BagRelHel()"}},
        {"the casket, another item", 30034, 0, kEwer, {}, {"BagRelHel()"}},
        {"the casket, nothing held", 30034, 0, 0, {}, {}},
        {"the partner, something held", 30101, 0, kEwer, {}, {"BagRelHel()"}},
    });
    // The keyword box needs an empty hand. The last row of the table above clicks the same object
    // and area with the ewer held, and there the click does no more than release the ewer.
    Play({"the partner's keywords", 30101, 0, 0, {}, {Box(3100)}});
}

// The tree 32004 splits its uses by area: area 1 answers the empty hand, area 0 the sticks, and a
// stick on area 1 is merely released. The forked stick puts 32005 in the bag and turns the whole
// tree off, whereas the normal stick leaves it on for another try.
TEST_F(Act3Click, ScenesTwoAndThree) {
    // Taking the knife also turns off area 0 of 33001, the way into its close-up, so the player
    // can't go back to look at an empty place. The glasses depend on byte 39998: at 2 they are
    // released and stay in the bag, at 3 they are removed from it and the scene moves on.
    Play({
        {"the normal stick, whatever is held", 32000, 0, 35001, {},
         {"BagAdd(32000)", "ObjPreHid(32000)", "ObjSetAccOff(32000)"}, true},
        {"the forked stick", 32001, 1, 0, {}, {"BagAdd(32001)", "ObjPreHid(32001)", "ObjSetAccOff(32001)"}},
        {"the tree, empty hand", 32004, 1, 0, {}, {"CinPla(\"A03S02_AN031A\", 0)", "ObjSetAccRanOff(32004, 1, 1)"}},
        {"the tree's other area, empty hand", 32004, 0, 0, {}, {}},
        {"the normal stick on the tree", 32004, 0, 32000, {}, {"CinPla(\"A03S02_AN031c\", 0)", "SouPla(32319, 1)", "BagRelHel()"}},
        {"the forked stick on the tree", 32004, 0, 32001, {},
         {"CinPla(\"A03S02_AN031b\", 0)", "BagAdd(32005)", "ObjSetAccOff(32004)", "BagRelHel()"}},
        {"the forked stick on the tree's other area", 32004, 1, 32001, {}, {"BagRelHel()"}},
        {"a wrong item on the tree", 32004, 0, 33000, {}, {"BagRelHel()"}},
        {"the glasses clicked in the scene", 32005, 0, 0, {}, {"GamJmp(303)"}},
        {"the knife taken", 33000, 0, 0, {},
         {"BagAdd(33000)", "ObjPreHid(33000)", "ObjSetAccOff(33000)", "ObjSetAccRanOff(33001, 0, 0)"}},
        {"the knife's place", 33001, 0, 0, {}, {"PuzSetAct(33290, 1, 1)"}},
        {"the knife's place, back", 33001, 1, 0, {}, {"RotSetAct(3030301, 1, 1)"}},
        // The glasses go to 39998 once the third explanation was heard.
        {"the glasses on 39998 too early", 39998, 0, 32005, {{39998, 2}}, {"BagRelHel()"}},
        {"the glasses on 39998", 39998, 0, 32005, {{39998, 3}},
         {"BagRem(32005)", "PuzSetAct(32303, 1, 1)", "SouPla(32320, 1)", "BagRelHel()"}},
        {"the glasses on 39998's other area", 39998, 1, 32005, {{39998, 3}}, {"BagRelHel()"}},
    });
}

// Byte 35002 collects tasks as bits. The tablet's first click turns 2 into 3 (bit 1), looking at
// the way out turns 1 into 5 (bit 4), and the sixth task turns 2 into 18 (bit 16). The exit opens
// at 31, with all five bits set; 30 lacks the tablet's bit and gets just a spoken refusal. A bit
// that is already set changes the answer: the tablet at 3 shows its close-up directly, and the way
// out at 4 does nothing.
TEST_F(Act3Click, ScenesFourAndFive) {
    // These five objects behave alike, so the loop builds their rows from the number: an empty
    // hand takes the object, hides it and turns it off. The pigments and the bowl stay out of the
    // loop because the pigments are shown instead of hidden, and the bowl 35017 puts a different
    // item, 35022, in the bag.
    for (std::int32_t taken : {35000, 35001, 35002, 35004, 35015}) {
        const std::string id = std::to_string(taken);
        // The label points into a temporary string, which lives until the end of this whole
        // statement. That covers the Play call, but a row stored for later use would be left with
        // a dangling pointer.
        Play({("taken: " + id).c_str(), taken, 0, 0, {}, {"BagAdd(" + id + ")", "ObjPreHid(" + id + ")", "ObjSetAccOff(" + id + ")"}});
        // Any item in the hand blocks the pick-up: the click releases it and neither the bag nor
        // the object changes. 35012 serves as the held item because it isn't one of the five being
        // taken.
        Play({("something held: " + id).c_str(), taken, 0, 35012, {}, {"BagRelHel()"}});
    }
    // Byte 39995 gathers the three marks as bits: area 2 gives 1, area 3 gives 2 and area 4 gives
    // 4. First and third mark make 1, then 5, and the middle one completes the writing with 7.
    // Areas 2 and 4 turn off once used, but a middle mark made too early (0 to 2) leaves area 3
    // on, so it can be clicked again to finish. Until then the quill stays in the hand, and so
    // does a wrong item, unlike on the board's area 1, where a wrong item is released.
    Play({
        {"the pigments", 35006, 0, 0, {}, {"BagAdd(35006)", "ObjPreSho(35006)", "ObjSetAccOff(35006)"}},
        {"the pigments, something held", 35006, 0, 35012, {}, {"BagRelHel()"}},
        {"the bowl gives the empty bowl", 35017, 0, 0, {}, {"BagAdd(35022)", "ObjPreHid(35017)", "ObjSetAccOff(35017)"}},
        {"the bowl, something held", 35017, 0, 35012, {}, {"BagRelHel()"}},
        {"the nail in the fire", 35003, 0, 35001, {}, {"CinPla(\"A03S04S05_AN059\", 0)", "SouPla(35307, 1)", "BagRelHel()"}},
        {"the nail with the rag in the fire", 35003, 1, 35018, {},
         {"BagRem(35018)", "BagAdd(35011)", "CinPla(\"A03S04S05_AN060\", 0)", "SouPla(35308, 1)", "BagRelHel()"}},
        {"the fire, another item", 35003, 0, 35004, {}, {"BagRelHel()"}},
        {"the fire, nothing held", 35003, 0, 0, {}, {}},
        {"the writing place", 35005, 0, 0, {}, {"PuzSetAct(35004, 1, 1)"}},
        {"the knife on the board", 35005, 1, 35004, {}, {"SouPla(35305, 1)", "BagRelHel()"}},
        {"the nail on the board", 35005, 1, 35001, {}, {"SouPla(35306, 1)", "BagRelHel()"}},
        {"the heated nail on the board", 35005, 1, 35011, {},
         {"BagRem(35011)", "CinPla(\"A03S04S05_AN061\", 0)", "ObjSetAccRanOff(35005, 1, 1)", "ObjSetAccRanOn(35005, 7, 7)",
          "ObjPreSho(35005, 0)", "BagRelHel()"}},
        {"another item on the board", 35005, 1, 35012, {}, {"BagRelHel()"}},
        {"the board, nothing held", 35005, 1, 0, {}, {}},
        {"the first mark", 35005, 2, 35016, {}, {"ObjSetAccRanOff(35005, 2, 2)", "VarSetByte(39995, 1)"}, true},
        {"the third mark", 35005, 4, 35016, {{39995, 1}}, {"ObjSetAccRanOff(35005, 4, 4)", "VarSetByte(39995, 5)"}, true},
        {"a wrong item on a mark stays held", 35005, 2, 35015, {}, {}, true},
        {"a wrong item on the other mark stays held", 35005, 4, 35004, {}, {}, true},
        {"the middle mark first: the quill stays held", 35005, 3, 35016, {}, {"VarSetByte(39995, 2)"}, true},
        {"the middle mark last completes the writing", 35005, 3, 35016, {{39995, 5}},
         {"VarSetByte(39995, 7)", "BagRelHel()", "ObjSetAccRanOff(35005, 3, 3)", "SouPla(35998, 1)",
          "CinPla(\"A03S04S05_AN058\", 0)", "ObjSetAccRanOn(35005, 0, 0)", "ObjPreHid(35009)", "ObjPreSho(35009, 2)",
          "ObjSetAccRanOff(35009, 0, 0)", "BagRem(35016)", "BagRem(35014)", "PuzSetAct(35004, 1, 1)", "SouPla(35304, 1)",
          "ObjSetAccOn(35003)"}},
        {"another item on the middle mark stays held", 35005, 3, 35015, {{39995, 5}}, {}, true},
        {"the board's way back", 35005, 5, 0, {}, {"RotSetAct(3030501, 1, 1)"}},
        {"the sixth task", 35005, 6, 0, {{35002, 2}},
         {"ObjSetAccRanOff(35005, 6, 6)", "VarSetByte(35002, 18)", "PuzSetAct(35107, 1, 1)", "SouPla(32519, 1)"}},
        {"the sixth task, something held", 35005, 6, 35012, {}, {"BagRelHel()"}},
        {"the burnt board", 35005, 7, 0, {},
         {"ObjPreHid(35005, 0)", "ObjPreSho(35005, 1)", "PuzSetAct(35005, 1, 1)", "SouPla(35309, 1)"}},
        {"the shelf", 35007, 0, 0, {}, {"PuzSetAct(35000, 1, 1)"}},
        {"the shelf, back", 35007, 1, 0, {}, {"RotSetAct(3030501, 1, 1)"}},
        {"the door shut", 35008, 0, 0, {}, {"ObjSetAccOff(35008)", "PuzSetMovOff(35001)", "SouPla(35017, 1)"}},
        {"the tablet, something held", 35009, 0, 35012, {}, {"BagRelHel()"}},
        {"the tablet, first", 35009, 0, 0, {{35002, 2}}, {"VarSetByte(35002, 3)", "PuzSetAct(35109, 1, 1)", "SouPla(32515, 1)"}},
        {"the tablet, again", 35009, 0, 0, {{35002, 3}}, {"PuzSetAct(35002, 1, 1)"}},
        {"the tablet, back", 35009, 1, 0, {}, {"RotSetAct(3030501, 1, 1)"}},
        {"the tablet's first sign", 35009, 2, 0, {}, {"ObjSetAccRanOff(35009, 2, 2)", "SouPla(35021, 1)"}},
        {"the tablet's second sign", 35009, 3, 0, {}, {"ObjSetAccRanOff(35009, 3, 3)", "SouPla(35022, 1)"}},
        {"the tablet's third sign", 35009, 4, 0, {}, {"ObjSetAccRanOff(35009, 4, 4)", "SouPla(35023, 1)"}},
        {"the way out, something held", 35010, 1, 35012, {{35002, 31}}, {"BagRelHel()"}},
        {"the way out looked at", 35010, 0, 0, {{35002, 1}},
         {"VarSetByte(35002, 5)", "ObjSetAccRanOff(35010, 0, 0)", "PuzSetAct(35107, 1, 1)", "SouPla(32525, 1)"}},
        {"the way out looked at again", 35010, 0, 0, {{35002, 4}}, {}},
        {"the way out at 30", 35010, 1, 0, {{35002, 30}}, {"SouPla(32529, 1)"}},
        {"the way out at 31", 35010, 1, 0, {{35002, 31}},
         {"RotSetMovRanOn(3030501, 0, 0)", "ObjSetAccOff(35010)", "ObjSetAccRanOff(39997, 0, 0)",
          "ObjSetAccRanOn(39997, 4, 4)", "RotSetAct(3030403, 1, 1)", "RotSetAlp(3030403, 347)", "GameUserCallTHREE(308)"},
         false, true},
        {"the parchment's screen", 35012, 0, 0, {}, {"RotSetAct(3030501, 1, 1)"}},
    });
}

// The table's row for this exit checks the calls up to GameUserCallTHREE(308) and leaves the rest
// open. Here the later GameUserCallTWO(302) is looked for as well, along with its place after the
// first.
TEST_F(Act3Click, TheWayOutOfSceneFiveRunsBothFixUpsInOrder) {
    // All five task bits are needed; at 30 the click would play a sound and neither of the two
    // calls would be found.
    SetBytes({{35002, 31}});
    Calls();
    ClickPuz(35010, 1, 35006);
    // The list is kept in one variable because both searches and the comparison below need
    // iterators into the same container.
    const Lines did = Did();
    const auto three = std::find(did.begin(), did.end(), "GameUserCallTHREE(308)");
    const auto two = std::find(did.begin(), did.end(), "GameUserCallTWO(302)");
    // Stops the test here when the first call is missing, since comparing positions would then
    // mean nothing.
    ASSERT_NE(three, did.end());
    // This check can't be dropped in favour of the next one: a missing second call gives the end
    // position, which still lies after the first call and would pass the order check.
    EXPECT_NE(two, did.end());
    EXPECT_LT(three, two);
}

// The questions in areas 3 to 5 set byte 38002 to 1, a value that hot spot 8 of the travel object
// still treats as counters not explained; it accepts 2. Taking the scroll turns off area 2 alone,
// so its close-up and way back keep working afterwards.
TEST_F(Act3Click, ScenesSixAndEight) {
    // The watcher's row is marked as a beginning, so calls after SetEpizode(3, 11) don't make it
    // fail.
    Play({
        {"the watcher's cinema", 36000, 1, 0, {}, {"CinPla(\"A03S06_AN090\", 0)", "SetEpizode(3, 11)"}, false, true},
        {"36000's second area", 36000, 2, 0, {}, {"PuzSetAct(39999, 1, 1)"}},
        {"36000's third area", 36000, 3, 0, {}, {"PuzSetAct(39999, 1, 1)"}},
        {"36000's fourth area", 36000, 4, 0, {}, {"GamJmp(800)"}},
        {"the scroll's close-up", 38000, 0, 0, {}, {"PuzSetAct(38000, 1, 1)"}},
        {"the scroll's close-up, fourth area", 38000, 3, 0, {}, {"PuzSetAct(38000, 1, 1)"}},
        {"the scroll's way back", 38000, 1, 0, {}, {"RotSetAct(3030802, 1, 1)"}},
        {"the scroll taken", 38000, 2, 0, {},
         {"BagAdd(38000)", "VarLisAdd(12)", "ObjPreHid(38000)", "ObjSetAccRanOff(38000, 2, 2)"}},
        {"the first explanation", 38002, 0, 0, {}, {"PuzSetAct(38305, 1, 1)", "SouPla(32826, 1)"}},
        {"the second explanation", 38002, 1, 0, {}, {"PuzSetAct(38304, 1, 1)", "SouPla(32828, 1)"}},
        {"the third explanation", 38002, 2, 0, {}, {"PuzSetAct(38302, 1, 1)", "SouPla(32830, 1)"}},
        {"the first question", 38002, 3, 0, {}, {"VarSetByte(38002, 1)", "PuzSetAct(38302, 1, 1)", "SouPla(32825, 1)"}},
        {"the second question", 38002, 4, 0, {}, {"VarSetByte(38002, 1)", "PuzSetAct(38302, 1, 1)", "SouPla(32827, 1)"}},
        {"the third question", 38002, 5, 0, {}, {"VarSetByte(38002, 1)", "PuzSetAct(38305, 1, 1)", "SouPla(32829, 1)"}},
        {"the counters' way back", 38002, 6, 0, {}, {"RotSetAct(3030803, 1, 1)"}},
    });
    Play({"36001's keywords", 36001, 0, 0, {}, {Box(3600)}});
}

// Each partner divides its areas between talk and gifts, and the right item on the wrong area is
// just released. 39998 takes the glasses on area 0 once byte 39998 is 3, and the parchment on area
// 1 once byte 39994 is 1. Of the letters, 39994 accepts 30025 but not 30024, and accepting it
// clears six items from the bag, the dagger and the opened casket among them.
TEST_F(Act3Click, ThePartners) {
    // Area 1 of 39995 is chosen by several values. With 38001 at 1 it shows close-up 38307. At 2
    // it waits for byte 39997: 2 does nothing, 3 opens box 3802. At 0 or -1 the box opens, and the
    // bag decides which: 3801 needs both 32003 and 38000, while the scroll alone still gives 3800.
    // Area 3 looks at 33001 and 33005, and its first talk sets 33005 so that the next one differs.
    Play({
        {"the letter to 39994", 39994, 0, 30025, {},
         {"BagRem(30023)", "BagRem(30024)", "BagRem(30025)", "BagRem(30017)", "BagRem(30018)", "BagRem(30008)",
          "CinPla(\"a03s03_an091\", 0)", "PuzSetAct(33212, 1, 1)", "SouPla(33205, 1)", "BagRelHel()"}},
        {"another letter to 39994", 39994, 0, 30024, {}, {"BagRelHel()"}},
        {"the letter on 39994's other area", 39994, 1, 30025, {}, {"BagRelHel()"}},
        {"39994's talk", 39994, 2, 0, {{39999, 1}}, {"ObjSetAccRanOff(39994, 2, 2)", "PuzSetAct(33008, 1, 1)", "SouPla(35025, 1)"}},
        {"39994's talk after the counters", 39994, 2, 0, {{39999, 2}}, {}},
        {"39994's first area", 39994, 0, 0, {}, {}},
        {"39995's close-up", 39995, 0, 0, {}, {"PuzSetAct(38398, 1, 1)"}},
        {"39995 after the first answer", 39995, 1, 0, {{38001, 1}}, {"PuzSetAct(38307, 1, 1)"}},
        {"39995 after the second answer, the scribe not done", 39995, 1, 0, {{38001, 2}, {39997, 2}}, {}},
        {"39995, something held on a talk", 39995, 3, 35012, {}, {"BagRelHel()"}},
        {"39995's talk, after the letters", 39995, 3, 0, {{33001, 1}}, {"PuzSetAct(38385, 1, 1)", "SouPla(38300, 1)"}},
        {"39995's talk, again", 39995, 3, 0, {{33005, 1}}, {"PuzSetAct(38386, 1, 1)"}},
        {"39995's talk, first", 39995, 3, 0, {}, {"VarSetByte(33005, 1)", "PuzSetAct(38381, 1, 1)", "SouPla(38330, 1)"}},
        {"39997's close-up", 39997, 0, 0, {}, {"PuzSetAct(35120, 1, 1)"}},
        {"39997's way back", 39997, 3, 0, {}, {"RotSetAct(3030501, 1, 1)"}},
        {"39997's first task", 39997, 4, 0, {}, {"ObjSetAccRanOff(39997, 4, 4)", "PuzSetAct(35107, 1, 1)", "SouPla(33012, 1)"}},
        {"39997's second task", 39997, 5, 0, {}, {"ObjSetAccRanOff(39997, 5, 5)", "PuzSetAct(35109, 1, 1)", "SouPla(33014, 1)"}},
        {"39997's task, something held", 39997, 4, 35012, {}, {"BagRelHel()"}},
        {"39998's other area after the parchment", 39998, 1, 0, {{39994, 1}}, {}},
        {"the parchment to 39998", 39998, 1, 35012, {{39994, 1}},
         {"BagRem(35012)", "PuzSetAct(35114, 1, 1)", "SouPla(35019, 1)", "BagRelHel()"}},
        {"the parchment to 39998 too early", 39998, 1, 35012, {}, {"BagRelHel()"}},
        {"the parchment on 39998's first area", 39998, 0, 35012, {{39994, 1}}, {"BagRelHel()"}},
    });
    // The keyword boxes.
    Play({
        {"39994's keywords", 39994, 1, 0, {}, {Box(3302)}},
        {"39995's other keywords", 39995, 2, 0, {}, {Box(3803)}},
        {"39995 before the questions", 39995, 1, 0, {}, {Box(3800)}},
        {"39995 before the questions, refused", 39995, 1, 0, {{38001, -1}}, {Box(3800)}},
        {"39995 with only the scroll", 39995, 1, 0, {}, {Box(3800)}, false, false, {38000}},
        {"39995 with the alphabet and the scroll", 39995, 1, 0, {}, {Box(3801)}, false, false, {32003, 38000}},
        {"39995 after the scribe's three marks", 39995, 1, 0, {{38001, 2}, {39997, 3}}, {Box(3802)}},
        {"39997's keywords", 39997, 1, 0, {}, {Box(3299)}},
        {"39997's keywords after 100002", 39997, 1, 0, {{33002, 1}}, {Box(3298)}},
        {"39997's other keywords", 39997, 2, 0, {}, {Box(3500)}},
        {"39998's keywords", 39998, 0, 0, {{39998, 2}}, {Box(3200)}},
        {"39998's keywords after the explanations", 39998, 0, 0, {{39998, 3}}, {Box(3201)}},
        {"39998's other keywords", 39998, 1, 0, {}, {Box(3502)}},
    });
}

// Several hot spots work once and hand over to a plain one. Hot spot 5 turns itself off and 2 on,
// so its cinema plays on the first trip and later trips go straight to the same view, 3030801. Hot
// spot 12 also turns on 2, and sets 33001, which changes the talk of 39995. Hot spot 18 turns
// itself off and 4 back on, undoing the switch made when both topics of 38008 had been chosen.
TEST_F(Act3Click, TheTravelObject) {
    // Where a row has both calls for a view, RotSetAlp comes before RotSetAct, the reverse of the
    // way out of scene 5, and the comparison holds the scripts to that order. Hot spot 11 removes
    // just those of the letters 30023 and 30024 that are in the bag: with 30024 alone, no removal
    // of 30023 comes first.
    Play({
        {"hot spot 0", 39996, 0, 0, {}, {"TimStoAll()", "PuzSetAct(39999, 1, 1)"}},
        {"hot spot 1", 39996, 1, 0, {}, {"TimSta(6, 30000)", "RotSetAlp(3030201, 250)", "RotSetAct(3030201, 1, 1)"}},
        {"hot spot 2", 39996, 2, 0, {}, {"RotSetAlp(3030801, 300)", "RotSetAct(3030801, 1, 1)"}},
        {"hot spot 3", 39996, 3, 0, {}, {"RotSetAlp(3030301, 230)", "RotSetAct(3030301, 1, 1)"}},
        {"hot spot 4", 39996, 4, 0, {}, {"RotSetAlp(3030401, 250)", "RotSetAct(3030401, 1, 1)"}},
        {"hot spot 5", 39996, 5, 0, {},
         {"ObjSetAccRanOff(39996, 5, 5)", "ObjSetAccRanOn(39996, 2, 2)", "RotSetAlp(3030801, 300)", "RotSetAct(3030801, 1, 1)",
          "CinPla(\"A03S08_AN027\", 0)", "PuzSetAct(38100, 1, 1)", "SouPla(32800, 1)"}},
        {"hot spot 6", 39996, 6, 0, {}, {"PuzSetAct(39999, 1, 1)"}},
        {"hot spot 7", 39996, 7, 0, {}, {"PuzSetAct(39999, 1, 1)"}},
        {"hot spot 9", 39996, 9, 0, {}, {"PuzSetAct(36103, 1, 1)"}},
        {"hot spot 10", 39996, 10, 0, {}, {"PuzSetAct(39998, 1, 1)"}},
        {"hot spot 11 with both letters", 39996, 11, 0, {}, {"BagRem(30023)", "BagRem(30024)"}, false, true,
         {30023, 30024, 30025}},
        {"hot spot 11 with one letter", 39996, 11, 0, {}, {"BagRem(30024)"}, false, true, {30024}},
        {"hot spot 12", 39996, 12, 0, {},
         {"ObjSetAccRanOff(39996, 12, 12)", "ObjSetAccRanOn(39996, 2, 2)", "ObjPreSho(39995)", "PuzSetAct(33212, 1, 1)",
          "VarSetByte(33001, 1)", "SouPla(33200, 1)"}},
        {"hot spot 13", 39996, 13, 0, {}, {"RotSetAlp(3030811, 300)", "RotSetAct(3030811, 1, 1)"}},
        {"hot spot 14", 39996, 14, 0, {}, {"FadOut(15, 0, 0, 0, 0)", "SetEpizode(3, 15)"}, false, true},
        {"hot spot 15", 39996, 15, 0, {},
         {"RotSetAlp(3030811, 300)", "RotSetAct(3030811, 1, 1)", "ObjSetAccRanOn(39996, 2, 2)",
          "ObjSetAccRanOff(39995, 1, 1)", "ObjSetAccRanOn(39995, 2, 2)", "ObjSetAccRanOn(39996, 20, 20)"}},
        {"hot spot 16", 39996, 16, 0, {}, {"PuzSetAct(39999, 1, 1)"}},
        {"hot spot 17", 39996, 17, 0, {}, {"SetEpizode(3, 13)"}, false, true},
        {"hot spot 18", 39996, 18, 0, {}, {"ObjSetAccRanOff(39996, 18, 18)", "ObjSetAccRanOn(39996, 4, 4)", "SetEpizode(3, 8)"},
         false, true},
        {"hot spot 20", 39996, 20, 0, {}, {"PuzSetAct(39998, 1, 1)"}},
        {"hot spot 21", 39996, 21, 0, {}, {}},
        {"something held", 39996, 0, 35012, {}, {"BagRelHel()"}},
        {"something held on hot spot 8", 39996, 8, 38000, {}, {"BagRelHel()"}},
    });
}

// The number 38000 has two meanings in these rows: among the variables it is the count of
// questions asked, in the last list it is the scroll in the bag. Setting one says nothing about
// the other, which is why the third row has a question counted and still lacks the scroll.
TEST_F(Act3Click, TheTravelObjectsHotSpotEight) {
    // A count of 0 sends the player back and sets 38003. A count of -1 lets the player through
    // even without the scroll or the counters. Any positive count tried here needs the scroll as
    // well, and then 38002 at 2; both 1 and -2 are turned away with the same sound.
    Play({
        {"no question asked yet", 39996, 8, 0, {}, {"PuzSetAct(38100, 1, 1)", "SouPla(32833, 1)", "VarSetByte(38003, 1)"}},
        {"the questions refused", 39996, 8, 0, {{38000, -1}}, {"PuzSetAct(39999, 1, 1)"}},
        {"the scroll not in the bag", 39996, 8, 0, {{38000, 1}, {38002, 2}}, {"PuzSetAct(38100, 1, 1)", "SouPla(32834, 1)"}},
        {"the counters not explained", 39996, 8, 0, {{38000, 1}, {38002, 1}}, {"PuzSetAct(38100, 1, 1)", "SouPla(32835, 1)"},
         false, false, {38000}},
        {"the counters refused", 39996, 8, 0, {{38000, 3}, {38002, -2}}, {"PuzSetAct(38100, 1, 1)", "SouPla(32835, 1)"},
         false, false, {38000}},
        {"everything done", 39996, 8, 0, {{38000, 6}, {38002, 2}}, {"PuzSetAct(39999, 1, 1)"}, false, false, {38000}},
    });
}

// The hot spots the definition never registers are kept in the table:
// raised anyway, they do what the rows say.
TEST_F(Act3Click, UnregisteredHotSpotsKeepTheirRows) {
    // The same click on 36000 stands in the table for scenes six and eight with SetEpizode(3, 11)
    // as a second call. Here the cinema alone is listed, which passes because the row is marked as
    // a beginning.
    Play({{"36000's cinema area", 36000, 1, 0, {}, {"CinPla(\"A03S06_AN090\", 0)"}, false, true},
          {"38000's fourth area", 38000, 3, 0, {}, {"PuzSetAct(38000, 1, 1)"}}});
}

// Lock and casket share the single warning in byte 33004, so a warning given at one makes the next
// use at either of them final. Clearing the byte gives the player one more warning.
TEST_F(Act3Click, TheDaggerWarnsOnceUntilTheLockOpens) {
    // Lock, casket, then the lock opened (its opening forgets the
    // warning), then the casket twice: the second use ends the game.
    Hold(kDagger);
    // Besides setting the warning, this use empties the hand, so the dagger has to be held again
    // before every further click.
    ClickPuz(30000, 0, 30000);
    EXPECT_EQ(Byte(33004), 1);
    EXPECT_EQ(Held(), 0);
    Hold(kDagger);
    ClickPuz(30034, 0, 30002);
    // The casket was not touched before, yet this is already the end, because the lock had used up
    // the warning. The cinema's name ends in 086c here, where the lock plays 086.
    EXPECT_EQ(Did(), (Lines{"TimStoAll()", "CinPla(\"a03s07_an086c\", 0)", "SouStoAll(1024)", "PuzSetAct(36106, 1, 1)",
                            "BagRelHel()"}));
    // Begins a second run with 33004 back at 0; otherwise the next use on the lock would be the
    // final one instead of a warning.
    Reset();
    Hold(kDagger);
    ClickPuz(30000, 0, 30000);
    // Written directly in place of playing the lock's puzzle. Without it the following click on
    // the casket would end the game.
    app->VarSetByte(33004, 0);  // the lock opens
    Hold(kDagger);
    ClickPuz(30034, 0, 30002);
    // Neither the lock's click nor the direct write of 33004 appears in this list, so the
    // comparison covers the casket's click alone.
    EXPECT_EQ(Did(), (Lines{"VarSetByte(33004, 1)", "BagRelHel()"}));
    EXPECT_EQ(Byte(33004), 1);
    Hold(kDagger);
    ClickPuz(30034, 0, 30002);
    EXPECT_EQ(Did(), (Lines{"TimStoAll()", "CinPla(\"a03s07_an086c\", 0)", "SouStoAll(1024)", "PuzSetAct(36106, 1, 1)",
                            "BagRelHel()"}));
}

// Apart from the casket, which is put in the bag directly, every item here comes from a click, so
// a step that fails to add or remove its item shows up in the bag checks at the end. The table
// rows can't show this, since each of them starts afresh.
TEST_F(Act3Click, TheChainFromSugarToTheOpenedCasketInTheBag) {
    // The world's item chain, each step's item from the step before.
    app->BagAdd(30001);
    // The four pick-ups come first, while the hand is empty; with something held each of these
    // clicks would release it and take nothing.
    ClickPuz(30009, 0, 30008);   // the ewer
    ClickPuz(30013, 0, 30008);   // sugar and spatula
    // Taking the container also turns on 30014, the empty place where the hot coal is set down
    // later.
    ClickPuz(30010, 0, 30008);   // the empty coal container
    ClickPuz(30012, 0, 30008);   // the needle
    Hold(kEwer);
    // Pouring uses up the ewer and turns on 30021, which the sugar needs next.
    ClickPuz(30031, 0, 30008);
    Hold(kSugar);
    // The sugar turns on 30022 for the spatula and leaves 30018 in the bag, one of the two items
    // that remain at the end.
    ClickPuz(30021, 0, 30008);
    Hold(kSpatula);
    ClickPuz(30022, 0, 30008);   // too early: the pan is cold
    // The early try releases the spatula from the hand but must not remove it from the bag, or the
    // second try below would have nothing to use.
    EXPECT_TRUE(app->BagIsIn(kSpatula));
    Hold(kEmptyCoal);
    // Swaps the empty container for the hot one, so the next step can hold 30011.
    ClickPuz(30016, 0, 30007);
    Hold(kHotCoal);
    ClickPuz(30014, 0, 30008);
    // This byte is the sole difference between the failed use of the spatula and the one that
    // follows.
    EXPECT_EQ(Byte(30041), 1);
    Hold(kSpatula);
    // The same click as before now removes the spatula, turns off 30022 and turns on 30020, where
    // the needle is changed.
    ClickPuz(30022, 0, 30008);
    Hold(kNeedle);
    ClickPuz(30020, 0, 30008);
    Hold(kModifiedNeedle);
    // Opening removes both the closed casket 30001 and the changed needle, and adds 30017 in their
    // place.
    ClickPuz(30034, 0, 30004);
    EXPECT_EQ(Held(), 0);
    // Covers both containers and both needles, so an exchange that adds the new item without
    // removing the old one fails here. The number is printed because the loop's line alone
    // wouldn't tell which item was left.
    for (std::int32_t gone : {kEwer, kSugar, kSpatula, kEmptyCoal, kHotCoal, kNeedle, kModifiedNeedle, 30001})
        EXPECT_FALSE(app->BagIsIn(gone)) << gone;
    // 30017 comes from opening the casket and 30018 from the sugar step; 39994 removes both later,
    // when the letter is handed over.
    for (std::int32_t kept : {30017, 30018}) EXPECT_TRUE(app->BagIsIn(kept)) << kept;
}

}  // namespace
}  // namespace act3
