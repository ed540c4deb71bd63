// Act 3's clicks, scene by scene: the lock room, the stove and the pearl
// casket of scene 7 (the sugar, coal, needle and casket chain), the sticks
// of scene 2, the knife of scene 3, the writing materials of scenes 4 and 5,
// the scroll and the counter tasks of scene 8, the conversation partners'
// keyword boxes and the travel object. The stepping puzzle's board and its
// way in belong to the puzzle (scripts/A03Stepping.h).
#include <cstdint>

#include "scripts/A03Places.h"
#include "scripts/A03Stepping.h"
#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

// Checked before the switch and before the held item is looked at, so the puzzle gets its clicks
// whatever is in the hand.
constexpr std::int32_t kSteppingBoard = 36003;
constexpr std::int32_t kTravel = 39996;

// Items.
constexpr std::int32_t kCasket = 30001;
// Item numbers double as object numbers for things lying in the scene, which lets Take use one id
// for the bag, the picture and the hot spots.
constexpr std::int32_t kDagger = 30008;
constexpr std::int32_t kEwer = 30009;
constexpr std::int32_t kEmptyCoal = 30010;
constexpr std::int32_t kHotCoal = 30011;
constexpr std::int32_t kNeedle = 30012;
constexpr std::int32_t kSugar = 30013;
constexpr std::int32_t kSpatula = 30019;
constexpr std::int32_t kModifiedNeedle = 30033;
constexpr std::int32_t kNormalStick = 32000;
constexpr std::int32_t kForkedStick = 32001;
constexpr std::int32_t kGlasses = 32005;
constexpr std::int32_t kAlphabet = 32003;
constexpr std::int32_t kNail = 35001;
constexpr std::int32_t kKnife5 = 35004;
constexpr std::int32_t kHeatedNail = 35011;
constexpr std::int32_t kParchment = 35012;
constexpr std::int32_t kDilutedPigments = 35014;
constexpr std::int32_t kReedQuill = 35016;
constexpr std::int32_t kNailWithRag = 35018;
constexpr std::int32_t kScroll = 38000;

// Byte variables.
constexpr std::int32_t kDaggerWarned = 33004;
constexpr std::int32_t kPanHot = 30041;
// This number is used both as the byte holding the slider's position and as the object whose
// presentation shows it.
constexpr std::int32_t kSliderValue = 30006;
// One bit per task: Tablet sets 1, WayOut 4 and WritingPlace 16. WayOut opens only when all five
// bits are set, 1 + 2 + 4 + 8 + 16 = 31.
constexpr std::int32_t kTasks = 35002;
// One bit per written mark: hot spot 2 of 35005 sets 1, hot spot 3 sets 2 and hot spot 4 sets 4,
// together kAllMarks.
constexpr std::int32_t kMarks = 39995;
constexpr std::int32_t kAllMarks = 7;
constexpr std::int32_t kTasksDone = 31;

// Needed where a negative value has a meaning: byte 38000 at 255 reads as -1, which Travel takes
// as refused.
std::int32_t Signed(aApplication& app, std::int32_t id) {
    return static_cast<std::int8_t>(app.VarGetByte(static_cast<std::uint32_t>(id)));
}

// The object to the bag, out of the scene.
void Take(ScriptCalls& c, std::int32_t x) { c.Run({sp::BagAdd(x), sp::HideAll(x), sp::AccOff(x)}); }
// The same for an object whose scene picture is its presentation 0 only.
void TakeP0(ScriptCalls& c, std::int32_t x) { c.Run({sp::Hide(x, 0), sp::BagAdd(x), sp::AccOff(x)}); }

// The box opens 20 left of and 16 above the last known pointer position, so (300, 200) gives (280,
// 184). The position is not clamped here.
void Box(aApplication& app, ScriptCalls& c, std::int32_t set) {
    c.BoxShow(6, 1, set, app.GetLastPointerX() - 20, app.GetLastPointerY() - 16);
}

// The dagger on the lock or the casket: a warning the first time (true),
// the end of the game the second. Opening the lock forgets the warning.
bool DaggerWarns(aApplication& app, ScriptCalls& c) {
    // Lock and casket share this one byte: a dagger first tried on the lock gets the warning
    // there, and the next try on the casket already ends the game.
    if (app.VarGetByte(kDaggerWarned) != 0) return false;
    c.Run({sp::ByteSet(kDaggerWarned, 1)});
    return true;
}

