// The keyword box on the overlay close-up: opening sets, pressing keywords,
// the events the scripts get and what they may do meanwhile, the sounds,
// the remembered sets and the save record.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/file/aFileIo.h"
#include "engine/sound/Noice.h"
#include "engine/video/aText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingVideoDevice.h"
#include "tests/support/SystemTestDefinition.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"
#include "world/screens/aVisualObjectBox.h"

namespace {

using Lines = std::vector<std::string>;
using Access = aApplicationTestAccess;
namespace D = SystemTestDefinition;

// One call of the visual object event, with id being the box's own, 6. In these tests code 6
// reports a chosen keyword, with its id in a. Code 7 reports that the set in a has nothing left to
// offer: b is 0 when the press took the last keyword and 1 when the next Draw closes the box.
struct Event {
    std::int32_t id, code, a, b;
    bool operator==(const Event&) const = default;
};
// Lets a failed comparison print its events in readable form.
std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << "{" << e.id << " " << e.code << " " << e.a << " " << e.b << "}";
}

// Set 10 offers 12 (marked), 13 and 14; 13 is also a set (its follow-ups);
// set 20 holds one keyword.
const char* const kIni =
    "X 10 0\n"
    "12 Hello1\n"
    "13 Weather\n"
    "14 Bye\n"
    "\n"
    "X 13 0\n"
    "30 Sun\n"
    "31 Rain\n"
    "\n"
    "X 20 0\n"
    "40 Only\n";

// Runs the box inside an application with the test world, with visual 6 of the overlay close-up as
// the box under test. Press chooses a line the way a mouse click does; its effects are then read
// from the box through Ids, from the sound table through Playing and from the events list. A test
// that has to act in the middle of an event sets onEvent, which runs inside the handler.
class KeywordBox : public ::testing::Test {
protected:
    void SetUp() override {
        world.WriteGood();
        p.WriteHostFile("keywords.ini", kIni);
        // Silence will do, as the tests ask which sounds are playing and not what is heard.
        const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, std::vector<std::uint8_t>(22050 * 4, 0));
        p.WriteHostFile("DATA/SY/SOUND/k.wav", std::string(wav.begin(), wav.end()));
        ASSERT_TRUE(app->Init(p.window));
        NoiceInit(&p.window);
        app->SetWorldDefinitions(D::Definitions());
        D::Define(*app);
        // A keyword's sound is registered under the keyword's own id, so the ids from Playing can
        // be compared with keywords directly.
        for (std::uint32_t id : {12u, 13u, 14u, 30u, 31u, 40u}) ASSERT_TRUE(app->SouAdd(id, 3, "k.wav", 2, 1, 9));
        Access::Handlers(*app).system.visObjEvent = [this](aApplication&, std::int32_t id, std::int32_t code,
                                                           std::int32_t a, std::int32_t b) {
            events.push_back({id, code, a, b});
            // The event is recorded before onEvent runs, so events that onEvent causes come after
            // it in the list.
            if (onEvent) onEvent(events.back());
            return 0;
        };
        // Drops what the set-up logged; the tests compare the whole log with the lines they
        // expect.
        errors.Clear();
    }
    void TearDown() override {
        // The application goes first, while the sound system is still up. Left to the fixture's
        // destructor, it would outlive NoiceShutdown.
        app.reset();
        NoiceRemoveAll();
        NoiceShutdown();
    }

    // Looked up on each call and not kept, because clearing and rebuilding the world in a test
    // would leave a stored reference dangling.
    aVisualObjectBox& Box() { return *dynamic_cast<aVisualObjectBox*>(app->GetPuz(D::kOverlay)->GetVisualObject(6)); }
    std::vector<std::int32_t> Ids() {
        std::vector<std::int32_t> ids;
        for (const aKeyword& k : Box().Offered()) ids.push_back(k.id);
        return ids;
    }
    // A point inside line i.
    std::pair<std::int32_t, std::int32_t> At(std::size_t i) {
        const aHotSpot& h = *Box().HotSpots().at(i);
        return {(h.GetLeft() + h.GetRight()) / 2, (h.GetTop() + h.GetBottom()) / 2};
    }
    // i is a position among the lines shown now, not a keyword id, and positions shift once a
    // keyword is taken. All sounds are stopped first, so that Playing afterwards tells what this
    // press started.
    std::uint32_t Press(std::size_t i) {
        app->SouStoAll(0);
        const auto [x, y] = At(i);
        return Box().MouseLeftDownEvent(x, y);
    }
    std::set<std::uint32_t> Playing() {
        std::set<std::uint32_t> ids;
        const aPtrArray& table = NoiceTable();
        // Entries of the sound table may be null and are skipped.
        for (std::int32_t i = 0; i < table.count; ++i)
            if (CNoice* s = table.Get<CNoice>(i); s && s->IsPlaying()) ids.insert(s->id);
        return ids;
    }

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
    std::vector<Event> events;
    std::function<void(const Event&)> onEvent;
};

