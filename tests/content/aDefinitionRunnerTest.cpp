// The definition runner's own work: generator rows, the values it computes
// as a row runs (sound settings of fl.ini, the display depth), act 4's
// coordinate copy, and the result it returns. The call trace shows the calls
// it makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/aDefinitionRow.h"
#include "engine/shell/Shell.h"
#include "tests/world/script/ScriptWorldFixture.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectList.h"
#include "world/tools/aTrace.h"

namespace {

using Rows = std::vector<aDefinitionRow>;

// Every test gets a fully built game world with its definitions already run, and then feeds extra
// rows through Run. The results are read back from the call trace, the error log and the
// application's own getters.
class DefinitionRunner : public ::testing::Test {
protected:
    void SetUp() override {
        world.WriteGood();
        // Each sound class with settings of its own.
        world.WriteFlIni(
            "14\nCDPATH: CDROM\nLANGUAGE: ENG\nCHECKCD: 0\nART_SY: 0\n"
            "LOADFROM_DIA: 2\nSOUNDCHUNCK_DIA: 5\n"
            "LOADFROM_AMBEFE: 1\nSOUNDCHUNCK_AMBEFE: 7\n"
            "LOADFROM_BGRMUS: 2\nSOUNDCHUNCK_BGRMUS: 11\n"
            "LOADFROM_AMBMUS: 1\nSOUNDCHUNCK_AMBMUS: 13\n"
            "LOADFROM_EFE: 2\nSOUNDCHUNCK_EFE: 17\n");
        W::WriteData(p);
        // A fatal failure here makes gtest skip the test body, so no test works with an
        // application that did not start. TearDown still runs.
        ASSERT_TRUE(app->Init(p.window));
        W::Run(*app, W::Definitions());
        app->SetSpaceSoft(W::kAct);
        // The world's own definitions have just run. Clearing the log and attaching the trace only
        // now means both start empty, and the tests below rely on that when they index trace lines
        // from 0 and compare exact counts.
        errors.Clear();
        app->SetTrace(&trace);
    }
    void TearDown() override {
        // The application holds a pointer to trace, and trace is declared after app, so it would
        // be destroyed first. Resetting app here ends it while the trace is still alive.
        app.reset();
        NoiceRemoveAll();
        // Shell is global and outlives the fixture. Without this, a depth set by one test would
        // decide which rows run in the next.
        Shell.displayBits = bits;
    }
    // A braced list passed as rows lives until the call returns, so the pointer handed to
    // RunDefinition stays valid for the whole run.
    bool Run(const Rows& rows) { return app->RunDefinition(rows.data(), rows.size()); }
    // The trace's lines without their results.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        // Cuts at the first arrow: "VarDefByte(700, 0) -> 1" becomes "VarDefByte(700, 0)". A line
        // without an arrow is kept whole, because substr accepts npos as its length.
        for (const std::string& line : trace.Lines()) calls.push_back(line.substr(0, line.find(" -> ")));
        return calls;
    }

    TestPlatform p;
    // Built from p, so p must stay declared before it.
    TestWorld world{p};
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
    aTrace trace;
    // Read while the fixture is constructed, before SetUp starts the application or a test changes
    // the depth.
    const std::int32_t bits = Shell.displayBits;
};

}  // namespace

