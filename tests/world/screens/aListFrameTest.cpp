// The open bar's frame (what it draws, which controls answer) and closing
// the bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/sound/CNoice.h"
#include "tests/support/RecordingVideoDevice.h"
#include "tests/world/screens/BagFixture.h"
#include "world/model/aRotation.h"

using namespace bag_test;

namespace {

// Swaps in a video device that records blits as text, so a test can compare a whole frame, draw
// order included, with a list of lines.
class BagFrame : public BagWorld {
protected:
    // In place of the application's device from here on.
    void SetUp() override {
        // The base comes first because it brings up the application with its own device, which the
        // recording one then replaces.
        BagWorld::SetUp();
        device = std::make_unique<RecordingVideoDevice>();
    }
    void TearDown() override {
        // Reverse order of SetUp: the recording device goes before the application beneath it.
        device.reset();
        BagWorld::TearDown();
    }
    // The blits of one frame, each picture by its file name alone.
    Lines Frame() {
        bag->Update();
        Lines out;
        for (std::string line : device->Take()) {
            // The search runs backwards from the first blank, so only the path part is looked at
            // and the position and last number stay attached to the file name.
            const std::size_t slash = line.find_last_of("\\/", line.find(' '));
            out.push_back(slash == std::string::npos ? line : line.substr(slash + 1));
        }
        return out;
    }
    std::unique_ptr<RecordingVideoDevice> device;
};

}  // namespace