// Scene 7.

void Lock(ScriptCalls& c, bool held, std::int32_t item, std::int32_t area, aApplication& app) {
    if (held) {
        if (item == kDagger && area == 0) {
            if (DaggerWarns(app, c))
                c.Run({sp::Cinema("a03s07_an086b")});
            else
                c.Run({sp::TimStoAll(), sp::Cinema("a03s07_an086"), sp::SouStoAll(1024), sp::CloseUp(36106)});
        }
        // Whatever was tried, the hand is emptied, and the ways out below are for an empty hand
        // only.
        c.BagRelHel();
        return;
    }
    if (area == 0) c.Run({sp::CloseUp(30000)});
    if (area == 1) c.Run({sp::Node(3030702)});
    if (area == 2) c.Run({sp::CloseUp(30002)});
}

// An empty-handed click does nothing here; the lid only reacts to items.
void CasketLid(ScriptCalls& c, bool held, std::int32_t item, std::int32_t area, aApplication& app) {
    if (held) {
        // On the casket the warning comes without a cinema.
        if (item == kDagger && area == 0 && !DaggerWarns(app, c))
            c.Run({sp::TimStoAll(), sp::Cinema("a03s07_an086c"), sp::SouStoAll(1024), sp::CloseUp(36106)});
        if (item == kModifiedNeedle && area == 0) {
            // The casket opens: the opened casket takes its place in the bag,
            // and the travel object offers the ways on.
            c.Run({sp::Cinema("A03S07_AN089")});
            // The casket and the modified needle are both used up. Their removal and the opened
            // casket's arrival belong together, since from here on the bag must hold one casket,
            // the opened one.
            c.BagRem(kCasket);
            c.BagRem(kModifiedNeedle);
            // AccOff(kTravel) clears the old ways before 11, 12, 0 and 8 are turned on; run later
            // it would remove these too.
            c.Run({sp::BagAdd(30017), sp::AccRanOn(30017, 0, 0), sp::Show(30017, 0), sp::AccOff(30034), sp::AccOff(kTravel),
                   sp::AccRanOn(kTravel, 11, 12), sp::AccRanOn(kTravel, 0, 0), sp::AccRanOn(kTravel, 8, 8), sp::HideAll(39998),
                   sp::HideAll(39995)});
        }
        // The needle as found doesn't open the lid: it only brings a list entry and a spoken line,
        // and stays in the bag for object 30020.
        if (item == kNeedle && area == 0) c.Run({sp::ListAdd(50), sp::SoundOnce(37003)});
        c.BagRelHel();
    }
}

// The other objects that only take an item: (object, item) and what follows.
bool SceneSevenItem(ScriptCalls& c, std::int32_t object, std::int32_t item, std::int32_t area, aApplication& app) {
    // True means the object is one of these, not that the item fitted; the caller then empties the
    // hand. The chain runs through the objects: the ewer on 30031 turns on 30021, the sugar there
    // turns on 30022, the spatula there turns on 30020, and the needle there becomes the modified
    // needle that opens the casket.
    switch (object) {
        case 30014:
            if (item == kHotCoal && area == 0) {
                c.Run({sp::AccOff(30014), sp::ShowAll(kHotCoal), sp::HideAll(30014)});
                c.BagRem(kHotCoal);
                // Only the hot coal sets this, and the spatula step on 30022 waits for it.
                c.Run({sp::ByteSet(kPanHot, 1)});
            }
            if (item == kEmptyCoal && area == 0) {
                // Putting the empty coal pan back turns its own object on again, so it can be
                // picked up once more. The hot one is shown but not turned on.
                c.Run({sp::AccOff(30014), sp::ShowAll(kEmptyCoal), sp::HideAll(30014), sp::AccOn(kEmptyCoal)});
                c.BagRem(kEmptyCoal);
            }
            return true;
        case 30016:
            if (item == kEmptyCoal && area == 0) {
                c.Run({sp::BagAdd(kHotCoal)});
                c.BagRem(kEmptyCoal);
            }
            return true;
        case 30020:
            if (item == kNeedle && area == 0) {
                c.Run({sp::Cinema("A03S07_AN088")});
                c.BagRem(kNeedle);
                c.Run({sp::BagAdd(kModifiedNeedle), sp::AccOff(30022)});
            }
            return true;
        case 30021:
            if (item == kSugar && area == 0) {
                c.Run({sp::AccOff(30021), sp::Hide(30021, 0), sp::Show(30022, 0), sp::AccOn(30022)});
                c.BagRem(kSugar);
                c.Run({sp::BagAdd(30018)});
            }
            return true;
        case 30022:
            // While the pan is cold the spatula has no effect and is not used up; the caller puts
            // it back.
            if (item == kSpatula && area == 0 && app.VarGetByte(kPanHot) == 1) {
                c.BagRem(kSpatula);
                c.Run({sp::AccOff(30022), sp::Cinema("A03S07_AN087A"), sp::HideAll(30022), sp::Show(30020, 0),
                       sp::AccOn(30020)});
            }
            return true;
        case 30031:
            if (item == kEwer && area == 0) {
                c.BagRem(kEwer);
                c.Run({sp::AccOff(30031), sp::Show(30021, 0), sp::AccOn(30021)});
            }
            return true;
        default: return false;
    }
}