TEST_F(KeywordBox, OpensWithLinesAndHotSpots) {
    EXPECT_EQ(Box().type, aVisualObject::kBox);
    EXPECT_EQ(Box().GetShown(), 0);
    ASSERT_TRUE(app->BoxShow(6, D::kOverlay, 10, 100, 50));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{12, 13, 14}));
    EXPECT_EQ(Box().on, 1);
    EXPECT_EQ(Box().GetShown(), 1);
    EXPECT_EQ(Box().GetCurrentSet(), 10);
    ASSERT_EQ(Box().Lines().size(), 3u);
    // The lines start 10 pixels in from the box's corner, so a box at 100, 50 has its first line
    // at 110, 60. Each following line starts where the one above ends, and its hot spot covers
    // just the text.
    std::int32_t top = 60;
    for (std::size_t i = 0; i < 3; ++i) {
        const aText& line = *Box().Lines()[i];
        const aHotSpot& spot = *Box().HotSpots()[i];
        EXPECT_EQ(line.X(), 110);
        EXPECT_EQ(line.Y(), top);
        EXPECT_GT(line.Height(), 0);
        EXPECT_EQ(spot.GetLeft(), 110);
        EXPECT_EQ(spot.GetTop(), top);
        EXPECT_EQ(spot.GetRight(), 110 + line.Width());
        EXPECT_EQ(spot.GetBottom(), top + line.Height());
        top += line.Height();
    }
    // The file has "12 Hello1". The space after the id stays in the text, while the final 1 is cut
    // off as the mark that gives the line its own colour.
    EXPECT_EQ(std::string(Box().Lines()[0]->GetText()), " Hello");
    EXPECT_EQ(Box().Lines()[0]->Colour(), aText::ColourValue(255, 191, 127));
    EXPECT_EQ(Box().Lines()[1]->Colour(), aText::ColourValue(255, 255, 255));

    ASSERT_TRUE(app->BoxHide(6, D::kOverlay));
    EXPECT_EQ(Box().on, 0);
    EXPECT_EQ(Box().GetShown(), 0);
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{12, 13, 14})) << "hiding keeps the offer";
    EXPECT_EQ(errors.Lines(), Lines{});
}

