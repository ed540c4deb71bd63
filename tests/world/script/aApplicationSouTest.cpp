// Sound registration on an install tree made by the encoders, and what a
// play does to the preferences.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "engine/sound/aDialogHandler.h"
#include "tests/world/script/ScriptRowsFixture.h"
#include "tools/lib/SoundCodecWriter.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aPreFer.h"

using namespace script_rows;

namespace {

// Writes a small disc of .was, .wac and .wav files, registers sounds through the application and
// reads the outcome back from the sound table by id. The first two tests need no sound device; the
// two that play sounds call NoiceInit beforehand. The last one follows a play further, into the
// preferences, the dialogue display and the volume of each kind. Every test compares the whole
// error log, so both silence and the exact refusal text count.
std::string SoundFileText(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

// The disc at "CD" in the test folder.
class Sounds : public ScriptRows {
protected:
    Sounds() {
        // With the disc in its own folder, disc and install root stay apart: inst.wac below is
        // written outside CD and is found only with loadFrom 2.
        UseSpace3InEnglish("/CD");

        // At 22050 samples a second, 2205 per channel make a tenth of a second; stereo needs twice
        // the values.
        const std::vector<std::int16_t> stereo(2 * 2205, 800);
        const std::vector<std::int16_t> mono(2205, -800);
        const std::string wav = SoundFileText(WriteWav(WavSpec{}, PcmBytes(stereo)));
        const auto was = EncodeWas(stereo, 22050);
        // ASSERT_TRUE cannot be used in a constructor, so a failed encoding is recorded and the
        // next line falls back to an empty file instead of reading an empty optional.
        EXPECT_TRUE(was.has_value());
        const std::string wasFile = was ? SoundFileText(was->file) : std::string();
        const std::string wac = SoundFileText(EncodeWac(mono, 22050).file);

        const std::string disc = "CD/DATA/a03/SOUND/";
        p.WriteHostFile(disc + "both.was", wasFile);
        p.WriteHostFile(disc + "both.wav", wav);
        p.WriteHostFile(disc + "mono.wac", wac);
        p.WriteHostFile(disc + "plain.wav", wav);
        // talk exists as .was here and as .wac under ENG, so the type found tells which folder was
        // searched.
        p.WriteHostFile(disc + "talk.was", wasFile);
        p.WriteHostFile(disc + "ENG/talk.wac", wac);
        p.WriteHostFile(disc + "Loud.WAV", wav);
        p.WriteHostFile("DATA/a03/SOUND/inst.wac", wac);
        errors.Clear();
    }
};

// The first five fields are passed to SouAdd; type and file are what the table must hold
// afterwards, with type 0 for .wav, 1 for .wac and 2 for .was.
struct AddCase {
    std::uint32_t id, kind;
    const char* name;
    std::uint8_t loadFrom;
    std::int32_t mode;
    // The registration, when there is one.
    bool added;
    std::uint32_t type;
    const char* file;
};

}  // namespace

TEST_F(Sounds, RegistrationFindsTheFirstOfWasWacWav) {
    const AddCase cases[] = {
        // A ".was" beside the ".wav" wins.
        {1, 3, "both.wav", 1, 2, true, 2, "both.was"},
        {2, 3, "mono.wav", 1, 2, true, 1, "mono.wac"},
        {3, 2, "plain.wav", 1, 1, true, 0, "plain.wav"},
        // Dialogue looks in the language's folder only.
        {4, 5, "talk.wav", 1, 2, true, 1, "talk.wac"},
        {5, 3, "talk.wav", 1, 2, true, 2, "talk.was"},
        // The disc's letter case need not match the definition's.
        {6, 3, "lOUD.wav", 1, 2, true, 0, "lOUD.wav"},
        {7, 3, "inst.wav", 2, 2, true, 1, "inst.wac"},
    };
    for (const AddCase& c : cases) {
        EXPECT_TRUE(app->SouAdd(c.id, c.kind, c.name, c.loadFrom, c.mode, 9)) << c.name;
        CNoice* s = NoiceIdFind(c.id);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->kind, c.kind) << c.name;
        EXPECT_EQ(s->type, c.type) << c.name;
        // The name keeps the definition's letters and takes the extension that was found:
        // "both.wav" becomes "both.was", but "lOUD.wav" stays as given.
        EXPECT_STREQ(s->name, c.file);
        EXPECT_EQ(s->loadFrom, c.loadFrom) << c.name;
        // Mode 1 loads whole, any other streams.
        EXPECT_EQ(dynamic_cast<CNoiceS*>(s) != nullptr, c.mode != 1) << c.name;
    }
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(NoiceTable().count, 7);
}

