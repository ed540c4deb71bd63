// Act 3's conversations, one line to the next: the plain links that show the
// next speaker and play the next line, the ends that leave the player on a
// close-up or a node, and the lines that move the story on (counters and
// flags, cinemas, items, the counter questions on the in-game menu, travel
// to the system space and to other start points). Only the ended sound's id
// is looked at, so a line cut short, replaced, stopped by a cinema, by a
// game jump or by the scripts goes on the same way.
#include <cstdint>
#include <span>

#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

// A plain link: when line X ends, close-up C and line X + 1.
struct Link {
    // The next line is not stored: the handler plays ended + 1, so a line whose successor has
    // another number can't be a Link and needs a Step.
    std::int32_t ended, closeUp;
};

// Searched after Special and kSteps, so an id that one of those handles is not looked for here.
// From 30214 the links show 31001 and play 30215, show 31002 and play 30216, then show 31002 and
// play 30217, which is a Step because it also puts an item in the bag.
constexpr Link kLinks[] = {
    // scene 1 and the date chain
    {30214, 31001}, {30215, 31002}, {30216, 31002}, {30218, 31716}, {30219, 31717}, {30221, 33014}, {30223, 33014},
    {30225, 33014}, {30227, 33014}, {30229, 33014}, {30230, 33014}, {30231, 31717}, {30232, 33014}, {30233, 31717},
    {30234, 33014}, {33322, 31001},
    // scene 2
    {32000, 32100}, {32002, 32102}, {32004, 32105}, {32006, 32100}, {32008, 32102}, {32010, 32105}, {32012, 32105},
    {32013, 32103}, {32014, 32102}, {32016, 32107}, {32017, 32108}, {32300, 32304}, {32302, 32306}, {32306, 32304},
    {32307, 32303}, {32308, 32302}, {32310, 32306}, {32313, 32305}, {32314, 32306}, {32316, 32304}, {32900, 32002},
    {32901, 32005}, {32902, 32004}, {32903, 32009}, {32904, 32014}, {32905, 32013}, {32906, 32014}, {32907, 32015},
    // scene 3
    {33000, 33002}, {33003, 33004}, {33005, 33014}, {33007, 33311}, {33008, 33311}, {33009, 33311}, {33200, 33212},
    {33201, 33214}, {33202, 33214}, {33203, 33212}, {33205, 33214}, {33206, 33213}, {33207, 33213}, {33210, 33293},
    {33214, 33207}, {33215, 33204}, {33216, 33209}, {33218, 33207}, {33219, 33206}, {33300, 33318}, {33301, 33318},
    {33302, 33315}, {33303, 33316}, {33304, 33313}, {33305, 33294}, {33307, 33318}, {33308, 33312}, {33309, 33314},
    {33310, 33314}, {33311, 33316}, {33313, 33319}, {33314, 33319}, {33315, 33319}, {33316, 33320}, {33317, 33319},
    {33318, 33320}, {33319, 33319}, {33320, 33320},
    // scenes 4 and 5
    {32502, 35103}, {32503, 35101}, {32504, 35100}, {32509, 35108}, {32511, 35110}, {32513, 35108}, {32515, 35106},
    {32517, 35110}, {32519, 35106}, {32521, 35106}, {32523, 35110}, {32525, 35106}, {33012, 35108}, {33014, 35106},
    {33034, 35109}, {33035, 35106}, {33036, 35107}, {35001, 35117}, {35003, 35115}, {35005, 35114}, {35007, 35117},
    {35009, 35117}, {35011, 35115}, {35013, 35122}, {35015, 35111}, {35025, 33007}, {35026, 33006}, {35309, 35106},
    {35310, 35107}, {35311, 35108}, {35312, 35109}, {35313, 35106},
    // scene 6
    {36000, 36100}, {36002, 36101}, {36004, 36100}, {36006, 36101},
    // scene 8
    {32800, 38100}, {32801, 38100}, {32802, 38101}, {32803, 38100}, {32805, 38305}, {32807, 38302}, {32809, 38300},
    {32811, 38305}, {32813, 38305}, {32814, 38303}, {32815, 38304}, {32816, 38303}, {32817, 38300}, {32819, 38305},
    {32821, 38305}, {32823, 38305}, {38001, 38305}, {38003, 38304}, {38005, 38300}, {38007, 38302}, {38009, 38305},
    {38011, 38302}, {38013, 38305}, {38015, 38304}, {38016, 38303}, {38017, 38302}, {38019, 38305}, {38300, 38385},
    {38301, 38381}, {38302, 38384}, {38303, 38381}, {38304, 38382}, {38305, 38383}, {38306, 38385}, {38324, 38383},
    {38325, 38385}, {38326, 38381}, {38330, 38381}, {38332, 38382}, {38333, 38383}, {38334, 38385}, {38336, 38384},
    {38338, 38382}, {38340, 38384}, {38342, 38382}, {38343, 38381}, {38344, 38382}, {38345, 38383}, {38346, 38385},
    {38347, 38383},
};

