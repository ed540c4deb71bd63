// Writing and reading a save game on the save test world: the header and the
// state record byte by byte, a whole round trip through the world reset, the
// header checks, bad files, the second stage and its disc, and write
// failures that must keep the old save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/core/aString.h"
#include "engine/file/aFileIo.h"
#include "engine/shell/Shell.h"
#include "engine/sound/CNoice.h"
#include "tests/world/save/SaveFixture.h"
#include "world/app/aPreFer.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/screens/aList.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"
#include "world/tools/StateDump.h"

namespace {

std::string Le32(std::uint32_t v) {
    std::string s(4, '\0');
    StoreLE32(reinterpret_cast<std::uint8_t*>(s.data()), v);
    return s;
}

// The length of the mixer's section as a save made now writes it: the
// global volume, a record per registered sound, the preloaded and the
// playing lists.
std::size_t SoundSection() {
    std::size_t records = 0, preloaded = 0, playing = 0;
    for (std::int32_t i = 0; i < NoiceTable().count; ++i) {
        CNoice* s = NoiceTable().Get<CNoice>(i);
        if (!s || !s->registered) continue;
        ++records;
        preloaded += s->IsPreloaded() ? 1 : 0;
        playing += s->IsPlaying() ? 1 : 0;
    }
    return 12 + 13 * records + 4 * preloaded + 8 * playing;
}


// Where two saves first differ, for a readable failure; npos when equal.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? std::string::npos : n;
}

std::uint32_t HostMtime(const std::string& host) {
    struct stat st {};
    ::stat(host.c_str(), &st);
    return static_cast<std::uint32_t>(st.st_mtim.tv_sec);
}

// Where each part of a save made now starts: the header is 20 bytes, then a
// record per registered close-up, node and object, the variables, the bag,
// the timers, the user name, the state record and the sound state. Found by
// writing each part on its own, so a test can aim at any of them.
struct SectionMap {
    std::vector<std::size_t> puzzles, rotations, objects;
    std::size_t var = 0, bag = 0, timer = 0, name = 0, record = 0, sound = 0;
};

SectionMap MapSections(aApplication& app) {
    SectionMap m;
    aFileIo fp;
    const std::string scratch = app.GetInstallPath() + "DATA\\SAVE\\Sections.bin";
    if (!fp.Open(scratch.c_str(), GENERIC_WRITE)) return m;
    auto at = [&] { return 20 + static_cast<std::size_t>(fp.Tell()); };
    for (std::int32_t i = 0; i < app.GetPuzList()->count; ++i) {
        m.puzzles.push_back(at());
        app.GetPuzList()->Get<aPuzzle>(i)->LoadSave(&fp, 2, 0);
    }
    for (std::int32_t i = 0; i < app.GetRotList()->count; ++i) {
        m.rotations.push_back(at());
        app.GetRotList()->Get<aRotation>(i)->LoadSave(&fp, 2);
    }
    for (std::int32_t i = 0; i < app.GetObjList()->count; ++i) {
        m.objects.push_back(at());
        app.GetObjList()->Get<aObject>(i)->LoadSave(&fp, 2, 0);
    }
    m.var = at();
    Access::Var(app)->LoadSave(&fp, 2, 0);
    m.bag = at();
    Access::Bag(app)->LoadSave(&fp, 2, 0);
    m.timer = at();
    Access::Timer(app)->LoadSave(&fp, 2, 0, 1);
    m.name = at();
    Access::UserName(app)->LoadSave(&fp, 2);
    m.record = at();
    m.sound = m.record + 27;
    fp.Close();
    return m;
}

constexpr std::uint32_t kSeed = 7;