TEST_F(BagFrame, TheBackgroundTheRequestedHighlightsThenTheVisibleIconsCentredInTheirSlots) {
    // The newest item takes slot 0, so the lamp added last is drawn first and the key lands in
    // slot 2. The key has no icon of its own here and gets the dummy.
    ASSERT_TRUE(bag->add(W::kKey));
    ASSERT_TRUE(bag->add(B::kCompass));
    ASSERT_TRUE(bag->add(W::kLamp));
    EXPECT_EQ(Frame(), Lines{}) << "a closed bar draws nothing";
    // The lamp is 20 wide: slot 0 has its middle at 50, less 10 gives 40. The dummy in slot 2 has
    // its middle at 170 and starts at 162.
    bag->Open();
    // Slot i starts at 20 + 60 i; an icon of width w is drawn at its middle
    // less w / 2, 35 down.
    EXPECT_EQ(Frame(), (Lines{"bagbgr.tga 0,0 3", "lamp.tga 40,35 3", "compass.0001.tga 98,35 3",
                              "dummy.tga 162,35 3"}));
    // Hovering draws no highlight at once; it leaves a request that the next frame draws between
    // background and icons and then forgets.
    bag->Hover(520, 20);
    bag->Hover(400, 20);
    bag->Hover(150, 10);  // off after the first frame
    EXPECT_EQ(Frame(), (Lines{"bagbgr.tga 0,0 3", "bag_h.tga 0,0 3", "bag_h2.tga 0,0 3", "lamp.tga 40,35 3",
                              "compass.0001.tga 98,35 3", "dummy.tga 162,35 3"}));
    EXPECT_EQ(Frame().size(), 4u) << "a highlight lasts one frame";
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(BagFrame, TheButtonHoverBeforeTheFirstFrame) {
    bag->Open();
    // No frame has run yet, so this button still answers. The following frame draws the requested
    // highlight, although later hovers at the same point no longer leave one.
    EXPECT_EQ(bag->Hover(150, 10), 1);
    EXPECT_EQ(Frame(), (Lines{"bagbgr.tga 0,0 3", "but_b2h.bmp 107,0 1"}));
}

TEST_F(BagFrame, EachFrameSwitchesTheSlotsByTheItemsAndTheActionMenuOff) {
    ASSERT_TRUE(bag->add(W::kKey));
    ASSERT_TRUE(bag->add(W::kLamp));
    bag->Open();
    Frame();
    // For item slots the cursor id serves as the slot index, so two items leave slots 0 and 1 on.
    // The scroll strips fall under the default because two items need no scrolling.
    for (const auto& c : bag->GetControls()) {
        bool on = false;
        switch (c->GetExtra()) {
            case aList::kItemSlot: on = c->GetCursorId() < 2; break;
            case aList::kMenuButton:
            case aList::kItemScreen: on = true; break;
            default: on = false; break;
        }
        EXPECT_EQ(c->GetActive() != 0, on) << c->GetExtra() << "/" << c->GetCursorId();
    }
}

TEST_F(BagFrame, AMissingIconShowsTheDummyAgainAfterTheBarIsClosedAndReopened) {
    ASSERT_TRUE(bag->add(W::kKey));
    bag->Open();
    // Slot 0 has its middle at 50 and the dummy starts 8 to the left, at 42. Falling back to it
    // writes no log line, as the last check shows.
    EXPECT_EQ(Frame(), (Lines{"bagbgr.tga 0,0 3", "dummy.tga 42,35 3"}));
    bag->Close();
    bag->Open();
    EXPECT_EQ(Frame(), (Lines{"bagbgr.tga 0,0 3", "dummy.tga 42,35 3"}));
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(BagFrame, AnIconThatCannotBeReadIsTriedOncePerOpening) {
    // Removed before the first frame, so that the key's fallback picture fails as well and only
    // the background is drawn.
    std::remove(p.HostPath("LSTICON/dummy.tga").c_str());
    ASSERT_TRUE(bag->add(W::kKey));
    bag->Open();
    EXPECT_EQ(Frame(), Lines{"bagbgr.tga 0,0 3"});
    const std::size_t lines = Take().size();
    EXPECT_GT(lines, 0u);
    Frame();
    EXPECT_EQ(Take(), Lines{}) << "not again in the same opening";
    bag->Close();
    bag->Open();
    Frame();
    // The same number of lines as the first time: closing forgets the failed attempt, so the new
    // opening tries once more.
    EXPECT_EQ(Take().size(), lines);
}

TEST_F(BagFrame, ClosingStopsTheKeywordsClearsTheBagBytesThawsTheNodeAndCentresThePointer) {
    bag->SetKeywordRecord(0, B::Record(W::kHall, {B::kKeywordA, 0, 0, 0}, {"Gate", "", "", ""}));
    StandIn(W::kHall, 0);
    app->FreezeRot();
    // The saved copy of the freeze, which only the right button writes.
    app->SetBagFreeze(1);
    bag->Open();
    // A keyword sound must really be playing before the close, or the later check that kind 5 is
    // silent would prove nothing.
    ASSERT_TRUE(app->SouPla(B::kKeywordA, 1));
    ASSERT_TRUE(app->SouKinIsPla(5));
    app->VarSetByte(99901, 1);
    app->VarSetByte(99902, 2);
    // Any point off the centre will do; closing must bring the pointer to 320,240, half of 640 by
    // 480.
    p.window.WarpPointer(40, 46);
    bag->Close();
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_FALSE(app->SouKinIsPla(5));
    EXPECT_EQ(app->VarGetByte(99901), 0);
    EXPECT_EQ(app->VarGetByte(99902), 0);
    EXPECT_EQ(app->GetRot(W::kHall)->Camera().freeze, 0);
    // Closing thaws the node's camera but leaves the saved freeze copy alone.
    EXPECT_EQ(app->GetBagFreeze(), 1);
    EXPECT_EQ(p.window.PointerPosition().x, 320);
    EXPECT_EQ(p.window.PointerPosition().y, 240);
    EXPECT_EQ(Take(), Lines{});

    // A closed bar: nothing changes.
    app->FreezeRot();
    // Everything closing would reset is set up again, so a second close that did its work anyway
    // would show.
    app->VarSetByte(99902, 2);
    p.window.WarpPointer(40, 46);
    bag->Close();
    EXPECT_EQ(app->VarGetByte(99902), 2);
    EXPECT_EQ(app->GetRot(W::kHall)->Camera().freeze, 1);
    EXPECT_EQ(p.window.PointerPosition().x, 40);
}
