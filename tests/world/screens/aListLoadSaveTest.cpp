// The bag's part of a saved game: a hand-assembled record read and written
// byte for byte, cut and damaged records, the clicked object, and the
// keyword records across a world reset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/file/aFileIo.h"
#include "tests/world/screens/BagFixture.h"

using namespace bag_test;
using B::PutRecord;
using B::PutU32;
using ListBytes = std::vector<std::uint8_t>;

namespace {

// Field offsets of the golden record below.
constexpr std::size_t kItemIds = 4, kActionCount = 12, kActionIds = 16, kRecordCount = 28, kRecords = 32,
                      kClicked = 2112, kSize = 2116;

// Feeds records to the bag through a host file and takes the bag's own record back the same way,
// so the tests can compare bytes as well as state. Read and Write both go through LoadSave, whose
// second argument is 1 for reading and 0 for writing. Golden is the reference that the damage
// tests cut or overwrite at the offsets above, so a change to its layout has to be carried over to
// those constants. Empty resets the bag between the cases of one test.
class BagRecord : public BagWorld {
protected:
    // Items written last to first (the key was added first, so it is last);
    // three action slots, the compass in slot 2; an empty record at index
    // 0 and the hall's at index 1; the lamp held.
    ListBytes Golden() const {
        // The sizes add up to 2116 bytes: 4 + 2 * 4 for the items, 4 + 3 * 4 for the actions, 4 +
        // 2 * 1040 for the keyword records and 4 for the held object.
        ListBytes b;
        PutU32(b, 2);
        PutU32(b, W::kKey);
        PutU32(b, W::kLamp);
        PutU32(b, 3);
        PutU32(b, 0);
        PutU32(b, 0);
        PutU32(b, B::kCompass);
        PutU32(b, 2);
        // An empty slot still takes a whole record of zeros; reading it back gives a null record
        // at index 0, and the hall stays at index 1.
        b.insert(b.end(), aKeywordRecord::kSize, 0);
        PutRecord(b, Hall());
        PutU32(b, W::kLamp);
        return b;
    }
    static aKeywordRecord Hall() {
        return B::Record(W::kHall, {B::kKeywordA, 0, B::kKeywordB, 0}, {"Gate", "", "Tower", ""});
    }
    // False can mean that the file did not open or that the record was refused; the tests tell the
    // two apart by the logged line.
    bool Read(const ListBytes& bytes) {
        p.WriteHostFile("bag.rec", std::string(bytes.begin(), bytes.end()));
        aFileIo io;
        return io.Open(p.HostPath("bag.rec").c_str(), GENERIC_READ) && bag->LoadSave(&io, 1, 0);
    }
    bool Write(ListBytes& out) {
        // The inner block ends the life of io before the file is read back. The bytes are handed
        // out even when the write failed, so ok has to be looked at first.
        bool ok = false;
        {
            aFileIo io;
            ok = io.Open(p.HostPath("out.rec").c_str(), GENERIC_WRITE) && bag->LoadSave(&io, 0, 0);
        }
        const std::string s = p.ReadHostFile("out.rec");
        out.assign(s.begin(), s.end());
        return ok;
    }
    // Back to a bag with nothing in it.
    void Empty() {
        bag->remAll();
        bag->remAllII();
        bag->ClearKeywordRecords();
        bag->SetHeld(0);
    }
    std::vector<std::int32_t> Items() const {
        std::vector<std::int32_t> ids;
        for (std::size_t i = 0; i < bag->GetItemCount(); ++i) ids.push_back(bag->GetItemId(i));
        return ids;
    }
};

}  // namespace

TEST_F(BagRecord, TheGoldenRecordReadsAndWritesByteForByte) {
    const ListBytes golden = Golden();
    ASSERT_EQ(golden.size(), kSize);
    ASSERT_TRUE(Read(golden));
    // The bag lists its items in the opposite order to the record: the record holds key, lamp and
    // index 0 is the lamp. Writing must turn the order round again or the bytes would differ.
    EXPECT_EQ(Items(), (std::vector<std::int32_t>{W::kLamp, W::kKey}));
    ASSERT_EQ(bag->GetActionCount(), 3u);
    EXPECT_EQ(bag->GetActionId(0), 0);
    EXPECT_EQ(bag->GetActionId(2), B::kCompass);
    ASSERT_EQ(bag->GetKeywordRecordCount(), 2u);
    EXPECT_EQ(bag->GetKeywordRecord(0), nullptr);
    ASSERT_NE(bag->GetKeywordRecord(1), nullptr);
    EXPECT_STREQ(bag->GetKeywordRecord(1)->names[2].data(), "Tower");
    EXPECT_EQ(bag->GetHeld(), W::kLamp);
    EXPECT_EQ(Take(), Lines{});
    ListBytes out;
    ASSERT_TRUE(Write(out));
    EXPECT_EQ(out, golden);
}