// The game as a player leaves it in the hall: episode 2, act 1, the hall
// with a level on, two bag items with one held, every variable changed, two
// timers, a looping and a preloaded sound, a visual object's value.
void Play(aApplication& app) {
    app.SetEpizode(2, 0);
    app.SetSpace(1);
    // Activating the hall draws its animation's random waits: the loads
    // below draw them from the same seed.
    plat::Srand(kSeed);
    app.RotSetAct(W::kHall, 1, 1);
    app.GetRot(W::kHall)->SetLevelState(1, 1);
    app.GetRot(S::kTower)->SetLevelState(2, 1);
    // The bag opened over the hall: the node frozen, the byte copied. The
    // bar stays open for the save.
    app.MouseRightEvent(300, 200, 300, 216);
    app.BagAdd(W::kKey);
    app.BagAdd(S::kCoin);
    app.GetBagList()->SetHeld(S::kCoin);
    app.VarSetByte(S::kVarByte, 200);
    app.VarSetWord(S::kVarWord, -2);
    app.VarSetDwrd(S::kVarDwrd, -70000);
    app.VarSetFloa(S::kVarFloa, -0.25f);
    app.ObjPreSho(W::kLamp, 1);
    app.ObjPreHid(W::kLamp, 0);
    app.ObjSetAccOff(W::kKey);
    app.TimSta(11, 1000);
    app.TimSta(12, 250);
    app.SouPla(S::kBell, 2);
    NoiceIdPreload(S::kChime);
    S::GetVisual(app)->value = 42;
    Access::TimersPaused(app) = 1;
    // A string the definitions do not make comes back from the file alone.
    Access::Var(app)->VarDefStrg(S::kVarStrg + 1, "added");
    // The keywords of a place the bar was opened over.
    aKeywordRecord keywords;
    keywords.place = W::kRoom;
    keywords.ids = {5001, 0, 5003, 0};
    std::snprintf(keywords.names[0].data(), aKeywordRecord::kNameSize, "%s", "door");
    std::snprintf(keywords.names[2].data(), aKeywordRecord::kNameSize, "%s", "bell");
    app.GetBagList()->SetKeywordRecord(2, keywords);
}

// The state dump of the world as a load brings it back: the bag bar itself
// is not saved, and comes back closed.
std::string Reloaded(std::string dump) {
    const std::string open = "\"open\": true";
    if (const std::size_t at = dump.find(open); at != std::string::npos) dump.replace(at, open.size(), "\"open\": false");
    return dump;
}

}  // namespace

TEST_F(SaveWorld, HeaderAndStateRecordGoldens) {
    app->SetEpizode(2, 0);
    app->SetSpace(1);
    app->PuzSetAct(W::kDesk, 0, 1);
    app->SetBagFreeze(1);
    Access::TimersPaused(*app) = 1;
    Access::ReadSource(*app) = 'f';
    Access::RegistrationRoot(*app) = 2;
    ASSERT_TRUE(app->LoadSave("Gold", 2));
    const std::size_t sound = SoundSection();
    Take();  // the desk's missing picture
    const std::string bytes = SaveBytes("Gold");
    ASSERT_GT(bytes.size(), 20 + 27 + sound);

    const std::string header = std::string("OrvSav 1.00", 12)  // the code and its zero
                               + Le32(1000)                     // the size of Kestrin.exe
                               + Le32(HostMtime(p.HostPath("Kestrin.exe")));  // its modification time
    EXPECT_EQ(bytes.substr(0, 20), header);

    const std::string record = Le32(2)                          // 0: mode, a close-up
                               + std::string("\x01", 1)         // 4: timers paused
                               + std::string("\x01", 1)         // 5: space 1
                               + std::string("\x02", 1)         // 6: episode 2
                               + std::string("\x01", 1)         // 7: a close-up is active
                               + Le32(W::kDesk)                 // 8: the desk
                               + std::string("\x00", 1)         // 12: no node
                               + Le32(0)                        // 13: no node id
                               + std::string("\x01", 1)         // 17: the bag-freeze byte
                               + std::string("\x02", 1)         // 18: registration root, the install
                               + Le32(1)                        // 19: packed panorama files
                               + Le32('f');                     // 23: read source
    ASSERT_EQ(record.size(), 27u);
    const std::size_t at = bytes.size() - sound - 27;
    EXPECT_EQ(bytes.substr(at, 27), record);

    // The record's own coder agrees with the hand-made bytes.
    const auto* raw = reinterpret_cast<const std::uint8_t*>(record.data());
    const aSaveState s = aSaveState::Decode(std::span<const std::uint8_t, 27>(raw, 27));
    EXPECT_EQ(s.puzzleId, static_cast<std::uint32_t>(W::kDesk));
    EXPECT_EQ(s.readSource, 'f');
    const auto again = s.Encode();
    EXPECT_EQ(std::string(again.begin(), again.end()), record);

    // On a node, in the other read source.
    app->RotSetAct(W::kHall, 1, 1);
    Access::ReadSource(*app) = 'e';
    ASSERT_TRUE(app->LoadSave("GoldNode", 2));
    const std::size_t nodeSound = SoundSection();
    const std::string nodeBytes = SaveBytes("GoldNode");
    const std::string one(1, '\x01'), zero(1, '\0');
    const std::string onNode = Le32(1)          // 0: mode, a node
                               + one            // 4: timers paused
                               + one            // 5: space 1
                               + "\x02"         // 6: episode 2
                               + zero           // 7: no close-up
                               + Le32(0)        // 8: no close-up id
                               + one            // 12: a node is active
                               + Le32(W::kHall) // 13: the hall
                               + one            // 17: the bag-freeze byte, kept
                               + "\x02"         // 18: registration root
                               + Le32(1)        // 19: packed panorama files
                               + Le32('e');     // 23: read source
    ASSERT_EQ(onNode.size(), 27u);
    ASSERT_GT(nodeBytes.size(), 27 + nodeSound);
    EXPECT_EQ(nodeBytes.substr(nodeBytes.size() - nodeSound - 27, 27), onNode);
}

