// The encyclopedia page's movies on our format: frames one a call, as the
// cinema decoder gives them, an end reached whatever the file, and track 1
// heard on the headless mixer from the first record until Close.
#include "engine/cinema/EncMovie.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/cinema/EncMovieLibraryCinema.h"
#include "engine/cinema/aCinemaCompression.h"
#include "engine/cinema/aImageFileCinema.h"
#include "engine/image/aImage.h"
#include "engine/video/aVideoDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RefillStepper.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/Ci2Writer.h"
#include "tools/lib/CinemaPicture.h"

namespace {

// Small enough that the largest pixel sum in MoviePicture stays below the alpha byte.
constexpr std::uint32_t kMovieWidth = 32;
constexpr std::uint32_t kMovieHeight = 16;

// FNV-1a over the visible bytes, row by row. Each row starts at Stride but only Width * 4 bytes
// are hashed, so padding at a row's end cannot make two equal pictures differ.
std::uint64_t ImageHash(const aImage& image) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::int32_t r = 0; r < image.Height(); ++r) {
        const std::uint8_t* p = image.Pixels() + static_cast<std::size_t>(r) * image.Stride();
        for (std::int32_t i = 0; i < image.Width() * 4; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    return h;
}

// Opaque picture whose colour depends on k, on the column in steps of 4 pixels and on the row. For
// k = 9 the last pixel adds 0x3F2D1B, 7 * 0x0B00 and 15 * 5 to 0x3F7A66, so the sum never carries
// into the alpha byte.
std::vector<std::uint32_t> MoviePicture(int k) {
    std::vector<std::uint32_t> px(kMovieWidth * kMovieHeight);
    for (std::uint32_t y = 0; y < kMovieHeight; ++y)
        for (std::uint32_t x = 0; x < kMovieWidth; ++x)
            px[y * kMovieWidth + x] = 0xFF000000u | static_cast<std::uint32_t>(k * 0x070503 + (x / 4) * 0x0B00 + y * 5);
    return px;
}

CinemaPictureCode Code(int k) {
    CinemaPictureCode code;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(CinemaPictureToCodebook(MoviePicture(k), kMovieWidth, kMovieHeight, 4, false, code));
    return code;
}

CinemaFrame MovieFrame(int k) {
    const CinemaPictureCode code = Code(k);
    // The last argument is the highest codebook index, hence size minus one.
    return BuildCinemaFrame(kMovieWidth, kMovieHeight, 4, false, code.grid, &code.codebook,
                            static_cast<std::uint16_t>(code.codebook.size() - 1));
}

// Records what it is asked to draw.
class RecordingDevice final : public aVideoDevice {
public:
    void Update(aImage* image, std::int32_t x, std::int32_t y, std::uint8_t mode) override {
        // Hashed during the call, so the test keeps no pointer to an image the movie may reuse for
        // its next frame.
        hashes.push_back(ImageHash(*image));
        at.emplace_back(x, y);
        EXPECT_EQ(mode, kUpdateDisplay);
    }
    std::vector<std::uint64_t> hashes;
    std::vector<std::pair<std::int32_t, std::int32_t>> at;
};

// Ten frames; frame 4 takes its codebook from a T record before it, and
// sound of track 2 lies between the frames.
std::vector<std::uint8_t> TenFrames(std::vector<Ci2SoundChannel> channels = {}, bool trackOne = false) {
    // frameCount is left at its default; the tests expect such a file to report the number of
    // frames added, 10 here and 0 for an empty writer.
    Ci2Header h{static_cast<std::int32_t>(kMovieWidth), static_cast<std::int32_t>(kMovieHeight)};
    Ci2Writer w(h, channels);
    for (int k = 0; k < 10; ++k) {
        // Each record repeats one byte, k + 1, so its 16-bit samples are 0x0101, 0x0202 and so on,
        // and a sample heard later names the record it came from.
        if (trackOne) w.AddSound('Z', std::vector<std::uint8_t>(4000, static_cast<std::uint8_t>(k + 1)));
        w.AddSound('A', std::vector<std::uint8_t>(50, 9));
        if (k == 4) {
            const CinemaPictureCode code = Code(k);
            // Codebook and grid come from the same Code call: the grid's indices mean nothing with
            // another codebook. The frame itself then carries none, so a reader that drops the T
            // record draws frame 4 with wrong colours.
            w.AddTControl(static_cast<std::uint16_t>(code.codebook.size() - 1), 4, PackCinemaCodebook(code.codebook, 4));
            w.AddFrame(BuildCinemaFrame(kMovieWidth, kMovieHeight, 4, false, code.grid, nullptr, 0), 'U');
        } else {
            w.AddFrame(MovieFrame(k));
        }
    }
    return w.Bytes();
}

// What the cinema reader itself decodes from the file, frame by frame.
std::vector<std::uint64_t> DecoderFrames(const std::string& path) {
    std::vector<std::uint64_t> hashes;
    aImageFileCinema reader;
    EXPECT_TRUE(reader.Init(path.c_str(), 'e', 0, 0, 0));
    aCinemaCompression* codec = reader.Codec();
    aImage frame;
    std::uint8_t type = 0;
    // The count is tested before Read, so after the tenth frame no read is tried at the end of the
    // file.
    while (codec && hashes.size() < 10 && codec->Read(&type, 1)) {
        if (type == 'T') {
            EXPECT_TRUE(codec->TControl());
        } else if (type == 'Z' || type == 'A' || type == 'B') {
            // A sound record is its type byte, a 4-byte size and the data. The data must be
            // skipped in full, or the next byte read would be taken for a record type.
            std::uint8_t n[4];
            EXPECT_TRUE(codec->Read(n, 4));
            std::uint32_t size;
            std::memcpy(&size, n, 4);
            if (size) codec->Skip(static_cast<std::int32_t>(size));
        } else {
            EXPECT_TRUE(reader.ReadImage(&frame, 32, 1));
            hashes.push_back(ImageHash(frame));
        }
    }
    return hashes;
}

class EncMovieTest : public ::testing::Test {
protected:
    // The name, which the platform's files resolve in the test's folder.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        p.WriteHostFile(name, std::string(bytes.begin(), bytes.end()));
        return name;
    }
    // Every number the movie returns until it gives its count twice.
    std::vector<std::int32_t> PlayAll(EncMovie& movie) {
        // Asking once more after the count shows that a finished movie keeps returning it: ten
        // frames give 1 to 10 and then 10 again, an empty movie gives 0, 0. The guard turns a
        // movie that never gets there into a failed comparison instead of a hang.
        std::vector<std::int32_t> got;
        for (int guard = 0; guard < 100; ++guard) {
            got.push_back(movie.PlayNextFrame(&device, 7, 40));
            if (got.back() == movie.FrameCount() && got.size() >= 2 && got[got.size() - 2] == got.back()) break;
        }
        return got;
    }

    TestPlatform p;
    LogCapture log;
    RecordingDevice device;
};

}  // namespace