// The strip behind the lines: once half a line above the first line, then
// once for every line, half the first line's height and two pixels below
// its top; always at the box's x.
TEST_F(KeywordBox, TheStripIsDrawnAboveTheFirstLineAndBelowEachLine) {
    const std::vector<std::uint8_t> pixels(8 * 4 * 4, 0x50);
    const std::vector<std::uint8_t> tga = WriteTga(8, 4, 32, pixels);
    p.WriteHostFile("DATA/SY/VISUAL/keywords.tga", std::string(tga.begin(), tga.end()));
    ASSERT_TRUE(app->BoxShow(6, D::kOverlay, 10, 100, 50));
    ASSERT_TRUE(Box().Alloc());
    ASSERT_EQ(Box().Lines().size(), 3u);
    const std::int32_t h0 = Box().Lines()[0]->Height();
    ASSERT_GT(h0, 1);
    std::vector<std::string> expected = {"100," + std::to_string(60 + 1 - h0 / 2) + " 3"};
    for (const auto& line : Box().Lines()) expected.push_back("100," + std::to_string(line->Y() + h0 / 2 + 2) + " 3");
    RecordingVideoDevice device;
    Box().Draw();
    std::vector<std::string> drawn;
    // Keeps the end of the recorded text, as in "100,55 3". The search starts before the last
    // space, so it stops at the space in front of the position.
    for (const std::string& blit : device.Take()) drawn.push_back(blit.substr(blit.rfind(' ', blit.size() - 3) + 1));
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(KeywordBox, SetOpenedAgainShowsWhatIsLeft) {
    app->BoxShow(6, D::kOverlay, 10, 0, 0);
    EXPECT_EQ(Press(0), 1u);
    EXPECT_EQ(events, (std::vector<Event>{{6, 6, 12, 0}}));
    EXPECT_EQ(Playing(), (std::set<std::uint32_t>{12}));
    app->BoxShow(6, D::kOverlay, 20, 0, 0);
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{40}));
    app->BoxShow(6, D::kOverlay, 10, 0, 0);
    // Set 10 comes back as it was left, without keyword 12, and not fresh from the file.
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{13, 14}));
    // Set 10 was remembered with its press, and set 20 when the box went on to another set.
    EXPECT_EQ(Box().Remembered().size(), 2u);
}

TEST_F(KeywordBox, FollowUpsAppendedAndTheirSoundSkippedOnceRemembered) {
    app->BoxShow(6, D::kOverlay, 10, 0, 0);
    Press(1);
    // Keyword 13 leaves the offer and the two keywords of set 13 join at its end, so 12, 13, 14
    // becomes 12, 14, 30, 31.
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{12, 14, 30, 31}));
    EXPECT_EQ(Box().FollowUp().size(), 2u);
    EXPECT_EQ(Playing(), (std::set<std::uint32_t>{13}));
    EXPECT_EQ(Box().Lines().size(), 4u);

    // Set 13 opened and left: remembered from now on. Keyword 12 now leads
    // to 13 again.
    app->BoxShow(6, D::kOverlay, 13, 0, 0);
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{30, 31}));
    app->BoxShow(6, D::kOverlay, 10, 0, 0);
    // The remembered offer of set 10 includes the follow-ups that were appended to it.
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{12, 14, 30, 31}));
    // Rewriting the file now still works because follow-ups are looked up at the press. The offer
    // of set 10 is already remembered and does not change with the file.
    p.WriteHostFile("keywords.ini", std::string(kIni) + "\nX 12 0\n13 Weather again\n");
    Press(0);
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{14, 30, 31, 13}));
    EXPECT_EQ(Playing(), (std::set<std::uint32_t>{12}));
    Press(3);
    // Follow-ups are not checked against the offer, so 30 and 31 now stand in it twice.
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{14, 30, 31, 30, 31})) << "follow-ups appended again";
    EXPECT_EQ(Playing(), std::set<std::uint32_t>{}) << "set 13 is remembered: its sound is not played";
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(KeywordBox, OnlyKeywordClosesTheBoxAtTheNextFrame) {
    app->BoxShow(6, D::kOverlay, 20, 0, 0);
    Press(0);
    // Taking the last keyword sends two events, the choice and then the empty set, but the box
    // stays shown until it is drawn.
    EXPECT_EQ(events, (std::vector<Event>{{6, 6, 40, 0}, {6, 7, 20, 0}}));
    EXPECT_EQ(Box().GetShown(), 1);
    Box().Draw();
    // The closing event goes out from Draw with 1 as its last value; a further Draw sends nothing.
    EXPECT_EQ(events.back(), (Event{6, 7, 20, 1}));
    EXPECT_EQ(Box().on, 0);
    EXPECT_EQ(Box().GetShown(), 0);
    events.clear();
    Box().Draw();
    EXPECT_EQ(events, std::vector<Event>{}) << "gone";
}