// Scenes 4 and 5: the writing of the three marks with the reed quill.
void WritingPlace(aApplication& app, ScriptCalls& c, bool held, std::int32_t item, std::int32_t area) {
    switch (area) {
        // Works with or without an item and leaves the hand as it is.
        case 0: c.Run({sp::CloseUp(35004)}); return;
        case 1:
            if (!held) return;
            if (item == kKnife5) c.Run({sp::SoundOnce(35305)});
            if (item == kNail) c.Run({sp::SoundOnce(35306)});
            if (item == kHeatedNail) {
                c.BagRem(kHeatedNail);
                // The heated nail works once: hot spot 1 gives way to 7, and presentation 0
                // appears, which hot spot 7 later swaps for 1.
                c.Run({sp::Cinema("A03S04S05_AN061"), sp::AccRanOff(35005, 1, 1), sp::AccRanOn(35005, 7, 7),
                       sp::Show(35005, 0)});
            }
            c.BagRelHel();
            return;
        // Each of these two hot spots turns itself off as its bit is set, so a mark is written
        // once. Neither checks whether all three are there; hot spot 3 does that.
        case 2:
        case 4:
            // The quill stays in the hand for the next mark; another item
            // stays there too.
            if (held && item == kReedQuill)
                c.Run({sp::AccRanOff(35005, area, area),
                       sp::ByteSet(kMarks, app.VarGetByte(kMarks) | (area == 2 ? 1 : 4))});
            return;
        case 3:
            if (!held) return;
            // Hot spot 3 stays on after its own mark, because only it finishes the writing.
            // Starting here gives 2, then hot spot 2 makes 3 and hot spot 4 makes 7, and one more
            // click here completes it.
            if (item == kReedQuill) c.Run({sp::ByteSet(kMarks, app.VarGetByte(kMarks) | 2)});
            if (app.VarGetByte(kMarks) != kAllMarks) return;
            // The hand is emptied before the quill is taken from the bag.
            c.BagRelHel();
            c.Run({sp::AccRanOff(35005, 3, 3), sp::SoundOnce(35998), sp::Cinema("A03S04S05_AN058"), sp::AccRanOn(35005, 0, 0),
                   sp::HideAll(35009), sp::Show(35009, 2), sp::AccRanOff(35009, 0, 0)});
            // The pigments go only now; mixing the quill in A03BagUse left them in the bag.
            c.BagRem(kReedQuill);
            c.BagRem(kDilutedPigments);
            c.Run({sp::CloseUp(35004), sp::SoundOnce(35304), sp::AccOn(35003)});
            return;
        case 5: c.Run({sp::Node(3030501)}); return;
        case 6:
            if (held) {
                c.BagRelHel();
                return;
            }
            // Turning the hot spot off keeps this to a single time, and bit 16 records the task
            // for WayOut.
            c.Run({sp::AccRanOff(35005, 6, 6), sp::ByteSet(kTasks, app.VarGetByte(kTasks) | 16), sp::CloseUp(35107),
                   sp::SoundOnce(32519)});
            return;
        // Starts the run of plain links from 35309 to 35313; the end of 35314 then removes the
        // knife and changes to episode 5.
        case 7: c.Run({sp::Hide(35005, 0), sp::Show(35005, 1), sp::CloseUp(35005), sp::SoundOnce(35309)}); return;
        default: return;
    }
}

