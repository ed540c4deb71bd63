#include "world/model/aRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/animation/aAnimation.h"
#include "platform/VirtualKey.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/PanoramaEncoder.h"
#include "world/model/aRotationWorld.h"

namespace {

// Records what the rotation asks of the world.
struct FakeWorld : aRotationWorld {
    void StepPresentations(aRotation&, std::uint32_t now) override { steps.push_back(now); }
    void SetSoundAngle(aRotation&, float angle) override { angles.push_back(angle); }
    void DrawOverlay() override { ++overlays; }
    std::vector<std::uint32_t> steps;
    std::vector<float> angles;
    int overlays = 0;
};

// A display in the given depth and a probe node of 1024 rows with two
// levels of two states, written loose.
struct RotationFixture {
    explicit RotationFixture(int bits = 16, int levels = 2) : path(p.Dir() + "/NODE/room") {
        ResetShell();
        p.display.SetRefreshRate(0);
        EXPECT_TRUE(InitDirectDraw());
        EXPECT_TRUE(InitDisplayMode(640, 480, bits));
        EXPECT_TRUE(WritePanoramaLoose(MakePanoramaProbe(1024, levels, 2), path));
    }
    ~RotationFixture() { ResetShell(); }

    TestPlatform p;
    std::string path;
};

const std::string kPreInit = "Error 0: CLumorixStream::InitFull pre init background";

}  // namespace

TEST(aRotation, LoadAndFreePanorama) {
    RotationFixture f;
    aRotation rot(f.path, 2, 0);
    EXPECT_FALSE(rot.IsLoaded());
    LogCapture log;
    f.p.clock.Advance(1234);
    const std::uint32_t now = f.p.clock.Now();
    rot.LoadPanorama();
    ASSERT_TRUE(rot.IsLoaded());
    EXPECT_EQ(ThePanoramaView().effectStart, now);
    EXPECT_EQ(ThePanoramaView().frameTick, now);
    EXPECT_NE(rot.Camera().random[0], 0.0f);
    EXPECT_LE(rot.Camera().random[7], 0.3f);
    rot.LoadPanorama();  // already loaded: nothing happens
    EXPECT_EQ(log.Lines(), std::vector<std::string>{kPreInit});
    EXPECT_EQ(rot.Stream().PixelBytes(), 2);
    EXPECT_EQ(rot.GetLevelCount(), 2);

    rot.SetUpCamera();
    EXPECT_NE(ThePanoramaView().source.codeMap, nullptr);
    rot.FreePanorama();
    EXPECT_FALSE(rot.IsLoaded());
    EXPECT_EQ(ThePanoramaView().source.codeMap, nullptr);
    rot.FreePanorama();
    // Nothing is mapped while unloaded: only the band comes off y.
    std::int32_t x = 320, y = 240;
    rot.UpdateView(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(320, 224));

    // The 32-bit display gets 4-byte pixels in its own layout.
    RotationFixture wide(32);
    aRotation rot32(wide.path, 2, 0);
    rot32.LoadPanorama();
    ASSERT_TRUE(rot32.IsLoaded());
    EXPECT_EQ(rot32.Stream().PixelBytes(), 4);
}

TEST(aRotation, SetViewAndFreeze) {
    RotationFixture f;
    aRotation rot(f.path, 2, 0);
    EXPECT_EQ(rot.Camera().yaw, 225.0f);
    EXPECT_EQ(rot.Camera().fov, 85.0f);
    const struct {
        float given, stored;
    } yaws[] = {{135, 0}, {360, 225}, {100, 325}, {0, 225}, {495, 360}};
    for (const auto& c : yaws) {
        rot.SetView(c.given, -12.5f, 60.0f);
        EXPECT_FLOAT_EQ(rot.Camera().yaw, c.stored) << c.given;
        EXPECT_EQ(rot.Camera().pitch, -12.5f);
        EXPECT_EQ(rot.Camera().fov, 60.0f);
    }
    rot.SetFreeze(7);
    EXPECT_EQ(rot.Camera().freeze, 1);
    rot.SetFreeze(0);
    EXPECT_EQ(rot.Camera().freeze, 0);
}

