// Hot spots, accessibilities and exits: the half-open hit test and the save
// records, against hand-built bytes.
#include "world/model/aHotSpot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tests/world/model/ModelRecords.h"
#include "world/model/aAccesibility.h"
#include "world/model/aMovability.h"

namespace {

using Lines = std::vector<std::string>;

// The 33-byte record of a hot spot, field by field.
Bytes HotSpotRecord(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, std::uint8_t active,
                    std::int32_t kind, std::int32_t cursor, std::int32_t extra, std::int32_t key) {
    // Eight 32-bit values and one byte make 8 * 4 + 1 = 33 bytes. The fields are packed, so the
    // single active byte leaves every later field at an odd offset, with kind at 17 and not at 20.
    ByteWriter w;
    w.I32(l);       // 0 left
    w.I32(t);       // 4 top
    w.I32(r);       // 8 right
    w.I32(b);       // 12 bottom
    w.U8(active);   // 16 active
    w.I32(kind);    // 17 kind
    w.I32(cursor);  // 21 cursor id
    w.I32(extra);   // 25 extra value
    w.I32(key);     // 29 key
    return w.Take();
}

// The 37 bytes after an exit's hot spot.
Bytes ExitViews(std::uint32_t target, std::uint32_t type, float la, float lb, float lf, std::uint32_t value,
                std::uint8_t turn, float aa, float ab, float af) {
    // The offsets count from the end of the hot spot: in a full exit record the turn byte at 24
    // stands at 33 + 24 = 57. Nine 4-byte fields and that byte make the 37.
    ByteWriter w;
    w.U32(target);  // 0
    w.U32(type);    // 4
    F32(w, la);     // 8
    F32(w, lb);     // 12
    F32(w, lf);     // 16
    w.U32(value);   // 20
    w.U8(turn);     // 24
    F32(w, aa);     // 25
    F32(w, ab);     // 29
    F32(w, af);     // 33
    return w.Take();
}

// The first part is taken by value and extended, so the caller's own bytes stay as they were.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Left and top belong to the rectangle, right and bottom do not. With 10..30 across, x = 29 is
// inside and x = 30 is outside, so two rectangles sharing an edge never both claim a point on it.
TEST(aHotSpot, IsInIsHalfOpenAndSigned) {
    struct Case {
        const char* name;
        std::int32_t l, t, r, b;
        std::uint8_t active;
        std::int32_t x, y;
        bool in;
    };
    // The empty and inverted rows need no rule of their own: with left and right both 10, no x can
    // satisfy 10 <= x < 10, and with left 30 and right 10 there is none either.
    const Case cases[] = {
        {"top left corner", 10, 20, 30, 40, 1, 10, 20, true},
        {"last inside", 10, 20, 30, 40, 1, 29, 39, true},
        {"right edge", 10, 20, 30, 40, 1, 30, 20, false},
        {"bottom edge", 10, 20, 30, 40, 1, 10, 40, false},
        {"left of it", 10, 20, 30, 40, 1, 9, 25, false},
        {"switched off", 10, 20, 30, 40, 0, 15, 25, false},
        {"empty", 10, 20, 10, 20, 1, 10, 20, false},
        {"inverted", 30, 40, 10, 20, 1, 20, 30, false},
        // Node rectangles may lie below 0 (tenths of a degree from the lookup).
        {"negative inside", -50, -40, -10, 5, 1, -50, -1, true},
        {"negative outside", -50, -40, -10, 5, 1, -10, 0, false},
    };
    for (const Case& c : cases) {
        aHotSpot h(c.l, c.t, c.r, c.b, c.active, aHotSpot::kAccesibility, 60, 7);
        EXPECT_EQ(h.IsIn(c.x, c.y), c.in) << c.name;
    }
    // The point (15, 25) fails twice for different reasons, first the switch and then the moved
    // rectangle. The hit at (105, 105) proves that the spot really was on again for the second
    // miss.
    aHotSpot h(10, 20, 30, 40, 1, aHotSpot::kAccesibility, 60, 7);
    h.SwitchOff();
    EXPECT_FALSE(h.IsIn(15, 25));
    h.SwitchOn();
    h.SetRect(100, 100, 110, 110);
    EXPECT_FALSE(h.IsIn(15, 25));
    EXPECT_TRUE(h.IsIn(105, 105));
}

TEST(aHotSpot, RecordKeepsTheKeyAndReadsIntoTheFields) {
    TestPlatform p;
    aHotSpot h(10, 20, 30, 40, 1, aHotSpot::kMovability, 53, -3);
    // The constructor takes no key, so a new hot spot holds -1 until SetKey is called.
    EXPECT_EQ(h.GetKey(), -1);
    h.SetKey(13);
    const Bytes expected = HotSpotRecord(10, 20, 30, 40, 1, 2, 53, -3, 13);
    ASSERT_EQ(expected.size(), 33u);
    // The second argument of LoadSave picks the direction: 0 writes the record, 1 reads it.
    EXPECT_EQ(Written(p, [&](aFileIo* f) { return h.LoadSave(f, 0); }), expected);

    // Every value here differs from the record, the kind included, so a field that LoadSave
    // skipped would show.
    aHotSpot back(0, 0, 0, 0, 0, aHotSpot::kAccesibility, 0, 0);
    EXPECT_TRUE(ReadBack(p, expected, [&](aFileIo* f) { return back.LoadSave(f, 1); }));
    EXPECT_EQ(back.GetKey(), 13);
    EXPECT_EQ(back.GetKind(), 2);
    EXPECT_EQ(back.GetCursorId(), 53);
    EXPECT_EQ(back.GetExtra(), -3);
    // This also covers the rectangle and the active byte: the spot was built switched off, and
    // (29, 39) is the last point inside.
    EXPECT_TRUE(back.IsIn(29, 39));
}

TEST(aHotSpot, EveryCutRecordFailsAndChangesNothing) {
    TestPlatform p;
    const Bytes full = HotSpotRecord(10, 20, 30, 40, 1, 2, 53, -3, 13);
    // The lengths run from 0 to 32, so the cut falls on every field border and inside every field.
    for (std::size_t n = 0; n < full.size(); ++n) {
        aHotSpot h(1, 2, 3, 4, 0, aHotSpot::kAccesibility, 5, 6);
        LogCapture log;
        EXPECT_FALSE(ReadBack(p, Cut(full, n), [&](aFileIo* f) { return h.LoadSave(f, 1); })) << n;
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().back(), "Error 10000: aHotSpot::LoadSave -> Reading error ") << n;
        // The left edge would be complete from 4 bytes on, yet it keeps its old 1. The fields may
        // be assigned only after the whole record has been read.
        EXPECT_EQ(h.GetLeft(), 1);
        EXPECT_EQ(h.GetBottom(), 4);
        EXPECT_EQ(h.GetKey(), -1);
    }
    LogCapture log;
    aHotSpot h(1, 2, 3, 4, 0, aHotSpot::kAccesibility, 5, 6);
    EXPECT_FALSE(h.LoadSave(nullptr, 1));
    EXPECT_EQ(log.Lines(), Lines{"Error 10000: aHotSpot:LoadSave -> fp == NULL"});
}

