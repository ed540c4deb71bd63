#include "engine/panorama/CLumorixStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/panorama/CLumorixFile.h"
#include "engine/panorama/aPanoramaView.h"
#include "tests/support/ByteText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/PanoramaEncoder.h"

namespace {

const CLumorixPixelFormat kRgb565{};
const CLumorixPixelFormat kXrgb8888{0, 8, 8, 8, 16, 8, 4};
const std::string kPreInit = "Error 0: CLumorixStream::InitFull pre init background";

std::uint16_t CodeAt(const CLumorixStream& s, std::int32_t row, std::int32_t codeColumn) {
    return s.Base().CodeMap()[row * 512 + codeColumn];
}

// The decoded picture the fast rasteriser reads must always be the code map
// through the codebook.
void ExpectPictureInStep(const CLumorixStream& s) {
    const PanoramaSource src = s.Source();
    ASSERT_NE(src.picture, nullptr);
    const std::size_t bytes = static_cast<std::size_t>(s.Base().height) * 2048 * static_cast<std::size_t>(src.pixelBytes);
    std::vector<std::uint8_t> fresh(bytes + kPanoramaPictureSpare * static_cast<std::size_t>(src.pixelBytes));
    PanoramaDecode(src, fresh.data(), 0, static_cast<std::int32_t>(s.Base().height), 0, 2048);
    EXPECT_EQ(std::memcmp(fresh.data(), src.picture, bytes), 0);
}

// A node of 32 rows with levels over the probe picture; each level's states
// fill the rectangle with their own code.
struct NodeFixture {
    NodeFixture() : path(p.Dir() + "/NODE/room") {}

    PanoramaNode Probe(int levels, int states) { return MakePanoramaProbe(32, levels, states); }

    void Write(const PanoramaNode& node) { ASSERT_TRUE(WritePanoramaLoose(node, path)); }

    void Load(CLumorixStream& s, std::int32_t levels, const CLumorixPixelFormat& format = kRgb565) {
        s.SetLevels(levels, path.c_str());
        s.InitFull(0, format, 0);
    }

    TestPlatform p;
    std::string path;
};

// An enabled level over the rectangle with two states, filled with the
// codes first and first + 1.
PanoramaLevelFile TwoStateLevel(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                std::uint16_t first) {
    PanoramaLevelFile level;
    level.enable = 1.0f;
    for (int s = 0; s < 2; ++s) {
        PanoramaImage state = PanoramaImage::Rect(x0, y0, x1, y1);
        for (std::uint16_t& code : state.codes) code = static_cast<std::uint16_t>(first + s);
        level.states.push_back(state);
    }
    return level;
}

// The node written last, loaded with its changes noted in the view's keeper.
void LoadIntoView(NodeFixture& f, CLumorixStream& s, aPanoramaView& view, std::int32_t levels) {
    s.KeepBuffersIn(&view.buffers);
    f.Load(s, levels);
}

}  // namespace

// A base image and a level file assembled by hand, field by field.
TEST(CLumorixStream, ReadsHandAssembledFiles) {
    TestPlatform p;
    ByteWriter base;
    base.U32(2048);  // width
    base.U32(2);     // height
    base.U32(2);     // bytes per pixel
    base.U32(std::bit_cast<std::uint32_t>(10.0f));   // angle 1
    base.U32(std::bit_cast<std::uint32_t>(370.0f));  // angle 2
    base.U32(std::bit_cast<std::uint32_t>(-60.0f));  // angle 3
    base.U32(std::bit_cast<std::uint32_t>(80.0f));   // angle 4
    base.I32(0);      // x0
    base.I32(0);      // x1: the width
    base.I32(0);      // y0
    base.I32(0);      // y1: the height
    base.U32(77);     // size, ignored
    base.U32(12345);  // stride, ignored
    for (int i = 0; i < 1024; ++i) base.U16(i == 0 ? 5 : (i == 513 ? 16199 : 0));  // code map, 2 rows of 512
    for (int i = 0; i < 64800; ++i) base.U16(i == 20 ? 0xF81F : (i == 23 ? 0x07E0 : (i == 64799 ? 0x001F : 0)));
    p.WriteHostFile("n.lxi", Str(base.Data()));

    ByteWriter level;
    level.U32(1);                                    // one state
    level.U32(std::bit_cast<std::uint32_t>(0.5f));   // enable value
    level.I32(7);                                    // default word, replaced by -1
    level.U32(4096);                                 // width of the state image
    level.U32(2);                                    // height
    level.U32(2);                                    // bytes per pixel
    for (int i = 0; i < 4; ++i) level.U32(0);        // angles
    level.I32(4);                                    // x0
    level.I32(12);                                   // x1
    level.I32(1);                                    // y0
    level.I32(2);                                    // y1
    level.U32(0);                                    // size, ignored
    level.U32(0);                                    // stride, ignored
    level.U16(16199);                                // 2 codes: 8 pixels of row 1
    level.U16(3);
    p.WriteHostFile("n_000.lxc", Str(level.Data()));

    LogCapture log;
    CLumorixStream s;
    const std::string path = p.Dir() + "/n";
    s.SetLevels(1, path.c_str());
    s.InitFull(0, kRgb565, 0);
    ASSERT_TRUE(s.IsLoaded());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{kPreInit});
    const CLumorixImageHeader& b = s.Base();
    EXPECT_EQ(b.x1, 2048);
    EXPECT_EQ(b.y1, 2);
    EXPECT_EQ(b.stride, 4096);
    EXPECT_EQ(b.size, 8192);
    EXPECT_EQ(CodeAt(s, 0, 0), 5);
    EXPECT_EQ(CodeAt(s, 1, 1), 16199);
    const auto* book = static_cast<const std::uint16_t*>(s.Source().codebook);
    EXPECT_EQ(book[20], 0xF81F);  // code 5, pixel 0
    EXPECT_EQ(book[23], 0x07E0);
    EXPECT_EQ(book[64799], 0x001F);
    EXPECT_EQ(book[64800], 0);  // past the file's codebook

    const CLumorixLevel* l = s.Level(0);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->stateCount, 1);
    EXPECT_EQ(l->defaultState, -1);
    EXPECT_EQ(l->enabled, 1u);
    EXPECT_EQ(l->background.x0, 4);
    EXPECT_EQ(l->background.CodeMap()[0], 16199);  // the base codes under the level
    EXPECT_EQ(l->background.CodeMap()[1], 0);
    s.SetLevelState(0, 1);
    s.MergeLevels();
    EXPECT_EQ(CodeAt(s, 1, 1), 16199);
    EXPECT_EQ(CodeAt(s, 1, 2), 3);
    ExpectPictureInStep(s);

    // The same codebook for the 32-bit display: red 16, green 8, blue 0.
    CLumorixStream wide;
    wide.SetLevels(0, path.c_str());
    wide.InitFull(0, kXrgb8888, 0);
    const auto* book32 = static_cast<const std::uint32_t*>(wide.Source().codebook);
    EXPECT_EQ(book32[20], 0x00F800F8u);
    EXPECT_EQ(book32[23], 0x0000FC00u);
    EXPECT_EQ(book32[64799], 0x000000F8u);
    EXPECT_EQ(book32[65536 * 4 - 1], 0u);
    ExpectPictureInStep(wide);

    // A 5-5-5 display: red 10, green 5, blue 0, 5 bits each.
    std::vector<std::uint8_t> out(kPanoramaCodebookPixels * 2);
    std::vector<std::uint8_t> file(CLumorixImageHeader::kCodebookBytes);
    StoreLE16(file.data(), 0xFFFF);
    StoreLE16(file.data() + 2, 0x07E0);
    CLumorixStream::ConvertCodebook(file.data(), {0, 5, 5, 5, 10, 5, 2}, out.data());
    EXPECT_EQ(LoadLE16(out.data()), 0x7FFF);
    EXPECT_EQ(LoadLE16(out.data() + 2), 0x03E0);
}