TEST_F(DefinitionRunner, AGeneratorRowAddsOnePresentationAFrameWithItsNumberedName) {
    // The counts are compared as differences, since the world's definitions may already have given
    // these objects presentations.
    const std::int32_t buttonBefore = app->GetObj(W::kOverlayButton)->PresentationCount();
    const std::int32_t lampBefore = app->GetObj(W::kLamp)->PresentationCount();
    Run({
        // The sand clock: presentation n shows frame n (counting from 1 here).
        {.op = Op::GenPreImgToPuz,
         .id = W::kOverlayButton,
         .to = W::kOverlay,
         .index = 1,
         .name = "sandclock.%04d.tga",
         .x = 560,
         .y = 16,
         .load = 3,
         .order = 100,
         .count = 60},
        // A dial counting down: presentation 2 shows frame 60.
        {.op = Op::GenPreImgToPuz,
         .id = W::kLamp,
         .to = W::kDesk,
         .index = 2,
         .name = "a03s07n02p01s01.%04d.tga",
         .x = 287,
         .y = 308,
         .load = 3,
         .order = 1000,
         .count = 60,
         .first = 60,
         .step = -1},
        {.op = Op::GenPreImgToPuz, .id = W::kKey, .to = W::kDrawer, .index = 1, .name = "c%05d.tga", .count = 2},
        // Names without one integer conversion are used as they stand.
        {.op = Op::GenPreImgToPuz, .id = W::kKey, .to = W::kDrawer, .index = 3, .name = "100%s.tga", .count = 1},
        {.op = Op::GenPreImgToPuz, .id = W::kKey, .to = W::kDrawer, .index = 4, .name = "x%d%d.tga", .count = 1},
        {.op = Op::GenPreImgToPuz, .id = W::kKey, .count = 0},
    });
    // The last row has a count of 0 and neither name nor puzzle; it must pass without a call and
    // without an error.
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(app->GetObj(W::kOverlayButton)->PresentationCount(), buttonBefore + 60);
    EXPECT_EQ(app->GetObj(W::kLamp)->PresentationCount(), lampBefore + 60);
    const std::vector<std::string>& lines = trace.Lines();
    // Each generated frame makes two calls, first ObjAddPre and then ObjPreAddImgToPuz, so 124
    // frames give 248 lines. The check is fatal because the indexes below go up to 247.
    ASSERT_EQ(lines.size(), 2u * (60 + 60 + 2 + 1 + 1));
    EXPECT_EQ(lines[0], "ObjAddPre(2) -> 1");
    EXPECT_EQ(lines[1], "ObjPreAddImgToPuz(2, 1, 1, \"sandclock.0001.tga\", 560, 16, 1, 3, 100) -> 1");
    EXPECT_EQ(lines[119], "ObjPreAddImgToPuz(2, 60, 1, \"sandclock.0060.tga\", 560, 16, 1, 3, 100) -> 1");
    EXPECT_EQ(lines[121], "ObjPreAddImgToPuz(301, 2, 101, \"a03s07n02p01s01.0060.tga\", 287, 308, 1, 3, 1000) -> 1");
    // Presentations count up from index while frames move by step from first. The 60th image is
    // therefore presentation 2 + 59 = 61 with frame 60 - 59 = 1.
    EXPECT_EQ(lines[239], "ObjPreAddImgToPuz(301, 61, 101, \"a03s07n02p01s01.0001.tga\", 287, 308, 1, 3, 1000) -> 1");
    // Without first and step the frames start at 1 and count up. A row that leaves out load and
    // order passes 1 and 0 for them.
    EXPECT_EQ(lines[241], "ObjPreAddImgToPuz(302, 1, 102, \"c00001.tga\", 0, 0, 1, 1, 0) -> 1");
    EXPECT_EQ(lines[243], "ObjPreAddImgToPuz(302, 2, 102, \"c00002.tga\", 0, 0, 1, 1, 0) -> 1");
    EXPECT_EQ(lines[245], "ObjPreAddImgToPuz(302, 3, 102, \"100%s.tga\", 0, 0, 1, 1, 0) -> 1");
    // Only the first %d takes the frame number; the second stays in the name as plain text.
    EXPECT_EQ(lines[247], "ObjPreAddImgToPuz(302, 4, 102, \"x1%d.tga\", 0, 0, 1, 1, 0) -> 1");
}

TEST_F(DefinitionRunner, VariableGeneratorsDefineARunOfIds) {
    Run({{.op = Op::GenVarDefByte, .id = 95000, .count = 62},
         {.op = Op::GenVarDefWord, .id = 40001, .value = -2, .count = 3},
         {.op = Op::GenVarDefDwrd, .id = 30031, .value = 9, .count = 2}});
    EXPECT_EQ(errors.Lines(), Lines{});
    const std::vector<std::string>& lines = trace.Lines();
    ASSERT_EQ(lines.size(), 67u);
    EXPECT_EQ(lines.front(), "VarDefByte(95000, 0) -> 1");
    EXPECT_EQ(lines[61], "VarDefByte(95061, 0) -> 1");
    // Only the id advances along a run; every variable in it gets the same value, here -2 for
    // 40001 to 40003.
    EXPECT_EQ(lines[64], "VarDefWord(40003, -2) -> 1");
    EXPECT_EQ(lines[66], "VarDefDwrd(30032, 9) -> 1");
    EXPECT_EQ(app->VarGetWord(40002), -2);
    EXPECT_EQ(app->VarGetDwrd(30032), 9);
    // 95062 lies beyond the run: setting it fails.
    EXPECT_TRUE(app->VarSetByte(95061, 3));
    EXPECT_FALSE(app->VarSetByte(95062, 3));
}