TEST_F(KeywordBox, ReleaseAndMoveNeverChoose) {
    app->BoxShow(6, D::kOverlay, 10, 0, 0);
    // The point is taken while the lines are there and used again after the box is hidden, where
    // the same spot must no longer react.
    const auto [x, y] = At(0);
    // The mouse methods return 1 over a line and 0 beside it, even where nothing is chosen.
    EXPECT_EQ(Box().MouseLeftEvent(x, y), 1u);
    EXPECT_EQ(Box().MouseMoveEvent(x, y), 1u);
    EXPECT_EQ(Box().MouseMoveEvent(600, 470), 0u);
    EXPECT_EQ(Box().MouseLeftDownEvent(600, 470), 0u);
    EXPECT_EQ(events, std::vector<Event>{});
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{12, 13, 14}));
    app->BoxHide(6, D::kOverlay);
    EXPECT_EQ(Box().MouseLeftDownEvent(x, y), 0u) << "closed";
    EXPECT_EQ(Box().MouseMoveEvent(x, y), 0u);
}

TEST_F(KeywordBox, HandlerOpeningAnotherSetOnTheChoiceKeepsIt) {
    struct Case {
        std::size_t line;
        std::int32_t other;
        std::vector<std::int32_t> offered;
    };
    // Line 0 exists in the other set too, line 2 does not.
    for (const Case& c : {Case{0, 13, {30, 31}}, Case{2, 20, {40}}}) {
        app->BoxShow(6, D::kOverlay, 10, 0, 0);
        onEvent = [&](const Event& e) {
            if (e.code == 6) app->BoxShow(6, D::kOverlay, c.other, 5, 5);
        };
        // Read before the press, since the offer belongs to another set afterwards.
        const std::int32_t keyword = Ids()[c.line];
        Press(c.line);
        // The handler refers to variables of this pass of the loop, so it is removed before they
        // go.
        onEvent = nullptr;
        EXPECT_EQ(Box().GetCurrentSet(), c.other);
        EXPECT_EQ(Ids(), c.offered) << "nothing taken from the other set";
        EXPECT_EQ(Playing(), (std::set<std::uint32_t>{static_cast<std::uint32_t>(keyword)}))
            << "a skipped pick still plays the keyword";
        app->BoxShow(6, D::kOverlay, 10, 0, 0);
        // The interrupted choice did not use up its keyword: set 10 still offers all three.
        EXPECT_EQ(Ids(), (std::vector<std::int32_t>{12, 13, 14}));
    }
}

TEST_F(KeywordBox, HandlerReopeningOnTheLastEventKeepsItsSet) {
    app->BoxShow(6, D::kOverlay, 99, 0, 0);  // no such set: nothing offered
    EXPECT_EQ(Ids(), std::vector<std::int32_t>{});
    onEvent = [&](const Event& e) {
        if (e.code == 7) app->BoxShow(6, D::kOverlay, 20, 0, 0);
    };
    // The first Draw finds nothing on offer and reports the end of set 99. The handler opens set
    // 20 during that event, and the rest of the closing must not hide it again.
    Box().Draw();
    EXPECT_EQ(events, (std::vector<Event>{{6, 7, 99, 1}}));
    EXPECT_EQ(Box().on, 1);
    EXPECT_EQ(Box().GetShown(), 1);
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{40}));
    EXPECT_EQ(Box().Lines().size(), 1u);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(KeywordBox, MissingFileGivesAnEmptyOfferAndClosesNextFrame) {
    std::remove(p.HostPath("keywords.ini").c_str());
    app->BoxShow(6, D::kOverlay, 10, 0, 0);
    EXPECT_EQ(Ids(), std::vector<std::int32_t>{});
    Box().Draw();
    EXPECT_EQ(events, (std::vector<Event>{{6, 7, 10, 1}}));
    EXPECT_EQ(Box().on, 0);
    // A missing file is no error: nothing is logged, and the box behaves as it does for an unknown
    // set.
    EXPECT_EQ(errors.Lines(), Lines{});
}

