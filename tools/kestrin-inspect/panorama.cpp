// panorama NODE OUT.bmp --yaw Y --pitch P --fov F [--level L=S ...]: one
// 640x448 view of a node (loose when NODE.lxi exists, else packed), drawn
// as the game draws it on a 16-bit display, written as an upright 24-bit
// BMP by the engine's writer. The yaw is the scripts' angle (the stored yaw
// plus 135).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileReaders.h"
#include "platform/Platform.h"
#include "tools/kestrin-inspect/Inspect.h"
#include "world/model/aRotation.h"

namespace {

// strtof stops at the first character it cannot use, so the end pointer must sit on the
// terminator: "30.5" passes and "30x" is refused. The empty string is tested separately, since
// there the pointer would rest on the terminator as well.
bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

// Splits "L=S" at the first '='. "2=1" gives {2, 1}, while "=1", "2=" and "2" are refused before
// any number is read.
bool ParseLevel(const std::string& s, std::pair<int, int>& out) {
    const std::size_t eq = s.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == s.size()) return false;
    char* end = nullptr;
    const long level = std::strtol(s.c_str(), &end, 10);
    // The level number must end exactly at the '=', so "2x=1" fails here. The upper limits also
    // catch values strtol had to clamp and keep both casts to int lossless.
    if (end != s.c_str() + eq || level < 0 || level > 999) return false;
    const long state = std::strtol(s.c_str() + eq + 1, &end, 10);
    if (*end != '\0' || state < 0 || state > 1000000) return false;
    out = {static_cast<int>(level), static_cast<int>(state)};
    return true;
}

}  // namespace

int PanoramaCommand(const InspectArgs& args) {
    if (args.size() < 2) return InspectUsage("panorama");
    const std::string& node = args[0];
    const std::string& out = args[1];
    float yaw = 0, pitch = 0, fov = 0;
    bool haveYaw = false, havePitch = false, haveFov = false;
    std::vector<std::pair<int, int>> levels;
    // Options are taken in pairs of name and value. An unknown name leaves ok false and ends in
    // the usage text, as a value that does not parse does.
    for (std::size_t i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return InspectUsage("panorama");
        const std::string& opt = args[i];
        const std::string& value = args[i + 1];
        bool ok = false;
        if (opt == "--yaw")
            ok = haveYaw = ParseFloat(value, yaw);
        else if (opt == "--pitch")
            ok = havePitch = ParseFloat(value, pitch);
        else if (opt == "--fov")
            ok = haveFov = ParseFloat(value, fov);
        else if (opt == "--level") {
            std::pair<int, int> l;
            ok = ParseLevel(value, l);
            if (ok) levels.push_back(l);
        }
        if (!ok) return InspectUsage("panorama");
    }
    if (!haveYaw || !havePitch || !haveFov) return InspectUsage("panorama");

    if (!InitDirectDraw() || !InitDisplayMode(640, 480, 16)) return kInspectFailed;
    // Only the levels switched on need reading; the others show the base.
    std::int32_t levelCount = 0;
    // The count is one more than the highest index named: "--level 3=1" gives 4, and no --level
    // gives 0.
    for (const auto& l : levels) levelCount = std::max(levelCount, l.first + 1);
    const bool loose = plat::Files().Exists((node + ".lxi").c_str());
    aRotation rotation(node, levelCount, loose ? 0 : 1);
    rotation.LoadPanorama();
    if (!rotation.IsLoaded()) return kInspectFailed;
    for (const auto& [level, state] : levels) {
        const CLumorixLevel* l = rotation.Stream().Level(level);
        // This can be checked only after loading, when the stream knows its levels. States count
        // from 0, so a level with 3 states takes 0 to 2 and refuses 3.
        if (!l || state >= l->stateCount) {
            std::fprintf(stderr, "kestrin-inspect: level %d has no state %d\n", level, state);
            return kInspectFailed;
        }
        rotation.SetLevelState(level, 1);
        rotation.Stream().SetLevelImage(level, state);
    }
    rotation.SetView(yaw, pitch, fov);
    rotation.SetUpCamera();
    rotation.RenderAndFlip();

    // The picture area without the bands, through the engine's writer.
    const plat::Frame frame = plat::GameDisplay().LastFrame();
    constexpr std::int32_t kBand = 16;
    if (frame.width < kPanoramaViewWidth || frame.height < kBand + kPanoramaViewHeight) return kInspectFailed;
    RegisterImageFileReaders();
    aImage picture;
    if (!picture.Create(24, 2, kPanoramaViewWidth, kPanoramaViewHeight)) return kInspectFailed;
    for (std::int32_t y = 0; y < kPanoramaViewHeight; ++y) {
        // The row pointer is fetched anew for each line, so the loop does not depend on how rows
        // are spaced in memory.
        std::uint8_t* row = picture.Row(y);
        for (std::int32_t x = 0; x < kPanoramaViewWidth; ++x, row += 3) {
            const std::uint32_t rgb = frame.Rgb(x, y + kBand);
            // The lowest byte goes first, which gives the blue, green, red order of a 24-bit BMP:
            // 0x102030 is stored as 30, 20, 10.
            row[0] = static_cast<std::uint8_t>(rgb);
            row[1] = static_cast<std::uint8_t>(rgb >> 8);
            row[2] = static_cast<std::uint8_t>(rgb >> 16);
        }
    }
    if (!picture.Save(out.c_str())) return kInspectFailed;
    return kInspectOk;
}
