// Long random call sequences through the bag, variable, timer and sound rows,
// with random ids and values (negative too), checked against what the rows
// promise; run under the sanitizers it also shows that no sequence reads or
// leaks memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/sound/Noice.h"
#include "tests/world/script/ScriptRowsFixture.h"
#include "tools/lib/WavWriter.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"

using namespace script_rows;

namespace {

// Drives the bag, variable, timer and sound rows from a seeded generator and keeps a small model
// beside them: one set of started timer ids and one of registered sound ids. Each seed first
// empties the timers, the variable store and the sound table, so the application agrees with the
// two empty sets. Every step then clears the log, draws an id and a row, and compares the result
// with the model. After each step the timer states and the number of sounds are checked again, so
// a call that disturbs something else fails at that step.
constexpr std::uint32_t kRandomLast = 98017;
constexpr std::uint32_t kRandomShown = 98016;

class RandomCalls : public ScriptRows {
protected:
    RandomCalls() {
        UseSpace3InEnglish("");
        const auto wav = WriteWav(WavSpec{}, PcmBytes(std::vector<std::int16_t>(200, 100)));
        const std::string bytes(wav.begin(), wav.end());
        // Kinds 2 and 3 look for plain.wav in this folder, while kind 5 looks in ENG, so the same
        // name can be found under one kind and missing under another.
        p.WriteHostFile("DATA/a03/SOUND/plain.wav", bytes);
        p.WriteHostFile("DATA/a03/SOUND/ENG/talk.wav", bytes);
        for (std::int32_t id = 1; id <= 4; ++id) AddObject(id);
        // The store has to be in place before DefineList, which defines its bytes through the
        // application.
        Access::Var(*app) = new aVar;
        Access::Timer(*app) = new aTimer(p.window);
        DefineList();
    }
    // Has to run after each VarRemAll, since reading or setting an undefined id is refused and
    // logged.
    void DefineList() {
        for (std::uint32_t i = 0; i < 62; ++i) app->VarDefByte(95000 + i, 0);
        for (std::uint32_t id = 98016; id <= 98018; ++id) app->VarDefByte(id, 0);
    }
    // The store returns an unsigned byte but the list's index counts as signed: a stored 255 reads
    // as -1, the empty list.
    std::int32_t Signed(std::uint32_t id) { return static_cast<std::int8_t>(app->VarGetByte(id)); }
};

}  // namespace

