// fl.ini as start-up reads it: members and whole log lines per file.
#include <gtest/gtest.h>

#include "tests/world/app/AppFixture.h"
#include "engine/file/aArtHandler.h"
#include "world/app/FlIniReader.h"
#include "world/app/aLanguageHandler.h"

namespace {

// Each case writes an fl.ini text into a generated install tree, runs start-up on it and compares
// the stored members and the whole log with what is expected. The good tree has to be written
// first, because it brings an fl.ini of its own that the case then replaces. The cases go from
// paths, languages and malformed texts to number conversion, defaults and byte-wide keys. The last
// test needs no application: it feeds bytes straight to the reader and takes the pairs until they
// end.
class FlIni : public AppFixture {};

// A row pairs one text with the state after Init. The lines are compared as a complete, ordered
// list, so an empty list means that nothing may be logged.
struct FlIniRow {
    const char* what;
    std::string text;
    bool ok;
    std::string cdPath;  // "@" stands for the working directory
    // 1 where CDPATH is the word CDROM, which makes the working directory the CD path; 0 for a
    // written path or none at all.
    std::uint8_t discFlag;
    // The id of the active language, counted from 1 (ENG 1, FRA 2); 0 means that none was set.
    std::int32_t language;
    Lines lines;
};

}  // namespace

TEST_F(FlIni, TableOfFiles) {
    // 300 characters pass the 255 a word may have. The pair is dropped, the log shows the first
    // 255 characters, and the LANGUAGE pair after it is still read.
    const std::string longValue(300, 'x');
    // The leading count limits how many pairs are read, and a text that ends early is logged with
    // the number found: count 5 over two pairs applies both and logs 2. Count 0 reads nothing, so
    // even a good CDPATH is ignored. A missing language only logs a line, while an unknown one
    // makes Init fail.
    const FlIniRow rows[] = {
        {"CDROM", "2\nCDPATH: CDROM\nLANGUAGE: ENG\n", true, "@\\", 1, 1, {}},
        {"drive", "2\nCDPATH: D:\nLANGUAGE: ENG\n", true, "D:\\", 0, 1, {}},
        {"ends in separator", "2\nCDPATH: D:\\games\\\nLANGUAGE: ENG\n", true, "D:\\games\\", 0, 1, {}},
        {"ends in slash", "2\nCDPATH: /mnt/cd/\nLANGUAGE: ENG\n", true, "/mnt/cd/", 0, 1, {}},
        {"unknown language",
         "2\nCDPATH: D:\nLANGUAGE: DEU\n",
         false,
         "D:\\",
         0,
         0,
         {"Error 10000: aLanguageHandler::SetActLanguage -> Name does not exist ->  DEU",
          "Error 10000: aApplication::Init -> Can not Set Language ->  DEU"}},
        {"language in other case", "1\nLANGUAGE: fra\n", true, "", 0, 2, {}},
        {"unknown key", "2\nFOO: 7\nLANGUAGE: ENG\n", true, "", 0, 1, {}},
        {"count 0",
         "0\nCDPATH: D:\nLANGUAGE: ENG\n",
         true,
         "",
         0,
         0,
         {"Error 10000: aApplication::Init -> No LANGUAGE: in fl.ini"}},
        {"no count",
         "CDPATH: D:\nLANGUAGE: ENG\n",
         true,
         "",
         0,
         0,
         {"Error 10000: aApplication::Init -> fl.ini count unreadable",
          "Error 10000: aApplication::Init -> No LANGUAGE: in fl.ini"}},
        {"count above the pairs",
         "5\nCDPATH: D:\nLANGUAGE: ENG\n",
         true,
         "D:\\",
         0,
         1,
         {"Error 10000: aApplication::Init -> fl.ini ends before count ->  2"}},
        // The game re-applied the CD path for the missing pair, on a value
        // already replaced by the working directory.
        {"count 2, one CDROM pair",
         "2\nCDPATH: CDROM\n",
         true,
         "@\\",
         1,
         0,
         {"Error 10000: aApplication::Init -> fl.ini ends before count ->  1",
          "Error 10000: aApplication::Init -> No LANGUAGE: in fl.ini"}},
        {"key without value",
         "2\nLANGUAGE: ENG\nCDPATH:",
         true,
         "",
         0,
         1,
         {"Error 10000: aApplication::Init -> fl.ini ends before count ->  1"}},
        {"huge count",
         "2000000000\nLANGUAGE: ENG\n",
         true,
         "",
         0,
         1,
         {"Error 10000: aApplication::Init -> fl.ini ends before count ->  1"}},
        {"300-character value",
         "2\nCDPATH: " + longValue + "\nLANGUAGE: ENG\n",
         true,
         "",
         0,
         1,
         {"Error 10000: aApplication::Init -> fl.ini word too long ->  " + std::string(255, 'x')}},
        {"300-character key",
         "2\n" + longValue + " D:\nLANGUAGE: ENG\n",
         true,
         "",
         0,
         1,
         {"Error 10000: aApplication::Init -> fl.ini word too long ->  " + std::string(255, 'x')}},
        {"255 characters fit", "1\nCDPATH: " + std::string(255, 'y') + "\n", true, std::string(255, 'y') + "\\", 0, 0,
         {"Error 10000: aApplication::Init -> No LANGUAGE: in fl.ini"}},
        {"CR LF", "2\r\nCDPATH: D:\r\nLANGUAGE: ENG\r\n", true, "D:\\", 0, 1, {}},
    };
    for (const FlIniRow& r : rows) {
        SCOPED_TRACE(r.what);
        // Members set by one row would leak into the next, so each row gets its own application.
        // The assignment constructs the new one before it destroys the old.
        app = std::make_unique<aApplication>();
        world.WriteGood();
        world.WriteFlIni(r.text);
        EXPECT_EQ(Init(), r.ok);
        std::string cd = r.cdPath;
        // substr(1) drops the marker but keeps the separator, so "@\" becomes the working
        // directory followed by one backslash.
        if (!cd.empty() && cd[0] == '@') cd = WorkDir() + cd.substr(1);
        EXPECT_EQ(app->GetCDPath(), cd);
        EXPECT_EQ(Access::DiscIsWorkingDir(*app), r.discFlag);
        EXPECT_EQ(Access::LanHan(*app)->ActLanguage(), r.language);
        EXPECT_EQ(errors.Lines(), r.lines);
        // The install path is set once the pairs are read.
        EXPECT_EQ(app->GetInstallPath(), r.ok ? WorkDir() + "\\" : "");
    }
}