// A clock that stands still: the loads and saves of a round trip all run at
// one tick, so times saved relative to it come back the same.
class StillClock final : public plat::Clock {
public:
    explicit StillClock(std::uint32_t now) : now_(now) {}
    std::uint32_t Now() override { return now_; }
    void Sleep(std::uint32_t) override {}

private:
    std::uint32_t now_;
};

TEST_F(SaveWorld, ARoundTripThroughTheWorldResetGivesTheSameFileAndState) {
    Play(*app);
    StillClock still(p.clock.Now());
    auto atTheTick = [&](const std::function<bool()>& call) {
        plat::Services services = plat::Current();
        services.clock = &still;
        const plat::Services previous = plat::Install(services);
        const bool ok = call();
        plat::Install(previous);
        return ok;
    };
    ASSERT_TRUE(atTheTick([&] { return app->LoadSave("First", 2); }));
    const std::string dump = StateDumpText(app.get());
    const std::string first = SaveBytes("First");
    Take();
    // As the start menu does before any load: the bar closes, the node is
    // free again; the load freezes it from the saved byte.
    app->GetBagList()->Close();
    EXPECT_EQ(app->GetActRot()->Camera().freeze, 0);
    auto again = [&](const char* from, const char* to) {
        app->ClearWorld();
        app->InitContent();
        plat::Srand(kSeed);
        EXPECT_TRUE(atTheTick([&] { return app->LoadSave(from, 1) && app->LoadSave(to, 2); })) << from;
        EXPECT_EQ(FirstDifference(SaveBytes(to), first), std::string::npos) << from << " of " << first.size();
    };
    again("First", "Second");
    EXPECT_EQ(StateDumpText(app.get()), Reloaded(dump));
    EXPECT_EQ(S::GetVisual(*app)->value, 42);
    EXPECT_EQ(app->GetActRotId(), W::kHall);
    EXPECT_EQ(app->GetActRot()->Camera().freeze, 1);
    ASSERT_NE(app->GetBagList()->GetKeywordRecord(2), nullptr);
    EXPECT_EQ(app->GetBagList()->GetKeywordRecord(2)->ids[2], 5003);
    EXPECT_STREQ(app->GetBagList()->GetKeywordRecord(2)->names[0].data(), "door");
    EXPECT_EQ(app->BagGetHel(), S::kCoin);
    EXPECT_TRUE(NoiceIdFind(S::kBell)->IsPlaying());
    EXPECT_TRUE(NoiceIdFind(S::kChime)->IsPreloaded());
    // Again: the timers keep their intervals.
    again("Second", "Third");
    EXPECT_EQ(StateDumpText(app.get()), Reloaded(dump));

    // What is added while the game runs (a list's object, a link sound, a
    // screen) has no record: the file does not change.
    app->AddObj(2000001, "slot", "slot", 1);
    app->AddPuz(777);
    app->AddRot(778, "extra", 0, 1);
    ASSERT_TRUE(app->SouAdd(779, 3, "chime.wav", 1, 1, 9));
    NoiceIdPreload(779);
    app->SouPla(779, 2);
    ASSERT_TRUE(NoiceIdFind(779)->IsPlaying());
    ASSERT_TRUE(atTheTick([&] { return app->LoadSave("Fourth", 2); }));
    EXPECT_EQ(FirstDifference(SaveBytes("Fourth"), first), std::string::npos);
    ASSERT_TRUE(app->LoadSave("Fourth", 1));
    EXPECT_EQ(S::GetVisual(*app)->value, 42);
}

