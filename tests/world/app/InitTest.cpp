// Start-up on generated install trees: exact lines, what was built, and a
// clean teardown from wherever start-up stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/file/aArtHandler.h"
#include "platform/sdl/SdlFonts.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/video/aFontHandler.h"
#include "tests/world/app/AppFixture.h"
#include "tools/lib/At3Writer.h"
#include "tools/lib/Ci2Writer.h"
#include "tools/lib/CinemaFrameEncoder.h"
#include "tools/lib/CinemaPicture.h"
#include "world/app/aLanguageHandler.h"
#include "world/app/aObjectHandler.h"
#include "world/app/aPreFer.h"
#include "world/app/aZoneHandler.h"

namespace {
// Runs the whole start-up on install trees that are complete, lack a piece or hold an oversized
// file, then checks the return value, the log and the objects that were built. Some gaps stop the
// start and others only leave a part empty, and the tests fix which is which. Several global
// pointers lead to the running application, so teardown is checked after full and after failed
// starts. The tests with a table of trees give each row its own platform and application, while
// the others use the fixture's. ArchiveStill makes the picture records for the archive test at the
// end.
class AppInit : public AppFixture {};

// A still picture as an art archive holds it: a one-frame cinema record of
// one colour, the size rounded as the archive's pictures are.
std::vector<std::uint8_t> ArchiveStill(std::uint32_t width, std::uint32_t height) {
    // Sizes are rounded down to a multiple of 4 across and 2 down, but never to zero: 642 x 5
    // becomes 640 x 4, and 3 x 1 becomes 4 x 2.
    width = std::max<std::uint32_t>(4, width / 4 * 4);
    height = std::max<std::uint32_t>(2, height / 2 * 2);
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF406080u);
    CinemaPictureCode code;
    // An empty result reports that encoding failed; the caller asserts on it before it adds the
    // record.
    if (!CinemaPictureToCodebook(pixels, width, height, 4, false, code)) return {};
    Ci2Writer writer(Ci2Header{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)});
    // The last argument of the frame is the highest codebook index, which is the size minus one: a
    // codebook of one entry gives 0.
    writer.AddFrame(BuildCinemaFrame(width, height, 4, false, code.grid, &code.codebook,
                                     static_cast<std::uint16_t>(code.codebook.size() - 1)));
    return writer.Bytes();
}
}  // namespace

