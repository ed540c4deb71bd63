// Zones, episodes and languages through the application's forwarders.
#include <gtest/gtest.h>

#include "engine/file/aArtHandler.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/video/aFontHandler.h"
#include "tests/world/app/AppFixture.h"
#include "world/app/aLanguageHandler.h"
#include "world/app/aZoneHandler.h"

namespace {

// Drives the space, episode, language, font and subtitle calls of aApplication and checks both
// what they return and what reaches the error log. The fixture plants new zone and language
// handlers through Access, so a test can call a forwarder and then ask the handler itself what it
// kept. Most log checks compare the whole captured list in order, so moving a call within a test
// moves its line too. Tests that need art, font or dialog handlers plant them on the spot, while
// RegistryMissing builds a bare application to see how the forwarders answer with no handler
// behind them.
class Registry : public AppFixture {
protected:
    void SetUp() override {
        Access::ZoneHandler(*app) = std::make_unique<aZoneHandler>();
        Access::LanHan(*app) = std::make_unique<aLanguageHandler>();
        // The tests compare the complete log, so lines captured before the test body must not be
        // left in it.
        errors.Clear();
    }
};

}  // namespace

TEST_F(Registry, DuplicatesGiveTheHandlersLineThenTheWrappers) {
    EXPECT_TRUE(app->AddSpace(1, "A01", "a01", 102, 1));
    EXPECT_TRUE(app->AddEpizode(2, "One", 1));
    // The repeated IDs come with different data, so the checks at the end can tell which
    // registration was kept: "a01" against "b01", and disc 1 against disc 3.
    EXPECT_FALSE(app->AddSpace(1, "B01", "b01", 101, 2));
    EXPECT_FALSE(app->AddEpizode(2, "Uno", 3));
    EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aZoneHandler::AddZone -> ID already exist ->  1",
                                     "Error 10000: aApplication::AddSpace ->  Can not AddSpace ->  1",
                                     "Error 10000: aZoneHandler::AddEpizode -> ID already exist ->  2",
                                     "Error 10000: aApplication::AddEpizode ->  Can not AddEpizode ->  2"}));
    // The first registration stays.
    EXPECT_EQ(app->GetSpaDirNam(1), "a01");
    // The handler is asked directly because GameEpizodeOnCD answers 1 while the disc check is off,
    // which could not be told from the kept value.
    EXPECT_EQ(Access::ZoneHandler(*app)->GetEpizodeCD(2), 1);
}