// A keywords.ini far larger than any keyword list (here a sparse file) is
// refused with its line before anything is read: the box opens empty.
TEST_F(KeywordBox, AnOversizedFileIsRefusedUnread) {
    std::filesystem::resize_file(p.HostPath("keywords.ini"), 10000001);
    app->BoxShow(6, D::kOverlay, 10, 0, 0);
    EXPECT_EQ(Ids(), std::vector<std::int32_t>{});
    const Lines lines = errors.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Searched for and not compared whole, because the line goes on after the arrow.
    EXPECT_NE(lines[0].find("Error 10000: aVisualObjectBox -> keywords.ini too large -> "), std::string::npos);
}

TEST_F(KeywordBox, ScriptOperationsRefuseWrongIds) {
    EXPECT_FALSE(app->BoxShow(6, 555, 10, 0, 0));
    EXPECT_FALSE(app->BoxShow(7, D::kOverlay, 10, 0, 0));
    EXPECT_FALSE(app->BoxHide(6, 555));
    EXPECT_FALSE(app->BoxHide(7, D::kOverlay));
    EXPECT_FALSE(app->VisAddBoxToPuz(6, D::kOverlay, " ", 'e'));
    EXPECT_FALSE(app->VisAddBoxToPuz(8, 555, " ", 'e'));
    // The six refused calls leave one line each, in the order they were made.
    EXPECT_EQ(errors.Lines(),
              (Lines{"Error 10000: aApplication::BoxShow -> Puzzle ID is wrong -> 555",
                     "Error 7: aApplication::BoxShow -> Visual with that ID is not on Puzzle ->  1",
                     "Error 10000: aApplication::BoxHide -> Puzzle ID is wrong ->",
                     "Error 7: aApplication::VisBoxSetParameters -> Visual with that ID is not on Puzzle ->  1",
                     "Error 6: aApplication::VisAddBoxToPuz -> Visual with that ID is alredy on Puzzle ->  1",
                     "Error 10000: aApplication::VisAddBoxToPuz -> Puzzle ID is wrong -> 555"}));
}

// ---- the save record ----

class KeywordBoxRecord : public KeywordBox {
protected:
    std::string path() { return p.HostPath("box.rec"); }
    bool Write(aVisualObjectBox& box) {
        aFileIo io;
        return io.Open(path().c_str(), GENERIC_WRITE) && box.LoadSave(&io, 0, 0);
    }
    // As with Write, io lives only for the call, so a test can write the file and read it back at
    // once.
    bool Read(aVisualObjectBox& box) {
        aFileIo io;
        return io.Open(path().c_str(), GENERIC_READ) && box.LoadSave(&io, 1, 0);
    }
};