TEST_F(SaveWorld, TheBagFreezeByteIsSetOverANodeAndKeptOverACloseUp) {
    app->SetEpizode(2, 0);
    app->SetSpace(1);
    app->RotSetAct(W::kHall, 1, 1);
    app->MouseRightEvent(300, 200, 300, 216);
    EXPECT_EQ(app->GetBagFreeze(), 1);
    app->GetBagList()->Close();
    app->PuzSetAct(W::kDesk, 1, 1);
    app->MouseRightEvent(300, 200, 300, 216);
    EXPECT_EQ(app->GetBagFreeze(), 1);
    app->GetBagList()->Close();
    ASSERT_TRUE(app->LoadSave("Frozen", 2));
    const std::string bytes = SaveBytes("Frozen");
    EXPECT_EQ(bytes[bytes.size() - SoundSection() - 27 + 17], 1);
}

TEST_F(SaveWorld, TheSaveLiesInDataSaveWithTheEmptyUserDirectory) {
    EXPECT_EQ(app->GetSavePath("SaveGame"), app->GetInstallPath() + "DATA\\SAVE\\\\SaveGame.ors");
    ASSERT_TRUE(app->LoadSave("SaveGame", 2));
    EXPECT_TRUE(std::filesystem::exists(p.HostPath("DATA/SAVE/SaveGame.ors")));
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/SaveGame.ors.tmp")));
}

