// A walk through the test world on the shell's own frame: a close-up drawn
// from its picture, a node loaded from its packed panorama, the ambient
// sounds that go with each, on the headless display and the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/sound/Noice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptTestWorld.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "tools/lib/PanoramaEncoder.h"
#include "tools/lib/SoundCodecWriter.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aApplication.h"
#include "world/tools/StateDump.h"

namespace {

using Lines = std::vector<std::string>;

std::string SolidTga(std::int16_t width, std::int16_t height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int i = 0; i < width * height; ++i) {
        rows.push_back(b);
        rows.push_back(g);
        rows.push_back(r);
    }
    const std::vector<std::uint8_t> file = WriteTga(width, height, 24, rows);
    return std::string(file.begin(), file.end());
}

// The colours the frame must show, in every display depth.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

class Walk : public ::testing::TestWithParam<int> {
protected:
    Walk() { ResetShell(); }
    ~Walk() override {
        ResetShell();
        NoiceRemoveAll();
        NoiceShutdown();
    }

    // The test world on a display of the given depth, registered and handed
    // to the shell as its application.
    void Start() {
        world.WriteGood();
        ScriptTestWorld::WriteData(p);
        // The ambient music as the compressed kind, which the registration
        // takes before the wave file of the same name.
        const std::vector<std::int16_t> tone(22050, 1200);
        const std::vector<std::uint8_t> wac = EncodeWac(tone, 22050).file;
        p.WriteHostFile("DATA/A01/SOUND/amb.wac", std::string(wac.begin(), wac.end()));
        p.WriteHostFile("DATA/A01/IMAGE/desk.tga", SolidTga(640, 448, 255, 0, 0));
        p.WriteHostFile("DATA/A01/IMAGE/drawer.tga", SolidTga(640, 448, 0, 255, 0));
        for (const char* name : {"lamp_on.tga", "key.tga"})
            p.WriteHostFile(std::string("DATA/A01/IMAGE/") + name, SolidTga(8, 8, 255, 255, 255));
        p.WriteHostFile("DATA/SY/IMAGE/button.tga", SolidTga(40, 16, 255, 255, 255));
        ASSERT_TRUE(WritePanoramaPacked(MakePanoramaPicture(1024, 2, 3), "DATA\\A01\\NODE\\hall"));
        ASSERT_TRUE(WritePanoramaPacked(MakePanoramaPicture(1024, 0, 1), "DATA\\A01\\NODE\\room"));

        ASSERT_TRUE(InitDirectDraw() && InitDisplayMode(640, 480, GetParam()));
        Shell.window = &p.window;
        NoiceInit(&p.window);
        auto a = std::make_unique<aApplication>();
        ASSERT_TRUE(a->Init(p.window));
        ScriptTestWorld::Run(*a, ScriptTestWorld::ExtendedDefinitions());
        app = a.get();
        Shell.application = std::move(a);
    }

    // A frame without the pointer's hover, which is the input's to test.
    plat::Frame Frame() {
        Shell.hoverArmed = 0;
        EXPECT_TRUE(RenderFrame());
        return Shell.display->LastFrame();
    }

    // Distinct colours inside the picture band.
    static std::size_t Colours(const plat::Frame& f) {
        std::set<std::uint32_t> seen;
        for (int y = 16; y < 464; y += 7)
            for (int x = 0; x < 640; x += 5) seen.insert(f.Rgb(x, y));
        return seen.size();
    }

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    aApplication* app = nullptr;
};

}  // namespace

TEST_P(Walk, CloseUpsAndNodesDrawOnTheShellsFrameWithTheirAmbientSounds) {
    Start();
    if (HasFatalFailure()) return;
    errors.Clear();

    // The desk: its picture below the black band, the ambient music on.
    ASSERT_TRUE(app->PuzSetAct(ScriptTestWorld::kDesk, 1, 1));
    EXPECT_EQ(app->GetMode(), 2);
    plat::Frame f = Frame();
    EXPECT_EQ(f.Rgb(320, 240), kRed);
    EXPECT_EQ(f.Rgb(320, 470), 0u);
    EXPECT_TRUE(app->SouKinIsPla(2));
    ASSERT_NE(NoiceIdFind(ScriptTestWorld::kAmbient), nullptr);
    EXPECT_STREQ(NoiceIdFind(ScriptTestWorld::kAmbient)->name, "amb.wac");
    EXPECT_EQ(NoiceIdFind(ScriptTestWorld::kAmbient)->type, 1u);

    // An unknown close-up changes nothing: the same picture again.
    EXPECT_FALSE(app->PuzSetAct(9999, 1, 1));
    EXPECT_EQ(app->GetActPuzId(), ScriptTestWorld::kDesk);
    EXPECT_EQ(Frame().Rgb(320, 240), kRed);

    // Another close-up replaces it on the next frame.
    ASSERT_TRUE(app->PuzSetAct(ScriptTestWorld::kDrawer, 1, 1));
    EXPECT_EQ(Frame().Rgb(320, 240), kGreen);

    // The hall: the pointer goes to the middle, the panorama is drawn, the
    // hall's ambient music plays.
    p.window.WarpPointer(5, 5);
    ASSERT_TRUE(app->RotSetAct(ScriptTestWorld::kHall, 1, 1));
    EXPECT_EQ(app->GetMode(), 1);
    EXPECT_EQ(app->GetActRotId(), ScriptTestWorld::kHall);
    EXPECT_EQ(p.window.PointerPosition().x, 320);
    EXPECT_EQ(p.window.PointerPosition().y, 240);
    f = Frame();
    EXPECT_GT(Colours(f), 10u);
    EXPECT_EQ(f.Rgb(320, 8), 0u);
    EXPECT_TRUE(app->SouKinIsPla(2));

    // The room has no ambient sound: the hall's is switched off.
    ASSERT_TRUE(app->RotSetAct(ScriptTestWorld::kRoom, 1, 1));
    for (int i = 0; i < 500 && app->SouKinIsPla(2); ++i) {
        p.clock.Advance(10);
        Frame();
    }
    EXPECT_FALSE(app->SouKinIsPla(2));
    EXPECT_GT(Colours(Frame()), 10u);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_P(Walk, TheStateDumpShowsTheNodeItsMusicAndTheDialogue) {
    Start();
    if (HasFatalFailure()) return;
    const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, std::vector<std::uint8_t>(22050 * 4, 0));
    p.WriteHostFile("DATA/A01/SOUND/ENG/talk.wav", std::string(wav.begin(), wav.end()));
    p.WriteHostFile("DATA/A01/DIA/ENG/talk.dia", "0 Hello#there\r\n800 \r\n");
    ASSERT_TRUE(app->SouAdd(402, 5, "talk.wav", 1, 1, 9));
    errors.Clear();

    ASSERT_TRUE(app->RotSetAct(ScriptTestWorld::kHall, 1, 1));
    ASSERT_TRUE(app->SouPla(402, 1));
    Frame();
    const std::string dump = StateDumpText(app);
    EXPECT_NE(dump.find("\"mode\": 1,"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"node\": {\n    \"id\": 201,"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"sounds\": [\n    401,\n    402\n  ],"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"dialogue\": 402,"), std::string::npos) << dump;
    EXPECT_EQ(errors.Lines(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Depths, Walk, ::testing::Values(16, 32));