TEST_F(AppInit, AGoodTree) {
    world.WriteGood();
    ASSERT_TRUE(Init());
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(GetApplication(), app.get());

    const auto& languages = Access::LanHan(*app)->Languages();
    // Stops the test on a wrong size, since the loop below indexes seven entries without a check.
    ASSERT_EQ(languages.size(), 7u);
    const char* names[] = {"ENG", "FRA", "GER", "ITA", "SPA", "HOL", "SWE"};
    for (std::size_t i = 0; i < 7; ++i) {
        // Ids follow the order of the names and start at 1, which leaves 0 free to mean that no
        // language is active.
        EXPECT_EQ(languages[i]->id, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(languages[i]->name, names[i]);
        EXPECT_EQ(languages[i]->dirName, names[i]);
    }
    EXPECT_EQ(app->GetLanNam(), "ENG");

    aZoneHandler& zones = *Access::ZoneHandler(*app);
    ASSERT_EQ(zones.Epizodes().size(), 1u);
    EXPECT_EQ(zones.Epizodes()[0]->id, 1);
    EXPECT_EQ(zones.Epizodes()[0]->name, "System");
    EXPECT_EQ(zones.GetEpizodeCD(1), 0);
    ASSERT_EQ(zones.Zones().size(), 1u);
    EXPECT_EQ(zones.Zones()[0]->id, 100);
    EXPECT_EQ(zones.Zones()[0]->dirName, "SY");
    EXPECT_EQ(zones.Zones()[0]->art, 'e');
    EXPECT_EQ(zones.Zones()[0]->loadRoot, 2);
    // The current ones are chosen later in start-up.
    EXPECT_EQ(zones.ActZone(), 0);
    EXPECT_EQ(zones.ActEpizode(), 0);

    EXPECT_EQ(Access::FonHan(*app)->ResourceCount(), 1);
    // One font resource and one font are expected, and that font is asked for by number 1, not 0.
    EXPECT_EQ(Access::FonHan(*app)->FontCount(), 1);
    EXPECT_NE(Access::FonHan(*app)->GetFontHandler(1), nullptr);
    EXPECT_EQ(aFontHandler::Current(), Access::FonHan(*app).get());

    EXPECT_EQ(app->GetCDPath(), WorkDir() + "\\");
    EXPECT_EQ(app->GetInstallPath(), WorkDir() + "\\");
    EXPECT_EQ(Access::ObjIntLis(*app)->GetName(2), "Old lamp");
    EXPECT_EQ(Access::ObjIntLis(*app)->GetIconName(1), "key_i");
    EXPECT_EQ(Access::Preferences(*app)->Get(0), 80);
    EXPECT_TRUE(Access::DiaHan(*app)->Visible());
    EXPECT_NE(Access::Cur(*app), nullptr);
    EXPECT_NE(Access::Sou(*app), nullptr);
    EXPECT_NE(Access::UserName(*app), nullptr);
    // The user name object exists after start-up, but the name in it is still empty.
    EXPECT_EQ(app->GetUseNam(), "");
    EXPECT_EQ(Access::ReadSource(*app), 'e');
    // This is 0 after construction, so the 1 comes from start-up itself.
    EXPECT_EQ(Access::RegistrationRoot(*app), 1);
    EXPECT_EQ(app->GetMode(), 0);

    // The engine's upward interfaces are the application's until it goes.
    EXPECT_EQ(GetAppPaths(), app.get());
    EXPECT_EQ(GetAppMediaHost(), app.get());
    EXPECT_EQ(GetAppAnimationSink(), app.get());
    EXPECT_EQ(GetAppArtHandler(), Access::Art(*app).get());
    // The application is destroyed here so that each global can be checked afterwards. One left
    // set would point at a dead object when the next test starts.
    app.reset();
    EXPECT_EQ(GetApplication(), nullptr);
    EXPECT_EQ(GetAppPaths(), nullptr);
    EXPECT_EQ(GetAppMediaHost(), nullptr);
    EXPECT_EQ(GetAppAnimationSink(), nullptr);
    EXPECT_EQ(GetAppArtHandler(), nullptr);
    EXPECT_EQ(aFontHandler::Current(), nullptr);
}

// The calendar is the platform clock's: the host's on a real clock, a fixed
// one moving with the virtual tick under test, so a headless run is the
// same each time.
TEST_F(AppInit, SeedsTheRandomGeneratorWithTheTime) {
    world.WriteGood();
    // The clock may pass to the next second during Init, so it is read before and after, and the
    // seed must lie between the two readings, both included.
    const auto before = static_cast<std::uint32_t>(plat::CalendarSeconds());
    ASSERT_TRUE(Init());
    const auto after = static_cast<std::uint32_t>(plat::CalendarSeconds());
    // This has to be the first number drawn since seeding. If start-up drew one itself, the
    // comparison with the first value of a new generator would fail.
    const int first = plat::Rand();
    bool matched = false;
    // Tries each second in the span: with readings of 100 and 101 the seeds 100 and 101 are
    // tested, and one match is enough.
    for (std::uint32_t seed = before; seed <= after && !matched; ++seed) {
        plat::CrtRandom expected;
        expected.Seed(seed);
        matched = expected.Next() == first;
    }
    EXPECT_TRUE(matched);
}

TEST_F(AppInit, UnderSdlFontOneIsTheAddedDejaVuFile) {
    plat::SdlFontService sdlFonts;
    ASSERT_TRUE(sdlFonts.Ok());
    // The copy keeps the test platform's other services and swaps the fonts alone, so windows,
    // files and clock behave as in the other tests.
    plat::Services services = plat::Current();
    services.fonts = &sdlFonts;
    // Install hands back the services it replaces; they are kept for putting back at the end.
    const plat::Services previous = plat::Install(services);
    world.WriteGood();
    EXPECT_TRUE(Init());
    EXPECT_EQ(errors.Lines(), Lines{});
    plat::Font* font = Access::FonHan(*app)->GetFontHandler(1);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FaceName(), "DejaVu Sans");
    // The application goes first, while the SDL font service that supplied its font is still
    // installed and alive. Only then are the earlier services put back.
    app.reset();
    plat::Install(previous);
}

