/*
 * Encodes panorama nodes as a loose set of files or as one packed container, and draws two kinds
 * of test node to feed them. Both forms share the same header bytes; the loose one stores 16-bit
 * codes as they are, the packed one hands them to the packed node writer. An image is a grid of
 * codes, each standing for four neighbouring pixels whose colours lie in the node's codebook. One
 * test node is a picture with bearings for the eye, the other gives pixels values from which their
 * place can be worked out.
 */
#include "tools/lib/PanoramaEncoder.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "engine/core/ByteReader.h"
#include "platform/Platform.h"
#include "tools/lib/PackedNodeWriter.h"

// The height is set to the bottom edge and the width keeps its default. Rect(0, 8, 64, 24) gets 16
// rows of 16 codes, all zero.
PanoramaImage PanoramaImage::Rect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    PanoramaImage image;
    image.height = static_cast<std::uint32_t>(y1 > 0 ? y1 : 0);
    image.x0 = x0;
    image.y0 = y0;
    image.x1 = x1;
    image.y1 = y1;
    image.codes.assign(static_cast<std::size_t>(image.CodesPerRow()) * static_cast<std::size_t>(image.Rows()), 0);
    return image;
}

// A right edge of 0 means the full width. An empty or reversed rectangle gives 0 rather than a
// negative count, which Rect would turn into a huge allocation.
std::int32_t PanoramaImage::CodesPerRow() const {
    const std::int64_t right = x1 ? x1 : static_cast<std::int64_t>(width);
    return right > x0 ? static_cast<std::int32_t>((right - x0) / 4) : 0;
}

std::int32_t PanoramaImage::Rows() const {
    const std::int64_t bottom = y1 ? y1 : static_cast<std::int64_t>(height);
    return bottom > y0 ? static_cast<std::int32_t>(bottom - y0) : 0;
}

// Row and column count from the rectangle's own corner, not the panorama's. The row length is
// worked out again on each call, so changing the edges after filling the codes shifts every row
// but the first. Nothing is range-checked.
std::uint16_t& PanoramaImage::At(std::int32_t row, std::int32_t codeColumn) {
    return codes[static_cast<std::size_t>(row) * static_cast<std::size_t>(CodesPerRow()) +
                 static_cast<std::size_t>(codeColumn)];
}

// The edges are stored as x0, x1, y0, y1, unlike the argument order of Rect. The 13 four-byte
// fields make 52 bytes, which the packed form relies on when it copies them into a fixed array.
std::vector<std::uint8_t> EncodePanoramaHeader(const PanoramaImage& image) {
    ByteWriter w;
    w.U32(image.width);
    w.U32(image.height);
    w.U32(image.bytesPerPixel);
    w.U32(std::bit_cast<std::uint32_t>(image.angle1));
    w.U32(std::bit_cast<std::uint32_t>(image.angle2));
    w.U32(std::bit_cast<std::uint32_t>(image.angle3));
    w.U32(std::bit_cast<std::uint32_t>(image.angle4));
    w.I32(image.x0);
    w.I32(image.x1);
    w.I32(image.y0);
    w.I32(image.y1);
    const std::int64_t right = image.x1 ? image.x1 : static_cast<std::int64_t>(image.width);
    const std::int64_t bottom = image.y1 ? image.y1 : static_cast<std::int64_t>(image.height);
    const std::int64_t stride = (right - image.x0) * static_cast<std::int64_t>(image.bytesPerPixel);
    // A size or stride set on the image wins over the computed one, so a header can carry values
    // that disagree with its rectangle.
    w.U32(image.storedSize.value_or(static_cast<std::uint32_t>((bottom - image.y0) * stride)));
    w.U32(image.storedStride.value_or(static_cast<std::uint32_t>(stride)));
    return w.Take();
}

std::vector<std::uint8_t> EncodePanoramaImage(const PanoramaImage& image) {
    ByteWriter w;
    w.Bytes(EncodePanoramaHeader(image));
    for (std::uint16_t code : image.codes) w.U16(code);
    return w.Take();
}

