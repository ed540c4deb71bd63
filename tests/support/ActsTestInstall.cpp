/*
 * Prepares an install in which the sounds of the given definition tables exist as files, then
 * reads back what the definitions registered. Prepare() writes the install, starts the application
 * and only then asks ActsSoundFiles() for paths, because these depend on the settings in force.
 * RunActAlone() builds on it to run a single act under a trace, which ActDefinitionCalls() can cut
 * down to that act's lines. The hit functions search a place's lists in order and return the first
 * match.
 */
#include "tests/support/ActsTestInstall.h"

#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "platform/Platform.h"
#include "content/GameWorldDefinitions.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/MinimalInstall.h"
#include "tools/lib/WavWriter.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aRotation.h"

namespace {

using Access = aApplicationTestAccess;

// A row's load-from value as fl.ini's settings give it.
std::int32_t LoadFrom(aApplication& app, const aDefinitionRow& row) {
    // Only a Given row carries its own value; the other kinds take the application's setting for
    // their sound class, so the answer changes with fl.ini.
    switch (row.from) {
    case Setting::Given: return row.loadFrom;
    case Setting::Dia: return Access::LoadFromDia(app);
    case Setting::AmbEfe: return Access::LoadFromAmbEfe(app);
    case Setting::AmbMus: return Access::LoadFromAmbMus(app);
    case Setting::BgrMus: return Access::LoadFromBgrMus(app);
    case Setting::Efe: return Access::LoadFromEfe(app);
    }
    return row.loadFrom;
}

}  // namespace

std::vector<std::string> ActsSoundFiles(aApplication& app, std::span<const ActsSpaceTable> tables) {
    std::vector<std::string> files;
    for (const ActsSpaceTable& table : tables) {
        for (const aDefinitionRow& row : table.rows) {
            if (row.op != Op::SouAdd) continue;
            const std::string name = row.name ? row.name : "";
            // The registration keeps the name but its last four characters;
            // a name too short to have them is the table's fault, which the
            // registration reports.
            if (name.size() < 4) continue;
            // Only 1 selects the CD path; any other value means the install path. With space
            // folder A01 and language folder ENG, a dialogue row named kwa.wav ends in
            // DATA\A01\SOUND\ENG\kwa.wav.
            std::string path = (LoadFrom(app, row) == 1 ? app.GetCDPath() : app.GetInstallPath()) + "DATA\\" +
                               app.GetSpaDirNam(table.space) + "\\SOUND\\";
            if (row.kind == CNoice::kDialogue) path += app.GetLanDirNam() + "\\";
            files.push_back(path + name.substr(0, name.size() - 4) + ".wav");
        }
    }
    return files;
}

const char* const ActsTestInstall::kSoundClassFlIni =
    "17\n"
    "CDPATH: CDROM\nLANGUAGE: ENG\nCHECKCD: 0\n"
    "SOUNDCHUNCK_BGRMUS: 3\nLOADFROM_BGRMUS: 1\n"
    "SOUNDCHUNCK_AMBMUS: 4\nLOADFROM_AMBMUS: 1\n"
    "SOUNDCHUNCK_AMBEFE: 5\nLOADFROM_AMBEFE: 2\n"
    "SOUNDCHUNCK_EFE: 6\nLOADFROM_EFE: 1\n"
    "SOUNDCHUNCK_DIA: 7\nLOADFROM_DIA: 1\n"
    "ART_BAG: 0\nART_CURSOR: 0\nART_SY: 0\nCHECKLOADSAVE: 0\n";

ActsTestInstall::ActsTestInstall() {
    // The mixer's state is global, so whatever is left in the table goes before it is opened on
    // this test's window. The members are already built when this body runs, so p.window can be
    // used.
    NoiceRemoveAll();
    NoiceInit(&p.window);
}

ActsTestInstall::~ActsTestInstall() {
    // Members are destroyed only after this body, so the application is released by hand while the
    // mixer is still open. The volume is global as well and would otherwise carry over into the
    // next test.
    app.reset();
    NoiceRemoveAll();
    NoiceShutdown();
    NoiceSetGlobalVolume(1.0F);
}

bool ActsTestInstall::Prepare(std::span<const ActsSpaceTable> tables, std::string& error, const std::string& flIni) {
    if (!minimal_install::Write(p.Dir(), error)) return false;
    // The replacement has to be on disc before Init, which takes its settings from it.
    if (!flIni.empty()) p.WriteHostFile("fl.ini", flIni);
    if (!app->Init(p.window)) {
        error = "Init failed";
        return false;
    }
    app->InitSpacesAndCursors();
    // A tenth of a second of silence, mono: enough for every reader.
    const std::vector<std::uint8_t> samples(4410, 0);
    WavSpec spec;
    spec.channels = 1;
    const std::vector<std::uint8_t> wave = WriteWav(spec, samples);
    for (const std::string& path : ActsSoundFiles(*app, tables)) {
        // Everything before the last backslash is the folder. A file that several rows name is
        // simply written again with the same bytes.
        const std::string dir = path.substr(0, path.find_last_of('\\'));
        if (!plat::Files().MakeDirs(dir) || !plat::Files().AtomicReplace(path, wave)) {
            error = "cannot write " + path;
            return false;
        }
    }
    // Clearing comes last, so messages from Init and from setting up the spaces do not count
    // against the definitions.
    errors.Clear();
    return true;
}