// The ends of a conversation: where the player is left.
struct End {
    // A single row, a close-up or a node. No sound follows it, and that is what stops the chain
    // and waits for the player.
    aStartPointRow at;
    // The ids are viewed, not owned, so the arrays below must stay at namespace scope for as long
    // as kEnds is used.
    std::span<const std::int32_t> ended;
};

// Each array carries the number of the place its lines end at. A question and answer pair shows
// the use: 30221 is a Link that plays 30222, and 30222 stands in kTo31718, so the player is back
// on 31718 for the next choice.
constexpr std::int32_t kTo31707[] = {30210};
constexpr std::int32_t kTo31718[] = {30220, 30222, 30224, 30226};
constexpr std::int32_t kTo32109[] = {32001, 32003, 32005, 32009, 32011, 32015};
constexpr std::int32_t kTo32309[] = {32301, 32303, 32305, 32309, 32311};
constexpr std::int32_t kTo35120[] = {32506, 32510, 32512, 32514, 32518, 32524};
constexpr std::int32_t kTo35002[] = {32516, 32520, 35020};
constexpr std::int32_t kTo35001[] = {32528};
constexpr std::int32_t kTo35119[] = {35002, 35004, 35006, 35008, 35010, 35012, 35016};
constexpr std::int32_t kTo38398[] = {32806, 32808, 32810, 32812, 32818, 32820, 38002, 38004,
                                     38006, 38008, 38010, 38012, 38014, 38018, 38020};
constexpr std::int32_t kTo38307[] = {32831};
constexpr std::int32_t kTo39999[] = {32833, 32834, 32835};
constexpr std::int32_t kTo33210[] = {33204};
constexpr std::int32_t kTo38386[] = {38331, 38341};
// The seven-digit names are nodes, not close-ups, and must be paired with sp::Node in kEnds.
constexpr std::int32_t kTo3030304[] = {30236, 35027};
constexpr std::int32_t kTo3030203[] = {32318};
constexpr std::int32_t kTo3030501[] = {32526, 33013, 33015, 33037};
constexpr std::int32_t kTo3030801[] = {32804};

constexpr End kEnds[] = {
    {sp::CloseUp(31707), kTo31707},  {sp::CloseUp(31718), kTo31718},  {sp::CloseUp(32109), kTo32109},
    {sp::CloseUp(32309), kTo32309},  {sp::CloseUp(35120), kTo35120},  {sp::CloseUp(35002), kTo35002},
    {sp::CloseUp(35001), kTo35001},  {sp::CloseUp(35119), kTo35119},  {sp::CloseUp(38398), kTo38398},
    {sp::CloseUp(38307), kTo38307},  {sp::CloseUp(39999), kTo39999},  {sp::CloseUp(33210), kTo33210},
    {sp::CloseUp(38386), kTo38386},  {sp::Node(3030304), kTo3030304}, {sp::Node(3030203), kTo3030203},
    {sp::Node(3030501), kTo3030501}, {sp::Node(3030801), kTo3030801},
};

