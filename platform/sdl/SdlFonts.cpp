/*
 * Finds, loads and renders fonts through SDL_ttf. Added files are read into memory and searched
 * first. The system's font folders are walked once, when a family is first not found among the
 * added faces. CreateFont gathers the faces of a family, scores them by style and size, opens the
 * best one and sizes it to the requested height and width. The resulting font turns characters
 * into coverage masks, and it shares ownership of the added file's bytes, so removing that file
 * does not disturb it.
 */
#include "platform/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/CodePage1252.h"
#include "platform/Platform.h"

namespace plat {

namespace {

// Compares byte by byte, ignoring case. The casts to unsigned char matter because std::tolower is
// undefined for negative values, which accented letters would give where char is signed.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

// Lowers the text but not the word, so callers must pass the word in lower case or it will not
// match.
bool Contains(const std::string& text, const char* word) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(word) != std::string::npos;
}

// Bytes in memory win over the host path. SDL_ttf keeps reading from the source while the font is
// open, so the bytes must outlive the returned font. The 1 makes SDL_ttf close the stream with the
// font, but the bytes themselves stay with their owner. Null on failure; the caller closes the
// font.
TTF_Font* OpenFace(const SdlFontService::Face& f, int ptsize) {
    if (f.bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(f.bytes->data(), static_cast<int>(f.bytes->size()));
        if (!rw) return nullptr;
        return TTF_OpenFontIndexRW(rw, 1, ptsize, f.index);
    }
    return TTF_OpenFontIndex(f.hostPath.c_str(), ptsize, f.index);
}

// Every face a file holds, with its family and style names.
std::vector<SdlFontService::Face> ReadFaces(SdlFontService::Face proto) {
    std::vector<SdlFontService::Face> faces;
    proto.index = 0;
    TTF_Font* first = OpenFace(proto, 12);
    if (!first) return faces;
    // The count comes from the file, so it is held between 1 and 64 to bound how often the file is
    // reopened below.
    long count = std::clamp<long>(TTF_FontFaces(first), 1, 64);
    TTF_CloseFont(first);
    for (long i = 0; i < count; ++i) {
        proto.index = i;
        TTF_Font* f = OpenFace(proto, 12);
        // One bad face does not lose the others: if face 1 of 3 fails to open, the result holds
        // indices 0 and 2.
        if (!f) continue;
        // The names belong to the open font and may be null, so they are copied into the strings
        // before it is closed.
        const char* family = TTF_FontFaceFamilyName(f);
        const char* style = TTF_FontFaceStyleName(f);
        proto.family = family ? family : "";
        proto.style = style ? style : "";
        TTF_CloseFont(f);
        faces.push_back(proto);
    }
    return faces;
}

// For a bitmap face the size passed to SDL_ttf picks one of its strikes, so
// two sizes give the same height; a scalable face grows with the size.
bool IsBitmap(TTF_Font* f) {
    // The font is left at size 101, so a caller that goes on using it must set the size again.
    TTF_SetFontSize(f, 100);
    int h1 = TTF_FontHeight(f);
    TTF_SetFontSize(f, 101);
    int h2 = TTF_FontHeight(f);
    return h1 == h2;
}

// Owns the open font and keeps alive what it reads from. The size and style must be set before
// construction, because the cell height is read there once.
class SdlFont final : public Font {
public:
    SdlFont(TTF_Font* font, std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string family)
        : font_(font), bytes_(std::move(bytes)), family_(std::move(family)) {
        // Each font keeps the library alive for itself (SDL_ttf counts).
        TTF_Init();
        cellHeight_ = TTF_FontHeight(font_);
    }
    ~SdlFont() override {
        // Closed before TTF_Quit, which may shut the library down, and before the members go,
        // because the font may still read from bytes_.
        TTF_CloseFont(font_);
        TTF_Quit();
    }
    std::string FaceName() const override { return family_; }

protected:
    // Draws the glyph in white and keeps the alpha as coverage, so the colour can be chosen later.
    // If drawing fails, the glyph keeps its advance but gets no picture.
    void RenderGlyph(std::uint8_t c, Glyph& g) override {
        Uint32 cp = Cp1252ToCodePoint(c);
        // Windows bitmap fonts index their glyphs by the code page's byte.
        if (!TTF_GlyphIsProvided32(font_, cp) && TTF_GlyphIsProvided32(font_, c)) cp = c;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
        g.advance = advance;
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
        if (!s) return;
        if (SDL_LockSurface(s) == 0) {
            // Space to the right of the pen is already part of the surface, so only an overhang to
            // the left moves the glyph: minx 2 gives left 0, minx -3 gives left -3.
            g.left = std::min(minx, 0);
            g.top = 0;
            g.width = s->w;
            g.height = s->h;
            g.coverage.resize(static_cast<std::size_t>(s->w) * s->h);
            for (int y = 0; y < s->h; ++y) {
                // Rows are found by the pitch, which may be wider than w * 4, while the coverage
                // is packed without padding.
                const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
                for (int x = 0; x < s->w; ++x) {
                    Uint32 px;
                    std::memcpy(&px, row + x * 4, 4);
                    Uint8 r, gg, b, a;
                    SDL_GetRGBA(px, s->format, &r, &gg, &b, &a);
                    g.coverage[static_cast<std::size_t>(y) * s->w + x] = a;
                }
            }
            SDL_UnlockSurface(s);
        }
        SDL_FreeSurface(s);
    }

private:
    TTF_Font* font_;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;  // the added file the font reads from
    std::string family_;
};

}  // namespace