TEST(aRotation, UpdateViewTurnsNearTheEdges) {
    RotationFixture f;
    aRotation rot(f.path, 2, 0);
    rot.LoadPanorama();
    struct Case {
        std::int32_t x, y;
        float yaw, pitch;  // change in one frame
    };
    const Case cases[] = {
        {320, 240, 0, 0},         {160, 120, 0, 0},    {480, 360, 0, 0},  // the middle half
        {0, 240, -6.0f, 0},       {639, 240, 5.94387f, 0},               // nx = 0.4984375
        {320, 0, 0, -6.0f},       {320, 479, 0, 5.92521f},
        {0, 0, -6.0f, -6.0f},
    };
    for (const Case& c : cases) {
        rot.SetView(225, 0, 85);
        const float yaw = rot.Camera().yaw;
        std::int32_t x = c.x, y = c.y;
        rot.UpdateView(x, y);
        EXPECT_NEAR(rot.Camera().yaw - yaw, c.yaw, 1e-4) << c.x << "," << c.y;
        EXPECT_NEAR(rot.Camera().pitch, c.pitch, 1e-4) << c.x << "," << c.y;
    }
    // Frozen: nothing turns, the point is still mapped.
    rot.SetView(225, 0, 85);
    rot.SetFreeze(1);
    std::int32_t x = 0, y = 0;
    rot.UpdateView(x, y);
    EXPECT_EQ(rot.Camera().yaw, 90.0f);
    EXPECT_EQ(rot.Camera().pitch, 0.0f);
    rot.SetFreeze(0);

    // The arrow keys change the field of view by one a frame, within 30 .. 87.
    f.p.window.KeyDown(plat::key::Up);
    std::int32_t cx = 320, cy = 240;
    rot.UpdateView(cx, cy);
    EXPECT_EQ(rot.Camera().fov, 84.0f);
    f.p.window.KeyUp(plat::key::Up);
    f.p.window.KeyDown(plat::key::Down);
    rot.SetView(225, 0, 87);
    cx = 320, cy = 240;
    rot.UpdateView(cx, cy);
    EXPECT_EQ(rot.Camera().fov, 87.0f);  // 88, drawn as 87
    f.p.window.KeyUp(plat::key::Down);
}

TEST(aRotation, UpdateViewMapsThePoint) {
    RotationFixture f;
    aRotation rot(f.path, 2, 0);
    rot.LoadPanorama();
    rot.SetFreeze(1);
    rot.SetView(135, 0, 85);  // stored yaw 0: the view's middle looks at X = 1024
    std::int32_t x = 320, y = 240;
    rot.UpdateView(x, y);
    EXPECT_NEAR(x, 1800, 3);  // 180.0 degrees
    EXPECT_NEAR(y, 0, 3);
    // The top band maps as the first view row.
    std::int32_t bx = 100, by = 5, tx = 100, ty = 16;
    rot.UpdateView(bx, by);
    rot.UpdateView(tx, ty);
    EXPECT_EQ(std::make_pair(bx, by), std::make_pair(tx, ty));
}

