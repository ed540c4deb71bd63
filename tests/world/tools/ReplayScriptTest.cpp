// The replay reader: every command with its time, comments and blanks, and
// each kind of fault with the line it is on.
#include "world/tools/ReplayScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestPlatform.h"

// Runs script text through ParseReplay, and a host file through LoadReplay, and checks the
// commands or the message that come back. Wait lines give no command of their own; they move on a
// running time that later commands carry in their at field. A script with a fault gives a false
// result and one message made of the file name, the line number and the reason.
TEST(ReplayScript, ReadsEveryCommandAtItsTime) {
    const std::string text =
        "# a walk\n"
        "\n"
        "   \t# indented comment\n"
        "wait 100\n"
        "move 0 0\n"
        "click\t639 479\r\n"
        "wait 0\n"
        "press 10 20\n"
        "wait 50\n"
        "  release 30 40  \n"
        "rclick 1 2\n"
        "dclick 3 4\n"
        "wait 2147483647\n"
        "key 255\n"
        "char 0\n"
        "escape\n"
        "rand 0 32767 7\n"
        "setfile DATA\\cd.ini  2 and  more \r\n";
    std::string error;
    const auto script = ParseReplay(text, "walk.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->file, "walk.txt");

    struct Expected {
        ReplayKind kind;
        // Held in 64 bits, as two waits of the largest length, 2147483647, and a little more would
        // already pass what 32 bits can hold.
        std::uint64_t at;
        std::uint32_t line;
        std::int32_t x, y;
        std::uint32_t code;
    } expected[] = {
        {ReplayKind::Move, 100, 5, 0, 0, 0},
        {ReplayKind::Click, 100, 6, 639, 479, 0},
        {ReplayKind::Press, 100, 8, 10, 20, 0},
        {ReplayKind::Release, 150, 10, 30, 40, 0},
        {ReplayKind::RightClick, 150, 11, 1, 2, 0},
        {ReplayKind::DoubleClick, 150, 12, 3, 4, 0},
        {ReplayKind::Key, 150 + 2147483647ull, 14, 0, 0, 255},
        {ReplayKind::Char, 150 + 2147483647ull, 15, 0, 0, 0},
        {ReplayKind::Escape, 150 + 2147483647ull, 16, 0, 0, 0},
        {ReplayKind::Rand, 150 + 2147483647ull, 17, 0, 0, 0},
        {ReplayKind::SetFile, 150 + 2147483647ull, 18, 0, 0, 0},
    };
    // Stops the test on a wrong count, since the loop and the checks on entries 9 and 10 index the
    // commands without a further test.
    ASSERT_EQ(script->commands.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ReplayCommand& c = script->commands[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.kind, e.kind) << i;
        EXPECT_EQ(c.at, e.at) << i;
        EXPECT_EQ(c.line, e.line) << i;
        EXPECT_EQ(c.x, e.x) << i;
        EXPECT_EQ(c.y, e.y) << i;
        EXPECT_EQ(c.code, e.code) << i;
    }
    EXPECT_EQ(script->commands[9].values, (std::vector<int>{0, 32767, 7}));
    // The text is the rest of the line as written, its blanks kept.
    EXPECT_EQ(script->commands[10].path, "DATA\\cd.ini");
    // The two blanks after the path only separate it from the text, and the line's closing \r is
    // dropped, but the double blank inside and the one at the end stay.
    EXPECT_EQ(script->commands[10].text, "2 and  more ");

    // Nothing but comments and blanks is an empty walk.
    const auto empty = ParseReplay("# nothing\n\n\t\n", "e.txt", error);
    // A script without commands still counts as read, which sets it apart from a failed parse.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->commands.empty());
}

TEST(ReplayScript, FaultsNameTheFileTheLineAndTheReason) {
    // One faulty script and its whole message. The pairs fix close distinctions: -1 is a number
    // that is out of range, while +5 is no number at all, and a value too long for 64 bits is
    // still reported as out of range. CLICK is unknown because command names must match in letter
    // case.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"jump 1 2", "replay: w.txt:1: unknown command 'jump'"},
        {"# ok\nCLICK 1 2", "replay: w.txt:2: unknown command 'CLICK'"},
        {"click 1 2 # no comment here", "replay: w.txt:1: extra word '#': 'click' takes X Y"},
        {"\nclick 1", "replay: w.txt:2: missing word: 'click' takes X Y"},
        {"move", "replay: w.txt:1: missing word: 'move' takes X Y"},
        {"wait", "replay: w.txt:1: missing word: 'wait' takes MS"},
        {"wait 1 2", "replay: w.txt:1: extra word '2': 'wait' takes MS"},
        {"escape now", "replay: w.txt:1: extra word 'now': 'escape' takes nothing"},
        {"key", "replay: w.txt:1: missing word: 'key' takes CODE"},
        {"rand", "replay: w.txt:1: missing word: 'rand' takes V1 V2 ..."},
        {"setfile cd.ini", "replay: w.txt:1: missing word: 'setfile' takes PATH TEXT"},
        {"click 640 0", "replay: w.txt:1: '640' is out of range (0 to 639)"},
        {"press 0 480", "replay: w.txt:1: '480' is out of range (0 to 479)"},
        {"move -1 0", "replay: w.txt:1: '-1' is out of range (0 to 639)"},
        {"key 256", "replay: w.txt:1: '256' is out of range (0 to 255)"},
        {"char 300", "replay: w.txt:1: '300' is out of range (0 to 255)"},
        {"rand 1 32768", "replay: w.txt:1: '32768' is out of range (0 to 32767)"},
        {"wait 2147483648", "replay: w.txt:1: '2147483648' is out of range (0 to 2147483647)"},
        {"wait 99999999999999999999999",
         "replay: w.txt:1: '99999999999999999999999' is out of range (0 to 2147483647)"},
        {"wait -", "replay: w.txt:1: '-' is not a number"},
        {"wait +5", "replay: w.txt:1: '+5' is not a number"},
        {"move 1.5 2", "replay: w.txt:1: '1.5' is not a number"},
        {"key 0x1b", "replay: w.txt:1: '0x1b' is not a number"},
        {"setfile ..\\x.ini 1", "replay: w.txt:1: '..\\x.ini' is not a path inside the install directory"},
        {"setfile DATA/../../x 1", "replay: w.txt:1: 'DATA/../../x' is not a path inside the install directory"},
        {"setfile \\x.ini 1", "replay: w.txt:1: '\\x.ini' is not a path inside the install directory"},
        {"setfile C:x.ini 1", "replay: w.txt:1: 'C:x.ini' is not a path inside the install directory"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by an earlier one cannot make a later
        // check pass.
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, "w.txt", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ReplayScript, LoadsAFileAndReportsOneThatIsNotThere) {
    TestPlatform p;
    p.WriteHostFile("walk.txt", "wait 5\nescape\n");
    std::string error;
    const auto script = LoadReplay(p.HostPath("walk.txt"), error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 1u);
    // The wait leaves no entry, so the first command is the escape, at time 0 + 5.
    EXPECT_EQ(script->commands[0].at, 5u);

    const std::string missing = p.HostPath("nowhere.txt");
    EXPECT_FALSE(LoadReplay(missing, error));
    EXPECT_EQ(error, "replay: " + missing + ":0: cannot open the file: No such file or directory");
    // The same error string is used again, so this also shows that a new message replaces the old
    // one.
    EXPECT_FALSE(LoadReplay(p.Dir(), error));
    EXPECT_EQ(error, "replay: " + p.Dir() + ":0: cannot open the file: it is a folder");
}