TEST_F(Registry, ArtSpacesAndTheCurrentSpace) {
    aZoneHandler& zones = *Access::ZoneHandler(*app);
    app->AddSpace(100, "System", "SY", 101, 2);
    // No space has been made current yet, and the call without an ID follows the latest
    // registration: 101 after space 100, then 102 after space 3.
    EXPECT_EQ(zones.IsZoneArt(), 101);
    app->AddSpace(3, "A03", "a03", 102, 1);
    EXPECT_EQ(zones.IsZoneArt(), 102);
    EXPECT_EQ(app->SpaIsArt(3), 102);
    EXPECT_EQ(app->SpaIsArt(100), 101);
    // This is the last argument of AddSpace. Space 100 was given 2, so a 1 here is space 3's own
    // value.
    EXPECT_EQ(zones.GetZoneLoadFrom(3), 1);

    EXPECT_TRUE(app->SetSpaceSoft(3));
    EXPECT_EQ(app->GetSpace(), 3);
    EXPECT_EQ(app->GetActSpaDirNam(), "a03");
    EXPECT_EQ(app->SpaIsArt(), 102);
    // While registrations read loose files every space reads as loose.
    EXPECT_EQ(app->GetSpaArt(3), 101);
    // With 'f' the registered value counts: space 3 turns from 101 to 102, while space 100 stays
    // at 101 because it was registered that way.
    Access::ReadSource(*app) = 'f';
    EXPECT_EQ(app->GetSpaArt(3), 102);
    EXPECT_EQ(app->GetSpaArt(100), 101);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Registry, UnknownIdsLogAndGiveNeutralResults) {
    // With one space and one episode registered, the failures below come from the unknown ID and
    // not from an empty handler.
    app->AddSpace(100, "System", "SY", 101, 2);
    app->AddEpizode(1, "System", 0);
    EXPECT_EQ(app->SpaIsArt(7), 255);
    EXPECT_EQ(app->GetSpaDirNam(7), "");
    EXPECT_FALSE(app->SetSpaceSoft(7));
    // A refused change leaves no space current, which reads as 0. Without a zone handler the same
    // call gives -1.
    EXPECT_EQ(app->GetSpace(), 0);
    EXPECT_FALSE(app->SetEpizodeSoft(9));
    EXPECT_EQ(app->GetEpizode(), 0);
    EXPECT_EQ(Access::ZoneHandler(*app)->GetZoneLoadFrom(7), -1);
    // The two setters log twice, the handler's line and then the application's, while the queries
    // log once. The seventh line comes from GetZoneLoadFrom(7), whose text carries the IsZoneArt
    // prefix.
    EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aZoneHandler::IsZoneArt -> ID does not exist ->  7",
                                     "Error 10000: aZoneHandler::GetZoneDirName -> ID does not exist ->  7",
                                     "Error 10000: aZoneHandler::SetZone -> ID does not exist ->  7",
                                     "Error 10000: aApplication::SetSpaceSoft ->  Can not set space ->  7",
                                     "Error 10000: aZoneHandler::SetEpizode -> ID does not exist ->  9",
                                     "Error 10000: aApplication::SetEpizodeSoft -> Can not set epizode -> 9",
                                     "Error 10000: aZoneHandler::IsZoneArt -> ID does not exist ->  7"}));
    errors.Clear();
    EXPECT_EQ(Access::LanHan(*app)->GetLanguageName(4), "");
    EXPECT_EQ(Access::LanHan(*app)->GetLanguageDirName(4), "");
    EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aLanguageHandler::GetLanguageName -> ID does not exist ->  4",
                                     "Error 10000: aLanguageHandler::GetLanguageDirName -> ID does not exist ->  4"}));
}

TEST_F(Registry, EpisodesAndTheirDiscs) {
    app->AddEpizode(1, "System", 0);
    app->AddEpizode(3, "Two", 2);
    app->AddEpizode(12, "Eleven", 0);
    // Without the disc check everything is on disc 1.
    EXPECT_EQ(app->GameEpizodeOnCD(3), 1);
    EXPECT_EQ(app->GameEpizodeOnCD(12), 1);
    // With the check on, the registered disc comes back, 0 included: episode 3 gives 2, episodes
    // 12 and 1 give 0.
    Access::CheckCD(*app) = 1;
    EXPECT_EQ(app->GameEpizodeOnCD(3), 2);
    EXPECT_EQ(app->GameEpizodeOnCD(12), 0);
    EXPECT_EQ(app->GameEpizodeOnCD(1), 0);
    EXPECT_TRUE(app->SetEpizodeSoft(3));
    EXPECT_EQ(app->GetEpizode(), 3);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Registry, LanguagesByNameInAnyCase) {
    app->AddLanguage(1, "ENG", "ENG", 1);
    app->AddLanguage(2, "FRA", "fra_dir", 1);
    // Registering a language does not select it, so the name stays empty until SetActLanguage
    // succeeds.
    EXPECT_EQ(app->GetLanNam(), "");
    EXPECT_TRUE(app->SetActLanguage("eng"));
    // The lookup ignores case, but the name returned is the registered spelling and not the one
    // passed in.
    EXPECT_EQ(app->GetLanNam(), "ENG");
    EXPECT_TRUE(app->SetActLanguage("Fra"));
    EXPECT_EQ(app->GetLanDirNam(), "fra_dir");
    EXPECT_FALSE(app->AddLanguage(2, "GER", "GER", 1));
    // A name must match as a whole: "EN" is the start of "ENG" and is still refused, and the
    // language chosen before stays current.
    EXPECT_FALSE(app->SetActLanguage("EN"));
    EXPECT_EQ(app->GetLanNam(), "FRA");
    // One line for each refusal: unlike AddSpace and AddEpizode, the application adds none of its
    // own here.
    EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aLanguageHandler::AddLanguage -> ID already exist ->  2",
                                     "Error 10000: aLanguageHandler::SetActLanguage -> Name does not exist ->  EN"}));
}