TEST(aRotation, TurnTo) {
    RotationFixture f;
    FakeWorld world;
    aRotation rot(f.path, 2, 0);
    rot.SetWorld(&world);
    rot.LoadPanorama();

    // To the current view: at once, no frame drawn.
    rot.SetView(45, 10, 70);
    EXPECT_EQ(rot.TurnTo(45, 10, 70), 1);
    EXPECT_EQ(world.overlays, 0);

    // 90 degrees: 72 frames, each one drawn and flipped, ending on the target.
    const std::uint64_t presents = f.p.display.PresentCount();
    EXPECT_EQ(rot.TurnTo(135, 10, 70), 1);
    EXPECT_EQ(world.overlays, 72);
    EXPECT_EQ(f.p.display.PresentCount() - presents, 72u);
    EXPECT_EQ(rot.Camera().yaw, 0.0f);
    // 1 - f of the last step, then the frame step's first millisecond back.
    EXPECT_LT(rot.Camera().amplitude, 0.01f);
    // Stored 270 to 0 the shorter way, through 360: the first frame shows
    // the start, the last the target (sound angles are the yaw plus 135).
    ASSERT_EQ(world.angles.size(), 72u);
    EXPECT_FLOAT_EQ(world.angles.front(), 270.0f + 135.0f);
    EXPECT_FLOAT_EQ(world.angles.back(), 360.0f + 135.0f);

    // Across 0/360 the shorter way: from stored 350 to stored 10 through 0.
    world.angles.clear();
    rot.SetView(125, 0, 85);  // stored 350
    EXPECT_EQ(rot.TurnTo(145, 0, 85), 1);
    EXPECT_EQ(world.angles.size(), 16u);  // 20 degrees x 0.8
    for (float a : world.angles) {
        const float stored = a - 135.0f;
        EXPECT_TRUE(stored >= 349.99f || stored <= 10.01f) << stored;
    }
    EXPECT_FLOAT_EQ(rot.Camera().yaw, 10.0f);

    // The other way across: from stored 5 to stored 355.
    rot.SetView(140, 0, 85);
    EXPECT_EQ(rot.TurnTo(130, 0, 85), 1);
    EXPECT_FLOAT_EQ(rot.Camera().yaw, 355.0f);

    // One step (f = 0) and fewer than one still end exactly on the target.
    struct Short {
        float from[3], to[3];
        std::size_t frames;
    };
    const Short shorts[] = {
        {{200, 0, 85}, {201.5f, 0.5f, 85.5f}, 0},  // d = 1: no step
        {{200, 0, 85}, {200, 2.0f, 85}, 1},        // n = 2: one step at f = 0
        {{136, 3, 60}, {134, 3, 60}, 1},           // stored 1 to 359 the short way
    };
    for (const Short& s : shorts) {
        world.angles.clear();
        rot.SetView(s.from[0], s.from[1], s.from[2]);
        EXPECT_EQ(rot.TurnTo(s.to[0], s.to[1], s.to[2]), 1);
        EXPECT_EQ(world.angles.size(), s.frames);
        float stored = s.to[0] - 135.0f;
        if (stored < 0) stored += 360.0f;
        EXPECT_FLOAT_EQ(rot.Camera().yaw, stored);
        EXPECT_FLOAT_EQ(rot.Camera().pitch, s.to[1]);
        EXPECT_FLOAT_EQ(rot.Camera().fov, s.to[2]);
    }
}

TEST(aRotation, TurnToStopsOnEscape) {
    RotationFixture f;
    FakeWorld world;
    aRotation rot(f.path, 2, 0);
    rot.SetWorld(&world);
    rot.LoadPanorama();
    rot.SetView(135, 0, 85);  // stored 0
    // ESC goes down during the turn and up a while later.
    const std::uint32_t start = f.p.clock.Now();
    f.p.window.At(start + 5, [](plat::HeadlessWindow& w) { w.KeyDown(plat::key::Escape); });
    f.p.window.At(start + 200, [](plat::HeadlessWindow& w) { w.KeyUp(plat::key::Escape); });
    EXPECT_EQ(rot.TurnTo(225, 20, 85), 0);
    EXPECT_FALSE(f.p.window.IsKeyDown(plat::key::Escape));
    EXPECT_GE(f.p.clock.Now(), start + 200);
    // The values reached stay.
    ASSERT_FALSE(world.angles.empty());
    EXPECT_LT(world.angles.size(), 72u);
    EXPECT_GT(rot.Camera().yaw, 0.0f);
    EXPECT_LT(rot.Camera().yaw, 90.0f);
    EXPECT_FLOAT_EQ(rot.Camera().yaw + 135.0f, world.angles.back());
    EXPECT_LT(rot.Camera().pitch, 20.0f);
}

