// A world reset followed by the definitions' run again gives the same world
// each time: counts and every registered attribute (ids, indexes,
// rectangles, flags, levels, initial values), compared after one and after
// three resets, and with the world start-up built.
#include <cstdio>
#include <sstream>
#include <string>

#include "content/GameWorldDefinitions.h"
#include "content/aDefinitionRow.h"
#include "content/aDefinitionTables.h"
#include "engine/core/aPtrArray.h"
#include "engine/sound/CNoice.h"
#include "platform/Platform.h"
#include "tests/content/ContentWorld.h"
#include "tests/support/ActsTestInstall.h"
#include "tools/lib/WavWriter.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aVar.h"

namespace {

// A system space and an act 3 with every kind of registration the tables
// carry, beside the program's own acts.
constexpr aDefinitionRow kResetSystemSpace[] = {
    {.op = Op::SetSpaceSoft, .id = 100},
    {.op = Op::AddPuz, .id = 1},
    {.op = Op::AddObj, .id = 1, .flags = 1},
    {.op = Op::ObjAddPuzAcc, .id = 1, .to = 1, .x2 = 640, .y2 = 480, .active = 0, .cursor = 54},
    {.op = Op::ObjAddPre, .id = 1},
    {.op = Op::ObjPreAddTxtToPuz,
     .id = 1,
     .to = 1,
     .index = 0,
     .name = "",
     .x = 1,
     .y = 16,
     .font = 1,
     .bg = {255, 255, 255}},
    {.op = Op::ObjPreSho, .id = 1, .index = 0},
    {.op = Op::GenPreImgToPuz,
     .id = 1,
     .to = 1,
     .index = 1,
     .name = "sandclock.%04d.tga",
     .x = 560,
     .y = 16,
     .load = 3,
     .order = 100,
     .count = 60},
    {.op = Op::AddPuz, .id = 90000},
    {.op = Op::PuzAddBgrImg, .id = 90000, .name = "Menu.bmp"},
    {.op = Op::AddObj, .id = 99001, .flags = 1},
    {.op = Op::ObjAddPuzAcc, .id = 99001, .to = 90000, .x = 269, .y = 28, .x2 = 433, .y2 = 64, .cursor = 57},
    {.op = Op::ObjSetPuzAccKey, .id = 99001, .index = 0, .key = 13},
    {.op = Op::ObjSetActDraCur, .id = 99001, .v = {14, 14, 0, 3, 0, 0, 3}},
    {.op = Op::SouAdd,
     .id = 95607,
     .name = "track02.wav",
     .mode = 2,
     .kind = 2,
     .loadFrom = 2,
     .chunk = Setting::BgrMus},
    {.op = Op::SouSetVol, .id = 95607, .value = 90},
    {.op = Op::PuzAddAmbSou, .id = 90000, .to = 95607, .value = 80, .fade = 10},
    {.op = Op::VarDefDwrd, .id = 99029, .value = 99007},
    {.op = Op::VarDefByte, .id = 90904, .value = 16},
    {.op = Op::VarDefWord, .id = 98004},
    {.op = Op::GenVarDefByte, .id = 95000, .count = 62},
};

// The order of the rows matters. A target comes before the exit that leads to it, because an exit
// to an unknown target is refused, and a Set row follows the Add row whose index it uses. The
// generator row gives object 30006 the presentations 0 to 9, so the ObjAddPre after it makes
// number 10, the index that the later rows use, and 11 in all. Level 2 is the last of the node's 3
// levels.
constexpr aDefinitionRow kAct3[] = {
    {.op = Op::SetSpaceSoft, .id = 3},
    {.op = Op::AddPuz, .id = 30000},
    {.op = Op::PuzAddBgrImg, .id = 30000, .name = "a03s07n02pd01.bmp", .y = 16},
    {.op = Op::AddPuz, .id = 30001},
    {.op = Op::AddRot, .id = 3030201, .name = "A03S02N01R01", .levels = 3},
    {.op = Op::SetComBufLen, .id = 3030201, .value = 1400000},
    {.op = Op::AddRot, .id = 3030202, .name = "A03S02N02R01"},
    {.op = Op::RotAddMovToRot,
     .id = 3030201,
     .to = 3030202,
     .name = "",
     .x = 1200,
     .y = -150,
     .x2 = 1500,
     .y2 = 150,
     .cursor = 53},
    {.op = Op::RotSetMovToRot,
     .id = 3030201,
     .index = 0,
     .yaw = 90.0F,
     .pitch = 0.3F,
     .fov = 87.0F,
     .turn = 1,
     .yaw2 = 90.0F,
     .pitch2 = 0.3F,
     .fov2 = 87.0F},
    {.op = Op::RotAddMovToPuz, .id = 3030202, .to = 30000, .x = 10, .y = -50, .x2 = 300, .y2 = 50, .cursor = 59},
    {.op = Op::RotSetMovToPuz, .id = 3030202, .index = 0, .yaw = 12.0F, .pitch = -3.0F, .fov = 70.0F},
    {.op = Op::PuzAddMovToRot, .id = 30000, .to = 3030202, .y = 440, .x2 = 640, .y2 = 480, .cursor = 55},
    {.op = Op::PuzSetMovToRot, .id = 30000, .index = 0, .yaw = 180.0F, .pitch = 0.3F, .fov = 87.0F},
    {.op = Op::PuzAddMovToPuz, .id = 30000, .to = 30001, .x = 5, .y = 5, .x2 = 50, .y2 = 50, .active = 0, .cursor = 59},
    {.op = Op::AddObj, .id = 30006, .flags = 4},
    {.op = Op::ObjAddPuzAcc,
     .id = 30006,
     .to = 30001,
     .x = 80,
     .y = 62,
     .x2 = 120,
     .y2 = 300,
     .active = 0,
     .cursor = 63},
    {.op = Op::ObjAddRotAcc,
     .id = 30006,
     .to = 3030201,
     .x = 100,
     .y = -40,
     .x2 = 400,
     .y2 = 60,
     .cursor = 61,
     .area = 2},
    {.op = Op::GenPreImgToPuz,
     .id = 30006,
     .to = 30001,
     .index = 0,
     .name = "a03s07n02p07s02.%04d.tga",
     .x = 80,
     .y = 62,
     .load = 3,
     .order = 1000,
     .count = 10},
    {.op = Op::ObjAddPre, .id = 30006},
    {.op = Op::ObjPreAddImgToRot, .id = 30006, .to = 3030201, .index = 10, .level = 2},
    {.op = Op::ObjPreAddAniToRot,
     .id = 30006,
     .to = 3030201,
     .index = 10,
     .level = 0,
     .frames = 2,
     .fps = 15.0F,
     .mode = 16},
    {.op = Op::ObjPreSetAniIdeOnRot, .id = 30006, .index = 10, .value = 30040, .anim = 0},
    {.op = Op::ObjPreAddAniToPuz,
     .id = 30006,
     .to = 30000,
     .index = 10,
     .name = "a03s07n02pd01s01",
     .x = 3,
     .y = 4,
     .order = 1100,
     .frames = 3,
     .fps = 12.5F,
     .mode = 16},
    {.op = Op::ObjPreSetAniIdeOnPuz, .id = 30006, .index = 10, .value = 30041, .anim = 0},
    {.op = Op::ObjPreShoAll, .id = 30006},
    {.op = Op::SouAdd,
     .id = 39301,
     .name = "track05.wav",
     .mode = 2,
     .kind = 2,
     .from = Setting::BgrMus,
     .chunk = Setting::BgrMus},
    {.op = Op::RotAddAmbSou, .id = 3030201, .to = 39301, .value = 40, .fade = 10},
    {.op = Op::VarDefByte, .id = 30005},
    {.op = Op::VarDefFloa, .id = 30031, .fvalue = 1.5F},
};

// The game's own list with two entries replaced, so the other acts still register through their
// own definitions.
aWorldDefinitions Definitions() {
    aWorldDefinitions d = GameWorldDefinitions();
    d.system = [](aApplication& a) { a.RunDefinition(kResetSystemSpace, std::size(kResetSystemSpace)); };
    // The acts count from 0 here, so index 2 holds act 3, which is also the space that the table's
    // first row sets.
    d.acts[2] = [](aApplication& a) { a.RunDefinition(kAct3, std::size(kAct3)); };
    return d;
}

// A missing hot spot gets a word of its own, so that it differs from one whose values are all 0.
void Rect(std::ostringstream& out, const aHotSpot* h) {
    if (!h) {
        out << " nohotspot";
        return;
    }
    // The cast writes the flag as a number, even where its type is a byte that a stream would put
    // out as a character.
    out << " [" << h->GetLeft() << ',' << h->GetTop() << ',' << h->GetRight() << ',' << h->GetBottom() << " a"
        << int(h->GetActive()) << " c" << h->GetCursorId() << " e" << h->GetExtra() << " k" << h->GetKey() << ']';
}

// Serves close-ups and nodes alike, as both keep their exits in the same kind of list. The exits
// are written in index order, so two worlds with the same exits in another order give different
// text. That matters because scripts and Set rows address an exit by its index.
void WriteExits(std::ostringstream& out, aPtrArray* exits) {
    out << " exits " << exits->count;
    for (std::int32_t i = 0; i < exits->count; ++i) {
        const aMovability* m = exits->Get<aMovability>(i);
        // Angles go out with the stream's default of six significant digits, so 0.3F reads 0.3,
        // and a difference beyond those digits does not show.
        out << " {" << m->GetType() << ' ' << m->GetTargetId() << ' ' << m->GetName() << ' ' << m->GetLeaveAlpha()
            << ' ' << m->GetLeaveBeta() << ' ' << m->GetLeaveFov() << ' ' << int(m->GetTurnMode()) << ' '
            << m->GetArriveAlpha() << ' ' << m->GetArriveBeta() << ' ' << m->GetArriveFov();
        Rect(out, m->GetHotSpot());
        out << '}';
    }
}

// Every registered element with its attributes, one line each.
std::string Snapshot(aApplication& app) {
    // The text follows the order of the lists, so comparing two snapshots as strings compares the
    // order of registration along with the values. Each list starts with its count, which makes an
    // element left over from an earlier run easy to spot in a failure.
    std::ostringstream out;
    const aPtrArray& objects = *app.GetObjList();
    out << "objects " << objects.count << '\n';
    for (std::int32_t i = 0; i < objects.count; ++i) {
        // The array has no element type of its own, so the type named in Get has to be the one
        // that this list holds.
        const aObject* o = objects.Get<aObject>(i);
        // Object 30006 of the act 3 table, with flags 4, no name and no icon, begins "30006 f4 |
        // pre 11". The test below searches for exactly this text, so a change of the format has to
        // be made there too.
        out << o->Id() << " f" << int(o->GetFlags()) << ' ' << o->GetName() << '|' << o->GetIcon() << " pre "
            << o->PresentationCount();
        for (std::int32_t p = 0; p < o->PresentationCount(); ++p) {
            const aObjectPresentation* pr = o->GetPresentation(p);
            out << " (" << int(pr->IsShown()) << ' ' << pr->ImageCount() << ' ' << pr->PuzzleAnimationCount() << ')';
        }
        out << " acc " << o->AccesibilityCount();
        for (std::int32_t a = 0; a < o->AccesibilityCount(); ++a) Rect(out, o->GetAccesibility(a)->GetHotSpot());
        out << '\n';
    }
    const aPtrArray& puzzles = *app.GetPuzList();
    out << "closeups " << puzzles.count << '\n';
    for (std::int32_t i = 0; i < puzzles.count; ++i) {
        aPuzzle* p = puzzles.Get<aPuzzle>(i);
        // The background is written as 0 or 1 and not as a pointer, because an address may differ
        // each time the world is built and would make equal worlds look different.
        out << p->Id() << " bg" << (p->GetBackground() != nullptr) << " img " << p->Images().count << " txt "
            << p->Texts().count << " vis " << p->VisualObjects().count;
        WriteExits(out, p->GetMovability());
        out << '\n';
    }
    const aPtrArray& nodes = *app.GetRotList();
    out << "nodes " << nodes.count << '\n';
    for (std::int32_t i = 0; i < nodes.count; ++i) {
        aRotation* r = nodes.Get<aRotation>(i);
        out << r->Id() << ' ' << r->NodePath() << " levels " << r->GetLevelCount() << " pre "
            << r->GetPresentations().count << " anim " << r->LevelAnimationCount();
        WriteExits(out, r->GetMovability());
        out << '\n';
    }
    // The sounds are in a table reached without the application, which is why the fixture empties
    // it separately after dropping the application. A reset has to empty it as well, or this count
    // would not match.
    const aPtrArray& sounds = NoiceTable();
    out << "sounds " << sounds.count << '\n';
    for (std::int32_t i = 0; i < sounds.count; ++i) {
        const CNoice* s = sounds.Get<CNoice>(i);
        // Sound 95607 of the system table gives "95607 2 track02.wav 2 0 " and then its volume:
        // id, kind, name, where it loads from and type.
        out << s->id << ' ' << s->kind << ' ' << s->name << ' ' << int(s->loadFrom) << ' ' << s->type << ' '
            << s->volume << '\n';
    }
    const aVar& vars = *app.GetVarStore();
    // The sizes are counted apart, and each value below carries a letter for its size, so a
    // variable that was registered with another size changes the text even if its id and value
    // stay the same.
    out << "variables " << vars.Bytes().size() << ' ' << vars.Words().size() << ' ' << vars.DoubleWords().size() << ' '
        << vars.Floats().size() << '\n';
    // Without the cast a byte would be written as a character. With it, variable 90904 reads
    // b90904=16 after start-up.
    for (const auto& v : vars.Bytes()) out << 'b' << v.id << '=' << int(v.value) << ' ';
    for (const auto& v : vars.Words()) out << 'w' << v.id << '=' << v.value << ' ';
    for (const auto& v : vars.DoubleWords()) out << 'd' << v.id << '=' << v.value << ' ';
    for (const auto& v : vars.Floats()) out << 'f' << v.id << '=' << v.value << ' ';
    return out.str();
}

class WorldReset : public ContentWorld {};

}  // namespace

