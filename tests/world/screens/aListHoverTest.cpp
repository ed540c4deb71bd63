// The pointer resting on the bar: tooltips drawn on the headless screen,
// where every glyph is a filled box, so a text drawn black and again white
// one pixel up and left shows white at its top-left and black at its
// bottom-right corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/video/aText.h"
#include "tests/world/screens/BagFixture.h"

using namespace bag_test;

namespace {

constexpr std::uint32_t kBlack = 0;

class BagHover : public BagWorld {
protected:
    void SetUp() override {
        BagWorld::SetUp();
        // The screen the shell would have set up.
        p.display.SetRefreshRate(0);
        ASSERT_TRUE(InitDirectDraw());
        ASSERT_TRUE(InitDisplayMode(640, 480, 32));
        p.display.Fill(plat::Rect{0, 0, 640, 480}, 0x39E7);
        background = Pixel(0, 479);
        const plat::PixelFormat f = p.display.Format();
        white = f.redMask | f.greenMask | f.blueMask;
    }
    // The raw pixel of the back buffer.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) {
        plat::SurfaceLock s;
        if (!p.display.Lock(s)) return 0xDEADBEEF;
        const std::int32_t bytes = p.display.Format().bitsPerPixel / 8;
        std::uint32_t v = 0;
        std::memcpy(&v, s.pixels + y * s.pitch + x * bytes, static_cast<std::size_t>(bytes));
        p.display.Unlock();
        return v;
    }
    // The size of a text in the tooltip's font.
    static std::pair<std::int32_t, std::int32_t> Size(const char* text) {
        aText t;
        t.Init(text, 0, 0, 1, 0, 0, 0, -1, -1, -1);
        return {t.Width(), t.Height()};
    }
    // A text drawn at (x, y) as the bar draws its tooltips; x may be 0.
    void ExpectTooltip(const char* text, std::int32_t x, std::int32_t y, const std::string& what) {
        auto [w, h] = Size(text);
        EXPECT_EQ(Pixel(std::max(x - 1, 0), y - 1), white) << what;
        EXPECT_EQ(Pixel(x + w - 2, y + h - 2), kBlack) << what;
        if (x >= 2) EXPECT_EQ(Pixel(x - 2, y - 2), background) << what;
        if (x == 0) EXPECT_EQ(Pixel(0, y + h - 2), kBlack) << what;
    }
    // The pixels of a rectangle, row by row.
    std::vector<std::uint32_t> Area(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
        std::vector<std::uint32_t> out;
        for (std::int32_t y = top; y < bottom; ++y)
            for (std::int32_t x = left; x < right; ++x) out.push_back(Pixel(x, y));
        return out;
    }
    std::uint32_t background = 0, white = 0;
};

// The middle of item slot i.
std::int32_t SlotX(std::int32_t i) { return 20 + 60 * i + 30; }

}  // namespace

TEST_F(BagHover, AnItemsNameStandsFourPixelsAboveItsIconCentredAndClampedToTheScreen) {
    app->AddObj(1201, "a name far too long to fit", "", 1);
    for (std::int32_t id = 1301; id <= 1307; ++id) app->AddObj(id, "", "", 1);
    app->AddObj(1202, "another name far too long", "", 1);
    // Slot 0: 1202 (dummy icon); slot 1: lamp (its own icon); slot 9: 1201.
    ASSERT_TRUE(bag->add(1201));
    for (std::int32_t id = 1301; id <= 1307; ++id) ASSERT_TRUE(bag->add(id));
    ASSERT_TRUE(bag->add(W::kLamp));
    ASSERT_TRUE(bag->add(1202));
    bag->Open();
    bag->Update();

    // The lamp's icon is 20 wide: drawn at 100, centre 110.
    auto [lampW, lampH] = Size("lamp");
    EXPECT_EQ(bag->Hover(SlotX(1), 50), 1);
    ExpectTooltip("lamp", 110 - lampW / 2, 35 - 4 - lampH, "centred");

    EXPECT_EQ(bag->Hover(SlotX(0), 50), 1);
    auto [leftW, leftH] = Size("another name far too long");
    ASSERT_GT(leftW / 2, SlotX(0));
    ExpectTooltip("another name far too long", 0, 35 - 4 - leftH, "clamped at 0");

    EXPECT_EQ(bag->Hover(SlotX(9), 50), 1);
    auto [rightW, rightH] = Size("a name far too long to fit");
    ExpectTooltip("a name far too long to fit", 640 - rightW, 35 - 4 - rightH, "clamped at 640");
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(BagHover, AnItemWithoutANameShowsNothing) {
    ASSERT_TRUE(bag->add(B::kPebble));
    bag->Open();
    bag->Update();
    const auto before = Area(0, 0, 120, 35);
    EXPECT_EQ(bag->Hover(SlotX(0), 50), 1);
    EXPECT_EQ(Area(0, 0, 120, 35), before);
}

TEST_F(BagHover, AKeywordsNameStandsAt360And65UnlessADialogueHasTheFloor) {
    bag->SetKeywordRecord(0, B::Record(W::kHall, {B::kKeywordA, B::kKeywordB, 0, 0}, {"Gate", "", "", ""}));
    StandIn(W::kHall, 0);
    bag->Open();
    // Not updated yet: the action slots still answer.
    EXPECT_EQ(bag->Hover(300, 20), 1);
    ExpectTooltip("Gate", 360, 65, "no dialogue");

    p.display.Fill(plat::Rect{0, 0, 640, 480}, 0x39E7);
    ASSERT_TRUE(app->SouPla(B::kKeywordB, 1));
    ASSERT_TRUE(app->SouKinIsPla(5));
    EXPECT_EQ(bag->Hover(300, 20), 1);
    EXPECT_EQ(Pixel(359, 64), background) << "a dialogue plays";
    app->VarSetByte(99901, 1);
    EXPECT_EQ(bag->Hover(300, 20), 1);
    ExpectTooltip("Gate", 360, 65, "a dialogue plays, 99901 is 1");
    EXPECT_EQ(Take(), Lines{});
}