std::vector<std::uint8_t> EncodePanoramaBase(const PanoramaNode& node) {
    ByteWriter w;
    w.Bytes(EncodePanoramaImage(node.base));
    for (std::uint16_t pixel : node.codebook) w.U16(pixel);
    return w.Take();
}

std::vector<std::uint8_t> EncodePanoramaLevel(const PanoramaLevelFile& level) {
    ByteWriter w;
    w.U32(static_cast<std::uint32_t>(level.states.size()));
    w.U32(std::bit_cast<std::uint32_t>(level.enable));
    w.I32(level.defaultState);
    for (const PanoramaImage& state : level.states) w.Bytes(EncodePanoramaImage(state));
    return w.Take();
}

// Writes the base to one file and each level to a numbered file beside it. Each file is replaced
// on its own: when a later one fails, those already written stay.
bool WritePanoramaLoose(const PanoramaNode& node, const std::string& nodePath) {
    if (auto slash = nodePath.find_last_of("/\\"); slash != std::string::npos && slash > 0)
        plat::Files().MakeDirs(nodePath.substr(0, slash));
    if (!plat::Files().AtomicReplace(nodePath + ".lxi", EncodePanoramaBase(node))) return false;
    for (std::size_t i = 0; i < node.levels.size(); ++i) {
        char suffix[16];
        // Level 0 ends in _000.lxc. Even a ten-digit number fits, taking 15 characters and the
        // closing zero.
        std::snprintf(suffix, sizeof suffix, "_%03i.lxc", static_cast<int>(i));
        if (!plat::Files().AtomicReplace(nodePath + suffix, EncodePanoramaLevel(node.levels[i]))) return false;
    }
    return true;
}

// Empty when a code of the base or of a state exceeds 8191, although the loose form would store
// it.
std::optional<std::vector<std::uint8_t>> EncodePanoramaPacked(const PanoramaNode& node) {
    auto packed = [](const PanoramaImage& image) {
        PackedImage out;
        const std::vector<std::uint8_t> header = EncodePanoramaHeader(image);
        std::copy(header.begin(), header.end(), out.header.begin());
        ByteWriter map;
        map.Reserve(image.codes.size() * 2);
        for (std::uint16_t code : image.codes) map.U16(code);
        out.codeMap = map.Take();
        return out;
    };
    ByteWriter book;
    for (std::uint16_t pixel : node.codebook) book.U16(pixel);
    std::vector<PackedChannel> channels;
    for (const PanoramaLevelFile& level : node.levels) {
        PackedChannel channel;
        channel.a = std::bit_cast<std::uint32_t>(level.enable);
        channel.b = static_cast<std::uint32_t>(level.defaultState);
        for (const PanoramaImage& state : level.states) channel.states.push_back(packed(state));
        channels.push_back(std::move(channel));
    }
    return WritePackedNode(packed(node.base), book.Data(), channels);
}

bool WritePanoramaPacked(const PanoramaNode& node, const std::string& nodePath) {
    auto bytes = EncodePanoramaPacked(node);
    // Encoding comes before any disk access, so a node that cannot be packed leaves an existing
    // file untouched.
    if (!bytes) return false;
    if (auto slash = nodePath.find_last_of("/\\"); slash != std::string::npos && slash > 0)
        plat::Files().MakeDirs(nodePath.substr(0, slash));
    return plat::Files().AtomicReplace(nodePath + ".lxc", *bytes);
}