TEST(RegistryMissing, EveryForwarderLogsWithoutItsHandler) {
    TestPlatform p;
    LogCapture errors;
    // Locals are destroyed in reverse order, so the application goes while the platform and the
    // log capture still exist.
    aApplication app;
    EXPECT_EQ(app.SpaIsArt(5), 255);
    EXPECT_EQ(app.SpaIsArt(), 255);
    EXPECT_EQ(app.GetSpace(), -1);
    EXPECT_EQ(app.GetEpizode(), 0);
    EXPECT_EQ(app.GameEpizodeOnCD(2), 0);
    // This call and the next add one line between them, and it carries the name GetSpace.
    EXPECT_EQ(app.GetActSpaDirNam(), "");
    EXPECT_EQ(app.GetSpaDirNam(5), "");
    EXPECT_FALSE(app.AddSpace(5, "A05", "a05", 102, 1));
    EXPECT_FALSE(app.AddEpizode(5, "Four", 2));
    EXPECT_FALSE(app.SetSpaceSoft(5));
    EXPECT_FALSE(app.SetEpizodeSoft(5));
    EXPECT_FALSE(app.AddLanguage(1, "ENG", "ENG", 1));
    EXPECT_FALSE(app.SetActLanguage("ENG"));
    EXPECT_EQ(app.GetLanNam(), "");
    EXPECT_EQ(app.GetLanDirNam(), "");
    EXPECT_FALSE(app.FonAdd(1, "Orvek1", 12, 1, 2, 2, 2));
    EXPECT_FALSE(app.SubTitSetCol(1, 2, 3));
    EXPECT_FALSE(app.SubTitSetBgrCol(1, 2, 3));
    EXPECT_EQ(app.GetUseNam(), "");
    // Read source 'e': every space reads loose, with or without the handler.
    EXPECT_EQ(app.GetSpaArt(5), 101);
    Access::ReadSource(app) = 'f';
    // Now the registered value would count, but there is no handler to ask, so the result is 0.
    EXPECT_EQ(app.GetSpaArt(5), 0);
    // The list is shorter than the run of calls: GetUseNam and both GetSpaArt calls log nothing,
    // and GetLanDirNam logs under the name GetLanNam.
    EXPECT_EQ(errors.Lines(), (Lines{
                                  "Error 10000: aApplication::SpaIsArt ->  zp == NULL ->  5",
                                  "Error 10000: aApplication::SpaIsArt(VOID) ->  zp == NULL",
                                  "Error 10000: aApplication::GetSpace ->  zp == NULL ->",
                                  "Error 10000: aApplication::GetEpizode -> zp == NULL ",
                                  "Error 10000: aApplication::GameEpizodeOnCD -> zp == NULL ->  2",
                                  "Error 10000: aApplication::GetSpace ->  zp == NULL ->",
                                  "Error 10000: aApplication::AddSpace ->  zp == NULL ->  5",
                                  "Error 10000: aApplication::AddEpizode ->  zp == NULL ->  5",
                                  "Error 10000: aApplication::SetSpaceSoft ->  zp == NULL ->  5",
                                  "Error 10000: aApplication::SetEpizodeSoft ->  zp == NULL -> 5",
                                  "Error 10000: aApplication::AddLanguage ->  lh == NULL ->  1",
                                  "Error 10000: aApplication::SetActLanguage ->  lh == NULL ->  ENG",
                                  "Error 10000: aApplication::GetLanNam ->  lh == NULL",
                                  "Error 10000: aApplication::GetLanNam ->  lh == NULL",
                                  "Error 10000: aApplication::FonAdd -> AGV_fonHan == NULL",
                                  "Error 10000: aApplication::SubTitSetCol ->  AGV_diaHan == NULL",
                                  "Error 10000: aApplication::SubTitSetBgrCol ->  AGV_diaHan == NULL",
                              }));
}