TEST(aAccesibility, WithoutHotSpotNothingIsWrittenOrRead) {
    TestPlatform p;
    LogCapture log;
    // A null object is logged but does not stop construction, and the accessibility stays usable
    // below.
    aAccesibility none(nullptr);
    EXPECT_EQ(log.Lines(), Lines{"Error 10000: aAccesibility::aAccesibility -> obj == NULL"});
    log.Clear();
    EXPECT_TRUE(Written(p, [&](aFileIo* f) { return none.LoadSave(f, 0); }).empty());
    EXPECT_TRUE(ReadBack(p, HotSpotRecord(1, 2, 3, 4, 1, 1, 0, 0, 9), [&](aFileIo* f) {
        const bool ok = none.LoadSave(f, 1);
        // Success without a hot spot must also mean that no byte was consumed, or whatever follows
        // in the save would be read from the wrong place.
        EXPECT_EQ(f->Tell(), 0);
        return ok;
    }));
    EXPECT_EQ(none.GetHotSpot(), nullptr);
    EXPECT_EQ(none.GetObject(), nullptr);
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aAccesibility::GetHotSpot -> hsp == NULL",
                                  "Error 10000: aAccesibility::GetObject -> obj == NULL"}));

    // With a hot spot: its record, kind 1; a cut one adds the accessibility's line.
    none.SetHotSpot(5, 6, 7, 8, 1, 61, 4);
    // SetHotSpot is given no kind and no key: the accessibility supplies kind 1 itself, and the
    // key stays -1.
    const Bytes expected = HotSpotRecord(5, 6, 7, 8, 1, 1, 61, 4, -1);
    EXPECT_EQ(Written(p, [&](aFileIo* f) { return none.LoadSave(f, 0); }), expected);
    log.Clear();
    // Twenty bytes end inside the kind field, which covers offsets 17 to 20.
    EXPECT_FALSE(ReadBack(p, Cut(expected, 20), [&](aFileIo* f) { return none.LoadSave(f, 1); }));
    EXPECT_EQ(log.Lines().back(), "Error 10000: aAccesibility::LoadSave -> Hot Spot");
    none.SwitchOff();
    EXPECT_FALSE(none.GetHotSpot()->IsIn(5, 6));
}