// The lines that do more, as rows; those that also call services no row
// names are in the handler's switch.
constexpr aStartPointRow k30211[] = {sp::CloseUp(31000), sp::Show(33006, 0), sp::SoundOnce(30212)};
// Each presentation of 33006 shown for one line is hidden by the row of the next: 0 is shown for
// 30212 and 1 for 30213. A Show without its Hide would leave the figure in the scene after its
// line.
constexpr aStartPointRow k30212[] = {sp::Hide(33006, 0), sp::CloseUp(31001), sp::Show(33006, 1), sp::SoundOnce(30213)};
constexpr aStartPointRow k30213[] = {sp::Hide(33006, 1), sp::CloseUp(31000), sp::SoundOnce(30214)};
// Item 30102 is the one A03BagUse cuts with the knife 33000; that cut plays 30229, which takes up
// this chain again.
constexpr aStartPointRow k30217[] = {sp::BagAdd(30102), sp::CloseUp(33014), sp::SoundOnce(30218)};
// Skips on to 30236, whose end leaves the player at node 3030304.
constexpr aStartPointRow k30228[] = {sp::CloseUp(33291), sp::SoundOnce(30236)};
constexpr aStartPointRow k30235[] = {sp::FadeOut(5), sp::AccRanOff(39998, 1, 1), sp::CloseUp(39999)};
constexpr aStartPointRow k31100[] = {sp::CloseUp(31001), sp::Show(33006, 1), sp::SoundOnce(31101)};
constexpr aStartPointRow k31101[] = {sp::Hide(33006, 1), sp::CloseUp(31000), sp::SoundOnce(31102)};
// Jumps ahead to 32016. Two plain links carry on to 32018, whose row plays the closing cinema and
// changes the episode.
constexpr aStartPointRow k32007[] = {sp::Cinema("A03S02_AN022"), sp::CloseUp(32106), sp::SoundOnce(32016)};
constexpr aStartPointRow k32018[] = {sp::Cinema("A03S02_AN023a"), sp::SouStoAll(1024), sp::Episode(3, 2)};
constexpr aStartPointRow k32304[] = {sp::ListAdd(13), sp::CloseUp(32302), sp::SoundOnce(32305)};
constexpr aStartPointRow k32312[] = {sp::CloseUp(32304), sp::SoundOnce(32313)};
// The two sticks and object 32004 they are used on are turned on together before the player is put
// back at the node.
constexpr aStartPointRow k32317[] = {sp::AccOn(32000), sp::AccOn(32001), sp::AccOn(32004), sp::Node(3030203)};
// Reached when the glasses are handed over on 39998, the click that plays 32320.
constexpr aStartPointRow k32320[] = {sp::ByteSet(39996, 1), sp::Episode(3, 5)};
constexpr aStartPointRow k33001[] = {sp::CloseUp(33003), sp::SoundOnce(33002), sp::Show(33004, 3), sp::Hide(33004, 4)};
// The speaker changes on the same close-up.
constexpr aStartPointRow k33002[] = {sp::Show(33004, 4), sp::Hide(33004, 3), sp::Show(33008, 0), sp::SoundOnce(33902)};
// 33902 is slipped in between 33002 and 33003, out of the running numbers, so both its neighbours
// need rows that name their successor.
constexpr aStartPointRow k33902[] = {sp::Hide(33008, 0), sp::CloseUp(33002), sp::SoundOnce(33003)};
constexpr aStartPointRow k33004[] = {sp::FadeOut(5), sp::Episode(3, 3)};
constexpr aStartPointRow k33006[] = {sp::Cinema("A03S03_AN038"), sp::CloseUp(33311), sp::SoundOnce(33007)};
constexpr aStartPointRow k33010[] = {sp::FadeOut(15), sp::Episode(3, 7)};
// The whole travel object is turned off first and only then are hot spots 8, 20 and 13 turned on;
// the other way round the AccOff would take them away again.
constexpr aStartPointRow k33208[] = {sp::AccOff(39996),       sp::AccRanOn(39996, 8, 8), sp::AccRanOn(39996, 20, 20),
                                     sp::AccRanOn(39996, 13, 13), sp::ShowAll(39995),    sp::CloseUp(39998)};
