// kestrin-movie: the movie it makes reads back through the engine as made,
// and plays in a window of the SDL2 backend on a virtual X server with its
// sound, to the end and without a line in errlog.txt.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/cinema/aCinMov.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileReaders.h"
#include "engine/image/aImageFileRegistry.h"
#include "engine/video/aVideoDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/VirtualXServer.h"
#include "tools/kestrin-movie/MovieScene.h"
#include "tools/lib/SampleMovie.h"
#include "tools/lib/WavWriter.h"

namespace {

// Under ThreadSanitizer a program runs many times slower and stalls for
// seconds at a time (its allocator, the GL driver's first draw), longer than
// a movie's sound is kept ahead: there its real-time figures say nothing,
// while what it shows and leaves behind still counts.
#if defined(__SANITIZE_THREAD__)
constexpr bool kRealTime = false;
#else
constexpr bool kRealTime = true;
#endif

ChildRun Movie(const TestPlatform& p, std::vector<std::string> args) {
    args.insert(args.begin(), KESTRIN_TOOLS_DIR "/kestrin-movie");
    return RunChild(args, p.Dir());
}

// A 24-bit BMP read back through the engine, rows bottom first as the
// decoder gives them, 0xFFRRGGBB.
std::vector<std::uint32_t> ReadFrame(const TestPlatform& p, const std::string& name) {
    aImageFileRegistry::Clear();
    RegisterImageFileReaders();
    aImage img;
    std::vector<std::uint32_t> out;
    EXPECT_TRUE(img.Load(p.HostPath(name).c_str(), 'e', 0, 0, 1)) << name;
    for (std::int32_t y = img.Height() - 1; y >= 0; --y)
        for (std::int32_t x = 0; x < img.Width(); ++x) {
            const std::uint8_t* px = img.Row(y) + 3 * x;
            out.push_back(0xFF000000u | px[0] | px[1] << 8 | static_cast<std::uint32_t>(px[2]) << 16);
        }
    aImageFileRegistry::Clear();
    return out;
}

// The three-second movie the window tests play, with all its sound in the
// first record: the count of refills then depends on the sound's length
// alone, not on how soon a loaded machine shows the first picture (with the
// usual lead of a few frames, the sound rightly runs dry before the second
// record comes when that takes long).
void WriteWindowMovie(const TestPlatform& p) {
    SampleMovieOptions o;
    o.frames = 45;
    o.soundLead = o.frames;
    const std::vector<std::uint8_t> bytes = SampleMovieBytes(o);
    ASSERT_FALSE(bytes.empty());
    p.WriteHostFile("m.ci2", std::string(bytes.begin(), bytes.end()));
}

}  // namespace

// What make writes decodes to its pictures, and track 1 to its tone.
TEST(KestrinMovie, MadeMovieReadsBackAsMade) {
    TestPlatform p;
    const ChildRun made = Movie(p, {"make", "m.ci2", "--size", "64x32", "--frames", "4", "--tracks", "2"});
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(mkdir(p.HostPath("out").c_str(), 0755), 0);
    const ChildRun inspect =
        RunChild({KESTRIN_TOOLS_DIR "/kestrin-inspect", "movie", "m.ci2", "out"}, p.Dir());
    ASSERT_EQ(inspect.status, 0) << inspect.err;

    SampleMovieOptions o;
    o.width = 64;
    o.height = 32;
    o.frames = 4;
    o.tracks = 2;
    for (std::uint32_t k = 0; k < o.frames; ++k)
        EXPECT_EQ(ReadFrame(p, "out/frame000" + std::to_string(k) + ".bmp"), SampleMoviePicture(o, k)) << k;
    const std::size_t bytes = SampleMovieSoundPerFrame(o) * o.frames;
    std::vector<std::uint8_t> wav = CanonicalWaveHeader(2, 22050, 16, static_cast<std::uint32_t>(bytes));
    const std::vector<std::uint8_t> pcm = SampleMovieSound(1, 0, bytes);
    wav.insert(wav.end(), pcm.begin(), pcm.end());
    EXPECT_EQ(p.ReadHostFile("out/track1.wav"), std::string(wav.begin(), wav.end()));
}

TEST(KestrinMovie, RefusesWhatItCannotDo) {
    TestPlatform p;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"make"},
        {"show", "m.ci2"},
        {"make", "m.ci2", "--size", "63x32"},
        {"make", "m.ci2", "--size", "800x600"},
        {"make", "m.ci2", "--tracks", "4"},
        {"make", "m.ci2", "--frames"},
        {"play", "m.ci2", "--channel", "4"},
        {"play", "m.ci2", "--bits", "24"},
        {"play", "m.ci2", "--volume", "101"},
    };
    for (const auto& args : cases) {
        const ChildRun r = Movie(p, args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: kestrin-movie"), std::string::npos);
    }
}

// The player takes sound records of up to 10,000,000 bytes; at a low rate
// one frame's sound, or the first record's lead of 8 frames, outgrows that.
// make refuses such a movie, and what it does make plays to its end.
TEST(KestrinMovie, MakesOnlyWhatItsPlayerPlays) {
    struct Case {
        const char* rate;
        const char* frames;
        bool made;
    };
    // Rate 1: 8,820,000 bytes of sound a frame; rate 7: 1,260,000, 8 of
    // them 10,080,000; rate 8: 1,102,500, 8 of them 8,820,000.
    const Case cases[] = {{"1", "1", true}, {"1", "2", false}, {"7", "9", false}, {"8", "9", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", " << c.frames << " frames");
        TestPlatform p;
        const ChildRun made =
            Movie(p, {"make", "m.ci2", "--size", "64x32", "--rate", c.rate, "--frames", c.frames});
        if (!c.made) {
            EXPECT_EQ(made.status, 2);
            EXPECT_NE(made.err.find("more than the player takes"), std::string::npos) << made.err;
            continue;
        }
        ASSERT_EQ(made.status, 0) << made.err;
        LogCapture log;
        MovieScene scene(nullptr, 100);
        aVideoDevice device;
        aCinMov movie(&scene);
        ASSERT_TRUE(movie.Init("", "m.ci2", &device, 0, 1));
        movie.Play(0, 16);
        EXPECT_TRUE(movie.IsOpen()) << "played to its end";
        EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
    }
}