TEST_F(KeywordBoxRecord, RoundTrip) {
    const std::string sixty(60, 'w');
    p.WriteHostFile("keywords.ini", "X 1 0\n5 " + sixty + "1\n6 short\n\nX 2 0\n7 other\n");
    app->BoxShow(6, D::kOverlay, 2, 0, 0);
    app->BoxShow(6, D::kOverlay, 1, 30, 40);
    Press(1);
    app->BoxHide(6, D::kOverlay);
    ASSERT_TRUE(Write(Box()));
    // Five 4-byte fields (set, x, y, shown and the offered count), one offered keyword, the count
    // of remembered sets, then two sets with a 20-byte head and one keyword each: 20 + 66 + 4 +
    // 172 = 262 bytes. A keyword takes 66 bytes, four numbers and 50 bytes of text.
    EXPECT_EQ(std::filesystem::file_size(path()), 4u * 5 + 66 + 4 + 2 * (20 + 66));

    aVisualObjectBox copy;
    // Gives the copy a set of its own, so that leftovers would show up in the comparisons below.
    copy.Show(2, 0, 0);  // emptied by the read
    ASSERT_TRUE(Read(copy));
    EXPECT_EQ(copy.GetCurrentSet(), 1);
    EXPECT_EQ(copy.GetX(), 30);
    EXPECT_EQ(copy.GetY(), 40);
    // The box was hidden before it was written. Rebuilding the lines on reading must not turn it
    // into a shown one.
    EXPECT_EQ(copy.GetShown(), 0) << "the stored value, not the rebuild's";
    // The 50-byte field leaves 49 characters besides the zero: the leading space and 48 of the 60
    // letters.
    const aKeyword cut{5, 255, 191, 127, " " + std::string(48, 'w')};
    EXPECT_EQ(copy.Offered(), std::vector<aKeyword>{cut});
    EXPECT_EQ(copy.Lines().size(), 1u);
    EXPECT_EQ(copy.Remembered(),
              (std::vector<aKeywordSet>{{2, {{7, 255, 255, 255, " other"}}}, {1, {cut}}}));
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(KeywordBoxRecord, ThroughTheCloseUpsRecord) {
    app->BoxShow(6, D::kOverlay, 10, 0, 0);
    Press(0);
    {
        aFileIo io;
        ASSERT_TRUE(io.Open(path().c_str(), GENERIC_WRITE));
        ASSERT_TRUE(app->GetPuz(D::kOverlay)->LoadSave(&io, 0, 0));
    }
    // Copies, so that opening set 20 below does not change what the read is compared with.
    const auto offered = Box().Offered();
    const auto remembered = Box().Remembered();
    // Moves the box away from the saved state; without this the test would pass even if the read
    // did nothing.
    app->BoxShow(6, D::kOverlay, 20, 0, 0);
    aFileIo io;
    ASSERT_TRUE(io.Open(path().c_str(), GENERIC_READ));
    ASSERT_TRUE(app->GetPuz(D::kOverlay)->LoadSave(&io, 1, 0));
    EXPECT_EQ(Box().Offered(), offered);
    EXPECT_EQ(Box().Remembered(), remembered);
    EXPECT_EQ(Box().GetCurrentSet(), 10);
}

TEST_F(KeywordBoxRecord, DamagedRecordsFailAndChangeNothing) {
    app->BoxShow(6, D::kOverlay, 10, 0, 0);
    Press(1);
    ASSERT_TRUE(Write(Box()));
    const std::string good = p.ReadHostFile("box.rec");
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    std::vector<std::pair<std::string, std::string>> cases;
    // The lengths lie inside and on the edges of fields: 16 ends the first four numbers, 20 the
    // offered count, and 86 the first keyword. A length that is not shorter than the good record
    // is left out, as it would cut nothing.
    for (std::size_t cut : std::vector<std::size_t>{0, 3, 15, 16, 19, 20, 85, 86, 150, good.size() - 1})
        if (cut < good.size()) cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
    cases.push_back({"huge offered count", u32(1) + u32(0) + u32(0) + u32(1) + u32(0xFFFFFFFF)});
    cases.push_back({"huge set count", u32(1) + u32(0) + u32(0) + u32(1) + u32(0) + u32(0x10000000)});
    // 70000000 keywords of 66 bytes would need 4620000000 bytes, more than 32 bits can count,
    // while only 66 bytes of filler follow.
    cases.push_back({"huge keyword count in a set",
                     u32(1) + u32(0) + u32(0) + u32(1) + u32(0) + u32(1) + std::string(12, '\0') + u32(70000000) +
                         std::string(66, 'x')});

    aVisualObjectBox other;
    other.Show(20, 0, 0);
    const auto offered = other.Offered();
    for (const auto& [name, bytes] : cases) {
        p.WriteHostFile("box.rec", bytes);
        errors.Clear();
        EXPECT_FALSE(Read(other)) << name;
        EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aVisualObjectBox::LoadSave -> Read error"})) << name;
        // Even a record that lacks just its last byte must leave the box as it was, so what is
        // read may replace the old state only after the whole record has been accepted.
        EXPECT_EQ(other.Offered(), offered) << name;
        EXPECT_EQ(other.GetCurrentSet(), 20) << name;
        // Showing set 20 does not yet remember it, so a remembered set here could only come from
        // the refused record.
        EXPECT_EQ(other.Remembered().size(), 0u) << name;
    }
}

// Without a file the box reports success and does not fail.
TEST_F(KeywordBoxRecord, NoFileIsNothingToDo) { EXPECT_TRUE(Box().LoadSave(nullptr, 1, 0)); }

}  // namespace

