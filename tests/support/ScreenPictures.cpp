/*
 * Copies two of the install's menu bitmaps to other picture names; both must exist first, since
 * the copy throws when its source is missing.
 */
#include "tests/support/ScreenPictures.h"

#include <string>

namespace fs = std::filesystem;

void AddScreenPictures(const fs::path& dir) {
    const fs::path sy = dir / "DATA" / "SY";
    const fs::path background = sy / "IMAGE" / "Menu.bmp";
    const fs::path small = sy / "IMAGE" / "men1_h.bmp";
    const auto copy = [](const fs::path& from, const fs::path& to) {
        fs::create_directories(to.parent_path());
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    };
    copy(background, sy / "IMAGE" / "Load.bmp");
    copy(background, sy / "IMAGE" / "Save.bmp");
    for (const char* name : {"up_h.bmp", "dn_h.bmp", "up_h_l.bmp", "dn_h_l.bmp"}) copy(small, sy / "VISUAL" / name);
    // Frame 1 gives kybcur.0001.bmp and frame 6 kybcur.0006.bmp; the fixed zeros suit one digit
    // only.
    for (int frame = 1; frame <= 6; ++frame)
        copy(small, sy / "ANI" / "kybcur" / ("kybcur.000" + std::to_string(frame) + ".bmp"));
}
