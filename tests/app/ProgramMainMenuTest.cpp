// Both programs started headless on the minimal install, which holds every
// sound the definitions register and the main menu's pictures: once the
// start timer has run, the main menu of the system space's definition is up
// with its music, its resume entry follows the automatic save and its save
// entry waits for a game. The menu's screenshot is kept beside the test
// programs (main-menu-<program>.bmp) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/MinimalInstall.h"

namespace {

bool MenuDumpHas(const nlohmann::json& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The switched-on hot spots of an object in the dump; empty when it has none.
nlohmann::json Areas(const nlohmann::json& dump, int id) {
    for (const nlohmann::json& o : dump["objects"])
        if (o["id"] == id) return o["areas"];
    return nlohmann::json::array();
}

}  // namespace

TEST(ProgramMainMenu, StartsOnTheMainMenuWithItsMusicAndTheResumeEntryFollowingTheAutomaticSave) {
    for (const std::string program : {"Kestrin", "Kestrin32"}) {
        for (const bool saved : {false, true}) {
            SCOPED_TRACE(program + (saved ? " with a saved game" : " without a saved game"));
            TestPlatform p;
            std::string error;
            ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
            // The menu asks only whether the automatic save is there.
            if (saved) p.WriteHostFile("DATA/SAVE/SaveGame.ors", "a saved game");
            const std::vector<std::string> argv{KESTRIN_APP_DIR "/" + program, "--headless", "--run-ms", "4300",
                                                "--dump-state", "state.json", "--screenshot", "menu.bmp"};
            const ChildRun r = RunChild(argv, p.Dir(), {"XDG_CONFIG_HOME=" + p.HostPath("config")});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(p.ReadHostFile("errlog.txt"), "");
            const nlohmann::json dump = nlohmann::json::parse(p.ReadHostFile("state.json"), nullptr, false);
            ASSERT_FALSE(dump.is_discarded());
            EXPECT_EQ(dump["space"], 100);
            EXPECT_EQ(dump["closeup"], 90000);
            EXPECT_TRUE(MenuDumpHas(dump["sounds"], 95607)) << dump["sounds"];
            EXPECT_EQ(Areas(dump, 99002), saved ? nlohmann::json::array({0}) : nlohmann::json::array());
            EXPECT_EQ(Areas(dump, 99003), nlohmann::json::array());
            EXPECT_EQ(Areas(dump, 99001), nlohmann::json::array({0}));
            EXPECT_EQ(Areas(dump, 99000).size(), 7u);

            const std::string shot = p.ReadHostFile("menu.bmp");
            std::string problem;
            const std::vector<std::uint32_t> pixels = ReadScreenshot(shot, problem);
            ASSERT_EQ(problem, "");
            // The menu's background is drawn, not a black frame.
            EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0u), static_cast<std::ptrdiff_t>(pixels.size()));
            if (!saved) {
                std::error_code ec;
                std::filesystem::copy_file(p.HostPath("menu.bmp"),
                                           std::filesystem::path(KESTRIN_APP_DIR) / ("main-menu-" + program + ".bmp"),
                                           std::filesystem::copy_options::overwrite_existing, ec);
            }
        }
    }
}
