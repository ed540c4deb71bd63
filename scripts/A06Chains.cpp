// Act 6's conversations: the keywords' screens, and each dialogue's next
// step when it ends (hides before the close-up switch, shows after it and
// before the next line), the scene 2 close, the act's own end with the
// finale when it completes the three acts, and the partner who takes
// Talith. Only the ended sound's id is looked at, so a line cut short goes
// on the same way.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kSecondPartner = 63102;
constexpr std::int32_t kSceneTwoPartner = 63103;
constexpr std::int32_t kFirstPartner = 63116;
constexpr std::int32_t kActsDone = 99800;  // 8 act 4, 16 act 8, 32 act 6
// Set before the finale starts, so a later ActDone returns to the node instead of playing it
// again.
constexpr std::int32_t kFinalePlayed = 99801;
constexpr std::int32_t kFinaleTopics = 99813;
constexpr std::int32_t kOthersDone = 8 | 16;

using sp::CloseUp;
using sp::Hide;
using sp::Show;
using sp::SoundOnce;

// The shared way out of scene 2's talk, used after 62056, 62057 and 62060. It ends by going to a
// node, so anything a case adds, such as a hide or a cinema, has to run before it.
constexpr aStartPointRow kSceneTwoClose[] = {sp::AccOff(61022), Hide(61012, 0), Show(61012, 1), sp::Node(6060204)};

// Bit 32 set; the finale plays when it completes the three acts, once.
void ActDone(aApplication& app, ScriptCalls& c) {
    // The bit is stored before the test, so act 6 counts as done even when the finale does not
    // play now. ByteOr keeps the other acts' bits: 8 becomes 40.
    c.Run({sp::ByteOr(kActsDone, 32)});
    // Both bits must be there. After act 4 alone the byte is 40 and 40 & 24 = 8, so the player
    // goes to the node; with act 8 as well it is 56 and 56 & 24 = 24, so the finale may start.
    const bool others = (app.VarGetByte(kActsDone) & kOthersDone) == kOthersDone;
    if (!others || app.VarGetByte(kFinalePlayed) != 0) {
        c.Run({sp::Node(6060103)});
        return;
    }
    // Starting 69000 is what hands control to A06MediaEnd, whose finale cases carry on from the
    // end of that line.
    c.Run({sp::ByteSet(kFinalePlayed, 1), sp::Cinema("A06S01_ANSR"), CloseUp(60035), SoundOnce(69000)});
}

}  // namespace

// Sets the screen for the chosen keyword and starts no sound itself. Each keyword listed is also a
// line id in A06MediaEnd, where the dialogue goes on once that line ends, so a keyword added here
// needs a case there too. The box is hidden first, even for a keyword with no case.
void aApplication::A06KeywordChosen(std::int32_t keyword) {
    ScriptCalls c(*this);
    c.Run({sp::HideBox6()});
    switch (keyword) {
        // Picture 4 stays up during the line and is hidden by the case for 62010 in A06MediaEnd.
        // The pictures shown for the 61048 and 61026 keywords are paired with a hide in the same
        // way.
        case 62010: c.Run({Show(61042, 4), CloseUp(60009)}); return;
        case 62017:
        case 62019:
        case 62023: c.Run({CloseUp(60002), Show(61048, 0)}); return;
        case 62025: c.Run({CloseUp(60002), Show(61048, 1)}); return;
        case 62026:
        case 62028: c.Run({CloseUp(60004)}); return;
        case 62035:
        case 62043:
        case 62045: c.Run({CloseUp(60009)}); return;
        case 62037: c.Run({CloseUp(60012)}); return;
        case 62041: c.Run({CloseUp(60006)}); return;
        case 62048: c.Run({CloseUp(60028)}); return;
        case 62050: c.Run({CloseUp(60028), Show(61026, 5)}); return;
        case 62052:
        case 62054: c.Run({CloseUp(60026), Show(61026, 0)}); return;
        case 62056: c.Run({CloseUp(60029)}); return;
        case 62059: c.Run({CloseUp(60028), Show(61026, 4)}); return;
        // Picture 3 of 61044 is not taken down when its line ends. It stays until keyword 62067
        // hides it, and 62075 shows it again, so these three rows have to agree.
        case 62063: c.Run({Show(61044, 3), CloseUp(60019)}); return;
        case 62067: c.Run({Hide(61044, 3), CloseUp(60020)}); return;
        case 62071:
        case 62086:
        case 62090:
        case 62094:
        case 62096: c.Run({CloseUp(60019)}); return;
        case 62075: c.Run({Show(61044, 3), CloseUp(60020)}); return;
        case 62079:
        case 62092: c.Run({CloseUp(60020)}); return;
        case 62081: c.Run({CloseUp(60021)}); return;
        case 69007:
        case 69011:
        case 69015: c.Run({CloseUp(60036)}); return;
        default: return;
    }
}