TEST_F(SaveWorld, AHeldItemGetsItsHandCursorsBackAndNoneWithoutOne) {
    app->BagAdd(S::kCoin);
    app->GetBagList()->SetHeld(S::kCoin);
    ASSERT_TRUE(app->LoadSave("Held", 2));
    app->GetBagList()->SetHeld(0);
    ASSERT_TRUE(app->LoadSave("Empty", 2));

    ASSERT_TRUE(Reload("Held"));
    EXPECT_EQ(app->BagGetHel(), S::kCoin);
    const Lines withHand = Take();
    ASSERT_TRUE(Reload("Empty"));
    EXPECT_EQ(app->BagGetHel(), 0);
    const Lines without = Take();
    // The hand cursors are read from the coin's icon: the held item's load
    // asks for "coin_p" and "coin_a", the empty hand for nothing.
    auto asks = [](const Lines& lines, const std::string& name) {
        for (const std::string& l : lines)
            if (l.find(name) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(asks(withHand, "coin_p"));
    EXPECT_FALSE(asks(without, "coin_p"));
}

// The header's checks: the code always, the program's size and time only
// with CHECKLOADSAVE.
class SaveHeader : public SaveWorld {
protected:
    // A good save with its header's size and time replaced.
    void Stamp(const std::string& name, std::uint32_t size, std::uint32_t mtime) {
        std::string bytes = SaveBytes("Good");
        bytes.replace(12, 4, Le32(size));
        bytes.replace(16, 4, Le32(mtime));
        WriteSave(name, bytes);
    }
};

TEST_F(SaveHeader, TheCodeAlwaysAndTheProgramStampOnlyWithCheckLoadSave) {
    ASSERT_TRUE(app->LoadSave("Good", 2));
    const std::uint32_t mtime = HostMtime(p.HostPath("Kestrin.exe"));
    Stamp("OtherSize", 999, mtime);
    Stamp("OtherTime", 1000, mtime + 1);
    std::string bad = SaveBytes("Good");
    bad.replace(0, 12, "OrvSav 2.00\0", 12);
    WriteSave("OtherCode", bad);
    // A code without its zero is quoted as its 12 bytes, no further.
    bad.replace(0, 12, "ABCDEFGHIJKL", 12);
    WriteSave("NoZero", bad);
    Take();

    struct Case {
        const char* name;
        std::uint8_t check;
        bool loads;
        std::string line;
    } cases[] = {
        {"Good", 0, true, ""},
        {"Good", 1, true, ""},
        {"OtherSize", 0, true, ""},
        {"OtherTime", 0, true, ""},
        {"OtherSize", 1, false, Line("SIZE is not the same ->  " + Program())},
        {"OtherTime", 1, false, Line("MTIME is not the same ->  " + Program())},
        {"OtherCode", 0, false, Line("CODE is not the same ->  OrvSav 2.00")},
        {"OtherCode", 1, false, Line("CODE is not the same ->  OrvSav 2.00")},
        {"NoZero", 0, false, Line("CODE is not the same ->  ABCDEFGHIJKL")},
    };
    for (const Case& c : cases) {
        const std::string before = SaveBytes(c.name);
        Access::CheckLoadSave(*app) = c.check;
        EXPECT_EQ(Reload(c.name), c.loads) << c.name << " " << int(c.check);
        EXPECT_EQ(SaveLines(), c.loads ? Lines{} : Lines{c.line}) << c.name << " " << int(c.check);
        EXPECT_EQ(SaveBytes(c.name), before) << c.name;
    }
}

TEST_F(SaveHeader, WithoutTheProgramFileTheStampIsZeroAndStillLoads) {
    std::filesystem::remove(p.HostPath("Kestrin.exe"));
    ASSERT_TRUE(app->LoadSave("Bare", 2));
    EXPECT_EQ(SaveBytes("Bare").substr(12, 8), std::string(8, '\0'));
    Access::CheckLoadSave(*app) = 1;
    EXPECT_TRUE(Reload("Bare"));
}

// Both programs stamp the one "Kestrin.exe" of their install: a save of one
// loads in the other either way.
class SaveCheckLoadSave : public SaveWorld {
protected:
    SaveCheckLoadSave() { flIni = "5\nCDPATH: CDROM\nLANGUAGE: ENG\nCHECKCD: 0\nART_SY: 0\nCHECKLOADSAVE: 1\n"; }
};

TEST_F(SaveCheckLoadSave, FlIniSetsTheCheckAndASaveLoadsInTheOtherProgram) {
    EXPECT_EQ(Access::CheckLoadSave(*app), 1);
    for (std::uint8_t check : {1, 0}) {
        Access::CheckLoadSave(*app) = check;
        for (int bits : {16, 32}) {
            Shell.displayBits = bits;
            ASSERT_TRUE(app->LoadSave("Either", 2));
            for (int other : {32, 16}) {
                Shell.displayBits = other;
                EXPECT_TRUE(Reload("Either")) << int(check) << " " << bits << " " << other;
            }
        }
    }
    Shell.displayBits = 16;
    EXPECT_EQ(SaveLines(), Lines{});
}

// A damaged file fails the first stage with its section's line and is left
// as it was.
TEST_F(SaveWorld, ACutBeforeTheSoundStateFailsAndACutInsideItLoads) {
    Play(*app);
    ASSERT_TRUE(app->LoadSave("Whole", 2));
    const std::string whole = SaveBytes("Whole");
    const std::size_t sound = whole.size() - SoundSection();
    ASSERT_EQ(whole.substr(sound, 4), Le32(0x3F800000));
    // Every cut before the sound section fails: a table of the places that
    // end each part, and a stride through the rest.
    std::vector<std::size_t> cuts = {0, 5, 12, 19, sound - 27, sound - 1};
    for (std::size_t at = 20; at < sound - 27; at += 97) cuts.push_back(at);
    for (std::size_t at : cuts) {
        WriteSave("Cut", whole.substr(0, at));
        EXPECT_FALSE(Reload("Cut")) << at;
        EXPECT_FALSE(Take().empty()) << at;
        EXPECT_EQ(SaveBytes("Cut"), whole.substr(0, at)) << at;
        EXPECT_FALSE(app->IsLoadPending()) << at;
    }
    for (std::size_t at : {sound, sound + 2, whole.size() - 1}) {
        WriteSave("Cut", whole.substr(0, at));
        EXPECT_TRUE(Reload("Cut")) << at;
    }
}

TEST_F(SaveWorld, EachFailingSectionLogsItsLine) {
    ASSERT_TRUE(app->LoadSave("Whole", 2));
    const std::string whole = SaveBytes("Whole");
    const std::size_t sound = SoundSection();
    Take();
    // The cut at the end of the header fails in the first close-up, the
    // overlay 1; the program's line goes first where the header is cut.
    WriteSave("Cut", whole.substr(0, 20));
    EXPECT_FALSE(Reload("Cut"));
    Lines lines = Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Error 10000: aApplication::LoadSave -> Puzzle ->  0");
    WriteSave("Cut", whole.substr(0, 10));
    EXPECT_FALSE(Reload("Cut"));
    lines = Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), Line("Pre Reading error ->  " + Program()));
    WriteSave("Cut", whole.substr(0, whole.size() - sound - 1));
    EXPECT_FALSE(Reload("Cut"));
    lines = Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), Line("Reading error ->  " + Program()));

    // A user name whose length is 0 or past the limit: the string's line,
    // then the section's.
    const std::size_t name = whole.size() - sound - 27 - 5;
    ASSERT_EQ(whole.substr(name, 5), Le32(1) + std::string(1, '\0'));
    for (std::uint32_t length : {0u, 10000001u, 9999999u}) {
        std::string bad = whole;
        bad.replace(name, 4, Le32(length));
        WriteSave("Name", bad);
        EXPECT_FALSE(Reload("Name")) << length;
        lines = Take();
        ASSERT_FALSE(lines.empty()) << length;
        EXPECT_EQ(lines.back(), Line("User Name")) << length;
    }
    EXPECT_FALSE(app->LoadSave("Missing", 1));
    EXPECT_EQ(Take().back(), Line("Can not open file ->  " + app->GetSavePath("Missing")));
}

