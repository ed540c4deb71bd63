// Act 3's keywords: the box closes and the one who answers is shown; the
// box then plays the keyword's own line, whose end goes on in the chains.
// Some keywords also count: the scholar's questions, the three topics
// before his answer goes on, and the two topics that change the travel
// object's ways.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

enum class Counts : std::uint8_t {
    Nothing,
    Question,  // byte 38000 one up
    Topic,     // byte 38005 one up
    Bit1,      // byte 38008 or 1
    Bit2,      // byte 38008 or 2
};

struct Answer {
    std::int32_t keyword, closeUp;
    Counts counts = Counts::Nothing;
};

constexpr Answer kAnswers[] = {
    {30214, 31000},
    {30213, 31001}, {30215, 31001},
    {30210, 31002}, {30211, 31002}, {30216, 31002},
    {30221, 33014}, {30223, 33014}, {30225, 33014}, {30227, 33014},
    {32004, 32101}, {32010, 32101},
    {32002, 32103},
    {32000, 32104}, {32006, 32104}, {32008, 32104}, {32012, 32104},
    {32316, 32301},
    {32304, 32302},
    {32302, 32303},
    {32306, 32305}, {32310, 32305},
    {32312, 32310},
    {32511, 35107}, {32513, 35107}, {32525, 35107},
    {32509, 35109}, {32517, 35109}, {32523, 35109},
    {33212, 33206}, {33218, 33206},
    {33214, 33207},
    {35005, 35114}, {35011, 35114},
    {35003, 35116}, {35013, 35116},
    {35001, 35117},
    {35007, 35121}, {35009, 35121},
    {36000, 36100},
    {36006, 36101},
    {36002, 36102}, {36004, 36102},
    {38005, 38300, Counts::Bit2},
    {32805, 38301}, {38003, 38301}, {38009, 38301}, {38013, 38301}, {38019, 38301},
    {32811, 38301, Counts::Question}, {32819, 38301, Counts::Question}, {32823, 38301, Counts::Question},
    {38001, 38303}, {38011, 38303}, {38015, 38303}, {38007, 38303, Counts::Bit1},
    {32809, 38303, Counts::Question}, {32821, 38303, Counts::Question},
    {32807, 38306}, {32813, 38306, Counts::Question},
    {38332, 38381, Counts::Topic}, {38336, 38381, Counts::Topic},
    {38338, 38383, Counts::Topic}, {38342, 38383},
    {38340, 38385},
};

constexpr std::int32_t kQuestions = 38000;
constexpr std::int32_t kTopics = 38005;
constexpr std::int32_t kWays = 38008;
constexpr std::int32_t kBothWays = 3;
constexpr std::int32_t kTravel = 39996;
// The keyword of the set that 39997's hot spot 1 opens first.
constexpr std::int32_t kAskedOnce = 100002;

void CountUp(aApplication& app, ScriptCalls& c, std::int32_t id) {
    c.Run({sp::ByteSet(id, app.VarGetByte(static_cast<std::uint32_t>(id)) + 1)});
}

void Way(aApplication& app, ScriptCalls& c, std::int32_t bit) {
    const std::int32_t ways = app.VarGetByte(kWays) | bit;
    c.Run({sp::ByteSet(kWays, ways)});
    if (ways == kBothWays) c.Run({sp::AccRanOff(kTravel, 4, 4), sp::AccRanOn(kTravel, 18, 18)});
}

}  // namespace

void aApplication::A03KeywordChosen(std::int32_t keyword) {
    ScriptCalls c(*this);
    c.Run({sp::HideBox6()});
    if (keyword == kAskedOnce) {
        c.Run({sp::HideBox6(), sp::ByteSet(33002, 1)});
        return;
    }
    for (const Answer& a : kAnswers) {
        if (a.keyword != keyword) continue;
        c.Run({sp::CloseUp(a.closeUp)});
        switch (a.counts) {
            case Counts::Nothing: break;
            case Counts::Question: CountUp(*this, c, kQuestions); break;
            case Counts::Topic: CountUp(*this, c, kTopics); break;
            case Counts::Bit1: Way(*this, c, 1); break;
            case Counts::Bit2: Way(*this, c, 2); break;
        }
        return;
    }
}
