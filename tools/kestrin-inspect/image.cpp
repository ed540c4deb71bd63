// kestrin-inspect image FILE OUT.bmp: any picture the engine reads, as a
// 24-bit bitmap written by the engine's own writer, upright, read as the
// 32-bit program reads it.
#include <cstring>
#include <string>

#include "engine/aImage.h"
#include "engine/aImageFileReaders.h"
#include "tools/kestrin-inspect/Inspect.h"
#include "tools/lib/DisplayProfile.h"

namespace {

bool EndsWith(const std::string& s, const char* ending) {
    const std::size_t n = std::strlen(ending);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != ending[i]) return false;
    }
    return true;
}

// One row of the picture as blue, green, red.
void ConvertRow(const aImage& img, const std::uint8_t* src, std::uint8_t* dst) {
    const aPallette* pal = img.GetPallette();
    for (std::int32_t x = 0; x < img.Width(); ++x, dst += 3) {
        switch (img.Bits()) {
            case 8: {
                const aPallette::Entry e = pal ? pal->entries[src[x]] : aPallette::Entry{0, 0, 0};
                dst[0] = e.blue;
                dst[1] = e.green;
                dst[2] = e.red;
                break;
            }
            case 16: {
                // 5-5-5, each channel widened by repeating its top bits.
                const std::uint32_t v = static_cast<std::uint32_t>(src[2 * x] | src[2 * x + 1] << 8);
                auto widen = [](std::uint32_t c) { return static_cast<std::uint8_t>(c << 3 | c >> 2); };
                dst[0] = widen(v & 31);
                dst[1] = widen((v >> 5) & 31);
                dst[2] = widen((v >> 10) & 31);
                break;
            }
            default:
                std::memcpy(dst, src + x * img.BytesPerPixel(), 3);
                break;
        }
    }
}

}  // namespace

int ImageCommand(const InspectArgs& a) {
    if (a.size() != 2) return InspectUsage("image");
    SetDisplayProfile(32);
    RegisterImageFileReaders();
    aImage img;
    if (!img.Load(a[0].c_str(), 'e', 0, 0, 0)) return kInspectFailed;
    aImage out;
    if (!out.Create(24, 2, img.Width(), img.Height())) return kInspectFailed;
    // The 32-bit Targa pictures hold their top row at the start of the
    // buffer in the 32-bit program, as its blits draw them; every other
    // picture is walked from its top row down.
    const bool topStoredFirst = img.Bits() == 32 && (EndsWith(a[0], "tga") || EndsWith(a[0], "tgc"));
    std::uint8_t* src = img.SetOffset(0, 0);
    for (std::int32_t y = 0; y < img.Height(); ++y) {
        if (topStoredFirst)
            src = img.Pixels() + static_cast<std::int64_t>(y) * img.Stride();
        else if (y > 0)
            src = img.GetNextRow(1);
        ConvertRow(img, src, out.Row(y));
    }
    return out.Save(a[1].c_str()) ? kInspectOk : kInspectFailed;
}
