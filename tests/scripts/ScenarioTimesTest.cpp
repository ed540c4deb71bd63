// The lengths a walkthrough waits for, read from the generated install: the
// generator's tones (music three seconds, effects a quarter of one), its
// lyrics files (two seconds, whatever the dialogue's wave) and its cinemas
// (15 frames at 15 a second), and files changed on the install to show that
// the lengths are read, not assumed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/ScenarioTimes.h"
#include "tests/support/StartPointInstall.h"
#include "tools/lib/SampleMovie.h"

namespace {

namespace fs = std::filesystem;

class ScenarioTimesOnSampleTree : public StartPointInstall {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOnSampleTree()); }

    // The install's file of that name, in any letter case, under `folder`.
    fs::path Find(const std::string& folder, std::string name) {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const auto& entry : fs::recursive_directory_iterator(p.HostPath(folder))) {
            std::string have = entry.path().filename().string();
            std::transform(have.begin(), have.end(), have.begin(), [](unsigned char c) { return std::tolower(c); });
            if (have == name) return entry.path();
        }
        ADD_FAILURE() << name << " is not under " << folder;
        return {};
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

TEST_F(ScenarioTimesOnSampleTree, TheGeneratedSoundsLastWhatTheGeneratorWrote) {
    struct Case {
        std::int32_t id;
        std::optional<std::uint32_t> ms;
    } const cases[] = {
        {10999, 2000},  // a dialogue: its lyrics' end, not its half-second wave
        {11004, 2000},
        {11114, 3000},  // music (kind 2)
        {10020, 250},   // a footstep, an effect
        {12345, std::nullopt},  // no such sound
    };
    for (const Case& c : cases) EXPECT_EQ(SoundLengthMs(*app, c.id), c.ms) << c.id;
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(ScenarioTimesOnSampleTree, ALyricsFileGivesItsLastTime) {
    const fs::path lyrics = Find("DATA/a01/DIA", "OPNR_Dia001.dia");
    struct Case {
        const char* text;
        std::optional<std::uint32_t> ms;
    } const cases[] = {
        {"0 first\r\n1500 second#two\r\n3250\r\n", 3250},
        {"0 first\r\n0,00:04.5 by time code\r\n", 4500},
        // One line ends the dialogue at once.
        {"0 alone\r\n", 0},
    };
    for (const Case& c : cases) {
        Write(lyrics, c.text);
        EXPECT_EQ(SoundLengthMs(*app, 10999), c.ms) << c.text;
    }
    fs::remove(lyrics);
    EXPECT_EQ(SoundLengthMs(*app, 10999), std::nullopt);
    fs::remove(Find("DATA/a01/SOUND", "a01_fire.wav"));
    EXPECT_EQ(SoundLengthMs(*app, 11114), std::nullopt);
}

TEST_F(ScenarioTimesOnSampleTree, ACinemaLastsItsFramesAtItsRate) {
    // Act 1's and act 2's, whichever space is current.
    EXPECT_EQ(CinemaLengthMs(*app, "A01S01_AN002"), 1000u);
    EXPECT_EQ(CinemaLengthMs(*app, "a02s02_an016"), 1000u);
    EXPECT_EQ(CinemaLengthMs(*app, "A01S01_NONE"), std::nullopt);

    SampleMovieOptions movie;
    movie.width = 64;
    movie.height = 48;
    movie.frames = 30;
    movie.rate100 = 2500;
    movie.tracks = 1;
    const std::vector<std::uint8_t> bytes = SampleMovieBytes(movie);
    ASSERT_FALSE(bytes.empty());
    Write(Find("DATA/a01/PLA", "A01S01_AN002.ci2"), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(CinemaLengthMs(*app, "A01S01_AN002"), 1200u);
}

}  // namespace