TEST(aRotation, FrameStep) {
    RotationFixture f;
    FakeWorld world;
    aRotation rot(f.path, 2, 0);
    rot.SetWorld(&world);
    rot.LoadPanorama();
    rot.SetView(200, 0, 85);
    rot.Camera().amplitude = 0.5f;
    f.p.clock.Advance(200);
    rot.FrameStep();
    const std::uint32_t now = f.p.clock.Now();
    EXPECT_EQ(world.steps, std::vector<std::uint32_t>{now});
    EXPECT_EQ(world.angles, std::vector<float>{200.0f});
    EXPECT_NEAR(ThePanoramaView().frameSeconds, 0.2f, 1e-6);
    EXPECT_NEAR(rot.Camera().amplitude, 0.7f, 1e-6);
    EXPECT_EQ(ThePanoramaView().frameTick, now);
    f.p.clock.Advance(500);
    rot.FrameStep();
    EXPECT_EQ(rot.Camera().amplitude, 1.0f);

    // Level switches made between frames reach the code map at the step.
    rot.SetLevelState(0, 1);
    EXPECT_EQ(rot.GetLevelState(0), 1u);
    rot.FrameStep();
    EXPECT_EQ(rot.Stream().Base().CodeMap()[8 * 512], 7680);  // level 0, state 0
}

// Level animations switch their levels each frame: off, then on with the
// state of the active frame while they play. Bad level numbers and frames
// past the states are logged once a load and ignored.
TEST(aRotation, LevelAnimationsDriveTheLevels) {
    RotationFixture f;  // two levels of two states
    aRotation rot(f.path, 2, 0);
    rot.LoadPanorama();
    auto make = [](std::int32_t frames) {
        auto a = std::make_unique<aAnimation>();
        EXPECT_TRUE(a->Init(frames, 10.0f, 1, aAnimation::kForward, 0));
        return a;
    };
    aAnimation* a0 = rot.AddLevelAnimation(make(2), 0);
    aAnimation* a1 = rot.AddLevelAnimation(make(3), 1);
    aAnimation* negative = rot.AddLevelAnimation(make(1), -1);
    aAnimation* beyond = rot.AddLevelAnimation(make(1), 2);  // not below the level count: skipped
    const std::uint16_t* map = rot.Stream().Base().CodeMap();
    const std::uint16_t under0 = map[8 * 512], under1 = map[8 * 512 + 16];

    LogCapture log;
    rot.FrameStep();  // nothing plays
    EXPECT_EQ(map[8 * 512], under0);
    EXPECT_EQ(rot.GetLevelState(0), 0u);

    const std::uint32_t now = f.p.clock.Now();
    a0->Start(now);
    a0->SetActiveFrame(2);
    a1->Start(now);
    a1->SetActiveFrame(3);  // state 2 of a level with two
    negative->Start(now);
    beyond->Start(now);
    for (int frame = 0; frame < 3; ++frame) rot.FrameStep();
    EXPECT_EQ(map[8 * 512], 7681);       // level 0, state 1
    EXPECT_EQ(map[8 * 512 + 16], 7688);  // level 1 on, its state left at 0
    EXPECT_EQ(rot.GetLevelState(1), 1u);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error 0: CLumorixStream::GetLevelEnabled -> Wrong level -1",
                                                     "Error 0: CLumorixStream::SetLevelImage -> Wrong state 1, 2"}));

    a0->Stop();
    a1->Stop();
    rot.FrameStep();
    EXPECT_EQ(map[8 * 512], under0);
    EXPECT_EQ(map[8 * 512 + 16], under1);
    EXPECT_EQ(rot.GetLevelState(0), 0u);
}