TEST_F(Sounds, RefusedRegistrationsLogAndAddNothing) {
    ASSERT_TRUE(app->SouAdd(1, 3, "plain.wav", 1, 2, 9));
    errors.Clear();
    EXPECT_FALSE(app->SouAdd(2, 3, "abc", 1, 2, 9));
    EXPECT_FALSE(app->SouAdd(2, 3, nullptr, 1, 2, 9));
    // Only on the install root.
    EXPECT_FALSE(app->SouAdd(2, 3, "inst.wav", 1, 2, 9));
    EXPECT_FALSE(app->SouAdd(2, 5, "plain.wav", 1, 2, 9));
    // mono.wav would be found as mono.wac, so the taken id is the only reason to refuse.
    EXPECT_FALSE(app->SouAdd(1, 3, "mono.wav", 1, 2, 9));
    // After a failed search the log names the .wav path, with backslashes, and for kind 5 the
    // language folder.
    const std::string disc = app->GetCDPath() + "DATA\\a03\\SOUND\\";
    EXPECT_EQ(errors.Lines(),
              (Lines{Line("aApplication::SouAdd -> Wrong name 2 -> ", "abc"),
                     Line("aApplication::SouAdd -> Wrong name 2 -> ", ""),
                     Line("aApplication::SouAdd(1) -> File does not exist -> ", disc + "inst.wav"),
                     Line("aApplication::SouAdd(1) -> File does not exist -> ", disc + "ENG\\plain.wav"),
                     Line("aApplication::SouAdd(1) -> Sound with that ID already exists -> ", 1)}));
    EXPECT_EQ(NoiceTable().count, 1);
    EXPECT_STREQ(NoiceIdFind(1)->name, "plain.wav");
}

TEST_F(Sounds, ARegisteredCompressedSoundPlaysAndStops) {
    NoiceInit(&p.window);
    ASSERT_TRUE(app->SouIsDev());
    ASSERT_TRUE(app->SouAdd(1, 3, "both.wav", 1, 2, 9));
    // Loaded whole, a sound must be RIFF wave.
    ASSERT_TRUE(app->SouAdd(2, 2, "plain.wav", 1, 1, 9));
    EXPECT_TRUE(app->SouPla(1, 2));
    EXPECT_TRUE(app->SouPla(2, 1));
    EXPECT_TRUE(app->SouKinIsPla(3));
    EXPECT_TRUE(app->SouKinIsPla(2));
    // Sound 1 is the only one of kind 3, so sound 2 playing on shows that the stop goes by kind.
    EXPECT_TRUE(app->SouKinSto(3, 1024));
    EXPECT_FALSE(app->SouKinIsPla(3));
    EXPECT_TRUE(app->SouKinIsPla(2));
    EXPECT_TRUE(app->SouSetVol(2, 30));
    EXPECT_EQ(NoiceIdFind(2)->volume, 30);
    EXPECT_TRUE(app->SouStoAll(1024));
    EXPECT_FALSE(app->SouKinIsPla(2));
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Sounds, APlayHandsOutTheSubtitleSwitchWithoutWritingThePreferences) {
    // Volumes reach the sounds only with a device.
    NoiceInit(&p.window);
    ASSERT_TRUE(app->SouAdd(1, 3, "plain.wav", 1, 2, 9));
    ASSERT_TRUE(app->SouAdd(2, 5, "talk.wav", 1, 2, 9));
    const std::string stored = "40 60 1 0";
    p.WriteHostFile("DATA/SAVE/aPre.ini", stored);
    Access::Preferences(*app) = std::make_unique<aPreFer>();
    aPreFer& prefs = *Access::Preferences(*app);
    prefs.Set(0, 40);
    prefs.Set(1, 60);
    prefs.Set(2, 1);
    Access::DiaHan(*app) = std::make_unique<aDialogHandler>();
    aDialogHandler& dialogue = *Access::DiaHan(*app);
    // Hidden first, so that being visible later can only come from the play.
    dialogue.SetVisible(false);

    Access::SubtitlesWanted(*app) = 1;
    EXPECT_TRUE(app->SouPla(1, 1));
    EXPECT_EQ(prefs.Get(3), 1);
    EXPECT_EQ(prefs.Get(0), 40);
    EXPECT_EQ(prefs.Get(1), 60);
    EXPECT_EQ(prefs.Get(2), 1);
    EXPECT_TRUE(dialogue.Visible());
    // Preference 0 is the volume for kind 3 and preference 1 for kind 5. Sound 2 gets its 60
    // without being played, so the play of sound 1 reaches other kinds too.
    EXPECT_EQ(NoiceIdFind(1)->kindVolume, 40);
    EXPECT_EQ(NoiceIdFind(2)->kindVolume, 60);

    // The same switch again: nothing handed out.
    app->SouKinSetVol(5, 10);
    EXPECT_TRUE(app->SouPla(1, 1));
    EXPECT_EQ(NoiceIdFind(2)->kindVolume, 10);

    // A changed switch hands out everything, so the 10 set above gives way to 60 again.
    Access::SubtitlesWanted(*app) = 0;
    EXPECT_TRUE(app->SouPla(1, 2));
    EXPECT_EQ(prefs.Get(3), 0);
    EXPECT_FALSE(dialogue.Visible());
    EXPECT_EQ(NoiceIdFind(2)->kindVolume, 60);
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/aPre.ini"), stored);
    EXPECT_EQ(errors.Lines(), Lines{});
}