constexpr aStartPointRow k33211[] = {sp::ListAdd(53), sp::CloseUp(33211)};
constexpr aStartPointRow k33212[] = {sp::ListAdd(54), sp::CloseUp(33205), sp::SoundOnce(33213)};
constexpr aStartPointRow k33221[] = {sp::FadeOut(15), sp::Episode(2, 4)};
constexpr aStartPointRow k33306[] = {sp::ListAdd(47), sp::CloseUp(33316), sp::SoundOnce(33307)};
constexpr aStartPointRow k33312[] = {sp::Cinema("A03S03_AN082"), sp::CloseUp(33320), sp::SoundOnce(33313)};
constexpr aStartPointRow k33321[] = {sp::Cinema("A03S03_AN083"), sp::CloseUp(39998)};
constexpr aStartPointRow k32500[] = {sp::CloseUp(35101), sp::SoundOnce(32501), sp::Hide(33008, 1)};
constexpr aStartPointRow k32501[] = {sp::Cinema("A03S04S05_AN025"), sp::ListAdd(10), sp::CloseUp(35102),
                                     sp::SoundOnce(32502)};
constexpr aStartPointRow k32505[] = {sp::Cinema("A03S04S05_AN026"), sp::ListAdd(11), sp::CloseUp(35106),
                                     sp::SoundOnce(32506)};
constexpr aStartPointRow k32527[] = {sp::CloseUp(35110), sp::SoundOnce(32528), sp::Hide(33008, 2)};
// Byte 39994 at 1 makes hot spot 1 of 39998 accept the parchment, and ends the keyword box that
// hot spot opens while the byte is 0.
constexpr aStartPointRow k35014[] = {sp::Cinema("A03S04S05_AN032"), sp::Show(35009, 0), sp::ByteSet(39994, 1),
                                     sp::CloseUp(35111), sp::SoundOnce(35015)};
constexpr aStartPointRow k35017[] = {sp::SoundOnce(35018)};
// Hot spots 2 to 4 of 35009 are the three marks. Clicking them plays 35021 to 35023, which Special
// counts.
constexpr aStartPointRow k35019[] = {sp::Cinema("A03S04S05_AN035"), sp::Show(35009, 1), sp::AccRanOn(35009, 2, 4),
                                     sp::CloseUp(35111), sp::SoundOnce(35020)};
// Shared by 36001, 36003, 36005 and 36007. On the travel object, hot spot 9, which leads to this
// conversation's close-up 36103, gives way to 19, which opens the stepping puzzle.
constexpr aStartPointRow k36001[] = {sp::AccRanOff(39996, 9, 9), sp::AccRanOn(39996, 19, 19), sp::FadeOut(15),
                                     sp::CloseUp(39998)};
constexpr aStartPointRow k32822[] = {sp::Cinema("A03S08_AN028"), sp::AccOn(38000), sp::Node(3030803)};
// With byte 38001 at 1, hot spot 1 of 39995 goes straight to the counter tasks on 38307 instead of
// opening a keyword box.
constexpr aStartPointRow k32824[] = {sp::ByteSet(38001, 1), sp::AccRanOn(39997, 4, 4), sp::CloseUp(38307)};
// Closes the counter tasks: byte 38001 at 2 moves 39995 on to box 3802, and byte 38002 at 2 stops
// travel hot spot 8 from playing its reminder 32835.
constexpr aStartPointRow k32832[] = {sp::AccRanOff(39997, 4, 4), sp::AccRanOn(39997, 5, 5), sp::ByteSet(38001, 2),
                                     sp::ByteSet(38002, 2), sp::Node(3030803)};
constexpr aStartPointRow k38307[] = {sp::SoundOnce(38308), sp::Cinema("A03S08_AN092"), sp::Episode(3, 16)};
// As in 33208, the full AccOff has to come before the hot spots that are to stay on.
constexpr aStartPointRow k38327[] = {sp::AccOff(39996), sp::AccRanOn(39996, 14, 14), sp::AccRanOn(39996, 20, 20),
                                     sp::Node(3030813)};
constexpr aStartPointRow k38348[] = {sp::ListAdd(48),         sp::AccRanOn(39996, 17, 17), sp::AccRanOff(39996, 2, 2),
                                     sp::AccRanOff(39996, 15, 15), sp::HideAll(33003),       sp::HideAll(36002),
                                     sp::CloseUp(38386)};