// Level animations switch their levels off and on again every frame. A node
// whose animations hold their frames is decoded and drawn once; one whose
// animation moves is decoded at each new frame, and drawn again only when
// the level lies in the view.
TEST(aRotation, ANodeIsDrawnAgainOnlyWhenItsLevelsChangeInTheView) {
    struct Case {
        const char* name;
        float framesPerSecond;  // of the animation on level 1; 0: none
        bool inView;            // level 1 in the middle of the view, or above it
    };
    for (const Case c : {Case{"at rest", 0.0f, true}, Case{"moving", 7.0f, true}, Case{"moving above the view", 7.0f, false}}) {
        SCOPED_TRACE(c.name);
        RotationFixture f(16, 3);  // three levels of two states over rows 8 .. 23
        PanoramaNode node = MakePanoramaProbe(1024, 3, 2);
        if (c.inView)
            for (int s = 0; s < 2; ++s) {
                node.levels[1].states[s] = PanoramaImage::Rect(1024, 400, 1280, 600);
                for (std::uint16_t& code : node.levels[1].states[s].codes) code = static_cast<std::uint16_t>(7688 + s);
            }
        ASSERT_TRUE(WritePanoramaLoose(node, f.path));
        FakeWorld world;
        aRotation rot(f.path, 3, 0);
        rot.SetWorld(&world);
        rot.LoadPanorama();
        rot.SetView(170, 0, 75);  // columns about 1010 .. 1436, rows about 328 .. 696
        auto add = [&](std::int32_t frames, float fps, std::int32_t level) {
            auto a = std::make_unique<aAnimation>();
            EXPECT_TRUE(a->Init(frames, fps, 1, aAnimation::kForward, 0));
            aAnimation* added = rot.AddLevelAnimation(std::move(a), level);
            added->Start(f.p.clock.Now());
            return added;
        };
        add(1, 10.0f, 0);
        aAnimation* moving = c.framesPerSecond > 0.0f ? add(2, c.framesPerSecond, 1) : nullptr;
        add(2, 10.0f, 2)->SetActiveFrame(2);  // held on its second state

        const CLumorixStream& stream = rot.Stream();
        const aPanoramaView& view = ThePanoramaView();
        const std::uint64_t decodes = stream.Decodes(), rasterised = view.Rasterised();
        int newFrames = 0;
        std::int32_t shown = -1;
        for (int frame = 0; frame < 600; ++frame) {
            f.p.clock.Advance(frame % 3 == 0 ? 17 : 16);
            if (moving) moving->Step(f.p.clock.Now());
            rot.FrameStep();
            rot.SetUpCamera();
            rot.RenderAndFlip();
            if (frame == 0) {
                EXPECT_EQ(stream.Decodes() - decodes, moving ? 3u : 2u);  // the playing levels switched on
                EXPECT_EQ(view.Rasterised() - rasterised, 1u);
            }
            if (moving && moving->GetActiveFrame() != shown) {
                if (frame > 0) ++newFrames;
                shown = moving->GetActiveFrame();
            }
        }
        EXPECT_EQ(rot.GetLevelState(1), moving ? 1u : 0u);
        if (moving) EXPECT_GT(newFrames, 60);
        EXPECT_EQ(stream.Decodes() - decodes, 2u + (moving ? 1u : 0u) + static_cast<unsigned>(newFrames));
        EXPECT_EQ(view.Rasterised() - rasterised, 1u + (c.inView ? static_cast<unsigned>(newFrames) : 0u));
        const std::uint16_t* map = stream.Base().CodeMap();
        EXPECT_EQ(map[8 * 512], 7680);       // level 0, state 0
        EXPECT_EQ(map[8 * 512 + 32], 7697);  // level 2, state 1
        if (moving) EXPECT_EQ(map[(c.inView ? 500 * 512 + 300 : 8 * 512 + 16)], 7688 + moving->GetActiveFrame());

        // The picture is the one the rasteriser draws of the code map now.
        std::vector<std::uint8_t> ref(640 * 2 * 448);
        ThePanoramaView().RenderReference(ref.data(), 640 * 2);
        plat::SurfaceLock s;
        ASSERT_TRUE(f.p.display.Lock(s));
        for (int y = 0; y < 448; ++y)
            ASSERT_EQ(std::memcmp(s.pixels + (y + 16) * s.pitch, ref.data() + y * 640 * 2, 640 * 2), 0) << "row " << y;
        f.p.display.Unlock();
    }
}