TEST(CLumorixStream, PreInitLineOnEveryLooseLoad) {
    NodeFixture f;
    f.Write(f.Probe(1, 2));
    LogCapture log;
    CLumorixStream s;
    f.Load(s, 1);
    ASSERT_TRUE(s.IsLoaded());
    s.FreeBuffers();
    EXPECT_FALSE(s.IsLoaded());
    s.InitFull(0, kRgb565, 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{kPreInit, kPreInit}));
}

TEST(CLumorixStream, LevelSwitchingAndMerge) {
    NodeFixture f;
    PanoramaNode node = f.Probe(0, 0);
    // Level 0 over code columns 0 .. 15 of rows 8 .. 23, level 1 overlapping
    // it on columns 8 .. 23, level 2 disabled (enable value 0.0).
    auto level = [](std::int32_t x0, float enable, std::uint16_t first) {
        PanoramaLevelFile l;
        l.enable = enable;
        l.defaultState = 9;
        for (int s = 0; s < 2; ++s) {
            PanoramaImage state = PanoramaImage::Rect(x0, 8, x0 + 64, 24);
            for (std::uint16_t& c : state.codes) c = static_cast<std::uint16_t>(first + s);
            l.states.push_back(state);
        }
        return l;
    };
    node.levels = {level(0, 1.0f, 16000), level(32, 2.0f, 16010), level(128, 0.0f, 16020)};
    f.Write(node);
    CLumorixStream s;
    f.Load(s, 3);
    ASSERT_TRUE(s.IsLoaded());
    EXPECT_EQ(s.Level(0)->defaultState, 9);  // kept with more than one state
    const std::vector<std::uint16_t> loaded(s.Base().CodeMap(), s.Base().CodeMap() + 32 * 512);

    s.SetLevelState(0, 1);
    s.MergeLevels();
    EXPECT_EQ(CodeAt(s, 8, 0), 16000);
    EXPECT_EQ(CodeAt(s, 23, 15), 16000);
    EXPECT_EQ(CodeAt(s, 8, 16), loaded[8 * 512 + 16]);
    ExpectPictureInStep(s);

    // The state shows only while the level is on.
    s.SetLevelImage(0, 1);
    s.MergeLevels();
    EXPECT_EQ(CodeAt(s, 10, 3), 16001);

    // Level 0 off and level 1 on in the same frame: the overlap shows
    // level 1, not level 0's restored background.
    s.SetLevelState(0, 0);
    s.SetLevelState(1, 1);
    s.MergeLevels();
    EXPECT_EQ(CodeAt(s, 10, 3), loaded[10 * 512 + 3]);
    EXPECT_EQ(CodeAt(s, 10, 8), 16010);
    EXPECT_EQ(CodeAt(s, 10, 23), 16010);
    ExpectPictureInStep(s);

    // The disabled level never merges.
    s.SetLevelState(2, 1);
    s.SetLevelImage(2, 1);
    s.MergeLevels();
    EXPECT_EQ(CodeAt(s, 10, 32), loaded[10 * 512 + 32]);
    EXPECT_EQ(s.GetLevelEnabled(2), 0u);

    // Off again: exactly the loaded codes.
    s.SetLevelState(1, 0);
    s.MergeLevels();
    EXPECT_EQ(std::vector<std::uint16_t>(s.Base().CodeMap(), s.Base().CodeMap() + 32 * 512), loaded);
    ExpectPictureInStep(s);

    // Free and reload: a level left on shows at the first merge.
    s.SetLevelState(1, 1);
    s.SetLevelImage(1, 1);
    s.FreeBuffers();
    s.InitFull(0, kRgb565, 0);
    EXPECT_EQ(CodeAt(s, 10, 8), loaded[10 * 512 + 8]);
    EXPECT_EQ(s.GetLevelState(1), 1u);
    s.MergeLevels();
    EXPECT_EQ(CodeAt(s, 10, 8), 16011);
    ExpectPictureInStep(s);
}