// Each row leaves out or spoils one thing that start-up cannot do without, and expects Init to
// return false with exactly these lines. A deeper failure logs one line per level, from the
// innermost call outwards: the archive row has four.
TEST_F(AppInit, TreesThatStopStartUp) {
    struct Row {
        const char* what;
        bool flIni, objIni, archive;
        std::string fl;
        Lines lines;
    } rows[] = {
        {"no fl.ini", false, true, false, "", {"Error 10000: aApplication::Init(HWINDOW hw) Cannot find file fl.ini"}},
        {"unknown language",
         true,
         true,
         false,
         "1\nLANGUAGE: KLN\n",
         {"Error 10000: aLanguageHandler::SetActLanguage -> Name does not exist ->  KLN",
          "Error 10000: aApplication::Init -> Can not Set Language ->  KLN"}},
        {"no aObj.ini",
         true,
         false,
         false,
         TestWorld::kFlIni,
         {"Error 0: aObjectHandler::AddObjectsFromFile -> Can not open file ->  @\\aObj.ini",
          "Error 10000: aApplication::Init AGV_objIntLis -> AddObjectsFromFile failed"}},
        {"ART_SY without the archive",
         true,
         true,
         false,
         "2\nLANGUAGE: ENG\nART_SY: 1\n",
         {"Error 3: @\\DATA\\SY.at3", "Error 10000: aArt::Init - Can not Open file ->  @\\DATA\\SY.at3",
          "Error 10000: aArtHandler::Open - Can not Init Art ->  @\\DATA\\SY.at3",
          "Error 10000: aApplication::Init -> Can not open Art for ->  100"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A platform of its own for each row keeps a file written for one row from filling the gap
        // that the next one tests.
        TestPlatform fresh;
        TestWorld tree(fresh);
        if (r.flIni) tree.WriteFlIni(r.fl);
        if (r.objIni) tree.WriteObjIni(TestWorld::kObjIni);
        // Preferences and font are written for all rows, so neither can add a line of its own to
        // the expected log.
        tree.WritePreIni(TestWorld::kPreIni);
        tree.WriteFont();
        auto started = std::make_unique<aApplication>();
        errors.Clear();
        EXPECT_FALSE(started->Init(fresh.window));
        Lines want;
        for (std::string line : r.lines) {
            // The directory is known only at run time, so the marker is filled in here. Only the
            // first "@" of a line is replaced, which means that an expected line can hold one path
            // at most.
            if (auto at = line.find('@'); at != std::string::npos) line.replace(at, 1, fresh.Dir());
            want.push_back(line);
        }
        EXPECT_EQ(errors.Lines(), want);
        // Teardown from the half-built state leaves nothing behind.
        started.reset();
        EXPECT_EQ(GetApplication(), nullptr);
        EXPECT_EQ(GetAppArtHandler(), nullptr);
        // The log must be the same as before teardown: destroying a half-built application may not
        // add a line.
        EXPECT_EQ(errors.Lines(), want);
    }
}

TEST_F(AppInit, WithoutLanguageStartUpGoesOnWithNoneActive) {
    world.WriteGood();
    // This replaces the good fl.ini by one whose single pair is the CD path, so the count is met
    // and the missing language is the only thing to log.
    world.WriteFlIni("1\nCDPATH: CDROM\n");
    ASSERT_TRUE(Init());
    EXPECT_EQ(errors.Lines(), Lines{"Error 10000: aApplication::Init -> No LANGUAGE: in fl.ini"});
    EXPECT_EQ(Access::LanHan(*app)->ActLanguage(), 0);
    // No fall-back to English: no object entry, and no line for asking.
    EXPECT_TRUE(Access::ObjIntLis(*app)->Entries().empty());
    // Clearing drops the start-up line, so the last check sees only what the two name queries log,
    // which is nothing.
    errors.Clear();
    EXPECT_EQ(app->GetLanNam(), "");
    EXPECT_EQ(app->GetLanDirNam(), "");
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(AppInit, WithoutTheFontFileStartUpGoesOn) {
    // The tree is put together piece by piece here, because WriteGood would bring the font file as
    // well.
    world.WritePictures();
    world.WriteFlIni(TestWorld::kFlIni);
    world.WriteObjIni(TestWorld::kObjIni);
    world.WritePreIni(TestWorld::kPreIni);
    ASSERT_TRUE(Init());
    EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aFontHandler::AddResource -> Font is not Added ->  Zandorel.FON",
                                     "Error 10000: aApplication::Init -> Font is not Added -> Zandorel.fon"}));
    // A font is still counted although its file was not added, so code that asks for the font does
    // not depend on the file.
    EXPECT_EQ(Access::FonHan(*app)->FontCount(), 1);
}

