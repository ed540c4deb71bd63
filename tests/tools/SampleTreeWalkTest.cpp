// A walk through every close-up and node of the placeholder tree on the
// shell's own frame: each activated after its space is made current and
// drawn once, with every presentation shown, finds every file it reads and
// writes no line to the log; so do the closing slides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/GameWorldDefinitions.h"
#include "content/aDefinitionTables.h"
#include "engine/animation/aCursorHandler.h"
#include "engine/core/aPtrArray.h"
#include "engine/image/aImage.h"
#include "engine/shell/Shell.h"
#include "engine/sound/Noice.h"
#include "tests/support/CountingFileSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealImageReaders.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/WholeTreeChecks.h"
#include "tools/lib/SampleTree.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

namespace {

using Lines = std::vector<std::string>;

// The space whose definition registers each close-up and node.
std::map<std::int32_t, std::int32_t> Spaces(Op op) {
    const std::pair<std::int32_t, aDefinitionTable> tables[] = {
        {100, SysDefinitionTable()}, {1, A01DefinitionTable()}, {2, A02DefinitionTable()},
        {3, A03DefinitionTable()},   {4, A04DefinitionTable()}, {5, A05DefinitionTable()},
        {6, A06DefinitionTable()},   {7, A07DefinitionTable()}, {8, A08DefinitionTable()},
        {9, A09DefinitionTable()},   {10, A10DefinitionTable()},
    };
    std::map<std::int32_t, std::int32_t> spaces;
    for (const auto& [space, table] : tables)
        for (const aDefinitionRow& row : table)
            if (row.op == op) spaces.emplace(row.id, space);
    return spaces;
}

// The presentations an act places on the overlay (close-up 1): the overlay
// is drawn over every screen of every space, and such a presentation reads
// its act's archive, which is open only while that act's space is current.
// No script shows one; the walk leaves them hidden.
std::set<std::pair<std::int32_t, std::int32_t>> ActsOverlayPresentations() {
    const aDefinitionTable tables[] = {
        A01DefinitionTable(), A02DefinitionTable(), A03DefinitionTable(), A04DefinitionTable(),
        A05DefinitionTable(), A06DefinitionTable(), A07DefinitionTable(), A08DefinitionTable(),
        A09DefinitionTable(), A10DefinitionTable(),
    };
    std::set<std::pair<std::int32_t, std::int32_t>> out;
    for (const aDefinitionTable& table : tables)
        for (const aDefinitionRow& row : table)
            if (row.to == 1 && (row.op == Op::ObjPreAddImgToPuz || row.op == Op::ObjPreAddAniToPuz ||
                                row.op == Op::ObjPreAddTxtToPuz))
                out.emplace(row.id, row.index);
    return out;
}

class SampleTreeWalk : public ::testing::Test {
protected:
    SampleTreeWalk() { ResetShell(); }
    ~SampleTreeWalk() override {
        ResetShell();
        NoiceRemoveAll();
        NoiceShutdown();
    }

    void Start(std::uint8_t artSy = 0) {
        SampleOptions options;
        options.artSy = artSy;
        std::string error;
        ASSERT_TRUE(CopySampleTree(files.p.Dir(), options, error)) << error;
        ASSERT_TRUE(InitDirectDraw() && InitDisplayMode(640, 480, 16));
        Shell.window = &files.p.window;
        NoiceInit(&files.p.window);
        auto a = std::make_unique<aApplication>();
        ASSERT_TRUE(a->Init(files.p.window));
        a->InitSpacesAndCursors();
        a->SetWorldDefinitions(GameWorldDefinitions());
        a->InitContent();
        app = a.get();
        Shell.application = std::move(a);
    }