SdlFontService::SdlFontService() { ok_ = TTF_Init() == 0; }

SdlFontService::~SdlFontService() {
    // SDL_ttf counts its starts, so only a successful one is paid back. Fonts still in use hold
    // counts of their own.
    if (ok_) TTF_Quit();
}

bool SdlFontService::AddFontFile(const std::string& path) {
    if (!ok_) return false;
    auto data = Files().ReadAll(path);
    if (!data || data->empty()) return false;
    Face proto;
    // All faces of the file share this one buffer, and so do the fonts made from them.
    proto.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*data));
    proto.addedAs = path;
    auto faces = ReadFaces(proto);
    if (faces.empty()) return false;
    added_.insert(added_.end(), faces.begin(), faces.end());
    return true;
}

// Matches the path exactly as it was given to AddFontFile and drops every face added under it,
// repeated additions included. Returns false when there was none.
bool SdlFontService::RemoveFontFile(const std::string& path) {
    auto it = std::remove_if(added_.begin(), added_.end(), [&](const Face& f) { return f.addedAs == path; });
    bool found = it != added_.end();
    added_.erase(it, added_.end());
    return found;
}

void SdlFontService::ScanInstalled() {
    if (scanned_) return;
    scanned_ = true;
    // The order counts: faces are kept in it, and CreateFont takes the earlier of two equally good
    // ones.
    std::vector<std::filesystem::path> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        dirs.emplace_back(std::filesystem::path(xdg) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        dirs.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    static const char* kExtensions[] = {".ttf", ".otf", ".ttc", ".otc", ".fon", ".fnt", ".pcf", ".otb"};
    for (const auto& dir : dirs) {
        // A missing or unreadable folder sets the error instead of throwing and is passed over;
        // the next folder starts with a fresh one.
        std::error_code ec;
        std::vector<std::string> files;
        for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string ext = it->path().extension().string();
            for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (std::find_if(std::begin(kExtensions), std::end(kExtensions),
                             [&](const char* e) { return ext == e; }) != std::end(kExtensions))
                files.push_back(it->path().string());
        }
        // Sorted, so that the same machine always picks the same file.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            Face proto;
            proto.hostPath = file;
            auto faces = ReadFaces(proto);
            installed_.insert(installed_.end(), faces.begin(), faces.end());
        }
    }
}

// Added faces hide installed ones of the same family completely; the two are not mixed. The slow
// folder scan is put off until the added faces have no match.
std::vector<SdlFontService::Face> SdlFontService::FacesOf(const std::string& family) {
    std::vector<Face> out;
    for (const Face& f : added_)
        if (SameName(f.family, family)) out.push_back(f);
    if (!out.empty()) return out;
    ScanInstalled();
    for (const Face& f : installed_)
        if (SameName(f.family, family)) out.push_back(f);
    return out;
}

