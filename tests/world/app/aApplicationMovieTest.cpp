// Cinema movies played by the application: found on the disc or else under
// the install path, drawn full screen with the overlay close-up over every
// frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/aImage.h"
#include "engine/shell/Shell.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "tests/support/RealImageReaders.h"
#include "tests/world/app/AppFixture.h"
#include "tests/world/app/ScreenFixture.h"
#include "tools/lib/SampleMovie.h"
#include "tools/lib/TgaWriter.h"
#include "world/app/aLanguageHandler.h"
#include "world/app/aZoneHandler.h"

namespace {

// The tests write a small generated movie under one or both of the search roots, play it through
// CinPla and look at the result, the log, the number of presents, the time taken or the pixels
// left in the video buffer. SetUp opens the screen and enters an act space with ENG active, which
// is why the movie path holds A01 and ENG. The disc is only a CD directory inside the work
// directory.
class Movies : public AppFixture {
protected:
    void SetUp() override {
        OpenScreen(*app, p);
        EnterActSpace(*app, WorkDir());
        app->SetCDPath((WorkDir() + "\\CD").c_str());
        Access::LanHan(*app) = std::make_unique<aLanguageHandler>();
        app->AddLanguage(1, "ENG", "ENG", 0);
        app->SetActLanguage("ENG");
        ASSERT_TRUE(Access::InitWorldLists(*app));
        errors.Clear();
    }
    // gtest calls this before the fixture is destroyed, so the application still exists when its
    // screen is closed.
    void TearDown() override { CloseScreen(*app); }

    void WriteMovie(const std::string& dir) {
        SampleMovieOptions options;
        options.frames = 6;
        options.tracks = 0;
        const std::vector<std::uint8_t> bytes = SampleMovieBytes(options);
        ASSERT_FALSE(bytes.empty());
        p.WriteHostFile(dir + "DATA/A01/PLA/ENG/intro.ci2", std::string(bytes.begin(), bytes.end()));
    }
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) {
        aImage picture;
        EXPECT_TRUE(picture.Create(24, 1, 640, 480));
        EXPECT_TRUE(Access::vbf(*app)->CopyBufferToImage(&picture, 0, 0));
        // Three bytes a pixel, the first one in the lowest bits. The colour compared has three
        // equal bytes, so their order does not matter.
        const std::uint8_t* px = picture.Row(y) + x * 3;
        return px[0] | px[1] << 8 | px[2] << 16;
    }

    RealImageReaders readers;
};

TEST_F(Movies, TheDiscFirstThenTheInstallPathElseNothing) {
    EXPECT_EQ(app->CinPla("intro", 0.0f), 0);
    // With no movie in either place the log names the path under the install path, the last one
    // tried.
    EXPECT_EQ(errors.Lines(), Lines{"Error 0: aApplication::CinPla -> Can not play -> " + app->GetInstallPath() +
                                    "DATA\\A01\\PLA\\ENG\\intro.ci2"});
    errors.Clear();

    WriteMovie("");
    const std::uint64_t before = p.display.PresentCount();
    EXPECT_EQ(app->CinPla("intro", 0.0f), 1);
    // One present for each of the six frames.
    EXPECT_EQ(p.display.PresentCount() - before, 6u);
    EXPECT_EQ(errors.Lines(), Lines{});

    WriteMovie("CD/");
    EXPECT_EQ(app->CinPla("intro", 0.0f), 1);
    EXPECT_EQ(errors.Lines(), Lines{});
    // A name is added for each successful call, so playing the same movie twice lists it twice.
    EXPECT_EQ(app->GetStartedCinemas(), (std::vector<std::string>{"intro", "intro"})) << "the one not found is not";
}

TEST_F(Movies, TheOverlayCloseUpIsDrawnOverEveryFrame) {
    WriteMovie("");
    Access::RegistrationRoot(*app) = 2;  // the install path
    app->AddPuz(1);
    const std::vector<std::uint8_t> rows(8 * 8 * 3, 0x5A);
    const std::vector<std::uint8_t> tga = WriteTga(8, 8, 24, rows);
    p.WriteHostFile("DATA/A01/IMAGE/mark.tga", std::string(tga.begin(), tga.end()));
    ASSERT_TRUE(app->PuzAddBgrImg(1, "mark.tga", 100, 100, 1));
    // Close-up 1 is never made active here; its picture is drawn over the movie all the same.
    EXPECT_EQ(app->CinPla("intro", 0.0f), 1);
    EXPECT_EQ(errors.Lines(), Lines{});
    // The 8 by 8 picture placed at 100, 100 covers 100 to 107 both ways, so 103 lies inside it and
    // 300 shows the movie.
    EXPECT_EQ(Pixel(103, 103), 0x5A5A5Au);
    EXPECT_NE(Pixel(300, 300), 0x5A5A5Au);
}

TEST_F(Movies, ARateAboveZeroReplacesTheMovies) {
    WriteMovie("");
    // Five periods are about 333 ms at the file's 15 a second, 83 ms at 60 and 1000 ms at 5. The
    // bounds leave room around these, and the ranges of the three rates do not overlap.
    struct Case {
        float fps;
        // ms the six frames take: the last is shown five periods after the
        // first, up to 50 ms early
        std::uint32_t atLeast, below;
    };
    // The file's own rate is 15 a second; 0, a negative rate and one slower
    // than a file can state keep it.
    for (const Case c : {Case{0.0f, 250, 450}, Case{-5.0f, 250, 450}, Case{1e-9f, 250, 450}, Case{60.0f, 30, 150},
                         Case{5.0f, 900, 1300}}) {
        const std::uint32_t start = p.clock.Now();
        EXPECT_EQ(app->CinPla("intro", c.fps), 1);
        const std::uint32_t took = p.clock.Now() - start;
        EXPECT_GE(took, c.atLeast) << c.fps;
        EXPECT_LT(took, c.below) << c.fps;
    }
}

}  // namespace