TEST_F(FlIni, NumbersByAtoiAndTheLastValueWins) {
    world.WriteGood();
    // The count must match the 13 pairs below. With 12 the LANGUAGE pair would stay unread, with
    // 14 a line about the early end would be logged, and either breaks the check for an empty log.
    world.WriteFlIni(
        "13\n"
        "CHECKCD: 3\n"
        "SOUNDCHUNCK_BGRMUS: 99999999999\nLOADFROM_BGRMUS: 2\n"
        "SOUNDCHUNCK_AMBMUS: 5\nLOADFROM_AMBMUS: 2x\n"
        "SOUNDCHUNCK_AMBEFE: 6\nLOADFROM_AMBEFE: x\n"
        "SOUNDCHUNCK_EFE: -4096\nLOADFROM_EFE: 2\n"
        "SOUNDCHUNCK_DIA: 8\nLOADFROM_DIA: 2\n"
        "CHECKCD: 5\n"
        "LANGUAGE: ENG\n");
    ASSERT_TRUE(Init());
    // CHECKCD comes twice, first 3 and then 5; the later pair overwrites the earlier.
    EXPECT_EQ(Access::CheckCD(*app), 5);
    EXPECT_EQ(Access::SoundChunkBgrMus(*app), 2147483647);  // saturated, not undefined
    EXPECT_EQ(Access::LoadFromBgrMus(*app), 2);
    EXPECT_EQ(Access::SoundChunkAmbMus(*app), 5);
    // Conversion stops at the first character that is no digit, so "2x" gives 2. "x" has no digits
    // and gives 0, and neither is logged.
    EXPECT_EQ(Access::LoadFromAmbMus(*app), 2);
    EXPECT_EQ(Access::SoundChunkAmbEfe(*app), 6);
    EXPECT_EQ(Access::LoadFromAmbEfe(*app), 0);
    EXPECT_EQ(Access::SoundChunkEfe(*app), -4096);
    EXPECT_EQ(Access::LoadFromEfe(*app), 2);
    EXPECT_EQ(Access::SoundChunkDia(*app), 8);
    EXPECT_EQ(Access::LoadFromDia(*app), 2);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(FlIni, DefaultsWhenKeysAreMissing) {
    world.WriteGood();
    ASSERT_TRUE(Init());
    EXPECT_EQ(Access::CheckCD(*app), 0);
    EXPECT_EQ(Access::SoundChunkDia(*app), 9);
    EXPECT_EQ(Access::LoadFromDia(*app), 1);
    EXPECT_EQ(Access::ArtBag(*app), 0);
    EXPECT_EQ(Access::CheckLoadSave(*app), 0);
}

TEST_F(FlIni, ByteKeysKeepTheLowByte) {
    world.WriteGood();
    // The low byte of ART_SY is 1, so start-up opens the system archive and would fail without
    // one. A single small record is enough for that.
    At3Writer records;
    records.Add("readme.txt", {'h', 'i'});
    world.WriteSystemArchive(records);
    // Only the value modulo 256 is kept: 257 becomes 1, 256 becomes 0 and 514 becomes 2. ART_BAG:
    // 256 therefore counts as off although the number is not zero.
    world.WriteFlIni("4\nART_SY: 257\nART_BAG: 256\nCHECKLOADSAVE: 514\nLANGUAGE: ENG\n");
    ASSERT_TRUE(Init());
    EXPECT_EQ(Access::ArtSy(*app), 1);
    EXPECT_EQ(Access::ArtBag(*app), 0);
    EXPECT_EQ(Access::CheckLoadSave(*app), 2);
    EXPECT_EQ(errors.Lines(), Lines{});
    // The system space was registered as an art space and its archive opened.
    EXPECT_EQ(app->SpaIsArt(100), 102);
    EXPECT_EQ(Access::Art(*app)->Count(), 1);
}

TEST(FlIniReader, PairsAsTheyComeWithoutTheGamesRepeats) {
    LogCapture errors;
    // Blanks, tabs and line ends all separate words, so "B:" may have its value on the next line.
    // The count of 3 leaves the fourth pair, D: 4, unread.
    const std::string text = "3 A: 1\tB:\r\n2 C: 3 D: 4";
    FlIniReader in({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    EXPECT_EQ(in.Count(), 3);
    std::string k, v;
    Lines pairs;
    while (in.Next(k, v)) pairs.push_back(k + "=" + v);
    EXPECT_EQ(pairs, (Lines{"A:=1", "B:=2", "C:=3"}));
    // Once the pairs are used up, Next goes on returning false; as the count was met, no line is
    // logged.
    EXPECT_FALSE(in.Next(k, v));
    EXPECT_EQ(errors.Lines(), Lines{});
}