TEST_F(BagRecord, AUsedKeywordIsSavedAsIdZeroWithAnEmptyName) {
    ASSERT_TRUE(Read(Golden()));
    StandIn(W::kHall, 0);
    bag->Open();
    // Choosing the hall's first keyword uses it up, which changes the record that the next Write
    // saves.
    ASSERT_EQ(bag->Click(296, 15), aList::kClickChosen);
    ListBytes out;
    ASSERT_TRUE(Write(out));
    ListBytes expected = Golden();
    const std::size_t record = kRecords + aKeywordRecord::kSize;
    // A record is a 4-byte id, four 4-byte keyword ids from offset 4 and four 255-byte names from
    // offset 20, 1040 bytes in all. Only slot 0 is cleared, so the second keyword and its name
    // must come out untouched.
    std::memset(&expected[record + 4], 0, 4);
    std::memset(&expected[record + 20], 0, 255);
    EXPECT_EQ(out, expected);
}

TEST_F(BagRecord, EveryCutFailsWithTheLineOfTheFieldItStopsIn) {
    const ListBytes golden = Golden();
    // The number after this text is the count as far as it was read: 0 when the count itself is
    // cut short, otherwise the count whose entries do not fit. Cut at 27, for example, the three
    // action ids need 12 bytes and 11 are left, so the line ends in 3.
    const std::string haw = "aList::LoadSave -> Reading error Haw many -> ";
    struct Cut {
        std::size_t at;
        std::string line;
    } cuts[] = {
        {0, Line(haw, 0)},
        {3, Line(haw, 0)},
        // The ids do not fit in what is left: the count is refused.
        {kItemIds, Line(haw, 2)},
        {kActionCount - 1, Line(haw, 2)},
        {kActionCount, Line(haw, 0)},
        {kActionIds + 11, Line(haw, 3)},
        {kRecordCount + 2, Line(haw, 0)},
        {kRecords, Line(haw, 2)},
        {kClicked - 1, Line(haw, 2)},
        {kClicked, Line("aList::LoadSave -> Reading error ObjCli -> ", 0)},
        {kSize - 1, Line("aList::LoadSave -> Reading error ObjCli -> ", 0)},
    };
    for (const Cut& c : cuts) {
        // A read that fails in a late field may already have filled the earlier ones, so the bag
        // is emptied before the next case.
        Empty();
        EXPECT_FALSE(Read(ListBytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(c.at)))) << c.at;
        EXPECT_EQ(Take(), Lines{c.line}) << c.at;
    }
    // Every length in and around the short fields, and a spread through
    // the records, fails too, never reading past the end.
    for (std::size_t at = 0; at < kSize; at += (at < kRecords + 8 || at + 8 >= kSize) ? 1 : 61) {
        Empty();
        EXPECT_FALSE(Read(ListBytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(at)))) << at;
        EXPECT_FALSE(Take().empty()) << at;
    }
}