TEST_F(EncMovieTest, FramesOneACallAsTheDecoderGivesThem) {
    const std::string path = Write("ten.ci2", TenFrames());
    EncMovie movie;
    ASSERT_TRUE(movie.Open(path, nullptr));
    EXPECT_EQ(movie.FrameCount(), 10);
    EXPECT_FALSE(movie.SoundOn());
    EXPECT_EQ(PlayAll(movie), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
    const std::vector<std::uint64_t> want = DecoderFrames(path);
    ASSERT_EQ(want.size(), 10u);
    EXPECT_EQ(device.hashes, want);
    EXPECT_EQ(device.at.front(), std::make_pair(7, 40));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
    // The second Close must do nothing. The frame count outlives closing, so a late call still
    // returns 10 and draws nothing.
    movie.Close();
    movie.Close();
    EXPECT_EQ(movie.PlayNextFrame(&device, 0, 0), 10);
    EXPECT_EQ(device.hashes.size(), 10u);
}

// Whatever the file, the calls reach the frame count: the page closes the
// movie there.
TEST_F(EncMovieTest, EveryMovieReachesItsCount) {
    const std::vector<std::uint8_t> ten = TenFrames();
    std::vector<std::uint8_t> badType = ten;
    // Ten plain frames, cut in the middle of the sixth.
    auto plain = [](int frames) {
        Ci2Writer w(Ci2Header{static_cast<std::int32_t>(kMovieWidth), static_cast<std::int32_t>(kMovieHeight)});
        for (int k = 0; k < frames; ++k) w.AddFrame(MovieFrame(k));
        return w.Bytes();
    };
    std::vector<std::uint8_t> cut = plain(10);
    // Files of five and six frames differ by the sixth frame's record, so the mean of their sizes
    // falls inside it. The header still says ten frames.
    cut.resize((plain(5).size() + plain(6).size()) / 2);
    // The first record after the header and its tables: a type no movie has.
    Ci2Header h{static_cast<std::int32_t>(kMovieWidth), static_cast<std::int32_t>(kMovieHeight)};
    // A writer without records yields just what precedes them, so its size is the offset of the
    // first record's type byte. This holds only while the header and channels match those of
    // TenFrames().
    const std::size_t records = Ci2Writer(h).Bytes().size();
    badType[records] = 'Q';
    Ci2Header four = h;
    // The header claims ten frames while four follow, so the file ends cleanly between records but
    // too early.
    four.frameCount = 10;
    Ci2Writer fewer(four);
    for (int k = 0; k < 4; ++k) fewer.AddFrame(MovieFrame(k));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::int32_t count;
        std::size_t drawn;
    };
    const Case cases[] = {
        {"no frames", Ci2Writer(h).Bytes(), 0, 0},
        {"cut in frame 6", cut, 10, 5},
        {"a bad record", badType, 10, 0},
        {"four frames of ten", fewer.Bytes(), 10, 4},
    };
    for (const Case& c : cases) {
        // The device is shared by all cases; without this the drawn counts would add up.
        device.hashes.clear();
        EncMovie movie;
        ASSERT_TRUE(movie.Open(Write("m.ci2", c.bytes), nullptr)) << c.what;
        EXPECT_EQ(movie.FrameCount(), c.count) << c.what;
        const std::vector<std::int32_t> got = PlayAll(movie);
        ASSERT_GE(got.size(), 2u) << c.what;
        EXPECT_EQ(got.back(), c.count) << c.what;
        // One call for each frame drawn, then the count twice: four frames of ten give 1, 2, 3, 4,
        // 10, 10, which is 4 + 2 calls. More would mean the movie lingered after its damage.
        EXPECT_LE(got.size(), c.drawn + 2) << c.what;
        EXPECT_EQ(device.hashes.size(), c.drawn) << c.what;
    }
}

