// Runs kestrin-inspect image and movie on cinema files made by the tools and
// reads the BMPs back through the engine's reader.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileReaders.h"
#include "engine/image/aImageFileRegistry.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/ByteText.h"
#include "tools/lib/Ci2Writer.h"
#include "tools/lib/CinemaPicture.h"
#include "tools/lib/CnmWriter.h"
#include "tools/lib/WavWriter.h"

namespace {

struct CinemaToolRun {
    int status = -1;
    std::string err;
};

CinemaToolRun RunCinemaTool(const TestPlatform& p, const std::string& tool, const std::string& args) {
    const std::string cmd = "cd '" + p.Dir() + "' && '" KESTRIN_TOOLS_DIR "/" + tool + "' " + args +
                            " >stdout.txt 2>stderr.txt";
    CinemaToolRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = p.ReadHostFile("stderr.txt");
    return r;
}

// A picture as the viewer sees it: rows top first, 0x00RRGGBB.
using ViewerPicture = std::vector<std::uint32_t>;

// The rows in the order the files hold them: bottom row first.
ViewerPicture BottomFirst(const ViewerPicture& top, std::uint32_t w, std::uint32_t h) {
    ViewerPicture out(top.size());
    for (std::uint32_t y = 0; y < h; ++y)
        std::copy_n(top.begin() + (h - 1 - y) * w, w, out.begin() + y * w);
    return out;
}

// A BMP written by the tool, read back through the engine: rows top first.
ViewerPicture ReadBmp(const TestPlatform& p, const std::string& name) {
    aImageFileRegistry::Clear();
    RegisterImageFileReaders();
    aImage img;
    ViewerPicture out;
    EXPECT_TRUE(img.Load(p.HostPath(name).c_str(), 'e', 0, 0, 1)) << name;
    if (!img.IsCreated()) return out;
    EXPECT_EQ(img.Bits(), 24);
    for (std::int32_t y = 0; y < img.Height(); ++y)
        for (std::int32_t x = 0; x < img.Width(); ++x) {
            const std::uint8_t* px = img.Row(y) + 3 * x;
            out.push_back(px[0] | px[1] << 8 | static_cast<std::uint32_t>(px[2]) << 16);
        }
    aImageFileRegistry::Clear();
    return out;
}

ViewerPicture Pattern(std::uint32_t w, std::uint32_t h, std::uint32_t seed) {
    ViewerPicture px(static_cast<std::size_t>(w) * h);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            px[y * w + x] = (((x / 4 + y + seed) % 3) * 0x402010u + y * 0x0A0000u + (x % 4) * 0x11u + seed * 0x0100u) &
                            0xFFFFFFu;
    return px;
}

CinemaFrame Frame(const ViewerPicture& top, std::uint32_t w, std::uint32_t h, bool interlaced, const ViewerPicture& previousTop = {}) {
    CinemaPictureCode code;
    const ViewerPicture prev = previousTop.empty() ? ViewerPicture{} : BottomFirst(previousTop, w, h);
    EXPECT_TRUE(CinemaPictureToCodebook(BottomFirst(top, w, h), w, h, 4, interlaced, code, prev));
    return BuildCinemaFrame(w, h, 4, interlaced, code.grid, &code.codebook, 0);
}

}  // namespace

// Frames without interlace come back exactly, upright; a frame coded with
// index 0 where it equals the previous one keeps those blocks; T and sound
// records between frames are read past.
TEST(KestrinInspect, MovieGivesBackItsFrames) {
    TestPlatform p;
    const std::uint32_t w = 16, h = 6;
    const ViewerPicture a = Pattern(w, h, 1);
    ViewerPicture b = a;
    for (std::uint32_t x = 4; x < 12; ++x) b[2 * w + x] = 0x123456;  // two blocks of row 2 change
    Ci2Header header;
    header.width = w;
    header.height = h;
    Ci2Writer movie(header, {Ci2SoundChannel{}});
    movie.AddSound('Z', std::vector<std::uint8_t>(10, 7));
    movie.AddFrame(Frame(a, w, h, false));
    const std::vector<CinemaEntry> tBook(3);
    movie.AddTControl(2, 4, PackCinemaCodebook(tBook, 4));
    movie.AddSound('A', {});
    const CinemaFrame second = Frame(b, w, h, false, a);
    ASSERT_LT(second.entryCount, 3) << "only the changed blocks are coded";
    movie.AddFrame(second, 'U');
    p.WriteHostFile("m.ci2", Str(movie.Bytes()));
    ASSERT_EQ(mkdir(p.HostPath("out").c_str(), 0755), 0);

    const CinemaToolRun r = RunCinemaTool(p, "kestrin-inspect", "movie m.ci2 out");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBmp(p, "out/frame0000.bmp"), a);
    EXPECT_EQ(ReadBmp(p, "out/frame0001.bmp"), b);
    // Track 1 is the 'Z' records in the first channel record's format.
    std::vector<std::uint8_t> wav = CanonicalWaveHeader(1, 22050, 16, 10);
    wav.insert(wav.end(), 10, 7);
    EXPECT_EQ(p.ReadHostFile("out/track1.wav"), Str(wav));
}

