// The picture writer that the image and movie commands share.
#include <cstring>

#include "engine/image/aImage.h"
#include "tools/kestrin-inspect/Inspect.h"

namespace {

// One row of the picture as blue, green, red.
void ConvertRow(const aImage& img, const std::uint8_t* src, std::uint8_t* dst) {
    const aPallette* pal = img.GetPallette();
    for (std::int32_t x = 0; x < img.Width(); ++x, dst += 3) {
        switch (img.Bits()) {
            case 8: {
                // An 8-bit picture without a palette comes out black instead of reading through a
                // null pointer.
                const aPallette::Entry e = pal ? pal->entries[src[x]] : aPallette::Entry{0, 0, 0};
                dst[0] = e.blue;
                dst[1] = e.green;
                dst[2] = e.red;
                break;
            }
            case 16: {
                // 5-5-5, each channel widened by repeating its top bits.
                const std::uint32_t v = static_cast<std::uint32_t>(src[2 * x] | src[2 * x + 1] << 8);
                // Full scale stays full scale: 31 becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132,
                // and 0 stays 0.
                auto widen = [](std::uint32_t c) { return static_cast<std::uint8_t>(c << 3 | c >> 2); };
                dst[0] = widen(v & 31);
                dst[1] = widen((v >> 5) & 31);
                dst[2] = widen((v >> 10) & 31);
                break;
            }
            // Other depths copy the first three bytes of each pixel as they are and step by the
            // pixel's full size, so a fourth byte is dropped.
            default:
                std::memcpy(dst, src + x * img.BytesPerPixel(), 3);
                break;
        }
    }
}

}  // namespace

// With topStoredFirst the rows are read straight down memory. Otherwise SetOffset and GetNextRow
// choose them, moving a position kept in img, which is why img is not const.
bool WriteInspectPicture(aImage& img, const std::string& path, bool topStoredFirst) {
    aImage out;
    if (!out.Create(24, 2, img.Width(), img.Height())) return false;
    std::uint8_t* src = img.SetOffset(0, 0);
    for (std::int32_t y = 0; y < img.Height(); ++y) {
        if (topStoredFirst)
            src = img.Pixels() + static_cast<std::int64_t>(y) * img.Stride();
        else if (y > 0)
            src = img.GetNextRow(1);
        ConvertRow(img, src, out.Row(y));
    }
    return out.Save(path.c_str());
}