void Tablet(aApplication& app, ScriptCalls& c, std::int32_t area) {
    if (area == 0) {
        // The first click sets bit 1 and plays 32515, which leads through 32516 to close-up 35002.
        // Later clicks go to 35002 directly.
        if (app.VarGetByte(kTasks) & 1) {
            c.Run({sp::CloseUp(35002)});
            return;
        }
        c.Run({sp::ByteSet(kTasks, app.VarGetByte(kTasks) | 1), sp::CloseUp(35109), sp::SoundOnce(32515)});
        return;
    }
    if (area == 1) c.Run({sp::Node(3030501)});
    // The sound follows from the hot spot: 2 plays 35021, 3 plays 35022 and 4 plays 35023.
    // A03MediaEnd counts these lines, so each hot spot is turned off to be counted once.
    if (area >= 2 && area <= 4) c.Run({sp::AccRanOff(35009, area, area), sp::SoundOnce(35019 + area)});
}

void WayOut(aApplication& app, ScriptCalls& c, std::int32_t area) {
    if (area == 0) {
        // The line is played only while bit 4 is missing, and setting the bit is also what counts
        // this task.
        if ((app.VarGetByte(kTasks) & 4) == 0)
            c.Run({sp::ByteSet(kTasks, app.VarGetByte(kTasks) | 4), sp::AccRanOff(35010, 0, 0), sp::CloseUp(35107),
                   sp::SoundOnce(32525)});
        return;
    }
    if (area != 1) return;
    // An exact comparison: with a single bit missing, such as 15 without the 16 from WritingPlace,
    // the way stays shut and only 32529 is heard.
    if (app.VarGetByte(kTasks) != kTasksDone) {
        c.Run({sp::SoundOnce(32529)});
        return;
    }
    // Hot spot 4 of 39997 takes over from 0, so that partner has a new line, 33012, once the way
    // is open.
    c.Run({sp::ExitsOn(3030501, 0, 0), sp::AccOff(35010), sp::AccRanOff(39997, 0, 0), sp::AccRanOn(39997, 4, 4),
           sp::Node(3030403), sp::View(3030403, 347), sp::FixUp(3, 308), sp::FixUp(2, 302)});
}

// Scene 8 and the act-wide conversation partners, by object.

void CounterTasks(ScriptCalls& c, std::int32_t area) {
    // The explanations, then the three counter questions.
    struct Task {
        std::int32_t closeUp, sound;
    };
    // This local table hides the byte variable kTasks of the same name inside this function. It is
    // indexed by hot spot: 4 gives close-up 38302 and sound 32827, whose end asks the counter
    // question of kind 1.
    constexpr Task kTasks[] = {{38305, 32826}, {38304, 32828}, {38302, 32830},
                               {38302, 32825}, {38302, 32827}, {38305, 32829}};
    if (area >= 3 && area <= 5) c.Run({sp::ByteSet(38002, 1)});
    // The range check keeps the index inside the six entries; hot spot 6 is the way out and has
    // none.
    if (area >= 0 && area <= 5) c.Run({sp::CloseUp(kTasks[area].closeUp), sp::SoundOnce(kTasks[area].sound)});
    if (area == 6) c.Run({sp::Node(3030803)});
}