// Unlike a Link, a Step plays nothing by itself: the next line must be one of its rows, or the
// conversation stops there.
struct Step {
    std::int32_t ended;
    aStartPointRows then;
};

// Searched before kLinks and kEnds, so adding an id here overrides an entry for it in those
// tables.
constexpr Step kSteps[] = {
    {30211, k30211}, {30212, k30212}, {30213, k30213}, {30217, k30217}, {30228, k30228}, {30235, k30235},
    {31100, k31100}, {31101, k31101}, {32007, k32007}, {32018, k32018}, {32304, k32304}, {32312, k32312},
    {32317, k32317}, {32320, k32320}, {33001, k33001}, {33002, k33002}, {33902, k33902}, {33004, k33004},
    {33006, k33006}, {33010, k33010}, {33208, k33208}, {33211, k33211}, {33212, k33212}, {33221, k33221},
    {33306, k33306}, {33312, k33312}, {33321, k33321}, {32500, k32500}, {32501, k32501}, {32505, k32505},
    {32527, k32527}, {35014, k35014}, {35017, k35017}, {35019, k35019}, {36001, k36001}, {36003, k36001},
    {36005, k36001}, {36007, k36001}, {32822, k32822}, {32824, k32824}, {32832, k32832}, {38307, k38307},
    {38327, k38327}, {38348, k38348},
};

// Bytes are read as signed, so a stored 255 counts as -1.
std::int32_t Signed(aApplication& app, std::int32_t id) {
    return static_cast<std::int8_t>(app.VarGetByte(static_cast<std::uint32_t>(id)));
}

// A counter of lines heard, one up.
std::int32_t CountUp(aApplication& app, ScriptCalls& c, std::int32_t id) {
    // The count includes the line that has just ended: with 2 stored, the third line gets 3 back.
    const std::int32_t value = Signed(app, id) + 1;
    c.Run({sp::ByteSet(id, value)});
    // Cut to a signed byte so the result agrees with what Signed would read: 127 + 1 comes back as
    // -128, not 128.
    return static_cast<std::int8_t>(value);
}

// The travel to the system space's tour map.
void ToTheMap(ScriptCalls& c) {
    // The space is set before the command goes out. AskCounter sends its command without this
    // step.
    c.SetSpaceSoft(100);
    c.SysCom(0);
}

// A counter question on the in-game menu: the four wheels at 0, the kind of
// question, the close-up the menu comes back to.
void AskCounter(ScriptCalls& c, std::int32_t kind) {
    c.Run({sp::ByteSet(98000, 36), sp::ByteSet(98001, 36), sp::ByteSet(98002, 36), sp::ByteSet(98003, 36),
           sp::ByteSet(98006, kind)});
    // A close-up number such as 38307 doesn't fit in a byte, hence the dword. The whole question
    // must be stored before SysCom(1) opens the menu.
    c.VarSetDwrd(98012, 38307);
    c.SysCom(1);
}

// An explanation of the counters; after the third the scholar goes on.
void Explained(aApplication& app, ScriptCalls& c, std::int32_t spot, bool last) {
    // The count is kept in byte 39998, which the click handler also reads on object 39998: from 3
    // on it opens box 3201 and takes the glasses. Changing the count here changes that scene too.
    c.Run({sp::AccRanOff(38002, spot, spot)});
    if (CountUp(app, c, 39998) < 3) {
        c.Run({sp::CloseUp(38307)});
        return;
    }
    // Reached at the third explanation only, so last has an effect only when 32830 is the one
    // heard third.
    if (last) c.Run({sp::ByteSet(39999, 1)});
    c.Run({sp::CloseUp(38305), sp::SoundOnce(32832)});
}