    // Every object's presentations shown but the acts' overlay ones, so
    // that each picture and animation on the screen is read.
    void ShowAll() {
        const auto overlay = ActsOverlayPresentations();
        const aPtrArray* objects = app->GetObjList();
        for (std::int32_t i = 0; objects && i < objects->count; ++i)
            if (const aObject* o = objects->Get<aObject>(i))
                for (std::int32_t k = 0; k < o->PresentationCount(); ++k)
                    if (!overlay.contains({static_cast<std::int32_t>(o->Id()), k}))
                        app->ObjPreSho(static_cast<std::int32_t>(o->Id()), k);
    }

    void Frame() {
        Shell.hoverArmed = 0;
        EXPECT_TRUE(RenderFrame());
    }

    CountingPlatform files;
    RealImageReaders readers;
    LogCapture errors;
    aApplication* app = nullptr;
};

}  // namespace

class SampleTreeWalkBoth : public SampleTreeWalk, public ::testing::WithParamInterface<std::uint8_t> {};

// With ART_SY 0 the system pictures are loose files, with 1 records of the
// system archive.
TEST_P(SampleTreeWalkBoth, EveryCloseUpAndNodeFindsItsFiles) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    Start(GetParam());
    if (HasFatalFailure()) return;
    errors.Clear();
    files.files.failed = 0;

    std::vector<std::int32_t> puzzles, nodes;
    const aPtrArray* list = app->GetPuzList();
    for (std::int32_t i = 0; list && i < list->count; ++i)
        if (const aPuzzle* puzzle = list->Get<aPuzzle>(i)) puzzles.push_back(puzzle->Id());
    list = app->GetRotList();
    for (std::int32_t i = 0; list && i < list->count; ++i)
        if (const aRotation* node = list->Get<aRotation>(i)) nodes.push_back(static_cast<std::int32_t>(node->Id()));
    ASSERT_GT(puzzles.size(), 40u);
    ASSERT_FALSE(nodes.empty());

    const auto puzzleSpaces = Spaces(Op::AddPuz), nodeSpaces = Spaces(Op::AddRot);
    ShowAll();
    for (const std::int32_t id : puzzles) {
        SCOPED_TRACE("close-up " + std::to_string(id));
        ASSERT_TRUE(app->SetSpace(puzzleSpaces.at(id)));
        ASSERT_TRUE(app->PuzSetAct(id, 1, 1));
        Frame();
        ASSERT_EQ(errors.Lines(), Lines{});
    }
    for (const std::int32_t id : nodes) {
        SCOPED_TRACE("node " + std::to_string(id));
        ASSERT_TRUE(app->SetSpace(nodeSpaces.at(id)));
        ASSERT_TRUE(app->RotSetAct(id, 1, 1));
        Frame();
        ASSERT_EQ(errors.Lines(), Lines{});
    }
    EXPECT_EQ(files.files.failed, 0);
}

INSTANTIATE_TEST_SUITE_P(ArtSy, SampleTreeWalkBoth, ::testing::Values(0, 1));

// The closing slides the quit box shows.
TEST_F(SampleTreeWalk, TheClosingSlidesAreThere) {
    Start();
    if (HasFatalFailure()) return;
    errors.Clear();
    files.files.failed = 0;
    app->ShowSlides();
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(files.files.failed, 0);
}

// Every item's hand cursors and every draggable object's drag cursors load
// from their own pictures, never the stand-in the cursor code falls back to.
TEST_F(SampleTreeWalk, EveryItemHasItsHandAndDragCursors) {
    Start();
    if (HasFatalFailure()) return;
    errors.Clear();
    int items = 0, dragged = 0;
    const aPtrArray* objects = app->GetObjList();
    for (std::int32_t i = 0; objects && i < objects->count; ++i) {
        const aObject* o = objects->Get<aObject>(i);
        if (!o) continue;
        const auto id = static_cast<std::int32_t>(o->Id());
        if (*o->GetIcon()) ++items, app->SetHandCursors(id), app->GetCurHan()->DeleteTypeDelete(2);
        if (o->GetFlags() & 4) ++dragged, app->SetDragCursors(id), app->DeleteDragCursors();
        ASSERT_EQ(errors.Lines(), Lines{}) << id;
    }
    EXPECT_GT(items, 10);
    EXPECT_GT(dragged, 0);
}

