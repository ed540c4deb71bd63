// Act 4's conversations, one dialogue to the next: each ended dialogue opens
// the close-up of the next speaker and plays the next line, or ends its
// chain on a close-up, a node, a change of episode or a flag; and the
// keywords of box 6, which open the close-up of the topic's speaker. Only
// the ended sound's id is looked at, so a dialogue cut short goes on the
// same way.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

// One link: the effects first (a cinema among them plays before the
// close-up), then the close-up to open and the dialogue to play, each when
// not 0.
struct Link {
    std::int32_t ended;
    std::int32_t closeUp;
    std::int32_t next;
    aStartPointRows effects = {};
};

constexpr aStartPointRow k41281[] = {sp::ListAdd(38)};
constexpr aStartPointRow k41291[] = {sp::Episode(5, 0)};
// The way on through the gate opens, the game-over figure shows.
constexpr aStartPointRow k41308[] = {sp::ExitsOff(4040103, 0, 0), sp::ExitsOn(4040103, 1, 1), sp::ShowAll(41013),
                                     sp::Cinema("A04S01_AN077")};
// The deadline: 13 s, then the warning.
constexpr aStartPointRow k41309[] = {sp::Timer(0, 13000), sp::AccOff(41011), sp::Node(4040103)};
constexpr aStartPointRow k41310[] = {sp::Timer(1, 30000)};
constexpr aStartPointRow k41314[] = {sp::Cinema("A04S01_AN081")};
constexpr aStartPointRow k41317[] = {sp::FadeOut(5), sp::Episode(3, 10)};
constexpr aStartPointRow k41402[] = {sp::AccRanOn(41001, 0, 0), sp::ByteSet(40000, 1), sp::Node(4040104)};
constexpr aStartPointRow kCoinGameOver[] = {sp::Episode(4, 4)};
// The lead into the coin game.
constexpr aStartPointRow k41605[] = {sp::AccRanOn(41005, 0, 0)};
constexpr aStartPointRow k44124[] = {sp::Node(4040401)};
constexpr aStartPointRow k45305[] = {sp::ListAdd(45)};
constexpr aStartPointRow k45319[] = {sp::Node(4040503)};
constexpr aStartPointRow k47001[] = {sp::Cinema("A04S01_AN067")};
constexpr aStartPointRow k47007[] = {sp::ByteSet(40003, 1), sp::BagAdd(70050), sp::Node(4040103)};
constexpr aStartPointRow k49007[] = {sp::ByteOr(99813, 1)};
constexpr aStartPointRow k49011[] = {sp::ByteOr(99813, 2)};
constexpr aStartPointRow k49016[] = {sp::ListAdd(32)};

constexpr Link kChain[] = {
    {41280, 41201, 41281},
    {41281, 41202, 41282, k41281},
    {41282, 41210, 0},
    {41283, 41203, 41284},
    {41284, 41210, 0},
    {41285, 41201, 41286},
    {41286, 41210, 0},
    {41287, 41201, 41288},
    {41288, 41202, 41289},
    {41289, 41203, 41290},
    {41290, 41202, 41291},
    {41291, 0, 0, k41291},
    {41292, 41203, 41293},
    {41293, 41210, 0},

    {41300, 41305, 41301},
    {41301, 41306, 41302},
    {41302, 41301, 41303},
    {41303, 41303, 41304},
    {41304, 41307, 41305},
    {41305, 41301, 41306},
    {41306, 41306, 41307},
    {41307, 41303, 41308},
    {41308, 0, 41309, k41308},
    {41309, 0, 0, k41309},
    {41310, 0, 0, k41310},
    {41311, 41206, 41312},
    {41312, 41211, 41313},
    {41313, 41206, 41314},
    {41314, 41208, 41315, k41314},
    {41315, 41209, 41316},
    {41316, 41211, 41317},
    {41317, 0, 0, k41317},

    {41400, 41401, 41401},
    {41401, 41400, 41402},
    {41402, 0, 0, k41402},

    {41500, 41508, 41501},
    {41501, 41503, 41502},
    {41502, 41507, 41503},
    {41503, 41505, 0},
    {41504, 41501, 41505},
    {41505, 41503, 41506},
    {41506, 41501, 41507},
    {41507, 41505, 0},
    {41508, 41501, 41509},
    {41509, 41506, 41510},
    {41510, 41501, 41511},
    {41511, 41505, 0},
    {41512, 41501, 41513},
    {41513, 41505, 0},
    {41514, 41501, 41515},
    {41515, 41505, 0},
    {41516, 41612, 41517},
    {41517, 41502, 41518},
    {41518, 41599, 0},
    {41519, 0, 0, kCoinGameOver},
    {41520, 41603, 41521},
    {41521, 41503, 41522},
    {41522, 41603, 41523},
    {41523, 0, 0, kCoinGameOver},

    {41600, 41601, 41601},
    {41601, 41600, 41602},
    {41602, 41612, 41603},
    {41603, 41610, 0},
    {41604, 41601, 41605},
    {41605, 41610, 0, k41605},

    {44100, 44100, 44101},
    {44101, 44100, 44102},
    {44102, 44104, 44103},
    {44103, 44102, 44104},
    {44104, 44105, 0},
    {44105, 44102, 44106},
    {44106, 44105, 0},
    {44107, 44100, 44108},
    {44108, 44105, 0},
    {44109, 44102, 44110},
    {44110, 44101, 44111},
    {44111, 44100, 44112},
    {44112, 44105, 0},
    {44113, 44100, 44114},
    {44114, 44105, 0},
    {44115, 44102, 44116},
    {44116, 44105, 0},
    {44117, 44100, 44118},
    {44118, 44105, 0},
    {44119, 44100, 44120},
    {44120, 44104, 44121},
    {44121, 44102, 44122},
    {44122, 44105, 0},
    {44123, 44100, 44124},
    {44124, 0, 0, k44124},
    {44127, 44103, 44128},
    {44128, 44100, 44129},
    // 44129 left the player on 44100, which has neither a hot spot nor an
    // exit: the chain ends where the partner's other talks end.
    {44129, 44105, 0},
    // The line is played where the box was; the player stays there.
    {44130, 0, 44131},
    {44132, 44100, 44133},

    {45300, 44104, 45301},
    {45301, 44105, 0},
    {45302, 44100, 45303},
    {45303, 44103, 45304},
    {45304, 44102, 45305},
    {45305, 44105, 0, k45305},
    {45306, 44102, 45307},
    {45307, 44105, 0},
    {45308, 44102, 45309},
    {45309, 44105, 0},
    {45310, 44104, 45311},
    {45311, 44105, 0},
    {45312, 44100, 45313},
    {45313, 44105, 0},
    {45314, 44102, 45315},
    {45315, 44101, 45316},
    {45316, 44104, 45317},
    {45317, 44105, 0},
    {45318, 44102, 45319},
    {45319, 0, 0, k45319},

    {47000, 41300, 47001},
    {47001, 41302, 47002, k47001},
    {47002, 41303, 47003},
    {47003, 41300, 47004},
    {47004, 41301, 47005},
    {47005, 41300, 47006},
    {47006, 41301, 47007},
    {47007, 0, 0, k47007},

    {49000, 41606, 49001},
    {49001, 41605, 49002},
    {49002, 41606, 49003},
    {49003, 41607, 49004},
    {49004, 41608, 49005},
    {49005, 41606, 49006},
    {49006, 41611, 0},
    {49007, 41609, 49008, k49007},
    {49008, 41606, 49009},
    {49009, 41605, 49010},
    {49010, 41611, 0},
    {49011, 41605, 49012, k49011},
    {49012, 41608, 49013},
    {49013, 41607, 49014},
    {49014, 41611, 0},
    {49015, 41607, 49016},
    {49016, 41606, 49017, k49016},
    {49017, 41605, 49018},
    {49018, 41699, 0},
};