TEST_F(EncMovieTest, MissingAndForeignFilesDoNotOpen) {
    EncMovie movie;
    EXPECT_FALSE(movie.Open("none.ci2", nullptr));
    // Checked before the foreign file is tried, so it speaks for the missing file alone: that one
    // fails without a log line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(movie.Open(Write("text.ci2", std::vector<std::uint8_t>(300, 'x')), nullptr));
    EXPECT_FALSE(movie.IsOpen());
    // A movie that never opened returns 0, its count, so a caller waiting for the count stops at
    // once.
    EXPECT_EQ(movie.PlayNextFrame(&device, 0, 0), 0);
    EXPECT_TRUE(device.hashes.empty());
}

TEST_F(EncMovieTest, TrackOneIsHeardFromOpenUntilClose) {
    ASSERT_TRUE(p.sound.Open());
    p.sound.SetCapture(true);
    p.sound.SetRecordFired(true);
    const std::string path = Write("s.ci2", TenFrames({Ci2SoundChannel{2, 16, 22050}}, true));
    EncMovie movie;
    ASSERT_TRUE(movie.Open(path, &p.sound));
    EXPECT_TRUE(movie.SoundOn());
    RefillStepper stepper(p);
    // Drops what was captured so far, so that the output examined below begins with the movie's
    // sound.
    p.sound.TakeCaptured();
    stepper.Mark(movie.Sound());
    // The clock is not stepped between these calls. Each passes one track 1 record on its way to a
    // frame, so exactly five are queued and the sixth is still unread.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(movie.PlayNextFrame(&device, 0, 0), k);
    // The first record starts the sound; the buffer's first fill holds it
    // and silence, the refill thread brings the records queued after it.
    for (int ms = 0; ms < 400; ++ms) stepper.Step(movie.Sound());
    const std::vector<std::int16_t> out = p.sound.TakeCaptured();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), 0x0101);
    std::vector<std::int16_t> heard;
    // Drops silence and folds runs of equal samples, leaving one entry per record. A record lost,
    // repeated or out of order changes the list.
    for (std::int16_t s : out)
        if (s != 0 && (heard.empty() || heard.back() != s)) heard.push_back(s);
    EXPECT_EQ(heard, (std::vector<std::int16_t>{0x0101, 0x0202, 0x0303, 0x0404, 0x0505}));
    movie.Close();
    EXPECT_FALSE(movie.Sound().Playing());
    EXPECT_EQ(movie.Sound().Buffer(), nullptr);
    // Time must pass and be rendered after Close, or there would be no output in which leftover
    // sound could show.
    for (int ms = 0; ms < 20; ++ms) p.clock.Advance(1), p.sound.Pump();
    for (std::int16_t s : p.sound.TakeCaptured()) ASSERT_EQ(s, 0);
    EXPECT_TRUE(log.Lines().empty());
}