// Skips lines until one equals init exactly, then copies until a stop line. Neither the init line
// nor the stop line is included, and a trace without the init line gives an empty list.
std::vector<std::string> ActDefinitionCalls(const aTrace& trace, const std::string& init) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : trace.Lines()) {
        if (!in) {
            in = line == init;
            continue;
        }
        if (line.starts_with("ReadSource") || line.starts_with("LoadFrom") || line.starts_with("AGV_preferences") ||
            line.ends_with("InitContent()"))
            break;
        out.push_back(line);
    }
    return out;
}

std::int32_t ExpectPresentationLevelsBelowNodes(aApplication& app, aDefinitionTable rows) {
    std::int32_t checked = 0;
    // Levels count from 0, so a node with 3 levels accepts rows up to level 2. A row whose node is
    // not registered fails the test but is left out of the returned count, and the remaining rows
    // are still checked.
    for (const aDefinitionRow& row : rows) {
        if (row.op != Op::ObjPreAddImgToRot && row.op != Op::ObjPreAddAniToRot) continue;
        aRotation* node = app.GetRot(row.to);
        EXPECT_NE(node, nullptr) << row.to;
        if (!node) continue;
        EXPECT_LT(row.level, node->GetLevelCount()) << row.id << " on " << row.to;
        ++checked;
    }
    return checked;
}

void ActsTestInstall::RunActAlone(std::int32_t act, aDefinitionTable table, aTrace* trace) {
    const ActsSpaceTable tables[] = {{act, table}};
    std::string error;
    // A failed ASSERT_TRUE leaves this function only; the calling test carries on unless it checks
    // for a fatal failure itself.
    ASSERT_TRUE(Prepare(tables, error, kSoundClassFlIni)) << error;
    aWorldDefinitions only;
    // Acts are numbered from 1 and the array from 0, so act 3 is acts[2]. Only this slot is filled
    // in from the game's definitions.
    only.acts[act - 1] = GameWorldDefinitions().acts[act - 1];
    app->SetWorldDefinitions(only);
    app->SetTrace(trace);
    app->InitContent();
    // Detached so that what the test does next adds nothing to the caller's trace.
    app->SetTrace(nullptr);
}

ActsHit HitObject(aPuzzle& puzzle, std::int32_t x, std::int32_t y) {
    const aPtrArray& list = *puzzle.GetAccesibility();
    // The order of the list decides between overlapping hot spots: the earliest that holds the
    // point wins. Entries without a hot spot are passed over.
    for (std::int32_t i = 0; i < list.count; ++i) {
        const aAccesibility* a = list.Get<aAccesibility>(i);
        const aHotSpot* h = a ? a->GetHotSpot() : nullptr;
        if (h && h->IsIn(x, y)) return {static_cast<std::int32_t>(a->GetObject()->Id()), h->GetExtra()};
    }
    return {};
}

ActsHit PressKey(aPuzzle& puzzle, std::int32_t key) {
    const aPtrArray& list = *puzzle.GetAccesibility();
    for (std::int32_t i = 0; i < list.count; ++i) {
        const aAccesibility* a = list.Get<aAccesibility>(i);
        const aHotSpot* h = a ? a->GetHotSpot() : nullptr;
        if (!h || !h->GetActive() || h->GetKey() != key) continue;
        // The key only supplies a point: left 10 and right 21 give x = 11 / 2 + 10 = 15.
        // HitObject() then searches from the start of the list, so an earlier hot spot covering
        // that point is returned instead of the one with the key.
        return HitObject(puzzle, (h->GetRight() - h->GetLeft()) / 2 + h->GetLeft(),
                         (h->GetBottom() - h->GetTop()) / 2 + h->GetTop());
    }
    return {};
}

ActsExitHit HitExit(aRotation& node, std::int32_t x, std::int32_t y) {
    const aPtrArray& list = *node.GetMovability();
    for (std::int32_t i = 0; i < list.count; ++i) {
        const aMovability* m = list.Get<aMovability>(i);
        const aHotSpot* h = m ? m->GetHotSpot() : nullptr;
        // The index is the position in the whole list, so exits without a hot spot are counted in
        // it.
        if (h && h->IsIn(x, y)) return {i, m->GetTargetId()};
    }
    return {};
}