// A script that leaves the node from an animation's frame event frees the
// panorama in the middle of the step: the levels are not driven on the
// freed stream, and nothing is logged.
TEST(aRotation, AFrameEventThatLeavesTheNodeEndsTheStep) {
    struct LeavingWorld : aRotationWorld {
        void StepPresentations(aRotation& rot, std::uint32_t) override { rot.FreePanorama(); }
        void SetSoundAngle(aRotation&, float) override {}
        void DrawOverlay() override {}
    } world;
    RotationFixture f;  // two levels of two states
    aRotation rot(f.path, 2, 0);
    rot.SetWorld(&world);
    rot.LoadPanorama();
    auto a = std::make_unique<aAnimation>();
    ASSERT_TRUE(a->Init(2, 10.0f, 1, aAnimation::kForward, 0));
    aAnimation* playing = rot.AddLevelAnimation(std::move(a), 1);
    playing->Start(f.p.clock.Now());
    playing->SetActiveFrame(1);
    LogCapture log;
    rot.FrameStep();
    EXPECT_FALSE(rot.Stream().IsLoaded());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

TEST(aRotation, LevelPassThroughsCheckTheLevel) {
    RotationFixture f;
    aRotation rot(f.path, 2, 0);
    rot.LoadPanorama();
    LogCapture log;
    for (int frame = 0; frame < 2; ++frame) {
        rot.SetLevelState(-1, 1);
        EXPECT_EQ(rot.GetLevelState(2), 0u);
    }
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error 0: CLumorixStream::SetLevelState -> Wrong level -1",
                                                     "Error 0: CLumorixStream::GetLevelState -> Wrong level 2"}));
}

// The picture area is the scalar reference's picture, below the untouched
// top band, in both display depths.
TEST(aRotation, RenderAndFlip) {
    for (int bits : {16, 32}) {
        SCOPED_TRACE(bits);
        RotationFixture f(bits);
        FakeWorld world;
        aRotation rot(f.path, 2, 0);
        rot.SetWorld(&world);
        rot.LoadPanorama();
        rot.SetView(170, 12, 75);
        rot.SetLevelState(1, 1);
        f.p.display.Fill(plat::Rect{0, 0, 640, 480}, 0x1234);
        rot.FrameStep();
        rot.SetUpCamera();
        rot.RenderAndFlip();
        EXPECT_EQ(world.overlays, 1);
        EXPECT_TRUE(f.p.display.PaddingIntact());

        const int bytes = bits / 8;
        const std::ptrdiff_t pitch = 640 * bytes;
        std::vector<std::uint8_t> ref(static_cast<std::size_t>(pitch) * 448);
        ThePanoramaView().RenderReference(ref.data(), pitch);
        plat::SurfaceLock s;
        ASSERT_TRUE(f.p.display.Lock(s));
        for (int y = 0; y < 448; ++y)
            ASSERT_EQ(std::memcmp(s.pixels + (y + 16) * s.pitch, ref.data() + y * pitch, static_cast<std::size_t>(pitch)), 0)
                << "row " << y;
        std::uint32_t band = 0;
        std::memcpy(&band, s.pixels + 15 * s.pitch + 8, static_cast<std::size_t>(bytes));
        EXPECT_EQ(band, 0x1234u);
        f.p.display.Unlock();
    }
}
