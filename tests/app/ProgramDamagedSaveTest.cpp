// Damaged saved games loaded by the program as a player would: from the load
// screen and with the main menu's resume button. Each ends on the main menu
// with the message "cannot be loaded" shown over it, the buttons working,
// and every other save and the list as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScreenPictures.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/MinimalInstall.h"

namespace {

namespace fs = std::filesystem;

// A new game, the main menu from the bag bar (the automatic save), a name
// typed on the save screen and saved into the first slot, the game resumed.
constexpr const char* kSaveOne =
    "wait 4200\n"
    "click 350 45\n"
    "wait 3000\n"
    "rclick 320 240\n"
    "wait 300\n"
    "click 570 20\n"
    "wait 1000\n"
    "click 350 150\n"
    "wait 500\n"
    "char 84\nchar 111\nchar 109\n"
    "wait 200\n"
    "click 205 400\n"
    "wait 2000\n";
// From the start: the load screen, the first save listed, loaded.
constexpr const char* kLoadFirst =
    "wait 4200\n"
    "click 350 118\n"
    "wait 1000\n"
    "click 460 100\n"
    "wait 300\n"
    "click 205 400\n"
    "wait 1500\n";
// From the start: the resume button.
constexpr const char* kDamagedSaveResume =
    "wait 4200\n"
    "click 369 82\n"
    "wait 1500\n";

}  // namespace

TEST(ProgramDamagedSave, EndsOnTheMainMenuWithTheMessageAndTouchesNothingElse) {
    TestPlatform p;
    std::string error;
    ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
    AddScreenPictures(p.Dir());
    const std::vector<std::string> env{"XDG_CONFIG_HOME=" + p.HostPath("config")};
    auto run = [&](const std::string& walk, const char* runMs) {
        p.WriteHostFile("walk.txt", walk);
        const std::vector<std::string> argv{KESTRIN_APP_DIR "/Kestrin", "--headless", "--replay", "walk.txt",
                                            "--dump-state", "state.json", "--run-ms", runMs};
        const ChildRun r = RunChild(argv, p.Dir(), env);
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(p.ReadHostFile("state.json"), nullptr, false);
    };
    run(kSaveOne, "12000");
    const std::string slot = p.ReadHostFile("DATA/SAVE/1_OrSa1.ors");
    const std::string automatic = p.ReadHostFile("DATA/SAVE/SaveGame.ors");
    const std::string list = p.ReadHostFile("DATA/SAVE/user.aba");
    ASSERT_GT(slot.size(), 100u);
    ASSERT_EQ(list.substr(0, 4), std::string("\x01\0\0\0", 4));

    std::string flipped = slot;
    for (std::size_t bit = 5; bit < flipped.size() * 8; bit += flipped.size() * 8 / 64)
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    std::string wrongCode = slot;
    wrongCode[0] = 'X';
    const struct {
        const char* what;
        std::string bytes;  // "<folder>": a folder; "<missing>": no file
    } damages[] = {
        {"empty", ""},
        {"cut at 20", slot.substr(0, 20)},
        {"cut in half", slot.substr(0, slot.size() / 2)},
        {"a wrong code", wrongCode},
        {"64 flipped bits", flipped},
        {"zeros", std::string(1 << 20, '\0')},
        {"a folder", "<folder>"},
        {"missing", "<missing>"},
    };
    const struct {
        const char* how;
        const char* file;
        const char* walk;
    } ways[] = {
        {"the load screen", "DATA/SAVE/1_OrSa1.ors", kLoadFirst},
        {"the resume button", "DATA/SAVE/SaveGame.ors", kDamagedSaveResume},
    };
    for (const auto& way : ways) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(way.how) + ", " + damage.what);
            fs::remove_all(p.HostPath(way.file));
            if (damage.bytes == "<folder>")
                fs::create_directories(p.HostPath(way.file));
            else if (damage.bytes != "<missing>")
                p.WriteHostFile(way.file, damage.bytes);
            const nlohmann::json end = run(way.walk, "9000");
            ASSERT_FALSE(end.is_discarded());
            // Flipped bits may leave a game that loads; whatever loads shows
            // something.
            if (damage.what != std::string("64 flipped bits") || end["closeup"] == 90000) {
                EXPECT_EQ(end["closeup"], 90000) << end.dump();
                // Without the automatic save the resume button is off: the
                // click reaches nothing.
                const bool noResume = way.walk == kDamagedSaveResume && damage.bytes == "<missing>";
                EXPECT_EQ(end["overlay"], !noResume);
                EXPECT_EQ(end["space"], 100);
            } else {
                EXPECT_TRUE(end["closeup"].is_number() || end["node"].is_object()) << end.dump();
            }
            EXPECT_EQ(p.ReadHostFile("DATA/SAVE/user.aba"), list);
            if (way.file != std::string("DATA/SAVE/1_OrSa1.ors")) {
                EXPECT_EQ(p.ReadHostFile("DATA/SAVE/1_OrSa1.ors"), slot);
            }
            if (way.file != std::string("DATA/SAVE/SaveGame.ors")) {
                EXPECT_EQ(p.ReadHostFile("DATA/SAVE/SaveGame.ors"), automatic);
            }
            fs::remove_all(p.HostPath(way.file));
            p.WriteHostFile(way.file, way.file == std::string("DATA/SAVE/SaveGame.ors") ? automatic : slot);
        }
    }
}
