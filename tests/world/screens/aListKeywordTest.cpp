// The keyword records: which one the bar opens with, and an action slot's
// keyword reaching the space's handler once.
#include <gtest/gtest.h>

#include <string>

#include "engine/sound/CNoice.h"
#include "tests/world/screens/BagFixture.h"

using namespace bag_test;

namespace {

// Slot 1 is hit at its top-left inner corner, slot 3 somewhere inside. Slots count from 1 and the
// record's arrays from 0: slot 1 reads ids[0], slot 3 reads ids[2].
constexpr std::int32_t kSlot1X = 296, kSlot1Y = 15;
constexpr std::int32_t kSlot3X = 340, kSlot3Y = 60;

// Two places have a record, the hall as a node and the desk as a close-up. The room and the drawer
// have none and serve as the counterexamples.
class BagKeywords : public BagWorld {
protected:
    void SetUp() override {
        BagWorld::SetUp();
        // Index 0 stays empty, as a save may have it.
        bag->SetKeywordRecord(1, B::Record(W::kHall, {B::kKeywordA, B::kKeywordB, 0, 0}, {"Gate", "Tower", "", ""}));
        bag->SetKeywordRecord(2, B::Record(W::kDesk, {0, 0, B::kKeywordB, 0}, {"", "", "Tower", ""}));
        // Drops whatever setting up the world has recorded, so each test sees only calls of its
        // own making.
        handlers.calls.clear();
    }
    std::string Name(const aKeywordRecord& r, std::size_t slot) const { return r.names[slot].data(); }
    // Handlers record other kinds of call too; filtering keeps the expected lists independent of
    // them.
    std::vector<HandlerCall> KeywordCalls() const {
        std::vector<HandlerCall> out;
        for (const HandlerCall& c : handlers.calls)
            if (c.kind == "keywordChosen") out.push_back(c);
        return out;
    }
};

}  // namespace

TEST_F(BagKeywords, OpeningPicksTheRecordOfTheActiveNodeElseOfTheActiveCloseUp) {
    struct Case {
        std::int32_t node, closeUp, place;  // place 0: no record
    } cases[] = {
        {W::kHall, 0, W::kHall},   {0, W::kDesk, W::kDesk}, {W::kHall, W::kDesk, W::kHall},
        {W::kRoom, 0, 0},          {0, W::kDrawer, 0},      {0, 0, 0},
        // The node decides even when it has no record and the close-up has.
        {W::kRoom, W::kDesk, 0},
    };
    // The record is picked on opening, so the bar is closed after each case and opened afresh for
    // the next pair.
    for (const Case& c : cases) {
        StandIn(c.node, c.closeUp);
        bag->Open();
        const aKeywordRecord* current = bag->GetCurrentKeywords();
        // No current record reads as place 0, which matches the table's mark for none.
        EXPECT_EQ(current ? current->place : 0, c.place) << c.node << "/" << c.closeUp;
        EXPECT_TRUE(bag->IsOpen());
        bag->Close();
    }
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(BagKeywords, AKeywordReachesTheActOnceClosesTheBarPlaysAndIsUsedUp) {
    StandIn(W::kHall, 0);
    // Set low beforehand so that the check for 100 proves the click raised the volume.
    ASSERT_TRUE(app->SouSetVol(B::kKeywordA, 30));
    bag->Open();
    EXPECT_EQ(bag->Click(kSlot1X, kSlot1Y), aList::kClickChosen);
    EXPECT_EQ(KeywordCalls(), (std::vector<HandlerCall>{{1, "keywordChosen", {B::kKeywordA}}}));
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_EQ(NoiceIdFind(B::kKeywordA)->volume, 100);
    EXPECT_TRUE(app->SouKinIsPla(5));
    const aKeywordRecord& hall = *bag->GetKeywordRecord(1);
    // Only the chosen entry is cleared, id and name together; its neighbour keeps both and its
    // position.
    EXPECT_EQ(hall.ids[0], 0);
    EXPECT_EQ(Name(hall, 0), "");
    EXPECT_EQ(hall.ids[1], B::kKeywordB);
    EXPECT_EQ(Name(hall, 1), "Tower");

    // The used slot gives nothing and calls nobody.
    bag->Open();
    EXPECT_EQ(bag->Click(kSlot1X, kSlot1Y), aList::kClickNothing);
    EXPECT_EQ(KeywordCalls().size(), 1u);
    // Unlike a chosen keyword, a click on the used slot does not close the bar.
    EXPECT_TRUE(bag->IsOpen());
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(BagKeywords, InTheSystemSpaceTheKeywordIsASystemCommand) {
    StandIn(0, W::kDesk);
    // The desk is still the active close-up and supplies the record; the space decides only whose
    // handler is called, 100 in place of 1.
    app->SetSpaceSoft(100);
    bag->Open();
    EXPECT_EQ(bag->Click(kSlot3X, kSlot3Y), aList::kClickChosen);
    EXPECT_EQ(KeywordCalls(), (std::vector<HandlerCall>{{100, "keywordChosen", {B::kKeywordB}}}));
    EXPECT_EQ(bag->GetKeywordRecord(2)->ids[2], 0);
}

TEST_F(BagKeywords, AGameJumpFromTheHandlerLeavesTheRecordButTheBarStillCloses) {
    StandIn(W::kHall, 0);
    // The handler runs in the middle of the click. After a jump, the steps that follow it,
    // clearing the entry and playing the sound, are left out, while closing still happens.
    handlers.onCall = [](aApplication& a, const HandlerCall&) { a.GamJmp(301); };
    bag->Open();
    EXPECT_EQ(bag->Click(kSlot1X, kSlot1Y), aList::kClickChosen);
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_EQ(bag->GetKeywordRecord(1)->ids[0], B::kKeywordA);
    EXPECT_EQ(Name(*bag->GetKeywordRecord(1), 0), "Gate");
    EXPECT_FALSE(app->SouKinIsPla(5));
}

TEST_F(BagKeywords, AHandlerThatResetsTheWorldLeavesNothingDangling) {
    StandIn(W::kHall, 0);
    // Clearing the world also destroys the keyword records while the click that read one is still
    // running. The click must therefore not touch its record after the handler returns, and the
    // bar must drop its pointer to the current one.
    handlers.onCall = [](aApplication& a, const HandlerCall&) {
        Access::ActRot(a) = nullptr;
        a.ClearWorld();
    };
    bag->Open();
    EXPECT_EQ(bag->Click(kSlot1X, kSlot1Y), aList::kClickChosen);
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_EQ(bag->GetKeywordRecordCount(), 0u);
    EXPECT_EQ(bag->GetCurrentKeywords(), nullptr);
}

TEST_F(BagKeywords, WithoutCurrentKeywordsOrAfterAFrameTheSlotsGiveNothing) {
    StandIn(W::kRoom, 0);
    bag->Open();
    EXPECT_EQ(bag->Click(kSlot1X, kSlot1Y), aList::kClickNothing);
    bag->Close();
    StandIn(W::kHall, 0);
    bag->Open();
    // The hall has a record this time, so the silence comes from the frame, which switches the
    // action slots off.
    bag->Update();
    EXPECT_EQ(bag->Click(kSlot1X, kSlot1Y), aList::kClickNothing);
    EXPECT_TRUE(KeywordCalls().empty());
    EXPECT_TRUE(bag->IsOpen());
}