TEST_F(AppInit, WithoutPreferencesStartUpGoesOnWithZeros) {
    world.WritePictures();
    world.WriteFlIni(TestWorld::kFlIni);
    world.WriteObjIni(TestWorld::kObjIni);
    world.WriteFont();
    ASSERT_TRUE(Init());
    // The loader logs the full path it tried and start-up adds a second line for the failed load,
    // yet Init still returns true.
    EXPECT_EQ(errors.Lines(),
              (Lines{"Error 10000: aPreFer::Load Cannot find file aPre.ini " + WorkDir() + "\\DATA\\SAVE\\aPre.ini",
                     "Error 10000: aApplication::Init -> AGV_preferences->Load failed"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Access::Preferences(*app)->Get(i), 0);
}

// No Init runs here: these are the values the constructor sets, which hold until fl.ini or
// start-up changes them.
TEST_F(AppInit, ConstructionDefaults) {
    aApplication& a = *app;
    EXPECT_EQ(Access::SoundChunkBgrMus(a), 9);
    EXPECT_EQ(Access::LoadFromBgrMus(a), 1);
    EXPECT_EQ(Access::PackedPanorama(a), 1);
    EXPECT_EQ(Access::ReadSource(a), 'e');
    EXPECT_EQ(Access::RegistrationRoot(a), 0);
    const std::uint8_t flags[5] = {1, 1, 1, 0, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Access::InputFlags(a)[i], flags[i]);
    EXPECT_EQ(a.GetCDPath(), "");
    // There is no dialog handler before start-up, so whoever asks this early gets null.
    EXPECT_EQ(a.GetDiaHan(), nullptr);
}

// A start-up file far larger than any real one (here sparse, 1 GB) is
// refused with its line before anything is read: fl.ini and aObj.ini stop
// the start as a missing one does, aPre.ini leaves the preferences at zero.
TEST_F(AppInit, OversizedFilesAreRefusedUnread) {
    // The starts field is the expected result of Init: false for the two files that start-up
    // needs, true for the preferences.
    const struct {
        const char* file;
        bool starts;
        Lines lines;
    } rows[] = {
        {"fl.ini", false, {"Error 10000: aApplication::Init -> fl.ini too large"}},
        {"aObj.ini",
         false,
         {"Error 0: aObjectHandler::AddObjectsFromFile -> File too large ->  @\\aObj.ini",
          "Error 10000: aApplication::Init AGV_objIntLis -> AddObjectsFromFile failed"}},
        {"DATA/SAVE/aPre.ini", true, {"Error 10000: aPreFer::Load aPre.ini too large -> @\\DATA\\SAVE\\aPre.ini"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        TestPlatform fresh;
        TestWorld tree(fresh);
        tree.WriteGood();
        // The good tree comes first because resize_file needs an existing file. Growing it to 2^30
        // bytes keeps the valid beginning, so only the size can be the reason for refusing it.
        std::filesystem::resize_file(fresh.HostPath(r.file), std::uintmax_t{1} << 30);
        auto started = std::make_unique<aApplication>();
        errors.Clear();
        EXPECT_EQ(started->Init(fresh.window), r.starts);
        const Lines lines = errors.Lines();
        for (std::string line : r.lines) {
            if (auto at = line.find('@'); at != std::string::npos) line.replace(at, 1, fresh.Dir());
            // Unlike the table above, this looks for each expected line among all that were
            // logged, because start-up may add further ones, as it does after a failed preferences
            // load.
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n"
                                                                                 << ::testing::PrintToString(lines);
        }
        started.reset();
    }
}

// With ART_BAG the bag bar's pictures are records of the system archive: the
// start gets through with none of them left loose, and without the key the
// same tree stops at the first picture.
TEST_F(AppInit, WithArtBagTheBarsPicturesComeFromTheSystemArchive) {
    const char* const pictures[] = {"bagbgr.tga",  "bag_h.tga",   "actbgr.tga",  "bag_h2.tga", "but_b2h.bmp",
                                    "but_sh1.tga", "but_sh2.tga", "but_sh3.tga", "but_sh4.tga"};
    world.WriteGood();
    At3Writer records;
    for (const char* name : pictures) {
        const std::string loose = "LIST/" + std::string(name);
        // The loose file is read while it still exists, since its size is needed for the record
        // and the file is removed further down.
        const std::string bytes = p.ReadHostFile(loose);
        // Width and height of the loose picture's header (TGA or BMP).
        ASSERT_GT(bytes.size(), 26u) << loose;
        // Puts two bytes together, low one first: 0x80 0x02 gives 0x0280, which is 640. The inner
        // casts matter because char may be signed, and a byte above 127 would then spread its sign
        // into the upper bits.
        const auto u16 = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i]) |
                                              static_cast<std::uint8_t>(bytes[i + 1]) << 8);
        };
        const bool bmp = bytes[0] == 'B' && bytes[1] == 'M';
        // A BMP holds its width at byte 18 and its height at 22, a TGA at 12 and 14. The highest
        // byte read is 23, within the length asserted above. Of the BMP's 32-bit fields only the
        // low half is taken, which is enough below 65536.
        const std::vector<std::uint8_t> still = ArchiveStill(bmp ? u16(18) : u16(12), bmp ? u16(22) : u16(14));
        ASSERT_FALSE(still.empty()) << loose;
        records.Add("\\LIST\\" + std::string(name), still);
        // With the loose file gone, a start that succeeds shows that the picture came from the
        // archive.
        std::filesystem::remove(p.HostPath(loose));
    }
    world.WriteSystemArchive(records);
    world.WriteFlIni("3\nCDPATH: CDROM\nLANGUAGE: ENG\nART_BAG: 1\n");
    ASSERT_TRUE(Init()) << ::testing::PrintToString(errors.Lines());
    EXPECT_EQ(errors.Lines(), Lines{});
    // ART_SY is not in this fl.ini, so ART_BAG alone is enough to make the system space an art
    // space.
    EXPECT_EQ(app->SpaIsArt(100), 102);

    // Only the key changes. The archive still holds the pictures and the loose files are still
    // missing, so this start must fail.
    world.WriteFlIni("3\nCDPATH: CDROM\nLANGUAGE: ENG\nART_BAG: 0\n");
    app = std::make_unique<aApplication>();
    EXPECT_FALSE(Init());
}