TEST_F(RandomCalls, RowsKeepTheirPromisesOverLongSequences) {
    // ghost.wav has no file and "ab" is no usable name; PLAIN.WAV must reach plain.wav despite its
    // letter case.
    static const char* const kNames[] = {"plain.wav", "talk.wav", "ghost.wav", "ab", "PLAIN.WAV"};
    static const std::uint32_t kKinds[] = {2, 3, 5};
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        // Both ends are included, so pick(0, 11) has twelve outcomes and 11 goes to the default
        // case.
        auto pick = [&](std::int32_t lo, std::int32_t hi) {
            return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng);
        };
        std::set<std::int32_t> timers;
        std::set<std::uint32_t> sounds;
        // The application and the sound table outlive a seed, so both are emptied to match the
        // fresh sets. DefineList comes after VarRemAll because defining an id that exists is
        // refused.
        app->TimStoAll();
        app->VarRemAll();
        DefineList();
        NoiceRemoveAll();
        for (int step = 0; step < 1500; ++step) {
            errors.Clear();
            const std::int32_t id = pick(-3, 8);
            switch (pick(0, 11)) {
                case 0:
                case 1: {
                    // No bag: every bag row refuses with exactly one line.
                    const int which = pick(0, 2);
                    const bool r = which == 0 ? app->BagAdd(id) : which == 1 ? app->BagRem(id) : app->BagIsIn(id);
                    EXPECT_FALSE(r);
                    EXPECT_EQ(errors.Lines().size(), 1u);
                    EXPECT_FALSE(app->BagIsHel());
                    EXPECT_EQ(app->BagGetHel(), 0);
                    break;
                }
                case 2:
                case 3: {
                    const std::int32_t before = Signed(kRandomLast);
                    const std::int32_t shownBefore = Signed(kRandomShown);
                    const std::int32_t value = pick(-130, 300);
                    app->VarLisAdd(value);
                    const std::int32_t after = Signed(kRandomLast);
                    // The index stays when the value is already listed or when the raise would
                    // leave 0 to 127, as from 127 or -5; the copy must then stay too.
                    if (after == before) {
                        EXPECT_EQ(Signed(kRandomShown), shownBefore);
                    } else {
                        // One step up, never past 127, the copy beside it.
                        EXPECT_EQ(after, before + 1);
                        EXPECT_GE(after, 0);
                        EXPECT_EQ(Signed(kRandomShown), after);
                        // Only the low eight bits are stored: 300 reads back as 44 and -130 as
                        // 126. From index 62 on there is no variable to read.
                        if (after < 62) {
                            EXPECT_EQ(app->VarGetByte(95000 + static_cast<std::uint32_t>(after)),
                                      static_cast<std::uint8_t>(value));
                        }
                    }
                    break;
                }
                case 4: {
                    // Damage the list's index the way a bad save could.
                    app->VarSetByte(kRandomLast, static_cast<std::uint8_t>(pick(-128, 127)));
                    // Offsets 62 to 70 have no variable, so some of these writes are refused by
                    // the store.
                    app->VarSetByte(95000 + static_cast<std::uint32_t>(pick(0, 70)), static_cast<std::uint8_t>(pick(0, 255)));
                    break;
                }
                case 5: {
                    const bool running = timers.count(id) != 0;
                    // A running id is the one reason to refuse; intervals of 0 and below must
                    // start as well.
                    EXPECT_EQ(app->TimSta(id, pick(-5, 1000)), !running);
                    timers.insert(id);
                    break;
                }
                case 6: {
                    // erase returns how many entries it removed, so one call updates the model and
                    // gives the expected answer.
                    EXPECT_EQ(app->TimSto(id), timers.erase(id) != 0);
                    EXPECT_EQ(errors.Lines().size(), 0u);
                    break;
                }
                case 7: {
                    EXPECT_EQ(app->TimIsOn(id), timers.count(id) != 0);
                    if (pick(0, 20) == 0) {
                        EXPECT_TRUE(app->TimStoAll());
                        timers.clear();
                    }
                    break;
                }
                case 8: {
                    const std::string name = kNames[pick(0, 4)];
                    const std::uint32_t kind = kKinds[pick(0, 2)];
                    const std::uint32_t sid = static_cast<std::uint32_t>(id);
                    const bool found = kind == 5 ? name == "talk.wav" : (name == "plain.wav" || name == "PLAIN.WAV");
                    // No row here removes a sound, so within a seed the twelve possible ids fill
                    // up and later adds meet the duplicate refusal.
                    const bool expected = found && !sounds.count(sid);
                    EXPECT_EQ(app->SouAdd(sid, kind, name.c_str(), 2, pick(1, 2), pick(-4096, 9)), expected)
                        << name << " " << kind;
                    EXPECT_EQ(errors.Lines().size(), expected ? 0u : 1u);
                    if (expected) sounds.insert(sid);
                    break;
                }
                case 9: {
                    // No device: each play is reported cut off, quietly.
                    const std::uint32_t sid = static_cast<std::uint32_t>(id);
                    const int which = pick(0, 3);
                    bool r = false;
                    if (which == 0) r = app->SouPla(sid, pick(0, 2));
                    if (which == 1) r = app->SouSto(sid, pick(0, 5000));
                    if (which == 2) r = app->SouKinSto(kKinds[pick(0, 2)], 1024);
                    if (which == 3) r = app->SouSetVol(sid, pick(-10, 110));
                    // The id is drawn without a look at the set, so this has to hold for
                    // unregistered sounds as well.
                    EXPECT_TRUE(r);
                    break;
                }
                case 10: {
                    const std::uint32_t vid = static_cast<std::uint32_t>(pick(0, 3));
                    const bool defined = app->VarDefWord(vid, static_cast<std::int16_t>(pick(-40000, 40000)));
                    if (!defined) {
                        EXPECT_EQ(errors.Lines().size(), 1u);
                    }
                    // Each type keeps its own ids and only words are defined under these, so the
                    // float write and the dword read meet undefined variables; their results are
                    // not compared.
                    app->VarSetFloa(vid, static_cast<float>(pick(-100, 100)) / 8.0f);
                    app->VarGetDwrd(vid);
                    break;
                }
                default: {
                    EXPECT_TRUE(app->BagRelHel());
                    if (pick(0, 50) == 0) {
                        EXPECT_TRUE(app->VarRemAll());
                        DefineList();
                    }
                    break;
                }
            }
            // Checks the whole id range, not just the drawn id. A mismatch ends the test, as the
            // model is of no use after it.
            for (std::int32_t t = -3; t <= 8; ++t) ASSERT_EQ(app->TimIsOn(t), timers.count(t) != 0) << seed;
            ASSERT_EQ(NoiceTable().count, static_cast<std::int32_t>(sounds.size())) << seed;
        }
    }
}