void Partner39995(aApplication& app, ScriptCalls& c, bool held, std::int32_t area) {
    switch (area) {
        case 0: c.Run({sp::CloseUp(38398)}); return;
        case 2: Box(app, c, 3803); return;
        case 1: {
            // Byte 38001 is the stage of the counter tasks: up to 0 not begun, 1 running, 2 or
            // more finished. Box 3801 needs both the alphabet and the scroll in the bag, otherwise
            // 3800 opens. When finished, box 3802 waits for byte 39997 to reach 3, and until then
            // the click does nothing.
            const std::int32_t asked = Signed(app, 38001);
            if (asked <= 0) Box(app, c, app.BagIsIn(kAlphabet) && app.BagIsIn(kScroll) ? 3801 : 3800);
            if (asked == 1) c.Run({sp::CloseUp(38307)});
            if (asked >= 2 && Signed(app, 39997) >= 3) Box(app, c, 3802);
            return;
        }
        case 3:
            if (held) {
                c.BagRelHel();
                return;
            }
            if (app.VarGetByte(33001) != 0)
                c.Run({sp::CloseUp(38385), sp::SoundOnce(38300)});
            else if (app.VarGetByte(33005) != 0)
                c.Run({sp::CloseUp(38386)});
            else
                c.Run({sp::ByteSet(33005, 1), sp::CloseUp(38381), sp::SoundOnce(38330)});
            return;
        default: return;
    }
}

void Partner39997(aApplication& app, ScriptCalls& c, bool held, std::int32_t area) {
    switch (area) {
        case 0: c.Run({sp::CloseUp(35120)}); return;
        case 1: Box(app, c, app.VarGetByte(33002) != 0 ? 3298 : 3299); return;
        case 2: Box(app, c, 3500); return;
        case 3: c.Run({sp::Node(3030501)}); return;
        case 4:
        case 5:
            if (held) {
                c.BagRelHel();
                return;
            }
            // Turned off before the line starts, so each of the two conversations is held once.
            // Both come back to node 3030501, after 33013 and 33015.
            c.Run({sp::AccRanOff(39997, area, area)});
            if (area == 4)
                c.Run({sp::CloseUp(35107), sp::SoundOnce(33012)});
            else
                c.Run({sp::CloseUp(35109), sp::SoundOnce(33014)});
            return;
        default: return;
    }
}

void Partner39998(aApplication& app, ScriptCalls& c, bool held, std::int32_t item, std::int32_t area) {
    if (held) {
        // More than 2 is the same threshold as the 3 used for box 3201 below, so the glasses are
        // accepted exactly when that box is on offer.
        if (item == kGlasses && area == 0 && Signed(app, 39998) > 2) {
            c.BagRem(kGlasses);
            c.Run({sp::CloseUp(32303), sp::SoundOnce(32320)});
        }
        if (item == kParchment && area == 1 && app.VarGetByte(39994) == 1) {
            c.BagRem(kParchment);
            c.Run({sp::CloseUp(35114), sp::SoundOnce(35019)});
        }
        c.BagRelHel();
        return;
    }
    if (area == 0) Box(app, c, Signed(app, 39998) >= 3 ? 3201 : 3200);
    if (area == 1 && app.VarGetByte(39994) == 0) Box(app, c, 3502);
}

void Partner39994(aApplication& app, ScriptCalls& c, bool held, std::int32_t item, std::int32_t area) {
    if (held) {
        if (item == 30025 && area == 0) {
            // Handing over letter 30025 clears away the whole casket story: the three letters, the
            // opened casket, item 30018 and the dagger.
            for (std::int32_t gone : {30023, 30024, 30025, 30017, 30018, 30008}) c.BagRem(gone);
            c.Run({sp::Cinema("a03s03_an091"), sp::CloseUp(33212), sp::SoundOnce(33205)});
        }
        c.BagRelHel();
        return;
    }
    if (area == 1) Box(app, c, 3302);
    // Held once only, as the hot spot turns itself off. The lines run from 35025 to 35027 and
    // leave the player at node 3030304.
    if (area == 2 && Signed(app, 39999) <= 1)
        c.Run({sp::AccRanOff(39994, 2, 2), sp::CloseUp(33008), sp::SoundOnce(35025)});
}

