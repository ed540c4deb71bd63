// The encyclopedia page's tests: the script test world started on a
// headless 32-bit screen, close-up 90008 with page 5 on it (text area 85 to
// 390 and 245 to 612, picture at (10, 75), auto off, as the system space
// sets it up), the arrow pictures, a words-file helper and a movie library
// that counts what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/cinema/EncMovieLibrary.h"
#include "engine/shell/Shell.h"
#include "engine/sound/Noice.h"
#include "engine/video/aText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptTestWorld.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/BmpWriter.h"
#include "tools/lib/EncWordsWriter.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectEnc.h"

using EncLines = std::vector<std::string>;

// N frames; every call counted.
class FakeMovieLibrary final : public EncMovieLibrary {
public:
    // The attempt is recorded before failOpen is looked at, so refused opens are listed too.
    // Handles run 1, 2, 3 and are not reused within a test, while 0 stands for failure; that lets
    // the checks in PlayNextFrame and Close notice a handle kept from an earlier movie.
    Handle Open(const char* directory, const char* name) override {
        opened.push_back(std::string(directory) + "|" + name);
        if (failOpen) return 0;
        return ++lastHandle;
    }
    std::int32_t GetNumberOfFrames(Handle) override { return frames; }
    void SetSynchroOff(Handle) override { ++synchroOff; }
    // The frame number is simply the count of calls, held at frames: with frames = 4 the calls
    // return 1, 2, 3, 4, 4. The count runs on across movies, so a test that plays a second one
    // must set played back to 0 first.
    std::int32_t PlayNextFrame(Handle movie, std::int32_t x, std::int32_t y) override {
        ++played;
        at = {x, y};
        EXPECT_EQ(movie, lastHandle);
        return played <= frames ? played : frames;
    }
    void Close(Handle movie) override {
        // lastHandle stays set after a close, so closing the same movie twice passes the handle
        // check and shows only in this count.
        ++closed;
        EXPECT_EQ(movie, lastHandle);
    }

    std::int32_t frames = 5;
    bool failOpen = false;
    std::vector<std::string> opened;
    int synchroOff = 0, played = 0, closed = 0;
    std::pair<std::int32_t, std::int32_t> at;
    Handle lastHandle = 0;
};

class EncPage : public ::testing::Test {
protected:
    static constexpr std::int32_t kPuz = 90008;
    static constexpr std::int32_t kPage = 5;
    static constexpr std::int32_t kTop = 85, kBottom = 390, kLeft = 245, kRight = 612;

    // A failed ASSERT here skips the test body but still runs TearDown. The world's files and the
    // arrow pictures are written before Init and the script definitions run.
    void SetUp() override {
        ResetShell();
        p.display.SetRefreshRate(0);
        ASSERT_TRUE(InitDirectDraw() && InitDisplayMode(640, 480, 32));
        world.WriteGood();
        ScriptTestWorld::WriteData(p);
        for (const char* name : {"enc_ardnh.bmp", "enc_ardna.bmp", "enc_aruph.bmp", "enc_arupa.bmp"})
            WriteBmp(std::string("DATA/A01/VISUAL/") + name, 40, 40, 0x30);
        ASSERT_TRUE(app->Init(p.window));
        ScriptTestWorld::Run(*app, ScriptTestWorld::Definitions());
        app->AddPuz(kPuz);
        // Stands in for the scripts' handler: events keeps the page's reports in order, for the
        // tests to compare.
        Access::Handlers(*app).system.visObjEvent = [this](aApplication&, std::int32_t id, std::int32_t event,
                                                           std::int32_t a, std::int32_t b) {
            events.push_back({id, event, a, b});
            return 0;
        };
        // Drops what start-up logged, so that Take gives a test its own lines only.
        errors.Clear();
    }
    // The application goes first, while movies and events still exist: its page points at the one
    // and its handler writes to the other, and both are declared after app, so would otherwise be
    // destroyed before it. A test may have reset app already; a second reset does nothing.
    void TearDown() override {
        app.reset();
        NoiceRemoveAll();
        ResetShell();
    }

    // The page on 90008 with the system space's parameters and the fake
    // movie library; false when it cannot be added.
    aVisualObjectEnc* AddPage(const char* file = "test.out") {
        if (!app->VisAddEncToPuz(kPage, kPuz, file, 'e')) return nullptr;
        // The area is given as top, bottom, left, right, and the final 0 is auto; a test wanting
        // auto calls this again with 1 before Alloc.
        if (!app->VisEncSetParameters(kPage, kPuz, 10, 75, kTop, kBottom, kLeft, kRight, 0)) return nullptr;
        auto* page = dynamic_cast<aVisualObjectEnc*>(app->GetPuz(kPuz)->GetVisualObject(kPage));
        // Set before the page is handed out, still without Alloc, so no link can reach another
        // library.
        if (page) page->SetMovieLibrary(&movies);
        return page;
    }
    void WriteWords(const std::string& name, const std::vector<EncWordsEntry>& words) {
        EncWordsWriter w;
        for (const EncWordsEntry& e : words) w.Add(e);
        WriteBytes(name, w.Bytes());
    }
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // Built from the iterator range because the bytes hold zeros, which a C string would end
        // at.
        p.WriteHostFile("DATA/ENC/" + name, std::string(bytes.begin(), bytes.end()));
    }
    void WriteBmp(const std::string& path, int w, int h, std::uint8_t shade) {
        // One shade fills all three colour bytes, so 0x30 is read back from the screen as
        // 0x303030.
        const std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 3, shade);
        const std::vector<std::uint8_t> bmp = WriteBmp24(w, h, rows);
        p.WriteHostFile(path, std::string(bmp.begin(), bmp.end()));
    }
    void WriteSound(const std::string& name) {
        const std::vector<std::uint8_t> samples(22050 * 4, 0x11);
        const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, samples);
        p.WriteHostFile("DATA/A01/SOUND/" + name + ".wav", std::string(wav.begin(), wav.end()));
    }
    // A plain word of size 12 on a line.
    static EncWordsEntry Word(const std::string& text, std::int32_t line = 0, std::int32_t size = 12) {
        EncWordsEntry e;
        e.text = text;
        e.line = line;
        e.size = size;
        return e;
    }
    // The target is a file name for picture, movie, sound and article links; jump links pass an
    // empty one and set jumpTarget afterwards.
    static EncWordsEntry Link(std::int32_t kind, const std::string& text, const std::string& target,
                              std::int32_t line = 0) {
        EncWordsEntry e = Word(text, line);
        e.linkKind = kind;
        e.target = target;
        return e;
    }
    // n lines of one word each, 12 pixels high: lines 0 to n-1.
    static std::vector<EncWordsEntry> Column(int n) {
        std::vector<EncWordsEntry> v;
        for (int i = 0; i < n; ++i) v.push_back(Word("w" + std::to_string(i), i));
        return v;
    }
    // Empties the capture as it reads, so each check sees only the lines logged since the last
    // one.
    EncLines Take() {
        EncLines lines = errors.Lines();
        errors.Clear();
        return lines;
    }

    using Access = aApplicationTestAccess;
    struct Event {
        std::int32_t id, event, a, b;
        bool operator==(const Event&) const = default;
    };

    // Declared first because world keeps to it from construction on; being first, it is also
    // destroyed last.
    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
    FakeMovieLibrary movies;
    std::vector<Event> events;
};