TEST_F(DefinitionRunner, ASoundRowTakesTheSettingsOfItsClassFromFlIni) {
    // Several rows mix classes on purpose, such as 21002 with from BgrMus and chunk AmbEfe, to
    // show that the two settings are looked up separately. Rows with loadFrom or chunkSize give
    // the number directly.
    Run({
        {.op = Op::SouAdd,
         .id = 21000,
         .name = "SPKR_Dia001.wav",
         .mode = 2,
         .kind = 5,
         .from = Setting::Dia,
         .chunk = Setting::Dia},
        {.op = Op::SouAdd,
         .id = 21001,
         .name = "a01_step.wav",
         .mode = 2,
         .kind = 3,
         .from = Setting::AmbEfe,
         .chunk = Setting::AmbEfe},
        {.op = Op::SouAdd,
         .id = 21002,
         .name = "track07.wav",
         .mode = 2,
         .kind = 2,
         .from = Setting::BgrMus,
         .chunk = Setting::AmbEfe},
        {.op = Op::SouAdd,
         .id = 21003,
         .name = "track08.wav",
         .mode = 2,
         .kind = 2,
         .from = Setting::AmbMus,
         .chunk = Setting::BgrMus},
        {.op = Op::SouAdd,
         .id = 21004,
         .name = "fx.wav",
         .mode = 2,
         .kind = 4,
         .from = Setting::Efe,
         .chunk = Setting::AmbMus},
        {.op = Op::SouAdd,
         .id = 21005,
         .name = "menu1.wav",
         .mode = 2,
         .kind = 3,
         .loadFrom = 2,
         .chunk = Setting::Efe},
        {.op = Op::SouAdd, .id = 21006, .name = "amb.wav", .mode = 1, .kind = 2, .loadFrom = 1, .chunkSize = 3},
    });
    // The traced order is id, kind, name, load source, mode, chunk size. For 21003 the source is 1
    // from LOADFROM_AMBMUS and the chunk 11 from SOUNDCHUNCK_BGRMUS. The chunk sizes all differ,
    // so each one shows which setting was read.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "SouAdd(21000, 5, \"SPKR_Dia001.wav\", 2, 2, 5)",
                           "SouAdd(21001, 3, \"a01_step.wav\", 1, 2, 7)",
                           "SouAdd(21002, 2, \"track07.wav\", 2, 2, 7)",
                           "SouAdd(21003, 2, \"track08.wav\", 1, 2, 11)",
                           "SouAdd(21004, 4, \"fx.wav\", 2, 2, 13)",
                           "SouAdd(21005, 3, \"menu1.wav\", 2, 2, 17)",
                           "SouAdd(21006, 2, \"amb.wav\", 1, 1, 3)",
                       }));
    // Only the last file exists; each missing one is a line and no sound.
    EXPECT_EQ(errors.Lines().size(), 6u);
    // The six failures before it do not stop the run.
    EXPECT_EQ(trace.Lines().back(), "SouAdd(21006, 2, \"amb.wav\", 1, 1, 3) -> 1");
}

TEST_F(DefinitionRunner, ARowForOneDisplayDepthRunsOnlyThere) {
    // A row without bits runs at either depth.
    const Rows rows = {{.op = Op::VarDefByte, .id = 700, .bits = 16},
                       {.op = Op::VarDefByte, .id = 701, .bits = 32},
                       {.op = Op::VarDefByte, .id = 702}};
    Shell.displayBits = 16;
    Run(rows);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"VarDefByte(700, 0)", "VarDefByte(702, 0)"}));
    // Only the trace is cleared. The error log covers both runs, so the single line expected at
    // the end also shows that the first run logged nothing.
    trace.Clear();
    Shell.displayBits = 32;
    Run(rows);
    // 702 is defined already: its line and a refusal.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"VarDefByte(701, 0)", "VarDefByte(702, 0)"}));
    EXPECT_EQ(errors.Lines(), Lines{"Error 10000: aVar::VarDefByte -> ID already exist ->  702"});
}