namespace {

// The picture's codebook: 7980 flat colours, 20 x 21 x 19 levels of red,
// green and blue (below 8192 codes, so the node packs); every 4-pixel run of
// the picture is one colour.
constexpr int kRed = 20, kGreen = 21, kBlue = 19;

std::uint16_t Rgb565(int r, int g, int b) {
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Clamps to 0 .. 1 and rounds to the nearest step: 0.5 of 21 levels gives 10.
int Level(double v, int levels) {
    int q = static_cast<int>(std::lround(v < 0 ? 0 : (v > 1 ? 1 : v) * (levels - 1)));
    return q;
}

// Red is the most significant digit and blue the least. White is (19 * 21 + 20) * 19 + 18 = 7979,
// the last code; MakePanoramaPicture takes codes apart in the same order to fill the codebook.
std::uint16_t FlatCode(double r, double g, double b) {
    return static_cast<std::uint16_t>((Level(r, kRed) * kGreen + Level(g, kGreen)) * kBlue + Level(b, kBlue));
}

// Hue is in degrees and must not be negative, since fmod keeps the sign. Hue 90 lands halfway
// through sector 1, where green is full and red is falling.
void Hsv(double h, double s, double v, double& r, double& g, double& b) {
    h = std::fmod(h, 360.0) / 60.0;
    const int i = static_cast<int>(h);
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
    }
}

// The tests run from front to back: the first that matches decides the colour, so upright lines
// cover the horizon and the horizon covers the ten-degree lines.
std::uint16_t PictureCode(std::int32_t row, std::int32_t codeColumn, std::uint32_t height) {
    const double column = codeColumn * 4 + 2;
    const double yaw = column / 2048.0 * 360.0;              // 0 .. 360 across the picture
    const double pitch = (row + 0.5) / height * 140.0 - 70.0;  // -70 (top) .. 70 (bottom)
    const int pole = static_cast<int>(std::lround(yaw / 30.0)) % 12;
    const double fromPole = std::fabs(yaw - std::lround(yaw / 30.0) * 30.0) / 360.0 * 2048.0;
    // Every third line, at 0, 90, 180 and 270 degrees, is red and two codes wide; the others are
    // black and one code wide.
    if (pole % 3 == 0 && fromPole < 6.0) return FlatCode(0.9, 0.1, 0.1);
    if (fromPole < 2.5) return FlatCode(0.0, 0.0, 0.0);
    const double rowsPerDegree = height / 140.0;
    if (std::fabs(pitch) * rowsPerDegree < 1.0) return FlatCode(1.0, 1.0, 1.0);
    const double tenth = std::fabs(pitch - std::lround(pitch / 10.0) * 10.0) * rowsPerDegree;
    if (tenth < 0.5) return FlatCode(0.35, 0.35, 0.35);
    double r, g, b;
    if (pitch < 0) {
        Hsv(yaw, 0.35 + 0.4 * (-pitch / 70.0), 0.95 - 0.4 * (-pitch / 70.0), r, g, b);
        return FlatCode(r * 0.5 + 0.1, g * 0.6 + 0.2, b * 0.4 + 0.6);
    }
    Hsv(yaw, 0.6, 0.75 - 0.4 * (pitch / 70.0), r, g, b);
    // Squares of four codes by 16 rows, which is 16 by 16 pixels.
    const bool check = ((codeColumn / 4) + (row / 16)) % 2 == 0;
    const double k = check ? 1.0 : 0.85;
    return FlatCode(r * 0.6 * k + 0.1, g * 0.5 * k + 0.25, b * 0.3 * k);
}

}  // namespace