namespace {

// A keyword record whose 50 text bytes hold no zero: the text ends at the
// field's last byte instead of running on into the next record.
TEST_F(KeywordBoxRecord, TextWithoutItsZeroEndsInsideItsField) {
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // Two of these follow each other in the record, so a text that ran on would take in the
    // numbers of the next keyword.
    const std::string keyword = u32(5) + u32(255) + u32(255) + u32(255) + std::string(50, 'x');
    p.WriteHostFile("box.rec", u32(1) + u32(0) + u32(0) + u32(1)  // set, x, y, shown
                                   + u32(2) + keyword + keyword     // two offered
                                   + u32(0));                       // no remembered set
    aVisualObjectBox box;
    ASSERT_TRUE(Read(box));
    // The last of the 50 bytes is given up for the zero, which leaves 49 characters.
    const aKeyword want{5, 255, 255, 255, std::string(49, 'x')};
    EXPECT_EQ(box.Offered(), (std::vector<aKeyword>{want, want}));
    EXPECT_EQ(errors.Lines(), Lines{});
}

}  // namespace

namespace {

// The box's state inside a whole saved game: what is offered, where, and
// every remembered set come back from the save file.
TEST_F(KeywordBoxRecord, ThroughASavedGame) {
    // Only what the definitions registered is saved: register through them.
    app->ClearWorld();
    // The world was just cleared, so the sounds and the episode are set up again before the box is
    // used.
    app->InitContent();
    for (std::uint32_t id : {12u, 13u, 14u, 30u, 31u, 40u}) ASSERT_TRUE(app->SouAdd(id, 3, "k.wav", 2, 1, 9));
    app->AddEpizode(1, "SY", 1);
    app->SetEpizodeSoft(1);
    const std::string sixty(60, 'w');
    p.WriteHostFile("keywords.ini", std::string(kIni) + "\nX 50 0\n51 " + sixty + "\n52 short1\n");
    app->BoxShow(6, D::kOverlay, 50, 0, 0);
    app->BoxShow(6, D::kOverlay, 10, 20, 30);
    Press(1);
    const auto offered = Box().Offered();
    // Not const, because the one text that is too long for the record is shortened below to what
    // the load can give back.
    auto remembered = Box().Remembered();
    ASSERT_EQ(remembered.size(), 2u);
    // The second argument of the application's LoadSave is 2 for saving and 1 for loading, unlike
    // the 0 and 1 of the box's own.
    ASSERT_TRUE(app->LoadSave("Words", 2));
    // The record keeps 49 characters of a text.
    const aKeyword cut{51, 255, 255, 255, " " + std::string(48, 'w')};
    // Set 50 was left first, so it stands ahead of set 10. Its first text, a space and 60 letters,
    // is the only one over 49 characters.
    ASSERT_EQ(remembered.front().id, 50);
    remembered.front().keywords.front() = cut;

    app->BoxShow(6, D::kOverlay, 20, 0, 0);
    Press(0);
    // Makes sure that the box really differs from the saved state before the load.
    ASSERT_NE(Box().Remembered(), remembered);
    errors.Clear();
    ASSERT_TRUE(app->LoadSave("Words", 1));
    EXPECT_EQ(errors.Lines(), Lines{});
    // The offer has to be 12, 14, 30, 31 again: the follow-ups of the pressed keyword are saved
    // with it and not looked up anew.
    EXPECT_EQ(Box().Offered(), offered);
    EXPECT_EQ(Box().Remembered(), remembered);
    EXPECT_EQ(Box().GetCurrentSet(), 10);
    EXPECT_EQ(Box().GetX(), 20);
    EXPECT_EQ(Box().GetY(), 30);
}

}  // namespace