TEST_F(BagRecord, ACountLargerThanTheRestOfTheRecordFailsBeforeAnythingIsRead) {
    const std::string haw = "aList::LoadSave -> Reading error Haw many -> ";
    struct Count {
        std::size_t at;
        // The limits follow from the bytes behind the count: 526 action ids need 2104 of the 2100
        // left, and 3 records need 3120 of the 2084 left. 0x40000000 ids of 4 bytes make 2 to the
        // power of 32, which would wrap to 0 in a 32-bit product and seem to fit.
        std::uint32_t value;
    } counts[] = {
        {0, 0xFFFFFFFFu}, {0, 0x40000000u}, {0, 530},  // 530 ids need 2120 bytes; 2112 are left
        {kActionCount, 0xFFFFFFFFu}, {kActionCount, 526},
        {kRecordCount, 3}, {kRecordCount, 0x7FFFFFFFu},
    };
    for (const Count& c : counts) {
        Empty();
        ListBytes bytes = Golden();
        // Overwrites the count in place, lowest byte first, and leaves the length of the record
        // alone.
        for (int i = 0; i < 4; ++i) bytes[c.at + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
        EXPECT_FALSE(Read(bytes)) << c.at << ": " << c.value;
        // The count is logged as a signed number, so 0xFFFFFFFF appears as -1.
        EXPECT_EQ(Take(), Lines{Line(haw, static_cast<std::int32_t>(c.value))}) << c.at << ": " << c.value;
        // Items are checked just for a bad item count; with a later count refused, the two items
        // ahead of it have already been read.
        if (c.at == 0) EXPECT_EQ(bag->GetItemCount(), 0u);
        EXPECT_EQ(bag->GetKeywordRecordCount(), 0u);
    }
}

TEST_F(BagRecord, UnknownIdsAndSlotsPastFourAreLoggedAndTheReadGoesOn) {
    ListBytes b;
    PutU32(b, 2);
    PutU32(b, 999);
    PutU32(b, W::kLamp);
    PutU32(b, 6);
    // Slots 0 to 3 are empty, the key sits in slot 4 and slot 5 is empty again. The log gets one
    // line about the limit, for the key; the empty slot past the limit adds none.
    for (std::uint32_t id : {0u, 0u, 0u, 0u, static_cast<std::uint32_t>(W::kKey), 0u}) PutU32(b, id);
    PutU32(b, 1);
    // Names without their zeros end at the last byte.
    aKeywordRecord full = B::Record(W::kDesk, {B::kKeywordA, 0, 0, 0}, {"", "", "", ""});
    for (auto& name : full.names) name.fill('x');
    PutRecord(b, full);
    PutU32(b, 0);
    bag->SetHeld(W::kKey);
    ASSERT_TRUE(Read(b));
    EXPECT_EQ(Items(), std::vector<std::int32_t>{W::kLamp});
    EXPECT_EQ(bag->GetActionCount(), 0u);
    EXPECT_EQ(bag->GetHeld(), 0);
    ASSERT_NE(bag->GetKeywordRecord(0), nullptr);
    // A name field has 255 bytes, all of them 'x' here; the read gives up the last one for the
    // closing zero, which leaves 254 characters.
    for (const auto& name : bag->GetKeywordRecord(0)->names) EXPECT_EQ(std::strlen(name.data()), 254u);
    EXPECT_EQ(Take(), (Lines{Line("aList::add -> ObjPtr == NULL", 999), "Error 0: Only four items allowed in Action menu!"}));
}

TEST_F(BagRecord, TheClickedObjectIsHeldOnlyWhenItExists) {
    struct Case {
        std::int32_t id, held;
        Lines lines;
    } cases[] = {
        {0, 0, {}},
        {W::kKey, W::kKey, {}},
        {999, 0, {Line("aList2::SetObjectClicked -> Object ID does not exist ->", 999)}},
    };
    for (const Case& c : cases) {
        Empty();
        // Something is held before the read, so the cases that expect 0 prove that the read lets
        // go of it.
        bag->SetHeld(W::kLamp);
        ListBytes b = Golden();
        for (int i = 0; i < 4; ++i) b[kClicked + i] = static_cast<std::uint8_t>(c.id >> (8 * i));
        // An unknown held id costs a log line but does not fail the read, unlike a cut record.
        EXPECT_TRUE(Read(b)) << c.id;
        EXPECT_EQ(bag->GetHeld(), c.held) << c.id;
        EXPECT_EQ(Take(), c.lines) << c.id;
    }
}

TEST_F(BagRecord, EachFailedWriteStopsWithTheLineOfItsField) {
    ASSERT_TRUE(Read(Golden()));
    Take();
    struct Fault {
        // The offset in the output file at which writing fails. kActionIds + 8 falls on the third
        // action id, and kRecords + 1040 on the second keyword record.
        std::int64_t at;
        std::string line;
    } faults[] = {
        {0, Line("aList::LoadSave -> Writing error Haw Many ", 2)},
        {kItemIds, Line("aList::LoadSave -> Writing error")},
        {kActionCount, Line("aList::LoadSave -> Writing error Haw Many ", 3)},
        {kActionIds + 8, Line("aList::LoadSave -> Writing error")},
        {kRecordCount, Line("aList::LoadSave -> Writing error How Many ", 2)},
        {kRecords + 1040, Line("aList::LoadSave -> Writing error LSK")},
        {kClicked, Line("aList::LoadSave -> Writing error ObjCli ", W::kLamp)},
    };
    for (const Fault& f : faults) {
        // Drops the fault of the case before, so that one offset at a time fails.
        p.files->Clear();
        plat::FileFault fault;
        fault.pathContains = "out.rec";
        fault.writeErrorAt = f.at;
        p.files->Add(fault);
        ListBytes out;
        EXPECT_FALSE(Write(out)) << f.at;
        const Lines lines = Take();
        ASSERT_FALSE(lines.empty()) << f.at;
        // Just the last line is compared, since other lines may come before it.
        EXPECT_EQ(lines.back(), f.line) << f.at;
    }
    p.files->Clear();
    EXPECT_FALSE(bag->LoadSave(nullptr, 1, 0));
    EXPECT_FALSE(bag->LoadSave(nullptr, 0, 0));
    EXPECT_EQ(Take(), (Lines{Line("aList::LoadSave -> fp == NULL"), Line("aList::LoadSave -> fp == NULL")}));
}

TEST_F(BagRecord, KeywordRecordsDoNotOutliveTheirGameNorPileUpOnASecondRead) {
    ASSERT_TRUE(Read(Golden()));
    // The second read has to replace the records of the first; adding to them would give 4 instead
    // of 2.
    ASSERT_TRUE(Read(Golden()));
    EXPECT_EQ(bag->GetKeywordRecordCount(), 2u);
    StandIn(W::kHall, 0);
    bag->Open();
    // The bag now points at the hall's record, so clearing the world must reset this pointer along
    // with the records.
    ASSERT_NE(bag->GetCurrentKeywords(), nullptr);
    bag->Close();
    StandIn(0, 0);

    ASSERT_TRUE(app->ClearWorld());
    EXPECT_EQ(bag->GetKeywordRecordCount(), 0u);
    EXPECT_EQ(bag->GetCurrentKeywords(), nullptr);
    app->InitContent();
    EXPECT_EQ(bag->GetKeywordRecordCount(), 0u);
    EXPECT_EQ(bag->GetItemCount(), 0u);
    EXPECT_EQ(bag->GetHeld(), 0);
}