TEST_F(SaveWorld, ACutAtAnyRecordNamesItsSectionAndPlace) {
    Play(*app);
    ASSERT_TRUE(app->LoadSave("Whole", 2));
    const std::string whole = SaveBytes("Whole");
    const SectionMap m = MapSections(*app);
    ASSERT_EQ(m.sound, whole.size() - SoundSection());
    Take();
    const struct {
        std::size_t at;
        std::string line;
    } cases[] = {
        {m.puzzles.back(), Line("Puzzle ->  " + std::to_string(m.puzzles.size() - 1))},
        {m.rotations.front(), Line("Rotation ->  0")},
        {m.rotations.back(), Line("Rotation ->  " + std::to_string(m.rotations.size() - 1))},
        {m.objects.front() + 1, Line("Object ->  0")},
        {m.objects.back(), Line("Object ->  " + std::to_string(m.objects.size() - 1))},
        {m.var, Line("Var")},
        {m.bag + 3, Line("Bag")},
        {m.timer, Line("Timer")},
        {m.name + 2, Line("User Name")},
        {m.record + 26, Line("Reading error ->  " + Program())},
    };
    for (const auto& c : cases) {
        WriteSave("Cut", whole.substr(0, c.at));
        EXPECT_FALSE(Reload("Cut")) << c.at;
        EXPECT_EQ(SaveLines(), Lines{c.line}) << c.at;
        EXPECT_EQ(SaveBytes("Cut"), whole.substr(0, c.at)) << c.at;
    }
}

TEST_F(SaveWorld, WithoutAUserNameObjectTheSaveGoesOnWithoutItsSection) {
    ASSERT_TRUE(app->LoadSave("Named", 2));
    Access::UserName(*app).reset();
    ASSERT_TRUE(app->LoadSave("Nameless", 2));
    EXPECT_EQ(Take(), Lines{Line("User Name is NULL")});
    EXPECT_EQ(SaveBytes("Nameless").size() + 5, SaveBytes("Named").size());
}

