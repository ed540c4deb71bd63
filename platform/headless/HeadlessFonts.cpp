/*
 * Makes fonts from the numbers in a FontDesc alone: the constructor fixes cell height and advance,
 * and RenderGlyph fills each bitmap from them. The service's list of font files plays no part in
 * CreateFont.
 */
#include "platform/headless/HeadlessFonts.h"

#include <algorithm>

#include "platform/Platform.h"

namespace plat {

namespace {

class HeadlessFont final : public Font {
public:
    explicit HeadlessFont(const FontDesc& d) : desc_(d) {
        // The em case rounds up: -12 gives 63 / 4 = 15, hence an advance of 8, or 9 at weight 600.
        if (d.height > 0)
            cellHeight_ = d.height;
        else if (d.height < 0)
            cellHeight_ = static_cast<std::int32_t>((-std::int64_t{d.height} * 5 + 3) / 4);
        else
            cellHeight_ = 16;
        advance_ = d.width > 0 ? d.width : (cellHeight_ + 1) / 2;
        if (d.weight >= 600) ++advance_;
        // Absurd sizes from a script stay drawable.
        cellHeight_ = std::min(cellHeight_, 2048);
        advance_ = std::min(advance_, 2048);
    }

    std::string FaceName() const override { return desc_.face; }

protected:
    void RenderGlyph(std::uint8_t c, Glyph& g) override {
        g.advance = advance_;
        g.width = advance_;
        g.height = cellHeight_;
        g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
        // Unchecked: callers keep y below the cell height and w within the advance.
        auto row = [&](std::int32_t y, std::int32_t w) {
            std::fill_n(g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width, w, 255);
        };
        if (c > 32 && c != 160)
            for (std::int32_t y = 0; y + 1 < cellHeight_; ++y) row(y, advance_ - 1);
        if (desc_.underline && cellHeight_ > 0) row(cellHeight_ - 1, advance_);
        // Inside a box this row is already inked, so only the blank last column changes; on a
        // space the whole line shows.
        if (desc_.strikeOut && cellHeight_ > 0) row(cellHeight_ / 2, advance_);
    }

private:
    FontDesc desc_;
    std::int32_t advance_ = 0;
};

}  // namespace

bool HeadlessFontService::AddFontFile(const std::string& path) {
    auto st = Files().Stat(path);
    if (!st || st->directory) return false;
    files_.push_back(path);
    return true;
}

bool HeadlessFontService::RemoveFontFile(const std::string& path) {
    // Drops one exact match, so a path added twice needs removing twice.
    auto it = std::find(files_.begin(), files_.end(), path);
    if (it == files_.end()) return false;
    files_.erase(it);
    return true;
}

std::unique_ptr<Font> HeadlessFontService::CreateFont(const FontDesc& desc) {
    return std::make_unique<HeadlessFont>(desc);
}

}  // namespace plat