// Each case is a line that has just ended, and the SoundOnce in its row starts the line whose end
// brings the next step. So 62001 leads through 62002 and onwards to 62009, whose row starts
// nothing: there the chain stops and waits for the player. A wrong id in one row breaks the
// dialogue at that point, as an id without a case does nothing.
void aApplication::A06MediaEnd(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    ScriptCalls c(*this);
    switch (id) {
        // Scene 1, the first partner's first talk.
        case 62001: c.Run({Hide(61042, 5), CloseUp(60013), Show(61042, 7), SoundOnce(62002)}); return;
        case 62002: c.Run({Hide(61042, 7), CloseUp(60006), SoundOnce(62003)}); return;
        case 62003: c.Run({CloseUp(60014), SoundOnce(62004)}); return;
        case 62004: c.Run({CloseUp(60006), Show(61042, 0), SoundOnce(62005)}); return;
        case 62005: c.Run({Hide(61042, 0), CloseUp(60013), SoundOnce(62006)}); return;
        case 62006: c.Run({CloseUp(60014), SoundOnce(62007)}); return;
        case 62007: c.Run({CloseUp(60006), SoundOnce(62008)}); return;
        case 62008: c.Run({CloseUp(60013), Show(61042, 7), SoundOnce(62009)}); return;
        case 62009: c.Run({Hide(61042, 7), CloseUp(60032)}); return;
        // The first partner sends the player to the second and cannot be
        // reached until the trap is set.
        case 62010:
            // The byte changes as soon as the keyword's own line ends, not at the close of the
            // talk with 62014.
            c.Run({sp::ByteSet(kFirstPartner, 3), Hide(61042, 4), CloseUp(60013), SoundOnce(62011)});
            return;
        case 62011: c.Run({CloseUp(60008), SoundOnce(62012)}); return;
        case 62012: c.Run({CloseUp(60006), SoundOnce(62013)}); return;
        case 62013: c.Run({CloseUp(60013), SoundOnce(62014)}); return;
        case 62014:
            // The talk's hot spot goes off before the player is put back on the node, turned to
            // 180.
            c.Run({sp::ListAdd(26), sp::AccOff(61012), sp::View(6060103, 180), sp::Node(6060103)});
            return;
        // The second talk, after the trap was set.
        case 62032: c.Run({CloseUp(60013), SoundOnce(62033)}); return;
        case 62033: c.Run({CloseUp(60014), SoundOnce(62034)}); return;
        case 62035: c.Run({CloseUp(60013), SoundOnce(62036)}); return;
        case 62036: c.Run({sp::ListAdd(28), CloseUp(60032)}); return;
        case 62037: c.Run({CloseUp(60013), SoundOnce(62038)}); return;
        case 62038: c.Run({CloseUp(60009), SoundOnce(62039)}); return;
        case 62039: c.Run({CloseUp(60014), SoundOnce(62040)}); return;
        case 62041: c.Run({CloseUp(60013), SoundOnce(62042)}); return;
        case 62043: c.Run({CloseUp(60013), SoundOnce(62044)}); return;
        // The common stop for the branches begun by 62032, 62037, 62041 and 62043. The branch of
        // 62035 ends on the same close-up but has its own row, because it also adds list entry 28.
        case 62034:
        case 62040:
        case 62042:
        case 62044: c.Run({CloseUp(60032)}); return;
        case 62045: c.Run({CloseUp(60013), SoundOnce(62046)}); return;
        // The way to scene 2 opens.
        case 62046:
            c.Run({Hide(61012, 0), sp::HideAll(61013), sp::HideAll(61014), Show(61012, 1), CloseUp(60029),
                   SoundOnce(62047), sp::AccOff(61012), sp::ExitsOn(6060103, 3, 3)});
            return;
        case 62047: c.Run({CloseUp(60034)}); return;

        // Scene 1, the second partner.
        case 62015: c.Run({Hide(61048, 0), CloseUp(60003), Show(61048, 3), SoundOnce(62016)}); return;
        case 62016: c.Run({Hide(61048, 3), sp::ByteSet(kSecondPartner, 1), CloseUp(60031)}); return;
        case 62017: c.Run({Hide(61048, 0), CloseUp(60003), SoundOnce(62018)}); return;
        case 62019: c.Run({Hide(61048, 0), CloseUp(60003), Show(61048, 3), SoundOnce(62020)}); return;
        case 62020: c.Run({Hide(61048, 3), CloseUp(60002), SoundOnce(62021)}); return;
        case 62021: c.Run({CloseUp(60003), SoundOnce(62022)}); return;
        // Only this branch, 62019 to 62022 heard to its end, raises the byte to 2.
        case 62022: c.Run({sp::ByteSet(kSecondPartner, 2), CloseUp(60031)}); return;
        case 62023: c.Run({Hide(61048, 0), CloseUp(60003), Show(61048, 2), SoundOnce(62024)}); return;
        case 62024: c.Run({Hide(61048, 2), CloseUp(60031)}); return;
        case 62025: c.Run({Hide(61048, 1), CloseUp(60031)}); return;
        case 62026: c.Run({CloseUp(60003), SoundOnce(62027)}); return;
        case 62018:
        case 62027: c.Run({CloseUp(60031)}); return;
        // The arches become takeable.
        case 62028: c.Run({CloseUp(60003), Show(61048, 2), SoundOnce(62029)}); return;
        case 62029: c.Run({Hide(61048, 2), CloseUp(60002), SoundOnce(62030)}); return;
        // The list entry comes one line earlier than the arches themselves, which wait for the end
        // of 62031.
        case 62030: c.Run({sp::ListAdd(27), CloseUp(60004), SoundOnce(62031)}); return;
        case 62031: c.Run({sp::AccRanOff(61014, 0, 0), sp::AccOn(61002), sp::Node(6060102)}); return;

        // Scene 2's partner.
        case 62048: c.Run({CloseUp(60027), Show(61026, 2), SoundOnce(62049)}); return;
        // The first talk ends by leaving the close-up, with hot spot 61022 off; the case for 62058
        // switches it on again.
        case 62049: c.Run({Hide(61026, 2), sp::AccOff(61022), sp::Node(6060204)}); return;
        case 62050:
            c.Run({Hide(61026, 5), sp::ByteSet(kSceneTwoPartner, 1), CloseUp(60027), SoundOnce(62051)});
            return;
        case 62052: c.Run({Hide(61026, 0), CloseUp(60027), Show(61026, 2), SoundOnce(62053)}); return;
        case 62053: c.Run({Hide(61026, 2), CloseUp(60034)}); return;
        case 62054: c.Run({Hide(61026, 0), CloseUp(60029), SoundOnce(62055)}); return;
        case 62051:
        case 62055: c.Run({CloseUp(60034)}); return;
        // Closes the scene without touching the partner's byte, unlike 62057 below.
        case 62056: c.Run(kSceneTwoClose); return;
        case 62057:
            // The byte and the cinema come first, since kSceneTwoClose leaves for the node.
            c.Run({sp::ByteSet(kSceneTwoPartner, 2), sp::Cinema("A06S02_AN044")});
            c.Run(kSceneTwoClose);
            return;
        // Reaches 2 like 62057, but keeps the talk open: 61022 goes on instead of off and the
        // close-up stays.
        case 62058: c.Run({sp::ByteSet(kSceneTwoPartner, 2), sp::AccOn(61022), CloseUp(60034)}); return;
        case 62059: c.Run({Hide(61026, 4), CloseUp(60029), Show(61026, 6), SoundOnce(62060)}); return;
        case 62060:
            c.Run({Hide(61026, 6)});
            c.Run(kSceneTwoClose);
            return;

        // The act's own end.
        case 62061: c.Run({CloseUp(60029), sp::HideAll(61026), SoundOnce(62062)}); return;
        // The last line decides nothing itself; ActDone picks between the node and the finale.
        case 62062: ActDone(*this, c); return;

        // The finale.
        case 69000: c.Run({CloseUp(60036), SoundOnce(69001)}); return;
        case 69001: c.Run({CloseUp(60035), SoundOnce(69002)}); return;
        case 69002: c.Run({CloseUp(60036), SoundOnce(69003)}); return;
        case 69003: c.Run({CloseUp(60037), SoundOnce(69004)}); return;
        case 69004: c.Run({CloseUp(60038), SoundOnce(69005)}); return;
        case 69005: c.Run({CloseUp(60037), SoundOnce(69006)}); return;
        // ByteOr lets the two topics come in either order and be repeated: 69011 after 69007 turns
        // 1 into 3, and hearing 69007 again leaves it at 3. The bit is set when the topic's first
        // line ends, so the rest of the topic does not matter for it.
        case 69007: c.Run({sp::ByteOr(kFinaleTopics, 1), CloseUp(60037), SoundOnce(69008)}); return;
        case 69008: c.Run({CloseUp(60038), SoundOnce(69009)}); return;
        case 69009: c.Run({CloseUp(60037), SoundOnce(69010)}); return;
        case 69011: c.Run({sp::ByteOr(kFinaleTopics, 2), CloseUp(60037), SoundOnce(69012)}); return;
        case 69012: c.Run({CloseUp(60038), SoundOnce(69013)}); return;
        case 69013: c.Run({CloseUp(60037), SoundOnce(69014)}); return;
        // The introduction and both topics come back to this close-up. Only keyword 69015 leads
        // on, through 69016 to 69018, to the end of the act.
        case 69006:
        case 69010:
        case 69014: c.Run({CloseUp(60040)}); return;
        case 69015: c.Run({CloseUp(60041), SoundOnce(69016)}); return;
        case 69016: c.Run({sp::ListAdd(32), CloseUp(60036), SoundOnce(69017)}); return;
        case 69017: c.Run({CloseUp(60037), SoundOnce(69018)}); return;
        // Timer 1 then hands the date fruit over and ends the act.
        case 69018: c.Run({CloseUp(60041), sp::Timer(1, 2000)}); return;

        // The partner who takes Talith.
        case 62065: c.Run({CloseUp(60023), SoundOnce(62066)}); return;
        case 62063: c.Run({CloseUp(60018), SoundOnce(62064)}); return;
        // Adds list entry 42 and switches hot spot 90217 on; the end of 62095 switches on the same
        // one.
        case 62064: c.Run({sp::ListAdd(42), sp::AccOn(90217), CloseUp(60033)}); return;
        case 62067: c.Run({CloseUp(60023), SoundOnce(62068)}); return;
        case 62068: c.Run({CloseUp(60019), SoundOnce(62069)}); return;
        case 62069: c.Run({CloseUp(60018), SoundOnce(62070)}); return;
        case 62071: c.Run({Show(61044, 2), CloseUp(60018), SoundOnce(62072)}); return;
        case 62072: c.Run({Hide(61044, 2), CloseUp(60019), SoundOnce(62073)}); return;
        case 62073: c.Run({CloseUp(60018), SoundOnce(62074)}); return;
        case 62075: c.Run({CloseUp(60018), SoundOnce(62076)}); return;
        case 62076: c.Run({CloseUp(60019), SoundOnce(62077)}); return;
        case 62077: c.Run({CloseUp(60018), SoundOnce(62078)}); return;
        case 62079: c.Run({CloseUp(60018), SoundOnce(62080)}); return;
        case 62081: c.Run({CloseUp(60018), SoundOnce(62082)}); return;
        case 62086: c.Run({CloseUp(60018), SoundOnce(62087)}); return;
        case 62087: c.Run({CloseUp(60019), SoundOnce(62088)}); return;
        case 62088: c.Run({CloseUp(60018), SoundOnce(62089)}); return;
        case 62090: c.Run({CloseUp(60018), SoundOnce(62091)}); return;
        case 62092: c.Run({CloseUp(60018), SoundOnce(62093)}); return;
        // Nine branches of different length end here, from the two lines of 62079 and 62080 to the
        // four of 62071 to 62074. None of these last lines changes any state.
        case 62066:
        case 62070:
        case 62074:
        case 62078:
        case 62080:
        case 62082:
        case 62089:
        case 62091:
        case 62093: c.Run({CloseUp(60033)}); return;
        case 62094: c.Run({CloseUp(60018), SoundOnce(62095)}); return;
        // Trades hot spot 90215 for 90217, so the two are not left on together after this answer.
        case 62095: c.Run({CloseUp(60033), sp::AccOff(90215), sp::AccOn(90217)}); return;
        case 62096: c.Run({CloseUp(60018), SoundOnce(62097)}); return;
        case 62097:
            // The one answer that leaves the conversation altogether: it switches space as act 4's
            // object 41004 does, so there is no close-up to return to.
            c.SetSpaceSoft(100);
            c.SysCom(0);
            return;
        default: return;
    }
}
