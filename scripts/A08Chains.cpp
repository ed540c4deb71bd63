// Act 8's conversations: each dialogue's next step when it ends, the ends
// that return to a node or to a keyword close-up, and the ends that move
// the story on: the objects unlocked by the partner's first talk, the
// stage steps, scene 2 opened and closed, the Prayer Mat taken and the tour
// map's next places, and the closing chain that ends the act. Only the
// ended sound's id is looked at, so a line cut short goes on the same way.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kStage = 80001;
constexpr std::int32_t kSceneTwoTalks = 80002;  // one of the two is over
constexpr std::int32_t kActsDone = 99800;
constexpr std::int32_t kOthersDone = 8 | 32;
constexpr std::int32_t kFinaleTopics = 99813;

using sp::CloseUp;
using sp::SoundOnce;

// A dialogue's end: close-up shown, next dialogue played.
struct Link {
    std::int32_t ended, closeUp, next;
};
constexpr Link kLinks[] = {
    // The partner's first talk.
    {84011, 81035, 84012}, {84012, 81008, 84013}, {84013, 81009, 84014}, {84015, 81007, 84016},
    // The figures at 82131 and 82141.
    {84005, 81005, 84006}, {84009, 81028, 84010},
    // The rags on the lower spot.
    {84001, 81028, 84002}, {84002, 81006, 84003}, {84003, 81006, 84004}, {84017, 81006, 84018},
    // The stick on the upper spot.
    {84024, 81035, 84025}, {84025, 81033, 84026}, {84026, 81009, 84027},
    // Box 8000.
    {84028, 81037, 84029}, {84030, 81009, 84031}, {84031, 81036, 84032}, {84032, 81007, 84033},
    {84034, 81038, 84035}, {84035, 81034, 84036}, {84036, 81035, 84037},
    // Scene 2.
    {84038, 81051, 84039}, {84042, 81052, 84043}, {84049, 81020, 84050}, {84053, 81018, 84054},
    // Back from scene 2.
    {84059, 81009, 84060}, {84062, 81008, 84063}, {84063, 81037, 84064},
    // Box 6150.
    {84065, 81035, 84066}, {84067, 81037, 84068}, {84069, 81007, 84070}, {84071, 81007, 84072},
    {84073, 81009, 84074}, {84075, 81037, 84076}, {84076, 81036, 84077},
    // The closing chain.
    {89000, 81023, 89001}, {89001, 81022, 89002}, {89002, 81023, 89003}, {89003, 81024, 89004},
    {89004, 81025, 89005}, {89005, 81024, 89006}, {89008, 81025, 89009}, {89009, 81024, 89010},
    {89012, 81025, 89013}, {89013, 81024, 89014}, {89015, 81060, 89016}, {89016, 81023, 89017},
    {89017, 81024, 89018},
};

// The ends of a conversation that only return: to the keyword close-up it
// came from, or to a node.
struct Return {
    std::int32_t ended;
    aStartPointRow to;
};
constexpr Return kReturns[] = {
    {84029, CloseUp(81055)},      {84064, CloseUp(81055)},      {84066, CloseUp(81055)},
    {84068, CloseUp(81055)},      {84070, CloseUp(81055)},      {84072, CloseUp(81055)},
    {84074, CloseUp(81055)},      {84046, CloseUp(81058)},      {84048, CloseUp(81058)},
    {84050, CloseUp(81058)},      {84052, CloseUp(81058)},      {89010, CloseUp(81056)},
    {89014, CloseUp(81056)},      {84018, sp::Node(8080103)},   {84019, sp::Node(8080103)},
    {84021, sp::Node(8080103)},   {84041, sp::Node(8080203)},
};

// The partner's first talk hands over the bucket, the rag, the soap and the
// two spots.
constexpr aStartPointRow kUnlock[] = {sp::AccOff(82138), sp::AccOn(82003),  sp::AccOn(82002), sp::AccOn(82001),
                                      sp::AccOn(82004),  sp::AccOn(82005),  sp::Hide(82138, 0),
                                      sp::Show(82138, 1), sp::Node(8080103)};

constexpr aStartPointRow k84004[] = {sp::View(8080104, 90), sp::Node(8080104)};
constexpr aStartPointRow k84006[] = {sp::ListAdd(29), sp::AccOff(82131), sp::Node(8080102)};
constexpr aStartPointRow k84007[] = {sp::Hide(82032, 1), sp::Show(82032, 0), CloseUp(81005), SoundOnce(84008)};
constexpr aStartPointRow k84008[] = {sp::Hide(82032, 0), sp::AccOff(82132), sp::Node(8080102)};
constexpr aStartPointRow k84010[] = {sp::Cinema("A08S01_AN045a"), sp::AccOff(82141), sp::Hide(82141, 0),
                                     sp::Hide(82140, 0),             sp::Show(82140, 1), sp::Show(82138, 0),
                                     sp::Node(8080103)};