TEST(CLumorixImageHeader, AllocBufferLimit) {
    LogCapture log;
    CLumorixImageHeader h;
    h.bytesPerPixel = 2;
    h.x1 = 2000;  // stride 4000
    h.y1 = 10000;
    h.Normalise();
    EXPECT_NE(h.AllocBuffer(false), nullptr);  // 40,000,000 / 4 = 10,000,000
    h.Free();
    h.y1 = 10000;
    h.x1 = 2000;
    h.size += 4;  // one byte more
    EXPECT_EQ(h.AllocBuffer(false), nullptr);
    EXPECT_FALSE(h.IsLoaded());
    h.Normalise();
    EXPECT_EQ(h.AllocBuffer(true), nullptr);  // the codebook counts too
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "Error 0: CLumorixImageHeader::AllocBuffer -> numberOfBytes has wrong value  10000001",
                  "Error 0: CLumorixImageHeader::AllocBuffer -> numberOfBytes has wrong value  10129600"}));
}

TEST(CLumorixFileMem, ReadsStopAtTheBlockEnd) {
    LogCapture log;
    // 10 bytes of data in a block with spare bytes after them.
    std::vector<std::uint8_t> block(20, 0xEE);
    for (int i = 0; i < 10; ++i) block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    CLumorixFileMem mem(std::move(block), 10);
    std::uint8_t out[16] = {};
    EXPECT_EQ(mem.fread(out, 4, 2), 2u);
    EXPECT_EQ(out[7], 7);
    EXPECT_EQ(mem.fread(out, 4, 1), 0u);  // 2 bytes left: a short read
    EXPECT_EQ(mem.fread(out, 1, 5), 2u);
    EXPECT_EQ(mem.fread(nullptr, 1, 1), 0u);
    CLumorixFileMem empty({}, 10);
    EXPECT_EQ(empty.fread(out, 1, 1), 0u);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error 0: CLumorixFileMem::fread -> dest == NULL ",
                                                     "Error 0: CLumorixFileMem::fread -> amCur == NULL "}));
}

