// The start points of the episode groups: the state a new game, an episode
// or a travel destination begins with, one table each in the order of its
// steps (the words are those of scripts/StartPointOps.h). A start point that
// repeats another one's steps shares its table.
#include <iterator>

#include "scripts/StartPointOps.h"
#include "world/app/aApplication.h"

namespace {

using namespace sp;

// ---- episode 12: the new game asks for the first disc ----

constexpr aStartPointRow k12_0[] = {Episode(2, 0)};

// ---- episode 2 ----

constexpr aStartPointRow k02_0[] = {
    Opening(1),
    RandomTimer(16, 10000, 1, 0),
    RandomTimer(17, 10000, 1, 0),
    ShowAll(10030),
    Show(10002, 0), Show(10003, 0), Show(10004, 0), Show(10001, 0),
    Show(10005, 0), Show(10018, 0), Show(10020, 0), Show(10031, 0),
    HideAll(10006), HideAll(10008), HideAll(10009),
    ByteSet(10000, 0), ByteSet(10001, 0), ByteSet(10002, 0), ByteSet(10003, 0), ByteSet(10004, 0),
    SoundLoop(19000),
    Volume(19000, 80),
    Cinema("A01S01_AN001"),
    CloseUp(10045),
    SoundOnce(10999),
};

// Fix-up (1, 101) sets space 1 and stops the timers again, which changes nothing after Opening(1).
// It then shows the objects but activates no close-up, so CloseUp(10023) has to follow here.
constexpr aStartPointRow k02_1[] = {
    Opening(1),
    FixUp(1, 101),
    CloseUp(10023),
};

// Opening leaves the bag alone, so the two BagAdd rows add to whatever it already holds. A range
// with equal ends, as in AccRanOn(10008, 1, 1), switches the single hot spot 1.
constexpr aStartPointRow k02_2[] = {
    Opening(1),
    HideAll(10009),
    AccOff(10009),
    ShowAll(10008),
    AccOff(10009),
    AccRanOn(10008, 1, 1),
    AccOff(10007),
    ShowAll(10012), ShowAll(10013),
    HideAll(10005),
    BagAdd(10003), BagAdd(10017),
    CloseUp(10000),
};

// Also (3, 1).
constexpr aStartPointRow k02_3[] = {
    Opening(2),
    BagEmpty(),
    ShowAll(20000), ShowAll(20001), ShowAll(20003),
    Cinema("a02s02_an016"),
    CloseUp(21002),
    SoundOnce(21000),
};

// The presentations of act 9's square; (2, 4) and (6, 1) show them.
#define SQUARE_PRESENTATIONS                                                                                 \
    Show(94002, 0), Show(94003, 0), Show(94004, 0), Show(94007, 0), Show(94008, 0), Show(94005, 0),        \
        Show(94006, 0), Show(94006, 1), Show(94014, 0), Show(94013, 0), AccOff(94002), AccOff(94003),        \
        AccOff(94004)

// SetSpace in place of Opening lets running sounds and timers carry on into space 9. The macro
// stands for 13 rows, ten Show and three AccOff, which counts if an IfByte is ever put in front of
// it.
constexpr aStartPointRow k02_4[] = {
    SetSpace(9),
    SQUARE_PRESENTATIONS,
    CloseUp(92002),
    SoundOnce(93010),
};

// This table activates no node or close-up of its own; it ends by handing control on through
// GameJump(304), after the film.
constexpr aStartPointRow k02_99[] = {
    SetSpace(1),
    SoundLoop(19000),
    Cinema("A01S01_AN001"),
    GameJump(304),
};

// ---- episode 3 ----

constexpr aStartPointRow k03_0[] = {
    Opening(3),
    ShowAll(39999), ShowAll(33004), ShowAll(32006),
    RandomTimer(10, 8, 1000, 600),
    RandomTimer(11, 8, 2000, 1200),
    FixUp(2, 302),
    CloseUp(32104),
    SoundOnce(32000),
};

// The courtyard's doors: 33003 shown but for these presentations.
#define COURTYARD_DOORS                                                                                      \
    Hide(33003, 0), Hide(33003, 1), Hide(33003, 9), Hide(33003, 10), Hide(33003, 11), Hide(33003, 12),     \
        Hide(33003, 13), Hide(33003, 14), Hide(33003, 15), Hide(33003, 16), Hide(33003, 20), Hide(33003, 21)

// ShowAll(33003) has to come before COURTYARD_DOORS: the macro takes twelve presentations away
// again, and in the other order ShowAll would bring them back. The node is made active first and
// the close-up after it.
constexpr aStartPointRow k03_2[] = {
    Opening(3),
    BagEmpty(),
    ShowAll(33000), ShowAll(33003),
    COURTYARD_DOORS,
    ShowAll(39999), ShowAll(33004), ShowAll(39994),
    SoundLoop(39301),
    Cinema("A03S03_AN023b"),
    Node(3030301),
    CloseUp(33004),
    SoundOnce(33000),
};

// Also (4, 2).
constexpr aStartPointRow k03_3[] = {
    Opening(3),
    FixUp(2, 305),
    Node(3030501),
    Show(33008, 1),
    CloseUp(35100),
    SoundOnce(32500),
};

// Also (4, 3).
constexpr aStartPointRow k03_4[] = {
    Opening(3),
    FixUp(3, 308),
    Node(3030801),
};

// Also (4, 7).
constexpr aStartPointRow k03_5[] = {
    Opening(3),
    FixUp(2, 3052),
    Cinema("A03S04S05_AN033"),
    Node(3030501),
};

// Sounds and timers already running are kept, and the loop is started before the film. Start (4,
// 8) repeats these steps without the loop, so a change to one probably belongs in the other.
constexpr aStartPointRow k03_6[] = {
    SetSpace(3),
    SoundLoop(39301),
    Cinema("A03S03_AN037"),
    ShowAll(39999),
    CloseUp(33012),
    SoundOnce(33005),
};

// No object is touched here, so the objects stay as the player left them. Start (4, 9) holds the
// same steps without the loop.
constexpr aStartPointRow k03_7[] = {
    SetSpace(3),
    SoundLoop(21111),
    Cinema("A03S01_AN039"),
    CloseUp(31000),
    SoundOnce(31100),
};

// The three calls of an Opening are spelled out here with the fix-up between them, so the timers
// stop only after fix-up (3, 3053) has run. That fix-up switches exit 2 of node 3030501 off; the
// row after it switches exit 0 on, so the two do not collide.
constexpr aStartPointRow k03_8[] = {
    SetSpace(3),
    SouStoAll(1024),
    FixUp(3, 3053),
    TimStoAll(),
    ExitsOn(3030501, 0, 0),
    AccOff(35010),
    CloseUp(35106),
    SoundOnce(33034),
};

// The fade comes before Opening, so it runs while the previous space is still set. HideAll(33003)
// clears the object before six presentations are shown, leaving just 0, 1, 3, 4, 15 and 16; moving
// it below them would hide those too. AccRanOff(39996, 3, 4) covers two hot spots, 3 and 4.
constexpr aStartPointRow k03_9[] = {
    FadeOut(15),
    Opening(3),
    ShowAll(33000),
    BagAdd(30102),
    AccRanOff(39996, 3, 4),
    AccRanOn(39996, 18, 18),
    AccRanOff(39994, 2, 2),
    Hide(39998, 0),
    AccRanOff(39998, 1, 1),
    HideAll(33003),
    Show(33003, 0), Show(33003, 1), Show(33003, 15), Show(33003, 16), Show(33003, 4), Show(33003, 3),
    AccRanOff(39996, 6, 6),
    HideAll(39998),
    ExitsOff(3030203, 1, 1),
    ExitsOff(3030501, 1, 1),
    ShowAll(39999), ShowAll(39995),
    CloseUp(31002),
    SoundOnce(30210),
};

// Fix-up (4, 302) prepares the objects and leaves the close-up to this table. Start (5, 5) is the
// same but for the Show(39993, 0) row.
constexpr aStartPointRow k03_10[] = {
    Opening(3),
    FixUp(4, 302),
    Show(39993, 0),
    CloseUp(33312),
    SoundOnce(33300),
};

// Also (6, 0).
constexpr aStartPointRow k03_11[] = {
    Opening(3),
    Show(30000, 0), Show(30001, 0), Show(30008, 0), Show(30009, 0), Show(30010, 0),
    Show(30013, 0), Show(30012, 0), Show(30028, 0), Show(30029, 0), Show(30030, 0),
    View(3030701, 180),
    Node(3030701),
};

// Also (6, 3).
constexpr aStartPointRow k03_12[] = {
    Opening(3),
    HideAll(33000),
    Node(3030301),
};

// HideAll(36004) followed by Show(36004, 0) leaves presentation 0 alone visible. ByteCopy reads
// variable 36000 when its row is played, so it must stay behind ByteSet(36000, 0); 36003 then
// becomes 0 as well. The close-up is activated before the dissolve here, while k03_15 dissolves
// first.
constexpr aStartPointRow k03_13[] = {
    Opening(3),
    AccRanOff(39996, 2, 2), AccRanOn(39996, 9, 9),
    ShowAll(36001), ShowAll(36000),
    HideAll(36004),
    Show(36004, 0),
    ShowAll(33004),
    AccRanOff(39996, 2, 2), AccRanOff(39996, 15, 15), AccRanOff(39996, 17, 17),
    ListAdd(49),
    ByteSet(36001, 0), ByteSet(36000, 0), ByteCopy(36003, 36000),
    CloseUp(36103),
    Dissolve("a03s06n01pd01.bmp"),
};

// The film plays before 39999 and 39995 are shown. Start (6, 7) ends on the same close-up and
// sound without the film or these object steps.
constexpr aStartPointRow k03_14[] = {
    Opening(3),
    AccRanOff(39995, 3, 3),
    Cinema("A03S08_AN094"),
    ShowAll(39999), ShowAll(39995),
    CloseUp(38382),
    SoundOnce(38324),
};

// The dissolve to the picture runs before the close-up is activated. Start (6, 8) reaches the same
// close-up and sound through a fade instead.
constexpr aStartPointRow k03_15[] = {
    Opening(3),
    Dissolve("a03s03n02pd06.bmp"),
    CloseUp(33205),
    SoundOnce(33210),
};

// BagEmpty must stay first: it makes the bag hold exactly the five objects added after it,
// whatever was carried before. This is a macro because one array's rows cannot be spliced into
// another's initializer list.
#define ACT5_BAG BagEmpty(), BagAdd(50011), BagAdd(50012), BagAdd(50010), BagAdd(50009), BagAdd(50008)

// A start point may open an act whose number differs from its episode's: this one belongs to
// episode 3 and opens act 5. Start (6, 6) repeats it with HideBox6 added before the close-up.
constexpr aStartPointRow k03_16[] = {
    Opening(5),
    ACT5_BAG,
    CloseUp(50001),
    SoundOnce(38309),
};

// The row for 90219 comes last, after the close-up and its sound, and is the only object step
// here.
constexpr aStartPointRow k03_17[] = {
    SetSpace(3),
    CloseUp(31000),
    SoundOnce(33322),
    AccOff(90219),
};

// The bag is added to, not emptied, and neither sounds nor timers are stopped. Only hot spot 12 of
// 39996 is switched on.
constexpr aStartPointRow k03_18[] = {
    SetSpace(3),
    BagAdd(30025),
    AccRanOn(39996, 12, 12),
    CloseUp(39998),
};

// ListAdd(60) is the one step that start (6, 99) leaves out; the other rows have to be kept alike
// in both tables.
constexpr aStartPointRow k03_99[] = {
    Opening(3),
    ListAdd(60),
    Show(33004, 4),
    ShowAll(33334), ShowAll(33335),
    CloseUp(32017),
    SoundOnce(32900),
};

// ---- episode 4 ----

constexpr aStartPointRow k04_0[] = {
    Opening(4),
    ShowAll(49999), ShowAll(41001), ShowAll(41002), ShowAll(41003),
    ShowAll(41013), ShowAll(44446), ShowAll(44445), ShowAll(49017),
    Hide(49017, 0),
    ShowAll(49012),
    Hide(49012, 0),
    BagAdd(900001),
    SoundLoop(49901),
    ListAdd(23),
    Cinema("A04S01_AN040"),
    View(4040101, 90),
    Node(4040101),
};

// (3, 2) without its music.
constexpr aStartPointRow k04_1[] = {
    Opening(3),
    BagEmpty(),
    ShowAll(33000), ShowAll(33003),
    COURTYARD_DOORS,
    ShowAll(39999), ShowAll(33004), ShowAll(39994),
    Cinema("A03S03_AN023b"),
    Node(3030301),
    CloseUp(33004),
    SoundOnce(33000),
};

// Hiding all of 41001 before Show(41001, 2) leaves that one presentation. Its hot spots are then
// changed one at a time, 5 on and 0 off, and the rest keep their state.
constexpr aStartPointRow k04_4[] = {
    Opening(4),
    HideAll(41001),
    Show(41001, 2),
    AccRanOn(41001, 5, 5), AccRanOff(41001, 0, 0),
    ShowAll(44446), ShowAll(44445), ShowAll(41008),
    AccOff(41005), AccOff(41002),
    Cinema("a04s01_an041a"),
    CloseUp(44100),
    SoundOnce(44100),
};

// Show adds a presentation without hiding others, so 61012 ends with 0 and 1 both shown and 61015
// with 0 to 4. The yaw of 120 degrees is set before Node makes 6060101 active.
constexpr aStartPointRow k04_5[] = {
    Opening(6),
    Show(61002, 0), Show(61003, 0), Show(61004, 0), Show(61007, 0), Show(61013, 0),
    Show(61012, 0), Show(61014, 1), Show(61016, 0), Show(61009, 0),
    AccOn(61012),
    AccOff(61013), AccOff(61002), AccOff(61014),
    Show(61012, 1),
    Show(61015, 0), Show(61015, 1), Show(61015, 2), Show(61015, 3), Show(61015, 4),
    SoundLoop(69901),
    Cinema("A06S01_AN042"),
    View(6060101, 120),
    Node(6060101),
};

// The object states are set before the film, so they are in place when the close-up is activated
// after it. HideAll(82140) precedes Show(82140, 0), so that only presentation 0 remains.
constexpr aStartPointRow k04_6[] = {
    Opening(8),
    Show(82001, 0), Show(82002, 0), Show(82003, 0), Show(82004, 0), Show(82138, 0), Show(82131, 0),
    Show(82132, 0),
    HideAll(82140),
    Show(82140, 0), Show(82141, 0),
    Hide(82142, 0),
    AccOff(82003), AccOff(82002), AccOff(82001), AccOff(82004), AccOff(82005),
    AccOn(82022),
    ShowAll(82135), ShowAll(82137), ShowAll(82136),
    Cinema("A08S01_AN045"),
    CloseUp(81006),
    SoundOnce(84001),
};

// (3, 6) without its music.
constexpr aStartPointRow k04_8[] = {
    SetSpace(3),
    Cinema("A03S03_AN037"),
    ShowAll(39999),
    CloseUp(33012),
    SoundOnce(33005),
};

// (3, 7) without its music.
constexpr aStartPointRow k04_9[] = {
    SetSpace(3),
    Cinema("A03S01_AN039"),
    CloseUp(31000),
    SoundOnce(31100),
};

// Returns to the node and view of start (4, 0) without its film, music or object steps, so the
// objects keep the state they had.
constexpr aStartPointRow k04_10[] = {
    Opening(4),
    View(4040101, 90),
    Node(4040101),
};

constexpr aStartPointRow k04_11[] = {Opening(8), Node(8080104)};
constexpr aStartPointRow k04_12[] = {Opening(6), Node(6060101)};

// Follows k03_8 in running fix-up (3, 3053) between stopping the sounds and stopping the timers.
// It leaves out the exit and hot spot rows of that table and opens another close-up, 35110.
constexpr aStartPointRow k04_13[] = {
    SetSpace(3),
    SouStoAll(1024),
    FixUp(3, 3053),
    TimStoAll(),
    CloseUp(35110),
    SoundOnce(33034),
};

// A shorter form of k03_9: the same bag object, close-up and sound, but without the fade and with
// fewer object changes. Objects not named here keep their state.
constexpr aStartPointRow k04_31[] = {
    Opening(3),
    ShowAll(33000),
    BagAdd(30102),
    AccRanOff(39996, 3, 4), AccRanOn(39996, 18, 18),
    CloseUp(31002),
    SoundOnce(30210),
};

constexpr aStartPointRow k04_33[] = {Opening(4), Node(4040102)};
constexpr aStartPointRow k04_34[] = {Opening(6), Show(61013, 0), Node(6060103)};

// ---- episode 5 ----

constexpr aStartPointRow k05_0[] = {
    Opening(7),
    AccOn(41000),
    ShowAll(70001), ShowAll(70003), ShowAll(71050), ShowAll(70008), ShowAll(70010), ShowAll(70009), ShowAll(70011),
    View(7070201, 180),
    Node(7070201),
};

// Objects 101001 to 101015 are shown in full, while for 101016 only the hot spots are switched on;
// its presentations are left as they are.
constexpr aStartPointRow k05_1[] = {
    Opening(10),
    ShowAll(101001), ShowAll(101002), ShowAll(101003), ShowAll(101004), ShowAll(101005),
    ShowAll(101006), ShowAll(101007), ShowAll(101008), ShowAll(101009), ShowAll(101010),
    ShowAll(101011), ShowAll(101012), ShowAll(101013), ShowAll(101014), ShowAll(101015),
    AccOn(101016),
    View(10100102, 180),
    Node(10100102),
};

// Rows play in order, so the later one wins: 49999 is shown and then hidden again, and ends
// hidden, while 44446 stays visible.
constexpr aStartPointRow k05_2[] = {
    Opening(4),
    AccRanOff(41006, 0, 1),
    AccOff(41004),
    ShowAll(41007), ShowAll(41010), ShowAll(49999), ShowAll(44446),
    Show(41011, 0),
    AccRanOn(41007, 0, 2),
    AccRanOff(41001, 5, 5),
    HideAll(49999), HideAll(41001), HideAll(41003), HideAll(41002),
    View(4040101, 90),
    Node(4040101),
};

// Fix-up (4, 402) hides 41007 but does not touch its hot spots, hence the AccOff(41007) after it.
constexpr aStartPointRow k05_3[] = {
    Opening(4),
    AccRanOff(41006, 0, 1),
    FixUp(4, 402),
    AccOff(41007),
    View(4040101, 90),
    Node(4040101),
};

// The fix-up leaves 41011 on presentation 0 with its hot spots off, so this table must change it
// afterwards: presentation 1 replaces 0, and AccOn followed by AccRanOff(41011, 3, 3) leaves hot
// spot 3 off. With those two swapped, AccOn would switch 3 back on. 41012 appears only after the
// film.
constexpr aStartPointRow k05_4[] = {
    Opening(4),
    FixUp(4, 402),
    ShowAll(44446),
    HideAll(41011),
    Show(41011, 1),
    AccOn(41011),
    AccRanOff(41011, 3, 3),
    Cinema("A04S01_AN076"),
    ShowAll(41012),
    AccOn(41012),
    CloseUp(41309),
};

constexpr aStartPointRow k05_5[] = {
    Opening(3),
    FixUp(4, 302),
    CloseUp(33312),
    SoundOnce(33300),
};

// ExitsOff names node 6060103 while the start enters at 6060101: exits can be set for a node that
// is not the active one.
constexpr aStartPointRow k05_8[] = {
    Opening(6),
    Show(61013, 1),
    AccRanOn(61013, 1, 1),
    ExitsOff(6060103, 3, 3),
    Node(6060101),
};

// IfByte counts rows, not source lines. When 99803 holds 3, the seven rows from Show(82138, 0) to
// SoundOnce(84058) play and the last two are skipped; with any other value the seven are skipped
// and CloseUp(81027) and SoundOnce(84057) play. Adding or removing a row in either branch means
// changing the 7 or the 2. The rows above IfByte play in both cases.
constexpr aStartPointRow k05_9[] = {
    Opening(8),
    Hide(82001, 0), Hide(82002, 0), Hide(82003, 0), Hide(82004, 0), Hide(82131, 0), Hide(82132, 0),
    HideAll(82140),
    Show(82140, 1),
    HideAll(82141),
    Show(82138, 0),
    HideAll(82131), HideAll(82132),
    AccOn(82138),
    AccOff(82010), AccOff(82005),
    // The system space keeps in 99803 how the act 8 visit left the square.
    IfByte(99803, 3, 7, 2),
    Show(82138, 0),
    AniFrame(82138, 0, 14),
    ByteSet(80003, 1),
    ExitsOff(8080103, 3, 3),
    View(8080104, 100),
    Node(8080104),
    SoundOnce(84058),
    // (the next two rows: any other value)
    CloseUp(81027),
    SoundOnce(84057),
};

// ---- episode 6 ----

constexpr aStartPointRow k06_1[] = {
    SetSpace(9),
    SQUARE_PRESENTATIONS,
    ListAdd(55),
    CloseUp(92002),
    SoundOnce(93010),
};

// Enters act 5 without ACT5_BAG, so the bag keeps what it holds.
constexpr aStartPointRow k06_2[] = {Opening(5), Node(5050101)};

// Close to k03_13, but without ListAdd(49) and without switching off hot spot 17 of 39996; it ends
// on close-up 36101 with a sound instead of a dissolve. Here too ByteCopy has to follow the
// ByteSet of 36000.
constexpr aStartPointRow k06_5[] = {
    Opening(3),
    AccRanOff(39996, 2, 2), AccRanOn(39996, 9, 9),
    ShowAll(36001), ShowAll(36000),
    HideAll(36004),
    Show(36004, 0),
    ShowAll(33004),
    AccRanOff(39996, 2, 2), AccRanOff(39996, 15, 15),
    ByteSet(36001, 0), ByteSet(36000, 0), ByteCopy(36003, 36000),
    CloseUp(36101),
    SoundOnce(36000),
};

// The steps of k03_16 with HideBox6 played before the close-up is activated.
constexpr aStartPointRow k06_6[] = {
    Opening(5),
    ACT5_BAG,
    HideBox6(),
    CloseUp(50001),
    SoundOnce(38309),
};

// Adds 52 to the variable list, then goes straight to the close-up and sound that k03_14 reaches
// after its film.
constexpr aStartPointRow k06_7[] = {
    Opening(3),
    ListAdd(52),
    CloseUp(38382),
    SoundOnce(38324),
};

// The fade follows Opening here, so the space is already set and the old sounds are stopped when
// it runs; k03_9 has it the other way round.
constexpr aStartPointRow k06_8[] = {
    Opening(3),
    FadeOut(30),
    CloseUp(33205),
    SoundOnce(33210),
};

// The visit mode's entries.
constexpr aStartPointRow k06_15[] = {Opening(5), Node(5950201)};
constexpr aStartPointRow k06_16[] = {Opening(4), Node(4440401)};
constexpr aStartPointRow k06_17[] = {Opening(6), Node(6960201)};
constexpr aStartPointRow k06_18[] = {Opening(8), Node(8980201)};

// (3, 99) without its variable-list entry.
constexpr aStartPointRow k06_99[] = {
    Opening(3),
    Show(33004, 4),
    ShowAll(33334), ShowAll(33335),
    CloseUp(32017),
    SoundOnce(32900),
};

#undef SQUARE_PRESENTATIONS
#undef COURTYARD_DOORS
#undef ACT5_BAG

// Start 0 is the sole entry and its one row passes on to start 0 of episode 2.
constexpr aStartPointEntry kEpisode12[] = {{0, k12_0}};

// The first number is the start index a caller asks for, not a position: 99 sits in position 5.
constexpr aStartPointEntry kEpisode2[] = {
    {0, k02_0}, {1, k02_1}, {2, k02_2}, {3, k02_3}, {4, k02_4}, {99, k02_99},
};

// Index 1 borrows k02_3, so editing that table changes (2, 3) and (3, 1) together. Each array
// turns into a span that carries its own length.
constexpr aStartPointEntry kEpisode3[] = {
    {0, k03_0},   {1, k02_3},   {2, k03_2},   {3, k03_3},   {4, k03_4},   {5, k03_5},   {6, k03_6},
    {7, k03_7},   {8, k03_8},   {9, k03_9},   {10, k03_10}, {11, k03_11}, {12, k03_12}, {13, k03_13},
    {14, k03_14}, {15, k03_15}, {16, k03_16}, {17, k03_17}, {18, k03_18}, {99, k03_99},
};

// Indices 2, 3 and 7 share episode 3's tables. The numbering has gaps: 31 follows 13 and sits in
// position 14, so an entry has to be found by its index.
constexpr aStartPointEntry kEpisode4[] = {
    {0, k04_0},   {1, k04_1},   {2, k03_3},   {3, k03_4},   {4, k04_4},   {5, k04_5},
    {6, k04_6},   {7, k03_5},   {8, k04_8},   {9, k04_9},   {10, k04_10}, {11, k04_11},
    {12, k04_12}, {13, k04_13}, {31, k04_31}, {33, k04_33}, {34, k04_34},
};

// There is no entry for 6 or 7; index 8 sits in position 6.
constexpr aStartPointEntry kEpisode5[] = {
    {0, k05_0}, {1, k05_1}, {2, k05_2}, {3, k05_3}, {4, k05_4}, {5, k05_5}, {8, k05_8}, {9, k05_9},
};

// Indices 0 and 3 share k03_11 and k03_12, and there is no entry for 4.
constexpr aStartPointEntry kEpisode6[] = {
    {0, k03_11},  {1, k06_1},   {2, k06_2},   {3, k03_12},  {5, k06_5},   {6, k06_6},  {7, k06_7},
    {8, k06_8},   {15, k06_15}, {16, k06_16}, {17, k06_17}, {18, k06_18}, {99, k06_99},
};

}  // namespace