constexpr aStartPointRow k84020[] = {sp::ListAdd(30), sp::Node(8080103)};
constexpr aStartPointRow k84027[] = {sp::ByteSet(kStage, 1), sp::AccOn(82115), sp::AccOn(82138), CloseUp(81055)};
constexpr aStartPointRow k84033[] = {sp::ListAdd(31), CloseUp(81055)};
// Scene 2 opens; the items of scene 1 are taken first.
constexpr aStartPointRow k84037[] = {
    sp::Timer(5, 20000),     sp::Timer(6, 30000),    sp::ByteSet(kStage, 2),         sp::HideAll(82138),
    sp::Hide(82131, 0),      sp::Hide(82132, 0),     sp::HideAll(82141),             sp::Hide(82142, 0),
    sp::AccOff(82138),       sp::Cinema("A08S01_AN056"), sp::AccOn(90215),           sp::Node(8080204),
    sp::AccOn(82116),        sp::ExitsOn(8080103, 3, 3),
};
constexpr std::int32_t kSceneOneItems[] = {82002, 82007, 82008, 82019, 82003, 82001, 82006};
constexpr aStartPointRow k84039[] = {sp::Show(82023, 0), CloseUp(81017), SoundOnce(84040)};
constexpr aStartPointRow k84040[] = {sp::Hide(82023, 0), CloseUp(81020), SoundOnce(84041)};
// The second of the two scene 2 conversations starts scene 2's close.
constexpr aStartPointRow k84043[] = {sp::IfByte(kSceneTwoTalks, 1, 1, 1), sp::Timer(1, 8000),
                                     sp::ByteSet(kSceneTwoTalks, 1), sp::Node(8080203)};
constexpr aStartPointRow k84044[] = {sp::HideAll(82135), sp::Node(8080204)};
constexpr aStartPointRow k84045[] = {sp::Hide(82023, 0), CloseUp(81018), SoundOnce(84046)};
constexpr aStartPointRow k84047[] = {sp::Hide(82023, 0), CloseUp(81020), SoundOnce(84048)};
constexpr aStartPointRow k84051[] = {sp::Hide(82023, 0), CloseUp(81018), SoundOnce(84052)};
constexpr aStartPointRow k84054[] = {sp::Show(82023, 0), CloseUp(81021), SoundOnce(84055)};
constexpr aStartPointRow k84055[] = {sp::Hide(82023, 0), CloseUp(81020), SoundOnce(84056)};
constexpr aStartPointRow k84056[] = {sp::AccOff(82135), sp::IfByte(kSceneTwoTalks, 1, 1, 1), sp::Timer(1, 8000),
                                     sp::ByteSet(kSceneTwoTalks, 1), sp::Node(8080204)};
constexpr aStartPointRow k84060[] = {sp::AccOn(82115), CloseUp(81055)};
constexpr aStartPointRow k84077[] = {sp::ListAdd(44), CloseUp(81035), SoundOnce(84078), sp::AccOff(82138),
                                     sp::AccOff(82115)};
// The act is done: the tour map offers the next places.
constexpr aStartPointRow k84078[] = {sp::ByteSet(kStage, 4), sp::AccOff(82138), sp::Node(8080103),
                                     sp::AccOn(90218),       sp::AccOn(90219),  sp::AccOff(90217),
                                     sp::AccOff(90216),      sp::AccOff(90215), sp::AccOff(90214)};
constexpr aStartPointRow k89006[] = {sp::ListAdd(32), CloseUp(81056)};
constexpr aStartPointRow k89007[] = {sp::ByteOr(kFinaleTopics, 1), CloseUp(81024), SoundOnce(89008)};
constexpr aStartPointRow k89011[] = {sp::ByteOr(kFinaleTopics, 2), CloseUp(81024), SoundOnce(89012)};
// Timer 0 gives the Date Fruit and ends the act.
constexpr aStartPointRow k89018[] = {CloseUp(81060), sp::Timer(0, 2000)};

struct Effect {
    std::int32_t ended;
    aStartPointRows then;
};
constexpr Effect kEffects[] = {
    {84004, k84004}, {84006, k84006}, {84007, k84007}, {84008, k84008}, {84010, k84010}, {84016, kUnlock},
    {84020, k84020}, {84027, k84027}, {84033, k84033}, {84039, k84039}, {84040, k84040}, {84043, k84043},
    {84044, k84044}, {84045, k84045}, {84047, k84047}, {84051, k84051}, {84054, k84054}, {84055, k84055},
    {84056, k84056}, {84060, k84060}, {84077, k84077}, {84078, k84078}, {89006, k89006}, {89007, k89007},
    {89011, k89011}, {89018, k89018},
};

}  // namespace

void aApplication::A08MediaEnd(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    ScriptCalls c(*this);
    switch (id) {
        case 84014:
            // Once acts 4 and 6 are done the unlock waits for the end of
            // 84016; the talk goes on either way.
            if ((VarGetByte(kActsDone) & kOthersDone) != kOthersDone) c.Run(kUnlock);
            c.Run({CloseUp(81033), SoundOnce(84015)});
            return;
        case 84037:
            for (const std::int32_t item : kSceneOneItems) c.BagRem(item);
            c.Run(k84037);
            return;
        case 84057:
            c.SetSpaceSoft(100);
            c.SysCom(0);
            return;
        case 84061:
            c.Run({sp::AccOn(90218)});
            c.BagRem(70045);
            c.Run({CloseUp(81050), SoundOnce(84062)});
            return;
        default: break;
    }
    for (const Link& l : kLinks)
        if (l.ended == id) {
            c.Run({CloseUp(l.closeUp), SoundOnce(l.next)});
            return;
        }
    for (const Return& r : kReturns)
        if (r.ended == id) {
            c.Run({r.to});
            return;
        }
    for (const Effect& e : kEffects)
        if (e.ended == id) {
            c.Run(e.then);
            return;
        }
}