// Takes a snapshot after start-up, changes the world as a script would, and then compares the
// snapshots taken after one reset and after three more with the first.
TEST_F(WorldReset, EveryResetRegistersTheSameWorld) {
    const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, std::vector<std::uint8_t>(2205 * 4, 0));
    const std::string sound(wav.begin(), wav.end());
    // The files of the two tables' sounds have to exist before InitContent registers them. The
    // sounds of the other acts get none here, and this test compares only snapshots and not the
    // log.
    p.WriteHostFile("DATA/SY/SOUND/track02.wav", sound);
    p.WriteHostFile("DATA/a03/SOUND/track05.wav", sound);
    ASSERT_TRUE(Start());
    // Set once, before the first InitContent. The resets below do not set the definitions again,
    // so they rely on ClearWorld leaving them in place.
    app->SetWorldDefinitions(Definitions());
    app->InitContent();
    const std::string started = Snapshot(*app);
    // What the scripts change between resets goes with the reset.
    app->ObjPreSho(99001);
    app->ObjSetAccOff(99001);
    // The table registers this variable with 16, so a 3 that outlives the reset would show in the
    // snapshot.
    app->VarSetByte(90904, 3);
    app->SouSetVol(95607, 10);
    // Index 0 to 0 covers the one exit that the table gives this node.
    app->RotSetMovRanOff(3030201, 0, 0);
    // Guards the comparisons below: if none of the changes showed in the snapshot, equality after
    // a reset would not prove that they were undone.
    ASSERT_NE(Snapshot(*app), started);

    // Clearing has to come first. A row whose id is still registered is refused and the old
    // element kept, so running the definitions over a full world would leave the script's changes
    // in place.
    auto reset = [this] {
        app->ClearWorld();
        app->InitContent();
    };
    reset();
    const std::string once = Snapshot(*app);
    // Three more runs, four in all, bring out what a single reset might hide, such as something
    // that grows a little each time.
    reset();
    reset();
    reset();
    EXPECT_EQ(Snapshot(*app), once);
    // The first reset is compared with the start-up as well, since resets that agree among
    // themselves could still all differ from the world the game began with.
    EXPECT_EQ(once, started);
    // The world holds what the tables registered.
    EXPECT_NE(once.find("30006 f4 | pre 11"), std::string::npos) << once;
    // Two empty worlds would be equal too, so a few known entries are looked up by their text. The
    // d stands before a double word, here variable 99029 with its initial value 99007.
    EXPECT_NE(once.find("d99029=99007"), std::string::npos);
    // Without a sound device the volume is not kept.
    EXPECT_NE(once.find("95607 2 track02.wav 2 0 "), std::string::npos);
}