// The travel object, on the nodes and on the two map close-ups.
void Travel(aApplication& app, ScriptCalls& c, std::int32_t area) {
    switch (area) {
        // All timers are stopped here, among them timer 6, which hot spot 1 starts; 6, 7 and 16
        // open the same map and leave the timers running.
        case 0: c.Run({sp::TimStoAll(), sp::CloseUp(39999)}); return;
        case 6:
        case 7:
        case 16: c.Run({sp::CloseUp(39999)}); return;
        case 1:
            c.TimSta(6, 30000);
            c.Run({sp::View(3030201, 250), sp::Node(3030201)});
            return;
        case 2: c.Run({sp::View(3030801, 300), sp::Node(3030801)}); return;
        case 3: c.Run({sp::View(3030301, 230), sp::Node(3030301)}); return;
        case 4: c.Run({sp::View(3030401, 250), sp::Node(3030401)}); return;
        // The first visit, with its cinema and talk. It swaps itself for hot spot 2, which goes to
        // the same node without them.
        case 5:
            c.Run({sp::AccRanOff(kTravel, 5, 5), sp::AccRanOn(kTravel, 2, 2), sp::View(3030801, 300), sp::Node(3030801),
                   sp::Cinema("A03S08_AN027"), sp::CloseUp(38100), sp::SoundOnce(32800)});
            return;
        case 8:
            // The scholar's task: not yet asked, refused, the scroll
            // missing, the counters not yet explained, or done.
            if (app.VarGetByte(38000) == 0)
                c.Run({sp::CloseUp(38100), sp::SoundOnce(32833), sp::ByteSet(38003, 1)});
            else if (Signed(app, 38000) < 0)
                c.Run({sp::CloseUp(39999)});
            else if (!app.BagIsIn(kScroll))
                c.Run({sp::CloseUp(38100), sp::SoundOnce(32834)});
            else if (Signed(app, 38002) < 2)
                c.Run({sp::CloseUp(38100), sp::SoundOnce(32835)});
            else
                c.Run({sp::CloseUp(39999)});
            return;
        case 9: c.Run({sp::CloseUp(36103)}); return;
        case 10:
        case 20: c.Run({sp::CloseUp(39998)}); return;
        // Only the first two letters are dropped, and only if present. The third, 30025, stays
        // because object 39994 takes it.
        case 11:
            for (std::int32_t letter : {30023, 30024})
                if (app.BagIsIn(letter)) c.BagRem(letter);
            A03SteppingOpenAtNine(app);
            return;
        case 12:
            c.Run({sp::AccRanOff(kTravel, 12, 12), sp::AccRanOn(kTravel, 2, 2), sp::ShowAll(39995), sp::CloseUp(33212),
                   sp::ByteSet(33001, 1), sp::SoundOnce(33200)});
            return;
        case 13: c.Run({sp::View(3030811, 300), sp::Node(3030811)}); return;
        case 14: c.Run({sp::FadeOut(15), sp::Episode(3, 15)}); return;
        // On 39995 hot spot 1 gives way to 2, so that partner offers box 3803 and no longer
        // chooses by the stage in byte 38001.
        case 15:
            c.Run({sp::View(3030811, 300), sp::Node(3030811), sp::AccRanOn(kTravel, 2, 2), sp::AccRanOff(39995, 1, 1),
                   sp::AccRanOn(39995, 2, 2), sp::AccRanOn(kTravel, 20, 20)});
            return;
        case 17: c.Run({sp::Episode(3, 13)}); return;
        // The hot spots are changed before the episode row, so the way on is already 4 when the
        // player returns to the travel object.
        case 18: c.Run({sp::AccRanOff(kTravel, 18, 18), sp::AccRanOn(kTravel, 4, 4), sp::Episode(3, 8)}); return;
        case 19: A03SteppingOpen(app); return;
        default: return;
    }
}

}  // namespace

