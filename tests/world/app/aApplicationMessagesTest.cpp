// Messages from ames.ini in the active language: what each file gives in the
// two message lines, the result and the exact log lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/world/app/AppFixture.h"
#include "world/app/aLanguageHandler.h"

namespace {

// Each test writes an ames.ini, asks the application for a message by key and compares the two
// message lines, the result and the whole log. The lookup finds the key's line, then scans the
// lines below it for one in the active language, here ENG, and splits that at #. SetUp points the
// install path at the directory Write fills, so the two must stay the same. The lines live on in
// the application between calls, so text from an earlier lookup can show in a later one unless it
// is emptied.
class Messages : public AppFixture {
protected:
    void SetUp() override {
        app->SetInstallPath(WorkDir().c_str());
        Access::LanHan(*app) = std::make_unique<aLanguageHandler>();
        app->AddLanguage(1, "ENG", "ENG", 0);
        app->AddLanguage(2, "FRA", "FRA", 0);
        app->SetActLanguage("ENG");
        errors.Clear();
    }
    void Write(const std::string& text) { p.WriteHostFile("ames.ini", text); }

    static std::string Lang(const char* name, const std::string& rest) { return std::string(name) + rest + "\n"; }
};

struct Case {
    const char* what;
    std::string file;
    // Does not tell whether a message was found: a missing key gives true with empty lines and a
    // log line, while a key without a usable ENG line gives false.
    bool result;
    std::string line1;
    std::string line2;
    const char* log;  // nullptr: none
};

TEST_F(Messages, FileTable) {
    // Seven lines, none of them ENG. Reading through them ends in the Language error, while a file
    // that stops after one FRA line ends in Wrong Line.
    const std::string others = "GER#a#b\nITA#a#b\nSPA#a#b\nHOL#a#b\nSWE#a#b\nFRA#a#b\nFRA#c#d\n";
    // Two rows mark the length limit: ENG#a# is 6 characters, so 247 more make 253, which fits
    // even with a CR behind it, and 248 more make 254, which is too long. Byte 255 has a row
    // because as a signed char it equals -1, the usual value of EOF.
    const Case cases[] = {
        {"found", "Other\nFRA#x#y\nKey\nFRA#Un#Deux\nENG#One#Two\n", true, "One", "Two", nullptr},
        {"blanks before the first line", "Key   \n\n\t ENG#One#Two", true, "One", "Two", nullptr},
        {"missing key", "Other\nENG#a#b\n", true, "", "", "Error 0: aApplication::GetMultiLanMes -> Can not find Message ->  Key"},
        {"a longer word ending in the key", "MyKey\nENG#a#b\n", true, "", "",
         "Error 0: aApplication::GetMultiLanMes -> Can not find Message ->  Key"},
        {"other languages only", "Key\n" + others, false, "", "",
         "Error 0: aApplication::GetMultiLanMes -> Can not find Message -> Language ->  Key"},
        {"too long", "Key\nENG#a#" + std::string(248, 'b') + "\n", false, "", "",
         "Error 0: aApplication::GetMultiLanMes -> Can not find Message -> Line too long ->  Key"},
        {"shorter than 3", "Key\nFRA#a#b\nEN\nENG#a#b\n", false, "", "",
         "Error 0: aApplication::GetMultiLanMes -> Can not find Message -> Wrong Line ->  Key"},
        {"the file ends", "Key\nFRA#a#b\n", false, "", "",
         "Error 0: aApplication::GetMultiLanMes -> Can not find Message -> Wrong Line ->  Key"},
        {"one #", "Key\nENG#only one\n", false, "", "",
         "Error 0: aApplication::GetMultiLanMes -> Can not find Message -> Wrong Line format->  Key"},
        {"CR LF", "Key\r\nFRA#Un#Deux\r\nENG#One#Two\r\n", true, "One", "Two", nullptr},
        {"CR LF on a full line", "Key\r\nENG#a#" + std::string(247, 'b') + "\r\n", true, "a",
         std::string(247, 'b'), nullptr},
        {"a byte 255 is text", "Key\nENG#Gar\xFFon#\xFF\xFF\nFRA#x#y\n", true, "Gar\xFFon", "\xFF\xFF", nullptr},
        {"the last two #", "Key\nENG#a#b#c#d\n", true, "c", "d", nullptr},
    };
    for (const Case& c : cases) {
        Write(c.file);
        errors.Clear();
        EXPECT_EQ(app->GetMultiLanMes("Key"), c.result) << c.what;
        EXPECT_EQ(app->GetMesLine1(), c.line1) << c.what;
        EXPECT_EQ(app->GetMesLine2(), c.line2) << c.what;
        EXPECT_EQ(errors.Lines(), c.log ? Lines{c.log} : Lines{}) << c.what;
    }
}

TEST_F(Messages, NoFileEmptiesTheLines) {
    Write("Key\nENG#One#Two\n");
    ASSERT_TRUE(app->GetMultiLanMes("Key"));
    std::filesystem::remove(p.HostPath("ames.ini"));
    errors.Clear();
    EXPECT_FALSE(app->GetMultiLanMes("Key"));
    EXPECT_EQ(app->GetMesLine1(), "");
    EXPECT_EQ(app->GetMesLine2(), "");
    EXPECT_EQ(errors.Lines(),
              Lines{"Error 0: aApplication::GetMultiLanMes -> Can not open file ->  " + WorkDir() + "\\ames.ini"});
}

TEST_F(Messages, IntFillsLineTwoAndLogsItUnformatted) {
    Write("InsertCD\nENG#Insert disc#number %d\n"
          "Hostile\nENG#x#%s%n%x\n"
          "Wide\nENG#x#%5.2d|%x %d\n"
          "Long\nENG#x#%250d and more\n");
    EXPECT_TRUE(app->GetMultiLanMesInt("InsertCD", 2));
    EXPECT_EQ(app->GetMesLine1(), "Insert disc");
    EXPECT_EQ(app->GetMesLine2(), "number 2");
    // The integer serves as the error number, and the logged text is line two before the number
    // goes in.
    EXPECT_EQ(errors.Lines(), Lines{"Error 2: number %d"});

    EXPECT_TRUE(app->GetMultiLanMesInt("Hostile", 10));
    // %x takes the 10 and gives a; %s and %n cannot take an integer and stay as text.
    EXPECT_EQ(app->GetMesLine2(), "%s%na");
    EXPECT_TRUE(app->GetMultiLanMesInt("Wide", 7));
    // Only the first integer conversion is filled: width 5 and precision 2 turn 7 into three
    // blanks and 07.
    EXPECT_EQ(app->GetMesLine2(), "   07|%x %d");
    EXPECT_TRUE(app->GetMultiLanMesInt("Long", 1));
    // Width 250 gives 249 blanks and the 1; five more characters make 255, where the line is cut.
    EXPECT_EQ(app->GetMesLine2(), std::string(249, ' ') + "1 and ");

    EXPECT_TRUE(app->GetMultiLanMesStr("Hostile", "disc"));
    EXPECT_EQ(app->GetMesLine2(), "disc%n%x");
    EXPECT_EQ(errors.Lines().size(), 4u) << "the text form logs nothing";
}

TEST_F(Messages, AWordBeyondTheBuffersMatchesNoKey) {
    const std::string longest(255, 'k');
    const std::string longer(256, 'k');
    Write(longest + "\nENG#a#b\n" + longer + "\nENG#c#d\n");
    EXPECT_TRUE(app->GetMultiLanMes(longest.c_str()));
    EXPECT_EQ(app->GetMesLine1(), "a");
    errors.Clear();
    // The 256-character key stands in the file, yet it counts as missing, so the result is true.
    EXPECT_TRUE(app->GetMultiLanMes(longer.c_str()));
    EXPECT_EQ(app->GetMesLine1(), "");
    EXPECT_EQ(errors.Lines(), Lines{"Error 0: aApplication::GetMultiLanMes -> Can not find Message ->  " + longer});
}

}  // namespace