TEST(aMovability, RecordIsTheHotSpotThenTheViews) {
    TestPlatform p;
    // The casts choose between the rotation and the close-up constructor, which a bare nullptr
    // could not do.
    aMovability exit(static_cast<aRotation*>(nullptr), 0, "walk_in", 0);
    aMovability defaults(static_cast<aPuzzle*>(nullptr), 0, nullptr, 3);
    EXPECT_STREQ(defaults.GetName(), "");
    EXPECT_EQ(defaults.GetTurnMode(), aMovability::kTurnNone);
    EXPECT_EQ(defaults.GetArriveFov(), 85.0f);

    exit.SetHotSpot(100, 0, 300, 448, 1, 53, 2);
    exit.SetViews(10.0f, -5.0f, 60.0f, 0, aMovability::kTurnAnimated, 275.0f, 1.5f, 70.0f);
    const Bytes expected = Join(HotSpotRecord(100, 0, 300, 448, 1, 2, 53, 2, -1),
                                ExitViews(0, 0, 10.0f, -5.0f, 60.0f, 0, 0, 275.0f, 1.5f, 70.0f));
    ASSERT_EQ(expected.size(), 70u);
    EXPECT_EQ(Written(p, [&](aFileIo* f) { return exit.LoadSave(f, 0); }), expected);

    // The name comes from the registration, never from the file.
    aMovability back(static_cast<aRotation*>(nullptr), 44, "other", 1);
    // The record has no mark saying whether the 33 hot spot bytes are present, so the reading exit
    // must own a hot spot just as the writing one did.
    back.SetHotSpot(0, 0, 1, 1, 0, 0, 0);
    EXPECT_TRUE(ReadBack(p, expected, [&](aFileIo* f) { return back.LoadSave(f, 1); }));
    EXPECT_STREQ(back.GetName(), "other");
    // Target 44 and type 1 from the constructor are both replaced by the zeros in the record.
    EXPECT_EQ(back.GetTargetId(), 0u);
    EXPECT_EQ(back.GetType(), 0u);
    EXPECT_EQ(back.GetTurnMode(), aMovability::kTurnAnimated);
    EXPECT_EQ(back.GetArriveAlpha(), 275.0f);
    EXPECT_EQ(back.GetLeaveBeta(), -5.0f);

    // Without a hot spot: the 37 bytes alone.
    EXPECT_EQ(Written(p, [&](aFileIo* f) { return defaults.LoadSave(f, 0); }).size(), 37u);
}

TEST(aMovability, CutOrForeignRecordsKeepTheOldFields) {
    TestPlatform p;
    const Bytes views = ExitViews(9, 1, 1.0f, 2.0f, 3.0f, 4, 1, 5.0f, 6.0f, 7.0f);
    // The exit has no hot spot, so the bytes handed in are the views alone. Its old values (target
    // 3, type 2, value 8) all differ from the record's 9, 1 and 4, and an empty list of lines
    // leaves the log unchecked.
    auto check = [&](const Bytes& bytes, const char* what, const Lines& last) {
        aMovability m(static_cast<aPuzzle*>(nullptr), 3, "x", 2);
        m.SetViews(0.5f, 0.5f, 50.0f, 8, 2, 0.5f, 0.5f, 50.0f);
        LogCapture log;
        EXPECT_FALSE(ReadBack(p, bytes, [&](aFileIo* f) { return m.LoadSave(f, 1); })) << what;
        EXPECT_EQ(m.GetTargetId(), 3u) << what;
        EXPECT_EQ(m.GetType(), 2u) << what;
        EXPECT_EQ(m.GetLeaveFov(), 50.0f) << what;
        EXPECT_EQ(m.GetValue(), 8u) << what;
        if (!last.empty()) EXPECT_EQ(log.Lines(), last) << what;
    };
    // All but the last length end on a field border, 25 just after the turn byte; 36 lacks one
    // byte of the last float.
    for (std::size_t n : {0u, 4u, 8u, 20u, 24u, 25u, 36u}) check(Cut(views, n), "cut", {});
    // Type 7 would steer the dispatch by type into nothing.
    check(ExitViews(9, 7, 1.0f, 2.0f, 3.0f, 4, 1, 5.0f, 6.0f, 7.0f), "type 7",
          {"Error 10000: aMovability::LoadSave -> Wrong type ->  7"});
}