void aApplication::A03ObjClick(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    if (object == kSteppingBoard) {
        A03SteppingClick(*this, area);
        return;
    }
    ScriptCalls c(*this);
    const bool held = BagIsHel();
    // 0 stands for an empty hand and matches none of the item numbers tested below.
    const std::int32_t item = held ? BagGetHel() : 0;
    // Objects that only take an item: a wrong one goes back to the bag.
    if (held && SceneSevenItem(c, object, item, area, *this)) {
        // These objects have no case in the switch, so with an empty hand a click on them does
        // nothing.
        c.BagRelHel();
        return;
    }
    switch (object) {
        // Scene 7.
        case 30000: Lock(c, held, item, area, *this); return;
        case 30001:
            if (held) {
                c.BagRelHel();
                return;
            }
            // The casket's way back stays on its close-up.
            if (area == 0) c.Run({sp::Hide(kCasket, 0), sp::BagAdd(kCasket), sp::AccRanOff(kCasket, 0, 0)});
            if (area == 1) c.Run({sp::Node(3030702)});
            if (area == 2) A03BackToPlace(*this, c, kA03CasketPlace);
            return;
        case 30002:
            // The byte tells which presentation is showing, so it must be read for the Hide before
            // it is set to 0: at 4, presentation 4 is hidden. Resetting first would hide 0 and
            // leave 4 on the screen. Object 30003 shows presentation 0 on the next visit, which
            // fits the reset byte.
            if (area == 1)
                c.Run({sp::Hide(kSliderValue, VarGetByte(kSliderValue)), sp::ByteSet(kSliderValue, 0), sp::Node(3030702)});
            return;
        case 30003: c.Run({sp::Show(30006, 0), sp::AccOn(30006), sp::CloseUp(30001)}); return;
        case kDagger: TakeP0(c, kDagger); return;
        case kEwer:
        case kEmptyCoal:
        case kNeedle:
        case kSugar:
            if (held) {
                c.BagRelHel();
                return;
            }
            if (object == kEwer) TakeP0(c, kEwer);
            // Lifting the pan turns on 30014, the place where it or the hot coal can be put down
            // again.
            if (object == kEmptyCoal) {
                TakeP0(c, kEmptyCoal);
                c.Run({sp::AccOn(30014), sp::ShowAll(30014)});
            }
            if (object == kNeedle) Take(c, kNeedle);
            // One click brings two items, the sugar and the spatula that the later step on 30022
            // needs.
            if (object == kSugar) c.Run({sp::BagAdd(kSugar), sp::BagAdd(kSpatula), sp::Hide(kSugar, 0), sp::AccOff(kSugar)});
            return;
        case 30015:
            if (area == 0) c.Run({sp::CloseUp(30007)});
            if (area == 1) c.Run({sp::Node(3030705)});
            return;
        case 30017:
            if (area == 0) {
                c.Run({sp::ByteCopy(30040, 30038)});
                c.VarSetDwrd(30039, VarGetDwrd(30037));
                c.Run({sp::CloseUp(30009)});
            }
            if (area == 1) A03BackToPlace(*this, c, kA03OpenedCasketPlace);
            // The three letters come out together, and hot spot 2 is turned off so they are given
            // once.
            if (area == 2)
                c.Run({sp::Show(30017, 1), sp::AccRanOff(30017, 2, 2), sp::ListAdd(51), sp::BagAdd(30023), sp::BagAdd(30024),
                       sp::BagAdd(30025)});
            return;
        case 30023:
            // All three hot spots lead back to the place remembered when the first letter was
            // opened.
            if (area >= 0 && area <= 2) A03BackToPlace(*this, c, kA03LetterPlace);
            return;
        case 30027:
            if (area == 0) c.Run({sp::CloseUp(30005), sp::SoundOnce(37004)});
            if (area == 1) c.Run({sp::CloseUp(30009)});
            return;
        case 30032:
            if (area == 0) c.Run({sp::CloseUp(30008)});
            if (area == 1) c.Run({sp::Node(3030705)});
            return;
        case 30034: CasketLid(c, held, item, area, *this); return;
        case 30101:
            if (held) {
                c.BagRelHel();
                return;
            }
            Box(*this, c, 3100);
            return;

        // Scenes 2 and 3.
        case kNormalStick:
        case kForkedStick: Take(c, object); return;
        case 32004:
            if (held) {
                // The normal stick fails and stays in the bag. The forked one fetches the glasses
                // and turns the object off, so this succeeds once.
                if (item == kNormalStick && area == 0) c.Run({sp::Cinema("A03S02_AN031c"), sp::SoundOnce(32319)});
                if (item == kForkedStick && area == 0)
                    c.Run({sp::Cinema("A03S02_AN031b"), sp::BagAdd(kGlasses), sp::AccOff(32004)});
                c.BagRelHel();
                return;
            }
            if (area == 1) c.Run({sp::Cinema("A03S02_AN031A"), sp::AccRanOff(32004, 1, 1)});
            return;
        case kGlasses: c.Run({sp::GameJump(303)}); return;
        case 33000:
            Take(c, 33000);
            // With the knife gone, hot spot 0 of 33001, which opens close-up 33290, is turned off
            // as well.
            c.Run({sp::AccRanOff(33001, 0, 0)});
            return;
        case 33001:
            if (area == 0) c.Run({sp::CloseUp(33290)});
            if (area == 1) c.Run({sp::Node(3030301)});
            return;

        // Scenes 4 and 5.
        case 35000:
        case kNail:
        case 35002:
        case kKnife5:
        case 35015:
        case 35006:
        case 35017:
            if (held) {
                c.BagRelHel();
                return;
            }
            // Two exceptions to Take: 35006 is shown rather than hidden when taken, and object
            // 35017 gives an item with another number, 35022, which A03BagUse mixes with 35002.
            if (object == 35006)
                c.Run({sp::BagAdd(35006), sp::ShowAll(35006), sp::AccOff(35006)});
            else if (object == 35017)
                c.Run({sp::BagAdd(35022), sp::HideAll(35017), sp::AccOff(35017)});
            else
                Take(c, object);
            return;
        case 35003:
            if (!held) return;
            // The bare nail only gets a cinema and a line and is kept. Joined with 35000 in the
            // bag it becomes 35018, which turns into the heated nail here; that is the nail
            // WritingPlace needs on hot spot 1.
            if (item == kNail) c.Run({sp::Cinema("A03S04S05_AN059"), sp::SoundOnce(35307)});
            if (item == kNailWithRag) {
                c.BagRem(kNailWithRag);
                c.Run({sp::BagAdd(kHeatedNail), sp::Cinema("A03S04S05_AN060"), sp::SoundOnce(35308)});
            }
            c.BagRelHel();
            return;
        case 35005: WritingPlace(*this, c, held, item, area); return;
        case 35007:
            if (area == 0) c.Run({sp::CloseUp(35000)});
            if (area == 1) c.Run({sp::Node(3030501)});
            return;
        case 35008:
            c.Run({sp::AccOff(35008)});
            // Movement is off while 35017 and 35018 play. The end of 35018 gives the parchment and
            // turns it on again.
            c.PuzSetMovOff(35001);
            c.Run({sp::SoundOnce(35017)});
            return;
        case 35009:
            if (held) {
                c.BagRelHel();
                return;
            }
            Tablet(*this, c, area);
            return;
        case 35010:
            if (held) {
                c.BagRelHel();
                return;
            }
            WayOut(*this, c, area);
            return;
        case kParchment: c.Run({sp::Node(3030501)}); return;

        // Scenes 6 and 8 and the act-wide objects. Hot spots 1 to 4 of 36000
        // and 3 of 38000 are never registered: their rows never fire.
        case 36000:
            if (area == 0) A03SteppingOpen(*this);
            if (area == 1) c.Run({sp::Cinema("A03S06_AN090"), sp::Episode(3, 11)});
            if (area == 2 || area == 3) c.Run({sp::CloseUp(39999)});
            if (area == 4) c.Run({sp::GameJump(800)});
            return;
        case 36001: Box(*this, c, 3600); return;
        case kScroll:
            if (area == 0 || area == 3) c.Run({sp::CloseUp(38000)});
            if (area == 1) c.Run({sp::Node(3030802)});
            // Not done with Take: only hot spot 2 goes, so 0 still opens the close-up and 1 still
            // leads out after the scroll is in the bag.
            if (area == 2) c.Run({sp::BagAdd(kScroll), sp::ListAdd(12), sp::HideAll(kScroll), sp::AccRanOff(kScroll, 2, 2)});
            return;
        case 38002: CounterTasks(c, area); return;
        case 39994: Partner39994(*this, c, held, item, area); return;
        case 39995: Partner39995(*this, c, held, area); return;
        case 39997: Partner39997(*this, c, held, area); return;
        case 39998: Partner39998(*this, c, held, item, area); return;
        case kTravel:
            // With an item in the hand the click only puts it away; travelling takes a second
            // click.
            if (held) {
                c.BagRelHel();
                return;
            }
            Travel(*this, c, area);
            return;
        default: return;
    }
}