PanoramaNode MakePanoramaPicture(std::uint32_t height, int levels, int states) {
    PanoramaNode node;
    node.base.height = height;
    // 512 codes a row must match the row length At works out, which holds for a base width of
    // 2048.
    node.base.codes.resize(static_cast<std::size_t>(height) * 512);
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(height); ++row)
        for (std::int32_t c = 0; c < 512; ++c) node.base.At(row, c) = PictureCode(row, c, height);
    for (int code = 0; code < kRed * kGreen * kBlue; ++code) {
        const int r = code / (kGreen * kBlue), g = (code / kBlue) % kGreen, b = code % kBlue;
        const std::uint16_t pixel = Rgb565(r * 255 / (kRed - 1), g * 255 / (kGreen - 1), b * 255 / (kBlue - 1));
        // All four pixels of a code get the same colour; codebook entries past the last colour are
        // left as they were.
        for (int s = 0; s < 4; ++s) node.codebook[static_cast<std::size_t>(code) * 4 + static_cast<std::size_t>(s)] = pixel;
    }
    // Doors side by side just below the horizon, 40 degrees apart.
    const std::int32_t doorRows = static_cast<std::int32_t>(height / 7);
    // A third of the door stands above the horizon: at height 960 a door has 137 rows and spans
    // rows 435 to 572.
    const std::int32_t top = static_cast<std::int32_t>(height / 2) - doorRows / 3;
    for (int l = 0; l < levels; ++l) {
        PanoramaLevelFile level;
        // Nine doors fit across 2048 pixels, the ninth ending exactly at the right edge.
        const std::int32_t x0 = 128 + 228 * l;
        for (int s = 0; s < states; ++s) {
            PanoramaImage state = PanoramaImage::Rect(x0, top, x0 + 96, top + doorRows);
            double r, g, b;
            // The hue moves 60 degrees per state, so colours repeat after six states.
            Hsv(60.0 * s + 25.0 * l, 0.8, 0.9, r, g, b);
            for (std::int32_t y = 0; y < state.Rows(); ++y)
                for (std::int32_t c = 0; c < state.CodesPerRow(); ++c) {
                    const bool frame = y < 3 || y >= state.Rows() - 3 || c == 0 || c == state.CodesPerRow() - 1;
                    state.At(y, c) = frame ? FlatCode(0.1, 0.05, 0.0) : FlatCode(r, g, b);
                }
            level.states.push_back(std::move(state));
        }
        node.levels.push_back(std::move(level));
    }
    return node;
}

// The column is in pixels. Codes are unique within a band of 15 rows and stop at 7679: row 17,
// column 100 gives 2 * 512 + 25 = 1049.
std::uint16_t PanoramaProbeCode(std::int32_t row, std::int32_t column) {
    return static_cast<std::uint16_t>((row % 15) * 512 + column / 4);
}

PanoramaNode MakePanoramaProbe(std::uint32_t height, int levels, int states) {
    PanoramaNode node;
    node.base.height = height;
    node.base.codes.resize(static_cast<std::size_t>(height) * 512);
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(height); ++row)
        for (std::int32_t c = 0; c < 512; ++c) node.base.At(row, c) = PanoramaProbeCode(row, c * 4);
    // Each entry holds its own index, so a pixel's value tells its code and its place among the
    // four: the third pixel of code 1049 reads 4198.
    for (std::size_t i = 0; i < node.codebook.size(); ++i) node.codebook[i] = static_cast<std::uint16_t>(i);
    for (int l = 0; l < levels; ++l) {
        PanoramaLevelFile level;
        const std::int32_t x0 = 64 * l;
        for (int s = 0; s < states; ++s) {
            PanoramaImage state = PanoramaImage::Rect(x0, 8, x0 + 64, 24);
            // State codes start just above the largest base code, so a patch cannot be mistaken
            // for the base. Level 2, state 3 is 7699; with more than eight states a level would
            // run into the numbers of the next.
            for (std::uint16_t& code : state.codes) code = static_cast<std::uint16_t>(7680 + 8 * l + s);
            level.states.push_back(std::move(state));
        }
        node.levels.push_back(std::move(level));
    }
    return node;
}

// Brings a 32-bit pixel back to its 16-bit value, so that probe results compare alike at both
// depths. The parts are joined without masking, which needs the low bits lost in 5-6-5 to be zero:
// 0x00100C30 gives 4096 + 96 + 6 = 4198.
std::uint16_t PanoramaProbeValue(std::uint32_t pixel, int pixelBytes) {
    if (pixelBytes == 2) return static_cast<std::uint16_t>(pixel);
    const std::uint32_t red8 = (pixel >> 16) & 0xFF, green8 = (pixel >> 8) & 0xFF, blue8 = pixel & 0xFF;
    return static_cast<std::uint16_t>((red8 << 8) | (green8 << 3) | (blue8 >> 3));
}