// Every check on a header, and what a failure refuses: a bad base image the
// node (no level is read), a bad level file only that level.
TEST(CLumorixStream, RobustnessTable) {
    struct Case {
        const char* name;
        std::function<void(PanoramaNode&)> spoil;
        std::function<void(NodeFixture&)> after;  // changes to the written files
        bool loaded;
        std::int32_t level0States;  // 0 = refused
        std::vector<std::string> lines;
    };
    auto base = [](std::function<void(PanoramaImage&)> f) { return [f](PanoramaNode& n) { f(n.base); }; };
    auto state = [](std::function<void(PanoramaImage&)> f) {
        return [f](PanoramaNode& n) { f(n.levels[0].states[1]); };
    };
    const std::string refused = "Error 0: CLumorixStream::InitFull -> Can not load base image ->  {PATH}.lxi";
    const Case cases[] = {
        {"good", {}, {}, true, 2, {}},
        {"stored size and stride ignored", base([](PanoramaImage& i) { i.storedSize = 1, i.storedStride = 3; }), {}, true, 2, {}},
        {"base bytes per pixel", base([](PanoramaImage& i) { i.bytesPerPixel = 3; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong bytes per pixel 3", refused}},
        {"base x0 negative", base([](PanoramaImage& i) { i.x0 = -4; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong rectangle -4, 0, 2048, 32", refused}},
        {"base x1 past width", base([](PanoramaImage& i) { i.x1 = 2052; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong rectangle 0, 0, 2052, 32", refused}},
        {"base y1 past height", base([](PanoramaImage& i) { i.y1 = 33; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong rectangle 0, 0, 2048, 33", refused}},
        {"base x0 not on 4", base([](PanoramaImage& i) { i.x0 = 2; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Rectangle not on 4 pixels 2, 2048", refused}},
        {"base width", base([](PanoramaImage& i) { i.width = 1024; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong base width 1024", refused}},
        {"base height 1", base([](PanoramaImage& i) { i.height = 1; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong base height 1", refused}},
        {"base height 4097", base([](PanoramaImage& i) { i.height = 4097; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong base height 4097", refused}},
        {"base not whole", base([](PanoramaImage& i) { i.y0 = 4; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Base image not whole 0, 4, 2048, 32", refused}},
        {"base angle NaN", base([](PanoramaImage& i) { i.angle3 = std::nanf(""); }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong base angles", refused}},
        {"base span 0", base([](PanoramaImage& i) { i.angle2 = i.angle1; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong base angles", refused}},
        {"base vertical span negative", base([](PanoramaImage& i) { i.angle4 = -80.0f; }), {}, false, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong base angles", refused}},
        {"base short in the code map", {},
         [](NodeFixture& f) { f.p.WriteHostFile("NODE/room.lxi", f.p.ReadHostFile("NODE/room.lxi").substr(0, 1000)); },
         false, 0, {"Error 0: CLumorixImageHeader::Read -> Can not read code map", refused}},
        {"base short in the codebook", {},
         [](NodeFixture& f) { f.p.WriteHostFile("NODE/room.lxi", f.p.ReadHostFile("NODE/room.lxi").substr(0, 52 + 32768 + 100)); },
         false, 0, {"Error 0: CLumorixImageHeader::Read -> Can not read codebook", refused}},
        {"base missing", {}, [](NodeFixture& f) { std::remove(f.p.HostPath("NODE/room.lxi").c_str()); }, false, 0,
         {"Error 0: CLumorixStream::InitFull -> Can not open file ->  {PATH}.lxi"}},
        {"state rectangle outside the base", state([](PanoramaImage& i) { i.height = 40, i.y0 = 30, i.y1 = 34, i.codes.resize(16 * 4); }),
         {}, true, 0,
         {"Error 0: CLumorixImageHeader::Read -> Rectangle outside base 0, 30, 64, 34",
          "Error 0: CLumorixStream::LoadLevel -> Can not read state image 0, 1"}},
        {"state bytes per pixel", state([](PanoramaImage& i) { i.bytesPerPixel = 4; }), {}, true, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong bytes per pixel 4",
          "Error 0: CLumorixStream::LoadLevel -> Can not read state image 0, 1"}},
        {"state x1 before x0", state([](PanoramaImage& i) { i.x1 = -4; }), {}, true, 0,
         {"Error 0: CLumorixImageHeader::Read -> Wrong rectangle 0, 8, -4, 24",
          "Error 0: CLumorixStream::LoadLevel -> Can not read state image 0, 1"}},
        {"state empty rectangle", state([](PanoramaImage& i) { i.y1 = 8, i.codes.clear(); }), {}, true, 2, {}},
        {"no states", [](PanoramaNode& n) { n.levels[0].states.clear(); }, {}, true, 0,
         {"Error 0: CLumorixStream::LoadLevel -> Wrong state count 0, 0"}},
        {"level short", {},
         [](NodeFixture& f) { f.p.WriteHostFile("NODE/room_000.lxc", f.p.ReadHostFile("NODE/room_000.lxc").substr(0, 200)); },
         true, 0,
         {"Error 0: CLumorixImageHeader::Read -> Can not read code map",
          "Error 0: CLumorixStream::LoadLevel -> Can not read state image 0, 0"}},
        {"level missing", {}, [](NodeFixture& f) { std::remove(f.p.HostPath("NODE/room_000.lxc").c_str()); }, true, 0,
         {"Error 0: CLumorixStream::InitFull -> Can not open file ->  {PATH}_000.lxc"}},
        {"level head short", {}, [](NodeFixture& f) { f.p.WriteHostFile("NODE/room_000.lxc", "abc"); }, true, 0,
         {"Error 0: CLumorixStream::LoadLevel -> Can not read level 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeFixture f;
        PanoramaNode node = f.Probe(2, 2);
        if (c.spoil) c.spoil(node);
        f.Write(node);
        if (c.after) c.after(f);
        LogCapture log;
        CLumorixStream s;
        f.Load(s, 2);
        std::vector<std::string> lines = {kPreInit};
        for (std::string line : c.lines) {
            if (auto at = line.find("{PATH}"); at != std::string::npos) line.replace(at, 6, f.path);
            lines.push_back(line);
        }
        EXPECT_EQ(log.Lines(), lines);
        EXPECT_EQ(s.IsLoaded(), c.loaded);
        EXPECT_EQ(s.Level(0)->stateCount, c.level0States);
        if (!c.level0States) {
            EXPECT_EQ(s.Level(0)->enabled, 0u);
        }
        // The other level: read when the node is, untouched by level 0.
        EXPECT_EQ(s.Level(1)->stateCount, c.loaded ? 2 : 0);
        if (!c.loaded) {
            EXPECT_EQ(s.Source().codeMap, nullptr);
        }
        // A refused level is skipped by the merge.
        s.SetLevelState(0, 1);
        s.SetLevelState(1, 1);
        s.MergeLevels();
        if (c.loaded && s.IsLoaded()) {
            EXPECT_EQ(CodeAt(s, 8, 16), 7688);  // level 1 state 0
            if (!c.level0States) {
                EXPECT_EQ(CodeAt(s, 8, 0), PanoramaProbeCode(8, 0));
            }
            ExpectPictureInStep(s);
        }
    }
}

// Level and state numbers come from saves and from animation frames: out
// of range they are logged once per load and ignored; getters give 0.
TEST(CLumorixStream, BadLevelAndStateNumbersLoggedOncePerLoad) {
    NodeFixture f;
    f.Write(f.Probe(2, 3));
    CLumorixStream s;
    f.Load(s, 2);
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        s.SetLevelState(-1, 1);
        s.SetLevelState(2, 1);
        s.SetLevelImage(5, 0);
        s.SetLevelImage(0, 3);
        s.SetLevelImage(0, -1);
        EXPECT_EQ(s.GetLevelState(-7), 0u);
        EXPECT_EQ(s.GetLevelEnabled(2), 0u);
    }
    const std::vector<std::string> once = {
        "Error 0: CLumorixStream::SetLevelState -> Wrong level -1",
        "Error 0: CLumorixStream::SetLevelImage -> Wrong level 5",
        "Error 0: CLumorixStream::SetLevelImage -> Wrong state 0, 3",
        "Error 0: CLumorixStream::GetLevelState -> Wrong level -7",
        "Error 0: CLumorixStream::GetLevelEnabled -> Wrong level 2",
    };
    EXPECT_EQ(log.Lines(), once);
    EXPECT_EQ(s.Level(0)->selected, 0u);
    // The good ones still work, and a new load logs again.
    s.SetLevelImage(0, 2);
    EXPECT_EQ(s.Level(0)->selected, 2u);
    s.FreeBuffers();
    log.Clear();
    s.InitFull(0, kRgb565, 0);
    s.SetLevelState(-1, 1);
    s.SetLevelState(-1, 1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{kPreInit, once[0]}));
}

namespace {

void ExpectSameImage(const CLumorixImageHeader& a, const CLumorixImageHeader& b) {
    EXPECT_EQ(a.IsLoaded(), b.IsLoaded());
    EXPECT_EQ(std::make_tuple(a.width, a.height, a.x0, a.y0, a.x1, a.y1, a.size, a.stride),
              std::make_tuple(b.width, b.height, b.x0, b.y0, b.x1, b.y1, b.size, b.stride));
    ASSERT_EQ(a.CodeMapBytes(), b.CodeMapBytes());
    if (a.IsLoaded() && a.CodeMapBytes()) {
        EXPECT_EQ(std::memcmp(a.CodeMap(), b.CodeMap(), static_cast<std::size_t>(a.CodeMapBytes())), 0);
    }
}

}  // namespace

TEST(CLumorixStream, LooseAndPackedLoadToTheSameBytes) {
    for (bool picture : {false, true}) {
        NodeFixture f;
        PanoramaNode node = picture ? MakePanoramaPicture(64, 2, 3) : f.Probe(3, 2);
        node.levels[1].enable = 0.0f;
        node.levels[2 - picture].defaultState = 4;
        f.Write(node);
        ASSERT_TRUE(WritePanoramaPacked(node, f.path));
        const std::int32_t levels = static_cast<std::int32_t>(node.levels.size());
        for (const CLumorixPixelFormat& format : {kRgb565, kXrgb8888}) {
            LogCapture log;
            CLumorixStream loose, packed;
            f.Load(loose, levels, format);
            packed.SetLevels(levels, f.path.c_str());
            packed.InitFull(1, format, 0);
            ASSERT_TRUE(packed.IsLoaded());
            EXPECT_EQ(log.Lines(), std::vector<std::string>{kPreInit});  // the trace line is loose mode's only
            ExpectSameImage(loose.Base(), packed.Base());
            EXPECT_EQ(std::memcmp(loose.Base().Codebook(), packed.Base().Codebook(), CLumorixImageHeader::kCodebookBytes), 0);
            EXPECT_EQ(std::memcmp(loose.Source().codebook, packed.Source().codebook,
                                  kPanoramaCodebookPixels * static_cast<std::size_t>(format.pixelBytes)), 0);
            for (std::int32_t l = 0; l < levels; ++l) {
                const CLumorixLevel& a = *loose.Level(l);
                const CLumorixLevel& b = *packed.Level(l);
                EXPECT_EQ(std::make_tuple(a.enabled, a.stateCount, a.enableValue, a.defaultState),
                          std::make_tuple(b.enabled, b.stateCount, b.enableValue, b.defaultState));
                for (std::int32_t st = 0; st < a.stateCount; ++st) ExpectSameImage(*a.states[static_cast<std::size_t>(st)], *b.states[static_cast<std::size_t>(st)]);
                ExpectSameImage(a.background, b.background);
            }
            EXPECT_EQ(packed.Level(1)->enabled, 0u);
            ExpectPictureInStep(packed);
        }
    }
}

TEST(CLumorixStream, PackedFailures) {
    NodeFixture f;
    PanoramaNode node = f.Probe(2, 2);
    CLumorixStream s;
    s.SetLevels(2, f.path.c_str());
    {
        LogCapture log;
        s.InitFull(1, kRgb565, 0);
        EXPECT_FALSE(s.IsLoaded());
        const auto lines = log.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "Error 0: CLumorixStream::InitFull -> Can not Init");
    }
    // The node record cut short: the node stays unloaded.
    auto bytes = EncodePanoramaPacked(node);
    ASSERT_TRUE(bytes);
    f.p.WriteHostFile("NODE/room.lxc", std::string(bytes->begin(), bytes->begin() + 100));
    {
        LogCapture log;
        s.InitFull(1, kRgb565, 0);
        EXPECT_FALSE(s.IsLoaded());
        const auto lines = log.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "Error 0: CLumorixStream::InitFull -> b == NULL ->  " + f.path + ".lxc");
    }
    // Only the node record: both levels are refused, the node is shown.
    PanoramaNode bare = node;
    bare.levels.clear();
    ASSERT_TRUE(WritePanoramaPacked(bare, f.path));
    {
        LogCapture log;
        s.InitFull(1, kRgb565, 0);
        EXPECT_TRUE(s.IsLoaded());
        EXPECT_EQ(s.Level(0)->stateCount, 0);
        EXPECT_EQ(s.Level(1)->stateCount, 0);
        EXPECT_FALSE(log.Lines().empty());
    }
    // A level whose state lies outside the base: that level only.
    node.levels[0].states[1] = PanoramaImage::Rect(0, 40, 64, 48);
    node.levels[0].states[0] = PanoramaImage::Rect(0, 40, 64, 48);
    ASSERT_TRUE(WritePanoramaPacked(node, f.path));
    {
        LogCapture log;
        s.InitFull(1, kRgb565, 0);
        EXPECT_TRUE(s.IsLoaded());
        EXPECT_EQ(s.Level(0)->stateCount, 0);
        EXPECT_EQ(s.Level(1)->stateCount, 2);
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                                   "Error 0: CLumorixImageHeader::Read -> Rectangle outside base 0, 40, 64, 48",
                                   "Error 0: CLumorixStream::LoadLevel -> Can not read state image 0, 0"}));
    }
}

TEST(PanoramaBuffers, KeepsTheLargerAndLendsItOnce) {
    PanoramaBuffers keeper;
    EXPECT_TRUE(keeper.Take(PanoramaBuffers::kPicture).empty());
    keeper.Give(PanoramaBuffers::kPicture, std::vector<std::uint8_t>(100));
    keeper.Give(PanoramaBuffers::kPicture, std::vector<std::uint8_t>(40));
    keeper.Give(PanoramaBuffers::kNode, std::vector<std::uint8_t>(7));
    EXPECT_EQ(keeper.Capacity(), 107u);
    EXPECT_EQ(keeper.Take(PanoramaBuffers::kPicture).size(), 100u);
    EXPECT_TRUE(keeper.Take(PanoramaBuffers::kPicture).empty());  // lent out
    EXPECT_EQ(keeper.Capacity(), 7u);
}

// Node switches through one keeper, as the game makes them (the last node
// freed, then the next loaded): each load reads into the memory of the one
// before, and gives the same bytes as a load into fresh memory, whether the
// next node is taller, shorter, another pixel size, or loaded while another
// node still holds the memory.
TEST(CLumorixStream, NodeSwitchesReuseTheKeptMemoryAndLoadAlike) {
    NodeFixture f;
    const std::string tall = f.p.Dir() + "/NODE/tall", low = f.p.Dir() + "/NODE/low";
    ASSERT_TRUE(WritePanoramaPacked(MakePanoramaPicture(64, 2, 3), tall));
    ASSERT_TRUE(WritePanoramaPacked(MakePanoramaProbe(32, 2, 2), low));
    struct Step {
        const std::string* path;
        CLumorixPixelFormat format;
        bool reused;  // the picture lies where the last one did
    } steps[] = {
        {&tall, kRgb565, false}, {&tall, kRgb565, true}, {&low, kRgb565, true},
        {&tall, kRgb565, true},  {&low, kXrgb8888, false}, {&tall, kRgb565, true},
    };
    LogCapture log;
    PanoramaBuffers keeper;
    CLumorixStream node;
    node.KeepBuffersIn(&keeper);
    const void* lastPicture = nullptr;
    for (const Step& step : steps) {
        SCOPED_TRACE(*step.path + (step.format.pixelBytes == 4 ? " 32" : " 16"));
        node.SetLevels(2, step.path->c_str());
        node.InitFull(1, step.format, 0);
        CLumorixStream fresh;
        fresh.SetLevels(2, step.path->c_str());
        fresh.InitFull(1, step.format, 0);
        ASSERT_TRUE(node.IsLoaded() && fresh.IsLoaded());
        EXPECT_EQ(node.Source().picture == lastPicture, step.reused);
        ExpectSameImage(node.Base(), fresh.Base());
        EXPECT_EQ(std::memcmp(node.Base().Codebook(), fresh.Base().Codebook(), CLumorixImageHeader::kCodebookBytes), 0);
        EXPECT_EQ(std::memcmp(node.Source().codebook, fresh.Source().codebook,
                              kPanoramaCodebookPixels * static_cast<std::size_t>(step.format.pixelBytes)),
                  0);
        const std::size_t pictureBytes =
            (static_cast<std::size_t>(fresh.Base().height) * 2048 + kPanoramaPictureSpare) *
            static_cast<std::size_t>(step.format.pixelBytes);
        EXPECT_EQ(std::memcmp(node.Source().picture, fresh.Source().picture, pictureBytes), 0);
        for (std::int32_t l = 0; l < 2; ++l) ExpectSameImage(node.Level(l)->background, fresh.Level(l)->background);

        // A second node loaded meanwhile has memory of its own.
        CLumorixStream other;
        other.KeepBuffersIn(&keeper);
        other.SetLevels(2, tall.c_str());
        other.InitFull(1, kRgb565, 0);
        ASSERT_TRUE(other.IsLoaded());
        EXPECT_NE(other.Source().picture, node.Source().picture);
        other.FreeBuffers();
        ExpectPictureInStep(node);

        lastPicture = node.Source().picture;
        node.FreeBuffers();
        EXPECT_FALSE(node.IsLoaded());
        EXPECT_EQ(node.Source().picture, nullptr);
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

// A node at rest is copied from the frame drawn last; whatever changes what
// the frame shows draws it again: levels merged, the camera turned, the node
// loaded anew into the same kept buffers, another pitch.
TEST(CLumorixStream, RetainedFramesFollowTheNodeAndTheCamera) {
    NodeFixture f;
    f.Write(f.Probe(8, 2));  // the levels cover rows 8 .. 23 all the way round
    auto view = std::make_unique<aPanoramaView>();
    CLumorixStream s;
    s.KeepBuffersIn(&view->buffers);
    f.Load(s, 8);
    ASSERT_TRUE(s.IsLoaded());
    aPanoramaCamera camera;
    std::ptrdiff_t pitch = kPanoramaViewWidth * 2 + 24;
    auto frame = [&](bool retained) {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(pitch) * kPanoramaViewHeight, 0xEE);
        view->SetImage(s);
        s.MergeLevels();
        view->SetUpCamera(camera);
        if (retained)
            view->RenderRetained(out.data(), pitch);
        else
            view->Render(out.data(), pitch);
        return out;
    };
    const std::vector<std::uint8_t> atRest = frame(false);
    EXPECT_EQ(frame(true), atRest);  // drawn, and kept
    EXPECT_EQ(frame(true), atRest);  // copied
    EXPECT_EQ(frame(true), atRest);

    for (std::int32_t level = 0; level < 8; ++level) s.SetLevelState(level, 1);
    const std::vector<std::uint8_t> levelsOn = frame(true);
    ASSERT_NE(levelsOn, atRest);
    EXPECT_EQ(frame(false), levelsOn);
    s.SetLevelImage(3, 1);
    EXPECT_EQ(frame(true), frame(false));

    camera.yaw += 30.0f;
    const std::vector<std::uint8_t> turned = frame(true);
    ASSERT_NE(turned, levelsOn);
    EXPECT_EQ(frame(false), turned);

    // Another node into the same buffers: the same pointers, other pixels.
    s.FreeBuffers();
    PanoramaNode other = f.Probe(0, 0);
    for (std::uint16_t& c : other.base.codes) c = static_cast<std::uint16_t>(c ^ 0x155);
    f.Write(other);
    f.Load(s, 0);
    ASSERT_TRUE(s.IsLoaded());
    const std::vector<std::uint8_t> reloaded = frame(true);
    ASSERT_NE(reloaded, turned);
    EXPECT_EQ(frame(false), reloaded);

    pitch += 64;
    EXPECT_EQ(frame(true), frame(false));
}

// Two overlapping levels driven as level animations drive them, every frame
// off and then on again while they play, one of them changing its state and
// each switched off for a while: the code map is always that of a full
// merge (the backgrounds of the levels off, then the states of the levels
// on, in level order), and a frame is decoded and drawn again only when its
// codes changed.
TEST(CLumorixStream, OverlappingLevelsMergeAsAFullMerge) {
    NodeFixture f;
    PanoramaNode node = f.Probe(0, 0);
    // Level 0 over code columns 0 .. 15 of rows 8 .. 23, level 1 over
    // columns 8 .. 23 of rows 12 .. 27.
    struct Rect {
        std::int32_t x0, y0;
    };
    const Rect rects[2] = {{0, 8}, {32, 12}};
    for (int l = 0; l < 2; ++l) {
        node.levels.push_back(TwoStateLevel(rects[l].x0, rects[l].y0, rects[l].x0 + 64, rects[l].y0 + 16,
                                            static_cast<std::uint16_t>(16000 + 10 * l)));
    }
    f.Write(node);
    auto view = std::make_unique<aPanoramaView>();
    CLumorixStream s;
    LoadIntoView(f, s, *view, 2);
    ASSERT_TRUE(s.IsLoaded());
    const std::vector<std::uint16_t> loaded(s.Base().CodeMap(), s.Base().CodeMap() + 32 * 512);
    aPanoramaCamera camera;
    camera.pitch = -40.0f;  // the top rows, where the levels lie, in view
    const std::ptrdiff_t pitch = kPanoramaViewWidth * 2;

    auto fill = [](std::vector<std::uint16_t>& map, Rect r, const std::uint16_t* from, std::uint16_t code) {
        for (std::int32_t y = r.y0; y < r.y0 + 16; ++y)
            for (std::int32_t c = r.x0 / 4; c < r.x0 / 4 + 16; ++c)
                map[static_cast<std::size_t>(y * 512 + c)] = from ? from[y * 512 + c] : code;
    };
    std::vector<std::uint16_t> expected = loaded, shownBefore = loaded;
    int changes = 0;
    const std::uint64_t decodes = s.Decodes(), rasterised = view->Rasterised();
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE(frame);
        const bool on[2] = {frame < 30 || frame >= 36, frame < 60 || frame >= 63};
        const std::uint32_t state1 = static_cast<std::uint32_t>(frame / 7 % 2);
        for (int l = 0; l < 2; ++l) s.SetLevelState(l, 0);
        for (int l = 0; l < 2; ++l) {
            if (!on[l]) continue;
            s.SetLevelState(l, 1);
            s.SetLevelImage(l, l == 1 ? static_cast<std::int32_t>(state1) : 0);
        }
        for (int l = 0; l < 2; ++l)
            if (!on[l]) fill(expected, rects[l], loaded.data(), 0);
        for (int l = 0; l < 2; ++l)
            if (on[l]) fill(expected, rects[l], nullptr, static_cast<std::uint16_t>(16000 + 10 * l + (l == 1 ? state1 : 0)));
        if (expected != shownBefore) ++changes;
        shownBefore = expected;

        view->SetImage(s);
        s.MergeLevels();
        ASSERT_EQ(std::vector<std::uint16_t>(s.Base().CodeMap(), s.Base().CodeMap() + 32 * 512), expected);
        view->SetUpCamera(camera);
        std::vector<std::uint8_t> kept(static_cast<std::size_t>(pitch) * kPanoramaViewHeight);
        std::vector<std::uint8_t> drawn(kept.size());
        view->RenderRetained(kept.data(), pitch);
        view->RenderReference(drawn.data(), pitch);
        ASSERT_EQ(kept, drawn);
        if (frame % 20 == 0) ExpectPictureInStep(s);
    }
    ExpectPictureInStep(s);
    EXPECT_GT(changes, 15);
    // Each change writes one or two rectangles.
    EXPECT_GE(s.Decodes() - decodes, static_cast<std::uint64_t>(changes));
    EXPECT_LE(s.Decodes() - decodes, 2u * static_cast<std::uint64_t>(changes));
    // Every frame rasterised once for the reference, and once more for each
    // change of its codes.
    EXPECT_EQ(view->Rasterised() - rasterised, 120u + static_cast<std::uint64_t>(changes));
}

// A level that changes where the view does not look leaves the kept frame
// as it is; one in the view, also across the seam, has it drawn again.
TEST(CLumorixStream, RetainedFramesIgnoreChangesOutOfTheView) {
    struct Case {
        const char* name;
        std::int32_t x0, x1;  // columns of the level, rows 8 .. 23
        bool seen;
    };
    const Case cases[] = {
        {"left of the seam", 2032, 2048, true},
        {"right of the seam", 0, 16, true},
        {"at the view's right edge", 200, 208, true},
        {"behind the camera", 1000, 1064, false},
    };
    NodeFixture f;
    PanoramaNode node = f.Probe(0, 0);
    for (const Case& c : cases) {
        node.levels.push_back(TwoStateLevel(c.x0, 8, c.x1, 24, 16000));
    }
    f.Write(node);
    auto view = std::make_unique<aPanoramaView>();
    CLumorixStream s;
    LoadIntoView(f, s, *view, 4);
    ASSERT_TRUE(s.IsLoaded());
    aPanoramaCamera camera;
    camera.yaw = 180.0f;  // the seam in the middle of the view, columns about 1840 .. 208
    camera.fov = 75.0f;
    const std::ptrdiff_t pitch = kPanoramaViewWidth * 2;
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(pitch) * kPanoramaViewHeight), drawn(kept.size());
    auto frame = [&]() {
        view->SetImage(s);
        s.MergeLevels();
        view->SetUpCamera(camera);
        const std::uint64_t before = view->Rasterised();
        view->RenderRetained(kept.data(), pitch);
        const std::uint64_t rasterised = view->Rasterised() - before;
        view->RenderReference(drawn.data(), pitch);
        EXPECT_EQ(kept, drawn);
        return rasterised;
    };
    for (std::int32_t l = 0; l < 4; ++l) s.SetLevelState(l, 1);
    EXPECT_EQ(frame(), 1u);
    EXPECT_EQ(frame(), 0u);
    for (std::int32_t l = 0; l < 4; ++l) {
        SCOPED_TRACE(cases[l].name);
        const std::uint64_t decodes = s.Decodes();
        s.SetLevelImage(l, 1);
        EXPECT_EQ(frame(), cases[l].seen ? 1u : 0u);
        EXPECT_EQ(s.Decodes() - decodes, 1u);
        EXPECT_EQ(frame(), 0u);
    }
    // Switched off: the backgrounds come back, in the view or not.
    for (std::int32_t l = 0; l < 4; ++l) s.SetLevelState(l, 0);
    EXPECT_EQ(frame(), 1u);
    EXPECT_EQ(frame(), 0u);
}

// A turning camera draws every frame and keeps none of them; the frame after
// it stops is drawn once more and kept, and a level changing in the view
// while it turns is drawn with it.
TEST(CLumorixStream, ATurningCameraKeepsTheFrameOnlyOnceItStops) {
    NodeFixture f;
    PanoramaNode node = f.Probe(0, 0);
    node.levels.push_back(TwoStateLevel(0, 8, 64, 24, 16000));
    f.Write(node);
    auto view = std::make_unique<aPanoramaView>();
    CLumorixStream s;
    LoadIntoView(f, s, *view, 1);
    ASSERT_TRUE(s.IsLoaded());
    s.SetLevelState(0, 1);
    aPanoramaCamera camera;
    camera.pitch = -40.0f;
    camera.fov = 75.0f;  // facing the seam, where the level lies, at every yaw below
    const std::ptrdiff_t pitch = kPanoramaViewWidth * 2;
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(pitch) * kPanoramaViewHeight), drawn(kept.size());
    auto frame = [&](float yaw) {
        camera.yaw = yaw;
        view->SetImage(s);
        s.MergeLevels();
        view->SetUpCamera(camera);
        const std::uint64_t before = view->Rasterised();
        // What the back buffer held before is no help to a kept frame.
        std::fill(kept.begin(), kept.end(), std::uint8_t{0x5A});
        view->RenderRetained(kept.data(), pitch);
        const std::uint64_t rasterised = view->Rasterised() - before;
        view->RenderReference(drawn.data(), pitch);
        EXPECT_EQ(kept, drawn) << "yaw " << yaw;
        return rasterised;
    };
    EXPECT_EQ(frame(180.0f), 1u);  // the first frame is kept
    EXPECT_EQ(frame(180.0f), 0u);
    for (int i = 1; i <= 5; ++i) {
        if (i == 3) s.SetLevelImage(0, 1);
        EXPECT_EQ(frame(180.0f + static_cast<float>(i)), 1u) << i;
    }
    EXPECT_EQ(frame(185.0f), 1u);  // stopped: drawn once more, and kept
    EXPECT_EQ(frame(185.0f), 0u);
    EXPECT_EQ(frame(185.0f), 0u);
    s.SetLevelImage(0, 0);
    EXPECT_EQ(frame(185.0f), 1u);  // a change at rest is drawn and kept
    EXPECT_EQ(frame(185.0f), 0u);
    EXPECT_EQ(frame(176.0f), 1u);  // one step and back: the kept frame went with the step
    EXPECT_EQ(frame(185.0f), 1u);
    EXPECT_EQ(frame(185.0f), 1u);
    EXPECT_EQ(frame(185.0f), 0u);
}