namespace {

// The colour of a picture's pixel as red, green, blue, whatever its depth.
// On the 16-bit screen a picture with an alpha channel (a 32-bit .tga) keeps
// the screen's pixel in the low half of each four bytes, the alpha above.
struct Rgb {
    int r, g, b;
};
Rgb PixelAt(const aImage& image, std::int32_t x, std::int32_t y, bool alpha) {
    const std::uint8_t* px = image.Row(y) + static_cast<std::ptrdiff_t>(x) * image.BytesPerPixel();
    if (image.BytesPerPixel() == 2 || (alpha && image.BytesPerPixel() == 4)) {
        const int v = px[0] | px[1] << 8;
        return {(v >> 11 & 31) << 3, (v >> 5 & 63) << 2, (v & 31) << 3};
    }
    return {px[2], px[1], px[0]};
}
bool Bluish(Rgb c) { return c.b > 150 && c.r < 90; }
bool Reddish(Rgb c) { return c.r > 150 && c.b < 90; }

// The picture of a close-up's background or presentation, as the game
// reads it (the act's archive is open while its space is current).
bool LoadPicture(const aImageHandle& handle, aImage& picture) {
    std::uint8_t loadFrom = 0;
    const std::string path = handle.ComposePath(loadFrom);
    return picture.Load(path.c_str(), static_cast<char>(handle.GetReadFrom()), handle.GetSpaceId(), loadFrom, 1);
}

// Whether the hot spot is outlined in the picture drawn at the handle's
// place: blue for a hot spot, red for an exit, at one corner at least
// (overlapping outlines may cover a corner, never all four).
bool Outlined(const aImage& picture, const aImageHandle& at, const aHotSpot& h, bool exit) {
    const std::int32_t w = picture.Width(), ht = picture.Height();
    const std::int32_t x1 = std::clamp(h.GetLeft() - at.GetX(), 0, w - 2);
    const std::int32_t y1 = std::clamp(h.GetTop() - at.GetY(), 0, ht - 2);
    const std::int32_t x2 = std::clamp(h.GetRight() - at.GetX(), x1 + 2, w) - 1;
    const std::int32_t y2 = std::clamp(h.GetBottom() - at.GetY(), y1 + 2, ht) - 1;
    std::uint8_t loadFrom = 0;
    std::string path = at.ComposePath(loadFrom);
    const bool alpha = path.size() > 4 && (path.ends_with(".tga") || path.ends_with(".TGA"));
    for (const auto& [x, y] : {std::pair{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}})
        if (exit ? Reddish(PixelAt(picture, x, y, alpha)) : Bluish(PixelAt(picture, x, y, alpha))) return true;
    return false;
}

// Whether the picture drawn at the handle's place holds the hot spot whole.
bool Holds(const aImage& picture, const aImageHandle& at, const aHotSpot& h) {
    return h.GetLeft() >= at.GetX() && h.GetTop() >= at.GetY() && h.GetRight() <= at.GetX() + picture.Width() &&
           h.GetBottom() <= at.GetY() + picture.Height();
}

std::string Where(const aHotSpot& h) {
    return std::to_string(h.GetLeft()) + "," + std::to_string(h.GetTop()) + "-" + std::to_string(h.GetRight()) + "," +
           std::to_string(h.GetBottom());
}

}  // namespace

