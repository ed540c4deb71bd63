// The headless fonts: one fixed-metric face whose output tests can predict.
//
// Metrics, whatever the face name:
//   cell height  = height when positive; for a negative (em) height h,
//                  (-h * 5 + 3) / 4; 16 for 0
//   advance      = width when positive, else (cell + 1) / 2; one more when
//                  the weight is 600 or above
//   glyph        = every byte above 32 except 160 (no-break space) is a solid
//                  box of (advance - 1) x (cell - 1) at the cell's top-left;
//                  underline inks the cell's last row over the whole advance,
//                  strike-out the row cell / 2
#pragma once

#include <string>
#include <vector>

#include "platform/Font.h"

namespace plat {

class HeadlessFontService final : public FontService {
public:
    // Any existing file is accepted as a font file.
    bool AddFontFile(const std::string& path) override;
    bool RemoveFontFile(const std::string& path) override;
    std::unique_ptr<Font> CreateFont(const FontDesc& desc) override;

    const std::vector<std::string>& FontFiles() const { return files_; }

private:
    std::vector<std::string> files_;
};

}  // namespace plat