// The spans point into constant arrays that last as long as the program, so a caller may keep them
// and has nothing to free.
std::span<const aStartPointEntry> StartPointTable(std::int32_t epizode) {
    switch (epizode) {
        case 2:
            return kEpisode2;
        case 3:
            return kEpisode3;
        case 4:
            return kEpisode4;
        case 5:
            return kEpisode5;
        case 6:
            return kEpisode6;
        case 12:
            return kEpisode12;
        // An unknown episode gives a span of size 0, which a loop over the entries passes through
        // without a special case.
        default:
            return {};
    }
}

// These six differ only in the episode number they pass on. The first argument is unnamed and
// ignored; the start index and the result go through unchanged.
std::int32_t aApplication::Epizode02Start(std::int32_t, std::int32_t start) { return RunEpizodeStart(2, start); }
std::int32_t aApplication::Epizode03Start(std::int32_t, std::int32_t start) { return RunEpizodeStart(3, start); }
std::int32_t aApplication::Epizode04Start(std::int32_t, std::int32_t start) { return RunEpizodeStart(4, start); }
std::int32_t aApplication::Epizode05Start(std::int32_t, std::int32_t start) { return RunEpizodeStart(5, start); }
std::int32_t aApplication::Epizode06Start(std::int32_t, std::int32_t start) { return RunEpizodeStart(6, start); }
std::int32_t aApplication::Epizode12Start(std::int32_t, std::int32_t start) { return RunEpizodeStart(12, start); }