// Three seconds of movie on each display depth: every frame reaches the
// window or is dropped to keep time, the sound buffer is refilled through to
// the end, and the last picture is the movie's between two black bands.
TEST(KestrinMovie, PlaysInAWindowWithSound) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "") << "Xvfb did not start (scripts/deps.sh installs it)";
    TestPlatform p;
    WriteWindowMovie(p);
    for (const std::string bits : {"32", "16"}) {
        SCOPED_TRACE(bits + " bits");
        const ChildRun r =
            x.Run({KESTRIN_TOOLS_DIR "/kestrin-movie", "play", "m.ci2", "--bits", bits, "--screenshot", "shot.bmp"},
                  p.Dir());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(p.ReadHostFile("errlog.txt"), "");
        int shown = 0, refills = 0;
        ASSERT_EQ(std::sscanf(r.out.c_str(), "m.ci2: %d frames shown; sound track 1 on, %d refills", &shown, &refills),
                  2)
            << r.out;
        EXPECT_LE(shown, 45);
        // 3 s of 22050 Hz 16-bit stereo is 64.6 parts of 4096 bytes; the
        // sound is stopped with the last picture, so a loaded machine may
        // have refilled somewhat fewer.
        if (kRealTime) {
            EXPECT_GE(shown, 10);
            EXPECT_GE(refills, 40);
        }

        std::string problem;
        const std::vector<std::uint32_t> shot = ReadScreenshot(p.ReadHostFile("shot.bmp"), problem);
        ASSERT_EQ(problem, "");
        for (int y : {0, 15, 464, 479})
            for (int xx : {0, 320, 639}) EXPECT_EQ(shot[y * 640 + xx], 0u) << xx << "," << y;
        // The picture's middle row crosses the square and the bars.
        std::set<std::uint32_t> colours(shot.begin() + 240 * 640, shot.begin() + 241 * 640);
        EXPECT_TRUE(std::any_of(colours.begin(), colours.end(), [](std::uint32_t c) {
            return (c & 0xF0F0F0) == 0xF0F0F0;
        })) << "the white square";
        EXPECT_GE(colours.size(), 5u);
    }
}

// A machine with no sound device: the movie still sees its sound buffer
// refilled in time, errlog.txt stays empty and standard error says once that
// the game runs silent.
TEST(KestrinMovie, PlaysInAWindowWithoutASoundDevice) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "") << "Xvfb did not start (scripts/deps.sh installs it)";
    TestPlatform p;
    WriteWindowMovie(p);
    const ChildRun r = x.Run({"env", "SDL_AUDIODRIVER=no-such-driver", KESTRIN_TOOLS_DIR "/kestrin-movie", "play",
                              "m.ci2"},
                             p.Dir());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(p.ReadHostFile("errlog.txt"), "");
    const std::size_t said = r.err.find("the game runs silent");
    ASSERT_NE(said, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("the game runs silent", said + 1), std::string::npos) << r.err;
    int shown = 0, refills = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "m.ci2: %d frames shown; sound track 1 on, %d refills", &shown, &refills), 2)
        << r.out;
    // As with a device: 3 s of sound is 64.6 parts of 4096 bytes.
    if (kRealTime) {
        EXPECT_GE(shown, 10);
        EXPECT_GE(refills, 40);
    }
}

// A virtual X server has no graphics card, so OpenGL there draws on the
// processor, on threads that cost more than the movie's whole frame: the
// window is drawn by SDL's software renderer straight into the window, the
// display line says so, and whatever OpenGL started draws nothing.
TEST(KestrinMovie, WithoutAGraphicsCardNoOpenGLRasteriserDraws) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "") << "Xvfb did not start (scripts/deps.sh installs it)";
    TestPlatform p;
    WriteWindowMovie(p);
    double drawn = -1;
    const ChildRun r = x.Run(
        {"env", "SDL_AUDIODRIVER=no-such-driver", KESTRIN_TOOLS_DIR "/kestrin-movie", "play", "m.ci2"}, p.Dir(),
        [&](pid_t pid, const std::string& errPath) {
            if (!WaitForChildError(pid, errPath, "display: SDL renderer ")) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // Mesa names the threads it rasterises on "llvmpipe-N".
            const double before = ThreadsCpuSeconds(pid, "llvmpipe");
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            const double after = ThreadsCpuSeconds(pid, "llvmpipe");
            if (before >= 0 && after >= 0) drawn = after - before;
        });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("display: SDL renderer software"), std::string::npos) << r.err;
    // Under ThreadSanitizer the movie may be over before the stretch is.
    if (kRealTime) {
        EXPECT_EQ(drawn, 0.0) << r.err;
    }
}

// A file of zeros is no movie: play fails rather than show nothing.
TEST(KestrinMovie, AFileOfZerosIsRefused) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "") << "Xvfb did not start (scripts/deps.sh installs it)";
    TestPlatform p;
    p.WriteHostFile("zeros.ci2", std::string(4096, '\0'));
    const ChildRun r = x.Run({KESTRIN_TOOLS_DIR "/kestrin-movie", "play", "zeros.ci2"}, p.Dir());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.find("frames shown"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("cannot open the movie zeros.ci2"), std::string::npos) << r.err;
}
