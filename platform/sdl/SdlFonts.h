// Fonts through SDL2_ttf (FreeType): TrueType, OpenType and Windows bitmap
// font files, whatever their extension.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"

namespace plat {

class SdlFontService final : public FontService {
public:
    SdlFontService();
    ~SdlFontService() override;
    SdlFontService(const SdlFontService&) = delete;
    SdlFontService& operator=(const SdlFontService&) = delete;

    // False when the font library could not start; every CreateFont then
    // fails.
    bool Ok() const { return ok_; }

    // A face is looked up among the added files first, then among the
    // installed fonts; DejaVu Sans stands in when neither has it.
    bool AddFontFile(const std::string& path) override;
    bool RemoveFontFile(const std::string& path) override;
    std::unique_ptr<Font> CreateFont(const FontDesc& desc) override;

    struct Face {
        std::string family;
        std::string style;
        std::string hostPath;                                    // installed fonts
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // added files
        long index = 0;
        std::string addedAs;  // the path given to AddFontFile
    };

private:
    std::vector<Face> FacesOf(const std::string& family);
    void ScanInstalled();

    bool ok_ = false;
    std::vector<Face> added_;
    std::vector<Face> installed_;
    bool scanned_ = false;
};

}  // namespace plat