std::unique_ptr<Font> SdlFontService::CreateFont(const FontDesc& desc) {
    if (!ok_) return nullptr;
    std::vector<Face> faces = FacesOf(desc.face);
    if (faces.empty()) faces = FacesOf("DejaVu Sans");
    if (faces.empty()) {
        Face f;
        f.hostPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        f.family = "DejaVu Sans";
        faces.push_back(f);
    }
    // Weights count as just two kinds: 500 is regular, 600 and 700 are bold.
    const bool bold = desc.weight >= 600;
    // GDI's height: positive the cell, negative the em; 0 a default size.
    const int cell = desc.height > 0 ? desc.height : desc.height == 0 ? 16 : 0;
    // Negated in 64 bits because the lowest 32-bit value has no positive counterpart. A height of
    // -16 gives an em of 16.
    const int em = desc.height < 0 ? static_cast<int>(std::min<std::int64_t>(-std::int64_t{desc.height}, 4096)) : 0;
    const int target = std::min(cell ? cell : em, 4096);

    // The face of the family that fits best: the style first, then, for a
    // bitmap face, the strike nearest the height.
    struct Choice {
        // Points into faces, which must stay unchanged until the font is built at the end.
        const Face* face = nullptr;
        int size = 0;
        bool bitmap = false;
        long cost = 0;
    } best;
    for (const Face& f : faces) {
        TTF_Font* font = OpenFace(f, 12);
        if (!font) continue;
        // A wrong style costs far more than a usual miss in height. With bold 16 wanted, a regular
        // strike of 16 costs 100000 and a bold strike of 13 costs 3, so the bold one wins. A
        // scalable face pays nothing for height, and a tie keeps the earlier face.
        long cost = (Contains(f.style, "bold") != bold ? 100000 : 0) +
                    ((Contains(f.style, "italic") || Contains(f.style, "oblique")) != desc.italic ? 100000 : 0);
        bool bitmap = IsBitmap(font);
        int size = 0;
        if (bitmap) {
            long nearest = -1;
            // For a bitmap face the size is a strike number, so the first 16 are tried and the one
            // nearest the target is kept.
            for (int i = 0; i < 16; ++i) {
                TTF_SetFontSize(font, i);
                long d = std::labs(static_cast<long>(TTF_FontHeight(font)) - target);
                if (nearest < 0 || d < nearest) {
                    nearest = d;
                    size = i;
                }
            }
            cost += nearest;
        }
        TTF_CloseFont(font);
        if (!best.face || cost < best.cost) best = {&f, size, bitmap, cost};
    }
    if (!best.face) return nullptr;

    TTF_Font* font = OpenFace(*best.face, best.bitmap ? best.size : std::max(target, 1));
    if (!font) return nullptr;
    if (!best.bitmap) {
        int pt = std::max(target, 1);
        if (cell) {
            // Size the em so that the cell (ascent plus descent) is the height.
            int h = TTF_FontHeight(font);
            // Scales by the height measured at the first size. For a cell of 16 that measures 19,
            // 16 * 16 / 19 gives 13 points.
            if (h > 0) pt = std::max(1, static_cast<int>(std::lround(double(cell) * cell / h)));
            TTF_SetFontSize(font, pt);
        }
        if (desc.width > 0) {
            // Stretch horizontally so that the average letter has the width.
            long sum = 0;
            for (char c = 'a'; c <= 'z'; ++c) {
                int a = 0;
                TTF_GlyphMetrics32(font, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, &a);
                sum += a;
            }
            if (sum > 0) {
                double avg = sum / 26.0;
                // At 72 dpi a point is a pixel, so changing just the horizontal value alters the
                // width and leaves the height. An average of 8 with 6 wanted gives 72 * 6 / 8 = 54
                // dpi.
                unsigned hdpi = static_cast<unsigned>(std::clamp(std::lround(72.0 * desc.width / avg), 1L, 72L * 64));
                TTF_SetFontSizeDPI(font, pt, hdpi, 72);
            }
        }
    }
    int style = 0;
    // Bold and slant are synthesized only when the chosen face lacks them; otherwise they would be
    // applied twice.
    if (bold && !Contains(best.face->style, "bold")) style |= TTF_STYLE_BOLD;
    if (desc.italic && !Contains(best.face->style, "italic") && !Contains(best.face->style, "oblique"))
        style |= TTF_STYLE_ITALIC;
    if (desc.underline) style |= TTF_STYLE_UNDERLINE;
    if (desc.strikeOut) style |= TTF_STYLE_STRIKETHROUGH;
    TTF_SetFontStyle(font, style);
    return std::make_unique<SdlFont>(font, best.face->bytes, best.face->family);
}

}  // namespace plat