// A player sees where to click on a placeholder close-up: every hot spot of
// acts 1 and 2 and every close-up exit is outlined at its rectangle in the
// close-up's generated background (blue for a hot spot, red for an exit).
TEST_F(SampleTreeWalk, CloseUpsOfActsOneAndTwoShowTheirHotSpots) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    Start();
    if (HasFatalFailure()) return;
    const auto puzzleSpaces = Spaces(Op::AddPuz);
    int checked = 0;
    for (const auto& [id, space] : puzzleSpaces) {
        if (space != 1 && space != 2) continue;
        ASSERT_TRUE(app->SetSpace(space));
        aPuzzle* puzzle = app->GetPuz(id);
        ASSERT_NE(puzzle, nullptr) << id;
        const aImageHandle* background = puzzle->GetBackground();
        ASSERT_NE(background, nullptr) << id;
        aImage picture;
        ASSERT_TRUE(LoadPicture(*background, picture)) << id;
        const auto check = [&](const aHotSpot& h, bool exit, const std::string& what) {
            EXPECT_TRUE(Outlined(picture, *background, h, exit)) << "close-up " << id << ", " << what << " at " << Where(h);
            ++checked;
        };
        const aPtrArray& spots = *puzzle->GetAccesibility();
        for (std::int32_t i = 0; i < spots.count; ++i)
            if (const aAccesibility* a = spots.Get<aAccesibility>(i); a && a->GetHotSpot() && a->GetObject())
                check(*a->GetHotSpot(), false, "object " + std::to_string(a->GetObject()->Id()));
        const aPtrArray& exits = *puzzle->GetMovability();
        for (std::int32_t k = 0; k < exits.count; ++k)
            if (const aMovability* m = exits.Get<aMovability>(k); m && m->GetHotSpot())
                check(*m->GetHotSpot(), true, "exit " + std::to_string(k));
    }
    // Every hot spot and close-up exit the two acts register was looked at.
    int registered = 0;
    for (const aDefinitionTable table : {A01DefinitionTable(), A02DefinitionTable()})
        for (const aDefinitionRow& row : table)
            if (row.op == Op::ObjAddPuzAcc || row.op == Op::PuzAddMovToRot || row.op == Op::PuzAddMovToPuz) ++registered;
    EXPECT_GT(registered, 20);
    EXPECT_EQ(checked, registered);
}

// A player sees how to answer and leave every screen and box of the system
// space: each button and hot spot is outlined on the screen's background,
// or, on the overlay that the boxes and the counter's panel are drawn on,
// on a picture drawn there that holds it (the message box's OK among them).
// The overlay's whole-screen backstop, which only keeps clicks from the
// screen below while a box is up, is no button.
TEST_F(SampleTreeWalk, SystemScreensAndBoxesShowTheirButtons) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(app->SetSpace(100));
    std::set<std::int32_t> acts;
    for (const auto& [object, presentation] : ActsOverlayPresentations()) acts.insert(object);
    int checked = 0, registered = 0;
    for (const auto& [id, space] : Spaces(Op::AddPuz)) {
        if (space != 100) continue;
        aPuzzle* puzzle = app->GetPuz(id);
        ASSERT_NE(puzzle, nullptr) << id;
        // The background, or every system picture drawn on the overlay (an
        // act's lie in its archive, which is closed here).
        std::vector<std::pair<const aImageHandle*, std::unique_ptr<aImage>>> pictures;
        if (const aImageHandle* background = puzzle->GetBackground()) {
            pictures.emplace_back(background, std::make_unique<aImage>());
        } else {
            const aPtrArray& images = puzzle->Images();
            for (std::int32_t k = 0; k < images.count; ++k) {
                const aImageHandle* image = images.Get<aImageHandle>(k);
                const aObjectPresentation* pre = image ? image->GetObjectPre() : nullptr;
                if (pre && pre->GetObject() && !acts.contains(static_cast<std::int32_t>(pre->GetObject()->Id())))
                    pictures.emplace_back(image, std::make_unique<aImage>());
            }
        }
        for (auto& [handle, picture] : pictures) ASSERT_TRUE(LoadPicture(*handle, *picture)) << id;
        const aPtrArray& spots = *puzzle->GetAccesibility();
        for (std::int32_t i = 0; i < spots.count; ++i) {
            const aAccesibility* a = spots.Get<aAccesibility>(i);
            const aHotSpot* h = a ? a->GetHotSpot() : nullptr;
            if (!h || !a->GetObject()) continue;
            ++registered;
            const bool nowhere = h->GetRight() <= h->GetLeft() || h->GetBottom() <= h->GetTop();
            const bool backstop = !puzzle->GetBackground() && h->GetRight() - h->GetLeft() >= 640;
            if (nowhere || backstop) {
                ++checked;
                continue;
            }
            bool seen = false;
            for (const auto& [handle, picture] : pictures)
                seen = seen || (Holds(*picture, *handle, *h) && Outlined(*picture, *handle, *h, false));
            EXPECT_TRUE(seen) << "close-up " << id << ", object " << a->GetObject()->Id() << " at " << Where(*h);
            ++checked;
        }
    }
    // Every hot spot on the system space's close-ups was looked at: the
    // boxes' buttons, the menus', the counter's and the screens' alike, and
    // act 3's on the calendars and alphabets kept with them.
    const auto system = Spaces(Op::AddPuz);
    int rows = 0;
    for (const aDefinitionTable table : {SysDefinitionTable(), A01DefinitionTable(), A02DefinitionTable(),
                                         A03DefinitionTable(), A04DefinitionTable(), A05DefinitionTable(),
                                         A06DefinitionTable(), A07DefinitionTable(), A08DefinitionTable(),
                                         A09DefinitionTable(), A10DefinitionTable()})
        for (const aDefinitionRow& row : table)
            if (row.op == Op::ObjAddPuzAcc && system.contains(row.to) && system.at(row.to) == 100) ++rows;
    EXPECT_GT(rows, 80);
    EXPECT_EQ(registered, rows);
    EXPECT_EQ(checked, rows);
}