// The second stage from a state record: the record of a save is replaced
// field by field and loaded.
TEST_F(SaveWorld, TheSecondStageRestoresTheScreensAndTheRecordsValues) {
    app->SetEpizode(2, 0);
    app->SetSpace(1);
    ASSERT_TRUE(app->LoadSave("Base", 2));
    const std::string base = SaveBytes("Base");
    const std::size_t at = base.size() - SoundSection() - 27;
    struct Case {
        const char* what;
        std::uint8_t puzActive;
        std::int32_t puz;
        std::uint8_t rotActive;
        std::int32_t rot;
        std::uint8_t freeze;
        std::int32_t mode;
        std::int32_t wantPuz, wantRot, wantMode;
    } cases[] = {
        {"close-up only", 1, W::kDrawer, 0, 0, 1, 0, W::kDrawer, 0, 2},
        {"node only, frozen", 0, 0, 1, W::kRoom, 1, 0, 0, W::kRoom, 1},
        {"node only, free", 0, 0, 1, W::kRoom, 0, 2, 0, W::kRoom, 1},
        {"both: the node stays", 1, W::kDrawer, 1, W::kHall, 0, 0, 0, W::kHall, 1},
        {"neither: the saved mode", 0, 0, 0, 0, 0, 3, 0, 0, 3},
    };
    for (const Case& c : cases) {
        aSaveState state;
        state.mode = static_cast<std::uint32_t>(c.mode);
        state.space = 1;
        state.epizode = 2;
        state.puzzleActive = c.puzActive;
        state.puzzleId = static_cast<std::uint32_t>(c.puz);
        state.rotationActive = c.rotActive;
        state.rotationId = static_cast<std::uint32_t>(c.rot);
        state.bagFreeze = c.freeze;
        state.registrationRoot = 2;
        state.packedPanorama = 7;
        state.readSource = static_cast<std::int32_t>(0x12345600 | 'f');
        const auto record = state.Encode();
        std::string bytes = base;
        bytes.replace(at, 27, std::string(record.begin(), record.end()));
        WriteSave("Case", bytes);
        ASSERT_TRUE(Reload("Case")) << c.what;
        EXPECT_EQ(app->GetActPuzId(), c.wantPuz) << c.what;
        EXPECT_EQ(app->GetActRotId(), c.wantRot) << c.what;
        EXPECT_EQ(app->GetMode(), c.wantMode) << c.what;
        if (c.wantRot) {
            EXPECT_EQ(app->GetActRot()->Camera().freeze, c.freeze) << c.what;
        }
        EXPECT_EQ(app->GetRegistrationRoot(), 2) << c.what;
        EXPECT_EQ(Access::PackedPanorama(*app), 7) << c.what;
        EXPECT_EQ(app->GetReadSource(), 'f') << c.what;
        EXPECT_EQ(app->GetSpace(), 1) << c.what;
        EXPECT_EQ(app->GetEpizode(), 2) << c.what;
        EXPECT_FALSE(app->IsLoadPending()) << c.what;
    }

    // An episode the zones do not know: its change fails, the first stage
    // still succeeds and the second runs.
    {
        aSaveState state;
        state.mode = 2;
        state.space = 1;
        state.epizode = 99;
        state.puzzleActive = 1;
        state.puzzleId = W::kDrawer;
        const auto record = state.Encode();
        std::string bytes = base;
        bytes.replace(at, 27, std::string(record.begin(), record.end()));
        WriteSave("Case", bytes);
        Take();
        EXPECT_TRUE(Reload("Case"));
        EXPECT_EQ(app->GetActPuzId(), W::kDrawer);
        EXPECT_FALSE(app->IsLoadPending());
        const Lines lines = Take();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Error 10000: aZoneHandler::SetEpizode -> ID does not exist ->  99"),
                  lines.end())
            << ::testing::PrintToString(lines);
    }

    // The preferences: a missing object and a failing load each log their
    // line; the load still succeeds.
    Take();
    std::filesystem::remove(p.HostPath("DATA/SAVE/aPre.ini"));
    ASSERT_TRUE(Reload("Base"));
    EXPECT_EQ(Take().back(), Line("AGV_preferences->Load failed"));
    Access::Preferences(*app).reset();
    ASSERT_TRUE(app->LoadSave("Base", 1));
    EXPECT_EQ(Take().back(), Line("AGV_preferences == NULL"));
}

// A save of episode 3 (disc 2) loaded with disc 1 in the drive.
class SaveDisc : public SaveWorld {
protected:
    SaveDisc() { flIni = "4\nCDPATH: CDROM\nLANGUAGE: ENG\nCHECKCD: 1\nART_SY: 0\n"; }
    void SetUp() override {
        SaveWorld::SetUp();
        p.WriteHostFile("DATA/cd.ini", "2");
        app->SetEpizode(3, 0);
        app->SetSpace(1);
        app->PuzSetAct(W::kDrawer, 0, 1);
        S::GetVisual(*app)->value = 5;
        ASSERT_TRUE(app->LoadSave("Three", 2));
        p.WriteHostFile("DATA/cd.ini", "1");
        steps.clear();
        ASSERT_TRUE(Reload("Three", {[this](aApplication& a) { steps.push_back(a.GetActPuzId()); },
                                     [this](aApplication& a) {
                                         a.ResumeGame();
                                         steps.push_back(-1);
                                     }}));
        Take();
    }
    std::vector<std::int32_t> steps;
};

TEST_F(SaveDisc, TheFirstStageWaitsForTheDiscAndRefusesSaves) {
    EXPECT_TRUE(app->IsLoadPending());
    EXPECT_EQ(app->GetActPuzId(), W::kDiscRequest);
    EXPECT_EQ(app->GetPendingStart(), 1000);
    EXPECT_EQ(S::GetVisual(*app)->value, 5);  // the first stage has read the world
    EXPECT_EQ(steps, std::vector<std::int32_t>{});
    EXPECT_FALSE(app->LoadSave("Three", 2));
    EXPECT_EQ(Take(), Lines{Line("Load pending ->  " + app->GetSavePath("Three"))});

    // The right disc: the second stage, then the steps in their order, once.
    p.WriteHostFile("DATA/cd.ini", "2");
    app->SetEpizodeSoft(3);
    app->LoadSave(3, app->GetPendingStart());
    EXPECT_FALSE(app->IsLoadPending());
    EXPECT_EQ(steps, (std::vector<std::int32_t>{W::kDrawer, -1}));
    EXPECT_EQ(app->GetActPuzId(), W::kDrawer);
    EXPECT_EQ(app->GetEpizode(), 3);
    app->LoadSave(3, 1000);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(SaveLines(), Lines{Line("fp == NULL ")});
    EXPECT_TRUE(app->LoadSave("Three", 2));
}