// A record that is not whole samples ends the sound with a line; the
// pictures go on. A size beyond any record's ends the movie there.
TEST_F(EncMovieTest, DamagedSoundRecords) {
    ASSERT_TRUE(p.sound.Open());
    Ci2Header h{static_cast<std::int32_t>(kMovieWidth), static_cast<std::int32_t>(kMovieHeight)};
    Ci2Writer w(h, {Ci2SoundChannel{2, 16, 22050}});
    for (int k = 0; k < 4; ++k) {
        // A stereo 16-bit sample pair takes 4 bytes, and 4001 leaves one over. The sound records
        // after it are good, yet sound stays off and no second line is logged.
        w.AddSound('Z', std::vector<std::uint8_t>(k == 1 ? 4001 : 4000, 3));
        w.AddFrame(MovieFrame(k));
    }
    EncMovie movie;
    ASSERT_TRUE(movie.Open(Write("d.ci2", w.Bytes()), &p.sound));
    EXPECT_EQ(PlayAll(movie), (std::vector<std::int32_t>{1, 2, 3, 4, 4}));
    EXPECT_FALSE(movie.SoundOn());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 0: EncMovie -> damaged sound record ->  4001"});
    log.Clear();

    std::vector<std::uint8_t> big = TenFrames({Ci2SoundChannel{2, 16, 22050}}, true);
    // The channel table is part of what precedes the records, so the writer measured here needs
    // the same channel as the file.
    const std::size_t records = Ci2Writer(h, {Ci2SoundChannel{2, 16, 22050}}).Bytes().size();
    ASSERT_EQ(big[records], 'Z');
    // One above 10,000,000, the largest size aCinMov takes. Only the size field after the type
    // byte is overwritten; the record's data stays as it was.
    const std::uint32_t huge = 10000001;
    std::memcpy(&big[records + 1], &huge, 4);
    device.hashes.clear();
    // The same object is opened again without a Close, so Open must replace the ended movie's
    // state, its count of 4 included.
    ASSERT_TRUE(movie.Open(Write("d.ci2", big), &p.sound));
    EXPECT_EQ(movie.PlayNextFrame(&device, 0, 0), 10);
    EXPECT_TRUE(device.hashes.empty());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 0: EncMovie -> sound record too large ->  10000001"});
}

// The library's handles: 0 for a movie that cannot be opened, each open
// movie its own, closed ones forgotten.
TEST_F(EncMovieTest, LibraryHandles) {
    Write("PLA/ten.ci2", TenFrames());
    EncMovieLibraryCinema library;
    EXPECT_EQ(library.Open("PLA", "none.ci2"), 0u);
    const EncMovieLibrary::Handle a = library.Open("PLA", "ten.ci2");
    // The folder is accepted with or without a trailing backslash, and the same file opened twice
    // gives two handles.
    const EncMovieLibrary::Handle b = library.Open("PLA\\", "ten.ci2");
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(library.GetNumberOfFrames(a), 10);
    library.SetSynchroOff(a);
    EXPECT_EQ(library.PlayNextFrame(a, 0, 0), 1);
    EXPECT_EQ(library.PlayNextFrame(a, 0, 0), 2);
    // Movie b starts at its own first frame although a is already at its second.
    EXPECT_EQ(library.PlayNextFrame(b, 0, 0), 1);
    // Only a is forgotten: b stays open and is left to the library's destructor. A closed handle
    // finds nothing and plays as 0.
    library.Close(a);
    EXPECT_EQ(library.OpenCount(), 1u);
    EXPECT_EQ(library.Find(a), nullptr);
    EXPECT_EQ(library.PlayNextFrame(a, 0, 0), 0);
}
