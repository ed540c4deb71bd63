// Writes panorama nodes: the image header, the base image file with its
// codebook, level files with their state images, loose or packed; and two
// generated nodes, a picture to look at and a probe whose pixels tell the
// code and column they were read from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One stored image: header fields and its code map, rows packed.
struct PanoramaImage {
    std::uint32_t width = 2048;
    std::uint32_t height = 0;
    std::uint32_t bytesPerPixel = 2;
    float angle1 = 0.0f;
    float angle2 = 360.0f;
    float angle3 = -70.0f;
    float angle4 = 70.0f;
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;  // 0 stands for the width
    std::int32_t y0 = 0;
    std::int32_t y1 = 0;  // 0 stands for the height
    // Written as given, or as the reader recomputes them when not given
    // (the packed container lays a level's states out by the first one's).
    std::optional<std::uint32_t> storedSize;
    std::optional<std::uint32_t> storedStride;
    std::vector<std::uint16_t> codes;

    // A level state image for the rectangle, codes all zero.
    static PanoramaImage Rect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    std::int32_t CodesPerRow() const;
    std::int32_t Rows() const;
    std::uint16_t& At(std::int32_t row, std::int32_t codeColumn);
};

struct PanoramaLevelFile {
    float enable = 1.0f;
    std::int32_t defaultState = 0;
    std::vector<PanoramaImage> states;
};

struct PanoramaNode {
    PanoramaImage base;
    // 16200 entries of 4 RGB565 pixels, as stored.
    std::vector<std::uint16_t> codebook = std::vector<std::uint16_t>(64800, 0);
    std::vector<PanoramaLevelFile> levels;
};

// The 52 header bytes.
std::vector<std::uint8_t> EncodePanoramaHeader(const PanoramaImage& image);
// Header and code map.
std::vector<std::uint8_t> EncodePanoramaImage(const PanoramaImage& image);
// The base image file: header, code map, codebook.
std::vector<std::uint8_t> EncodePanoramaBase(const PanoramaNode& node);
// A level file: state count, enable value, default word, state images.
std::vector<std::uint8_t> EncodePanoramaLevel(const PanoramaLevelFile& level);

// Writes "NODE.lxi" and "NODE_%03i.lxc" through the installed file layer,
// making the folder when needed.
bool WritePanoramaLoose(const PanoramaNode& node, const std::string& nodePath);
// The packed container "NODE.lxc"; nothing when a code map holds a code
// above 8191, which the container's 13-bit literals cannot carry.
std::optional<std::vector<std::uint8_t>> EncodePanoramaPacked(const PanoramaNode& node);
bool WritePanoramaPacked(const PanoramaNode& node, const std::string& nodePath);

// The generated picture: sky and ground, a hue that turns with the yaw,
// poles every 30 degrees (red ones every 90), a line every 10 degrees of
// pitch and a white horizon; each level a framed door-like rectangle with
// one colour per state.
PanoramaNode MakePanoramaPicture(std::uint32_t height = 1024, int levels = 2, int states = 3);

// The probe: the code at (row, code column) is (row mod 15) x 512 + code
// column (below 8192, so it packs too), and codebook entry k holds the
// pixels 4k .. 4k + 3, so each drawn pixel tells its code and its column.
// Level l is the rectangle of rows 8 .. 23 and columns 64 l .. 64 l + 63;
// its state s uses code 7680 + 8 l + s everywhere.
PanoramaNode MakePanoramaProbe(std::uint32_t height = 1024, int levels = 0, int states = 1);
std::uint16_t PanoramaProbeCode(std::int32_t row, std::int32_t column);

// A probe pixel back to the file's 16-bit codebook value (2 or 4 bytes a
// pixel, as converted for RGB565 or XRGB8888).
std::uint16_t PanoramaProbeValue(std::uint32_t pixel, int pixelBytes);