TEST_F(SaveDisc, TheCancelClosesTheFileDropsTheStepsAndShowsTheMainMenu) {
    app->CancelPendingLoad();
    EXPECT_FALSE(app->IsLoadPending());
    EXPECT_EQ(app->GetActPuzId(), S::kMainMenu);
    EXPECT_EQ(steps, std::vector<std::int32_t>{});
    // The file is closed: it can be replaced at once.
    EXPECT_TRUE(app->LoadSave("Three", 2));
    p.WriteHostFile("DATA/cd.ini", "2");
    app->LoadSave(3, 1000);
    EXPECT_EQ(steps, std::vector<std::int32_t>{});
}

// A write that fails anywhere before the sound state keeps the old save
// byte for byte and leaves no temporary; one in the sound state does not
// fail the save.
TEST_F(SaveWorld, AFailedWriteKeepsTheOldSave) {
    Play(*app);
    WriteSave("Keep", "old save");
    ASSERT_TRUE(app->LoadSave("Probe", 2));
    const std::string fresh = SaveBytes("Probe");
    const SectionMap m = MapSections(*app);
    ASSERT_EQ(m.sound, fresh.size() - SoundSection());
    const std::size_t sound = m.sound;
    Take();
    // The first write of every section, and of the last close-up, node and
    // object, each with its section's line.
    const std::string program = Program();
    const struct {
        std::size_t at;
        std::string line;
    } cases[] = {
        {0, Line("Pre Writing error ->  " + program)},
        {m.puzzles.front(), Line("Puzzle ->  0")},
        {m.puzzles.back(), Line("Puzzle ->  " + std::to_string(m.puzzles.size() - 1))},
        {m.rotations.front(), Line("Rotation ->  0")},
        {m.rotations.back(), Line("Rotation ->  " + std::to_string(m.rotations.size() - 1))},
        {m.objects.front(), Line("Object ->  0")},
        {m.objects.back(), Line("Object ->  " + std::to_string(m.objects.size() - 1))},
        {m.var, Line("Var")},
        {m.bag, Line("Bag")},
        {m.timer, Line("Timer")},
        {m.name, Line("User Name")},
        {m.record, Line("Writing error ->  " + program)},
        {m.record + 26, Line("Writing error ->  " + program)},
    };
    for (const auto& c : cases) {
        p.files->Clear();
        p.files->Add(plat::FileFault{.pathContains = "Keep.tmp.ors", .writeErrorAt = static_cast<std::int64_t>(c.at)});
        EXPECT_FALSE(app->LoadSave("Keep", 2)) << c.at;
        EXPECT_EQ(SaveBytes("Keep"), "old save") << c.at;
        EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/Keep.tmp.ors"))) << c.at;
        EXPECT_EQ(SaveLines(), Lines{c.line}) << c.at;
    }
    p.files->Clear();
    p.files->Add(plat::FileFault{.pathContains = "Keep.tmp.ors", .closeError = true});
    EXPECT_FALSE(app->LoadSave("Keep", 2));
    EXPECT_EQ(SaveBytes("Keep"), "old save");
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/Keep.tmp.ors")));
    EXPECT_EQ(SaveLines(), Lines{Line("Can not write ->  " + app->GetSavePath("Keep"))});

    // A rename that fails (a folder stands where the save goes) logs the
    // same line and leaves no temporary either.
    p.files->Clear();
    std::filesystem::create_directories(p.HostPath("DATA/SAVE/Blocked.ors/inside"));
    EXPECT_FALSE(app->LoadSave("Blocked", 2));
    EXPECT_TRUE(std::filesystem::is_directory(p.HostPath("DATA/SAVE/Blocked.ors/inside")));
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/Blocked.tmp.ors")));
    EXPECT_EQ(SaveLines(), Lines{Line("Can not write ->  " + app->GetSavePath("Blocked"))});

    p.files->Add(plat::FileFault{.pathContains = "Keep.tmp.ors", .writeErrorAt = static_cast<std::int64_t>(sound + 6)});
    EXPECT_TRUE(app->LoadSave("Keep", 2));
    EXPECT_EQ(SaveBytes("Keep"), fresh.substr(0, sound + 4));
    p.files->Clear();
}