// The same check on the game's own tables, with the log compared as well as the world.
TEST_F(WorldReset, TheGamesOwnDefinitionsRegisterTheSameWorldAfterEveryReset) {
    ASSERT_TRUE(Start());
    // A wave file for every sound of the acts that have tables, so that
    // every sound registers.
    const ActsSpaceTable tables[] = {{100, SysDefinitionTable()},
                                     {1, A01DefinitionTable()},
                                     {2, A02DefinitionTable()},
                                     {3, A03DefinitionTable()}};
    const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, std::vector<std::uint8_t>(2205 * 4, 0));
    for (const std::string& path : ActsSoundFiles(*app, tables)) {
        // The folder is the path up to its last backslash, and it is made before the file is
        // written into it.
        ASSERT_TRUE(plat::Files().MakeDirs(path.substr(0, path.find_last_of('\\'))));
        // The same wave data serves for every sound, as the snapshot holds a sound's id, name and
        // settings but nothing of its samples.
        ASSERT_TRUE(plat::Files().AtomicReplace(path, wav));
    }
    app->SetWorldDefinitions(GameWorldDefinitions());
    app->InitContent();
    const std::string started = Snapshot(*app);
    // Kept as the measure for the resets instead of an empty list, so that lines the definitions
    // write at start-up are allowed as long as each reset writes the same ones. Start cleared the
    // log, so nothing from before the definitions is in it.
    const Lines startLog = errors.Lines();
    // Act 3's last node and last close-up are there.
    EXPECT_NE(started.find("\n3030813 "), std::string::npos);
    // The line break before the id and the space after it make the search match a whole id at the
    // start of a line, and not the same digits inside a longer number.
    EXPECT_NE(started.find("\n38307 "), std::string::npos);
    app->RotSetMovRanOff(3030202, 2, 2);
    app->VarSetByte(30005, 4);

    auto reset = [this] {
        // Cleared at the start of each reset, so the log afterwards holds the lines of one reset
        // only. That is why it can be compared with the log of a single start even after three
        // resets in a row.
        errors.Clear();
        app->ClearWorld();
        app->InitContent();
    };
    reset();
    EXPECT_EQ(Snapshot(*app), started);
    EXPECT_EQ(errors.Lines(), startLog);
    reset();
    reset();
    reset();
    EXPECT_EQ(Snapshot(*app), started);
    // Only the last of the three resets is compared here, because each one cleared the log of the
    // one before.
    EXPECT_EQ(errors.Lines(), startLog);
}