// Keywords that open the close-up of the topic's speaker; the box plays
// the topic's line after the handler.
struct Topic {
    std::int32_t keyword;
    std::int32_t closeUp;
};

constexpr Topic kTopics[] = {
    {41283, 41201}, {41287, 41201}, {41285, 41200}, {41292, 41202}, {41508, 41502}, {41512, 41502},
    {41514, 41509}, {41604, 41600}, {44105, 44104}, {44109, 44104}, {44113, 44104}, {44119, 44104},
    {45314, 44104}, {44107, 44103}, {44117, 44103}, {45306, 44103}, {45310, 44103}, {45312, 44103},
    {44115, 44101}, {44123, 44101}, {45308, 44101}, {49007, 41608}, {49015, 41608}, {49011, 41609},
};

// The last talk of act 4 done: with acts 6 and 8 also done, and the finale
// not yet seen, it plays; otherwise back to the node.
void LastTalkEnded(aApplication& app, ScriptCalls& c) {
    c.Run({sp::AccOff(41005), sp::AccOff(41002), sp::ByteOr(99800, 8)});
    if ((app.VarGetByte(99800) & 48) == 48 && app.VarGetByte(99801) == 0)
        c.Run({sp::ByteSet(99801, 1), sp::Cinema("A04S01_ANHS"), sp::CloseUp(41609), sp::SoundOnce(49000)});
    else
        c.Run({sp::View(4040106, 180), sp::Node(4040106)});
}

}  // namespace

void aApplication::A04MediaEnd(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    ScriptCalls c(*this);
    if (id == 44133) {
        LastTalkEnded(*this, c);
        return;
    }
    for (const Link& l : kChain) {
        if (l.ended != id) continue;
        c.Run(l.effects);
        if (l.closeUp != 0) c.Run({sp::CloseUp(l.closeUp)});
        if (l.next != 0) c.Run({sp::SoundOnce(l.next)});
        return;
    }
}

void aApplication::A04KeywordChosen(std::int32_t keyword) {
    ScriptCalls c(*this);
    c.Run({sp::HideBox6()});
    switch (keyword) {
        case 0:
            // Back from act 7: the way to the tour map off, the way back to
            // act 7 on, the place as act 7 left it.
            c.Run({sp::SetSpace(4), sp::AccOff(41004), sp::AccOn(41099), sp::ShowAll(41007), sp::HideAll(41010),
                   sp::Show(41011, 0), sp::AccOff(41011)});
            if (VarGetByte(99808) == 1 && VarGetByte(40003) == 0) c.Run({sp::AccRanOn(41011, 3, 3)});
            return;
        case 400001: c.Run({sp::CloseUp(44101), sp::SoundOnce(44132)}); return;
        case 400002: c.Run({sp::HideBox6(), sp::ByteSet(40037, 1)}); return;
        default: break;
    }
    for (const Topic& t : kTopics)
        if (t.keyword == keyword) {
            c.Run({sp::CloseUp(t.closeUp)});
            return;
        }
}