TEST_F(DefinitionRunner, TheCoordinateCopyFillsAWordTableOnlyWhileItsFirstWordIsZero) {
    // Object 600: presentation 0 an animation's place, 1 to 10 one image each.
    Rows rows = {{.op = Op::AddObj, .id = 600}, {.op = Op::ObjAddPre, .id = 600}};
    for (std::int32_t i = 1; i <= 10; ++i) {
        rows.push_back({.op = Op::ObjAddPre, .id = 600});
        rows.push_back({.op = Op::ObjPreAddImgToPuz,
                        .id = 600,
                        .to = W::kDesk,
                        .index = i,
                        .name = "coin.tga",
                        .x = 10 * i,
                        .y = 300 - i,
                        .load = 3,
                        .order = 1003});
    }
    // Two words for each of the 11 presentations, 0 to 10: ids 801 to 822.
    rows.push_back({.op = Op::GenVarDefWord, .id = 801, .count = 22});
    rows.push_back({.op = Op::CopyImgCooToWords, .id = 600, .to = 801, .count = 10});
    Run(rows);
    EXPECT_EQ(errors.Lines(), Lines{});
    // The pair for presentation 0 is skipped and stays 0. The copy starts with presentation 1 at
    // 803 and 804, and presentation 10 ends at 821 and 822.
    EXPECT_EQ(app->VarGetWord(801), 0);
    EXPECT_EQ(app->VarGetWord(802), 0);
    for (std::int32_t i = 1; i <= 10; ++i) {
        EXPECT_EQ(app->VarGetWord(static_cast<std::uint32_t>(801 + 2 * i)), 10 * i) << i;
        EXPECT_EQ(app->VarGetWord(static_cast<std::uint32_t>(802 + 2 * i)), 300 - i) << i;
    }
    // With its first word set, the table stays as it is.
    app->ObjPreSetImgCooOnPuz(600, 2, 1, 1);
    // The word tested is 803, the first one the copy would write, not 801, which stays 0 even
    // after a copy.
    app->VarSetWord(803, 77);
    trace.Clear();
    Run({{.op = Op::CopyImgCooToWords, .id = 600, .to = 801, .count = 10}});
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"VarGetWord(803) -> 77"}));
    // This is still the x of presentation 2 from the first copy, 10 * 2.
    EXPECT_EQ(app->VarGetWord(805), 20);
}

TEST_F(DefinitionRunner, TheResultIsThatOfTheLastCall) {
    EXPECT_TRUE(app->RunDefinition(nullptr, 0));
    // The puzzle is added, but the failed call on the unknown object comes last and decides the
    // result.
    EXPECT_FALSE(Run({{.op = Op::AddPuz, .id = 160}, {.op = Op::ObjAddPre, .id = 9999}}));
    EXPECT_TRUE(Run({{.op = Op::ObjAddPre, .id = 9999}, {.op = Op::AddPuz, .id = 161}}));
    // A None row leaves the result of the row before it untouched, so the failure still stands.
    EXPECT_TRUE(Run({{.op = Op::ObjAddPre, .id = 9999}, {.op = Op::None}}) == false);
}

TEST_F(DefinitionRunner, VisualRowsPassTheirValuesInTheCallsOrderWithTheSystemReadSource) {
    // The save list of the save screen, as the system space registers it.
    static const aDefinitionListArgs save = {
        .flags = 129,
        .names = {"", "", "", "", "up_h.bmp", "", "", "", "dn_h.bmp", "", "", "", ""},
        .value1 = 1,
        .area = {383, 89, 164, 16, 22, 0},
        .up = {437, 45, 437, 45, 44, 40},
        .down = {437, 408, 437, 408, 44, 40},
        .four = {105, 114, 0, 1},
        .two = {170, 300},
        .value2 = 14,
        .text = {248, 250, 36},
        .text2 = {255, 255, 255},
        .font = 1,
    };
    Run({
        {.op = Op::VisAddLisToPuz, .id = 1, .to = W::kDesk, .list = &save},
        {.op = Op::VisLisSetOff, .id = 1, .to = W::kDesk},
        {.op = Op::VisAddBoxToPuz, .id = 6, .to = W::kOverlay, .name = " "},
        {.op = Op::VisAddBoxToPuz, .id = 7, .to = 999, .name = " ", .source = Source::Art},
    });
    // A row without a source passes 'e', and Source::Art passes 'f'. The list's values do not
    // appear in the trace, so they are checked on the created object below.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                                 "VisAddLisToPuz(1, 101, 'e') -> 1",
                                 "VisLisSetOff(1, 101) -> 1",
                                 "VisAddBoxToPuz(6, 1, \" \", 'e') -> 1",
                                 "VisAddBoxToPuz(7, 999, \" \", 'f') -> 0",
                             }));
    auto* list = dynamic_cast<aVisualObjectList*>(app->GetPuz(W::kDesk)->GetVisualObject(1));
    // The cast gives null if the object is missing or of another type, so this check has to come
    // before list is used.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetLayout(), 129u);
    EXPECT_EQ(list->GetVisibleCount(), 14);
    EXPECT_EQ(list->GetReadSource(), 'e');
    // The one error comes from the box row for puzzle 999, the only call that returned 0.
    ASSERT_EQ(errors.Lines().size(), 1u);
}
