// The shell's idle turns on the headless platform: a streamed ".wac" ambient
// sound and a dialogue with its timing file play through the mixer on the
// virtual clock, and the subtitles show in the presented frames.
#include <gtest/gtest.h>

#include "engine/shell/NoiceShellSound.h"
#include "engine/video/aFontHandler.h"
#include "tests/support/SoundFixture.h"
#include "tools/lib/SoundCodecWriter.h"

namespace {

class SoundEndToEndStream : public ::testing::Test, public SoundFixture {};

// The columns of the frame's subtitle rows (y0..y1) that hold the subtitle
// colour: the first and one past the last, or "-" when none.
std::string InkColumns(const plat::Frame& f, std::int32_t y0, std::int32_t y1) {
    std::int32_t left = 640, right = -1;
    for (std::int32_t y = y0; y < y1; ++y)
        for (std::int32_t x = 0; x < 640; ++x)
            if (f.Rgb(x, y) == 0xC8C81Eu) left = std::min(left, x), right = std::max(right, x + 1);
    return right < 0 ? "-" : std::to_string(left) + "-" + std::to_string(right);
}

}  // namespace

TEST_F(SoundEndToEndStream, AmbientAndDialogueThroughTheShell) {
    aFontHandler fonts;
    aFontHandler::SetCurrent(&fonts);
    ASSERT_TRUE(fonts.Add(1, "Orvek1", 12, 1, 2, 2, 2));
    dialogs.Init(1, 200, 200, 30, -1, -1, -1, 461, 3);

    std::vector<std::int16_t> mono(22050, 0);
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<std::int16_t>((i % 100) * 200 - 10000);
    const EncodedSound wac = EncodeWac(mono, 22050);
    p.WriteHostFile("DATA/a03/SOUND/amb.wac", std::string(wac.file.begin(), wac.file.end()));
    WriteWave("talk.wav", 2000, true);
    WriteLyrics("talk.", "0 Hello\r\n1500 Up#Down\r\n3000 End\r\n");

    NoiceShellSound sound;
    ShellOptions o;
    o.profile.bitsPerPixel = 32;
    o.sound = &sound;
    Shell.options = o;
    ASSERT_TRUE(InitInstance(o));
    ASSERT_TRUE(NoiceIsDevice());
    Shell.active = 1;
    App().mode = 2;
    App().hasPuzzle = true;
    App().puzzle.onUpdate = [this] { p.display.Fill({0, 0, 640, 480}, 0); };

    ASSERT_TRUE(NoiceAdd(10, 2, "amb.wac", 0, 1, true, -8000));
    ASSERT_TRUE(NoiceAdd(20, 5, "talk.wav", 0, 0, false, 0));
    NoiceIdPlay(10, 1);
    NoiceIdPlay(20, 0);
    const std::uint32_t t0 = p.clock.Now();
    log.calls.clear();

    struct Look {
        std::uint32_t at;
        const char* upper;  // rows of the upper line of two
        const char* lower;  // rows of a single line, or the lower of two
    } looks[] = {
        {500, "-", "305-334"},  // "Hello": 30 pixels, the last advance without ink
        {1400, "-", "305-334"},
        {2000, "314-325", "308-331"},  // "Up" over "Down"
        {2900, "314-325", "308-331"},
        {3200, "-", "-"},          // ended
    };
    for (const Look& l : looks) {
        while (p.clock.Now() - t0 < l.at) ASSERT_EQ(IdleTick(), 0);
        const plat::Frame f = p.display.LastFrame();
        EXPECT_EQ(InkColumns(f, 434, 446), l.upper) << l.at;
        EXPECT_EQ(InkColumns(f, 449, 461), l.lower) << l.at;
    }
    // The end came from the subtitles after 3000 ms, once; the ambient sound
    // loops on.
    const auto ends = log.Matching("MediaEndEvent");
    ASSERT_EQ(ends, (std::vector<std::string>{"MediaEndEvent 20,5,4097"}));
    for (const auto& c : log.calls)
        if (c.text == "MediaEndEvent 20,5,4097") {
            EXPECT_GT(c.tick - t0, 3000u);
        }
    EXPECT_TRUE(NoiceIdFind(10)->IsPlaying());
    EXPECT_FALSE(NoiceIdFind(20)->IsPlaying());
    aFontHandler::SetCurrent(nullptr);
}