TEST_F(Registry, SetSpaceOpensTheArchiveOfAnArtSpace) {
    At3Writer records;
    records.Add("x.txt", {'x'});
    p.WriteHostFile("DATA/a03.at3", "");  // makes the folder
    // Replaces the empty file just written with a real archive of one record. Space 4 gets no
    // archive, for the second half of the test.
    records.WriteFile(p.HostPath("DATA/a03.at3"));
    app->SetInstallPath(WorkDir().c_str());
    app->SetCDPath(WorkDir().c_str());
    Access::Art(*app) = std::make_unique<aArtHandler>(*app);
    ASSERT_TRUE(Access::Art(*app)->Init());
    app->AddSpace(100, "System", "SY", 101, 2);
    app->AddSpace(3, "A03", "a03", 102, 1);
    app->AddSpace(4, "A04", "a04", 102, 1);
    // Under the loose read source GetSpaArt gives 101 for every space; 'f' lets spaces 3 and 4
    // read as 102.
    Access::ReadSource(*app) = 'f';
    EXPECT_TRUE(app->SetSpace(3));
    EXPECT_EQ(app->GetSpace(), 3);
    EXPECT_TRUE(Access::Art(*app)->IsOpen(3, 1));
    EXPECT_EQ(errors.Lines(), Lines{});
    // A space whose archive is missing is still made current.
    EXPECT_TRUE(app->SetSpace(4));
    EXPECT_EQ(app->GetSpace(), 4);
    // Moving to space 4 closes the archive of space 3 even though the new one cannot be opened.
    EXPECT_FALSE(Access::Art(*app)->IsOpen(3, 1));
    // Must stop the test here, since back() on an empty list is undefined. Just the last line is
    // fixed, so earlier ones may change.
    ASSERT_FALSE(errors.Lines().empty());
    EXPECT_EQ(errors.Lines().back(), "Error 10000: aApplication::SetSpace -> Can not open Art for ->  4");
    Access::Art(*app)->DeInit();
}

TEST(ImageFileExtension, ByFormatNumber) {
    // Numbers without a format, 4 and 7 and the negative one, must give an empty string and not
    // null, which EXPECT_STREQ tells apart.
    const std::pair<std::int32_t, const char*> cases[] = {{0, "bmp"}, {1, "tga"}, {2, "cin"}, {3, "cnm"}, {4, ""},
                                                          {5, "bma"}, {6, "tgc"}, {7, ""},    {-1, ""}};
    for (const auto& [format, ext] : cases) EXPECT_STREQ(GetImageFileExtension(format), ext) << format;
}

TEST_F(Registry, FontsAndSubtitleColoursReachTheirHandlers) {
    Access::FonHan(*app) = std::make_unique<aFontHandler>();
    EXPECT_TRUE(app->FonAdd(2, "Orvek1", 14, 2, 1, 0, 0));
    // The ID alone is enough for a refusal, although the size and the later values differ. The
    // count below confirms that nothing was added.
    EXPECT_FALSE(app->FonAdd(2, "Orvek1", 12, 1, 2, 2, 2));
    EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aFontHandler::Add -> ID already exist ->  2",
                                     "Error 10000: aApplication::FonAdd -> Adding FAILED ->  2"}));
    EXPECT_EQ(Access::FonHan(*app)->FontCount(), 1);

    Access::DiaHan(*app) = std::make_unique<aDialogHandler>();
    ASSERT_TRUE(Access::DiaHan(*app)->Init(2, 200, 200, 30, 0, 0, 0, 461, 3));
    // Drops whatever Init logged, so the empty list at the end speaks for the two colour calls
    // alone.
    errors.Clear();
    EXPECT_TRUE(app->SubTitSetCol(255, 255, 255));
    EXPECT_TRUE(app->SubTitSetBgrCol(50, 50, 50));
    EXPECT_EQ(errors.Lines(), Lines{});
}