// Interlaced frames: the coded rows (0, 2, 4 and the last of an even
// height) with even channel values, the rows between them averaged.
TEST(KestrinInspect, MovieInterlacedFrame) {
    TestPlatform p;
    const std::uint32_t w = 8, h = 6;
    const ViewerPicture a = Pattern(w, h, 2);
    Ci2Header header;
    header.width = w;
    header.height = h;
    header.interlaced = true;
    Ci2Writer movie(header);
    movie.AddFrame(Frame(a, w, h, true));
    p.WriteHostFile("i.ci2", Str(movie.Bytes()));
    ASSERT_EQ(mkdir(p.HostPath("out").c_str(), 0755), 0);
    const CinemaToolRun r = RunCinemaTool(p, "kestrin-inspect", "movie i.ci2 out");
    ASSERT_EQ(r.status, 0) << r.err;
    const ViewerPicture got = ReadBmp(p, "out/frame0000.bmp");
    ASSERT_EQ(got.size(), a.size());
    // File row k is viewer row h - 1 - k.
    auto file = [&](const ViewerPicture& pic, std::uint32_t k, std::uint32_t x) { return pic[(h - 1 - k) * w + x]; };
    for (std::uint32_t x = 0; x < w; ++x) {
        for (std::uint32_t k : {0u, 2u, 4u, 5u}) EXPECT_EQ(file(got, k, x), file(a, k, x) & 0xFEFEFEu) << k << " " << x;
        for (std::uint32_t k : {1u, 3u}) {
            // The colour bytes of the 64-bit average of a pair of pixels; the
            // alpha bytes are 0, so no carry reaches the next pixel.
            const std::uint32_t want = ((file(a, k - 1, x) & 0xFEFEFEu) + (file(a, k + 1, x) & 0xFEFEFEu)) >> 1;
            EXPECT_EQ(file(got, k, x), want) << k << " " << x;
        }
    }
}

// A .cnm still (5-5-5) and a .ci2 picture packed into an archive by
// kestrin-at3 and extracted again by kestrin-inspect archive.
TEST(KestrinInspect, ImageReadsCinemaStillsAndArchiveRecords) {
    TestPlatform p;
    const std::uint32_t w = 6, h = 3;
    std::vector<std::uint16_t> still(w * h);
    ViewerPicture want(w * h);
    auto expand = [](std::uint32_t v) { return (v << 3) | (v >> 2); };
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint16_t v = static_cast<std::uint16_t>(((x * 5) << 10) | ((y * 9) << 5) | (x + y * 3));
            still[(h - 1 - y) * w + x] = v;  // the file holds the bottom row first
            want[y * w + x] = expand((v >> 10) & 31) << 16 | expand((v >> 5) & 31) << 8 | expand(v & 31);
        }
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(EncodeCnmFrame(still, w, h, frame));
    p.WriteHostFile("s.cnm", Str(CnmFile(w, h, frame)));
    CinemaToolRun r = RunCinemaTool(p, "kestrin-inspect", "image s.cnm s.bmp");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBmp(p, "s.bmp"), want);

    const ViewerPicture pic = Pattern(8, 4, 3);
    Ci2Header header;
    header.width = 8;
    header.height = 4;
    Ci2Writer ci2(header);
    ci2.AddFrame(Frame(pic, 8, 4, false));
    p.WriteHostFile("pic.ci2", Str(ci2.Bytes()));
    r = RunCinemaTool(p, "kestrin-at3", "sy.at3 Menu.bmp=pic.ci2");
    ASSERT_EQ(r.status, 0) << r.err;
    r = RunCinemaTool(p, "kestrin-inspect", "archive sy.at3 MENU.BMP rec.ci2");
    ASSERT_EQ(r.status, 0) << r.err;
    r = RunCinemaTool(p, "kestrin-inspect", "image rec.ci2 rec.bmp");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBmp(p, "rec.bmp"), pic);

    r = RunCinemaTool(p, "kestrin-inspect", "movie missing.ci2 out");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("aImageFileCinema::Init -> Init missing.ci2"), std::string::npos) << r.err;
}