// The handler's lines that call more than rows: true when the id was one.
bool Special(aApplication& app, ScriptCalls& c, std::int32_t id) {
    // Runs before the tables are searched. An id handled here must return true, or the tables
    // would be tried for it as well.
    switch (id) {
        case 31102:
            c.Run({sp::BagAdd(942120), sp::BagAdd(900001), sp::SouStoAll(1024), sp::AccOff(90217)});
            ToTheMap(c);
            return true;
        case 33323:
            // Of the six ids 90214 to 90219 only 90218 is left on when the map opens.
            c.Run({sp::AccOn(90218), sp::AccOff(90219), sp::AccOff(90217), sp::AccOff(90216), sp::AccOff(90215),
                   sp::AccOff(90214)});
            ToTheMap(c);
            return true;
        case 32315:
            // The item has to be put in the bag before SysBagUse names it.
            c.Run({sp::Cinema("A03S02_AN031"), sp::BagAdd(32003), sp::CloseUp(32309)});
            c.SysBagUse(32003, 0);
            return true;
        case 32908:
            // ShowSlides is not a row, so the rows are split into two runs to keep it between the
            // cinema and the jump.
            c.Run({sp::Cinema("A03S02_AN107")});
            c.ShowSlides();
            c.Run({sp::GameJump(303)});
            return true;
        // The three lines share byte 33000, so they count in whatever order they are heard. The
        // third plays 33221, whose row changes the episode.
        case 33213:
        case 33217:
        case 33220:
            // The trial's questions: the third ends it.
            if (CountUp(app, c, 33000) > 2)
                c.Run({sp::CloseUp(33209), sp::SoundOnce(33221)});
            else
                c.Run({sp::CloseUp(33211)});
            return true;
        // The byte picks the close-up: 0 gives 35006, 2 gives 35008.
        case 32522: c.Run({sp::CloseUp(35006 + app.VarGetByte(35000))}); return true;
        case 35018:
            // Item 35012 is the parchment. HideAll before Show leaves presentation 0 of 35008 as
            // the only one, and PuzSetMovOn undoes the PuzSetMovOff made when 35008 was clicked.
            c.Run({sp::BagAdd(35012), sp::HideAll(35008), sp::Show(35008, 0)});
            c.PuzSetMovOn(35001);
            c.Run({sp::CloseUp(35003)});
            return true;
        // The first two marks only raise byte 39997 and leave the picture as it is. Object 39995
        // reads the same byte and opens box 3802 only from 3 on.
        case 35021:
        case 35022:
        case 35023:
            // The scene 5 marks: the third ends the writing.
            if (CountUp(app, c, 39997) >= 3) c.Run({sp::CloseUp(35113), sp::SoundOnce(35024)});
            return true;
        case 35024:
            c.BagRem(35014);
            c.BagRem(35016);
            c.Run({sp::FadeOut(15), sp::SouStoAll(1024), sp::Episode(3, 6)});
            return true;
        case 35314:
            c.BagRem(35004);
            c.Run({sp::FadeOut(5), sp::Episode(5, 2)});
            return true;
        case 32825: AskCounter(c, 0); return true;
        case 32827: AskCounter(c, 1); return true;
        case 32829: AskCounter(c, 2); return true;
        case 32826: Explained(app, c, 4, false); return true;
        case 32828: Explained(app, c, 3, false); return true;
        case 32830: Explained(app, c, 5, true); return true;
        case 38335:
        case 38337:
        case 38339:
            // The three keywords of 38005 heard, the answer goes on.
            c.Run({sp::CloseUp(38386)});
            // Overrides the close-up set just above. The line that ended last picks the picture,
            // 38385 after 38337 and 38384 after the other two; byte 38005 is only read here, not
            // raised.
            if (Signed(app, 38005) >= 3) c.Run({sp::CloseUp(id == 38337 ? 38385 : 38384), sp::SoundOnce(38340)});
            return true;
        default: return false;
    }
}

}  // namespace

void aApplication::A03MediaEnd(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    ScriptCalls c(*this);
    if (Special(*this, c, id)) return;
    for (const Step& s : kSteps)
        if (s.ended == id) {
            c.Run(s.then);
            return;
        }
    for (const Link& l : kLinks)
        if (l.ended == id) {
            c.Run({sp::CloseUp(l.closeUp), sp::SoundOnce(id + 1)});
            return;
        }
    for (const End& e : kEnds)
        for (std::int32_t ended : e.ended)
            if (ended == id) {
                c.Run({e.at});
                return;
            }
}