// Act 3's maps light the place under the pointer: each hover area of the
// travel object on the map 39999 and its alternative 39998 lies whole on
// every picture its hover shows on that map, and shows one.
TEST_F(SampleTreeWalk, Act3MapHotSpotsLieOnThePicturesTheyLight) {
    if (kWholeTreeChecksSkipped) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    Start();
    if (HasFatalFailure()) return;
    constexpr std::int32_t kTravel = 39996;
    ASSERT_TRUE(app->SetSpace(3));
    int areas = 0;
    for (const std::int32_t map : {39999, 39998}) {
        aPuzzle* puzzle = app->GetPuz(map);
        ASSERT_NE(puzzle, nullptr) << map;
        const aPtrArray& spots = *puzzle->GetAccesibility();
        for (std::int32_t i = 0; i < spots.count; ++i) {
            const aAccesibility* a = spots.Get<aAccesibility>(i);
            const aHotSpot* h = a ? a->GetHotSpot() : nullptr;
            if (!h || !a->GetObject() || a->GetObject()->Id() != kTravel) continue;
            ++areas;
            const std::int32_t area = h->GetExtra();
            SCOPED_TRACE("map " + std::to_string(map) + ", area " + std::to_string(area) + " at " + Where(*h));
            // The pointer over nothing, then over the area, as the input
            // reports a move.
            app->A03BagOver(0, 0);
            app->A03ObjOver(kTravel, area, map, 1, h->GetLeft(), h->GetTop());
            int lit = 0;
            const aPtrArray& images = puzzle->Images();
            for (std::int32_t k = 0; k < images.count; ++k) {
                const aImageHandle* image = images.Get<aImageHandle>(k);
                const aObjectPresentation* pre = image ? image->GetObjectPre() : nullptr;
                if (!pre || !pre->IsShown()) continue;
                ++lit;
                aImage picture;
                ASSERT_TRUE(LoadPicture(*image, picture));
                EXPECT_TRUE(Holds(picture, *image, *h))
                    << image->GetNameID() << " drawn at " << image->GetX() << "," << image->GetY() << ", "
                    << picture.Width() << "x" << picture.Height();
            }
            EXPECT_GT(lit, 0);
        }
    }
    // The map's 6 hot spots and the alternative's 7.
    EXPECT_EQ(areas, 13);
}
