// kestrin-inspect image FILE OUT.bmp: any picture the engine reads, as a
// 24-bit bitmap written by the engine's own writer, upright, read as the
// 32-bit program reads it.
#include <cstring>
#include <string>

#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileReaders.h"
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

}  // namespace

int ImageCommand(const InspectArgs& a) {
    if (a.size() != 2) return InspectUsage("image");
    SetDisplayProfile(32);
    RegisterImageFileReaders();
    aImage img;
    if (!img.Load(a[0].c_str(), 'e', 0, 0, 0)) return kInspectFailed;
    // The 32-bit Targa pictures hold their top row at the start of the
    // buffer in the 32-bit program, as its blits draw them; every other
    // picture is walked from its top row down.
    const bool topStoredFirst = img.Bits() == 32 && (EndsWith(a[0], "tga") || EndsWith(a[0], "tgc"));
    return WriteInspectPicture(img, a[1], topStoredFirst) ? kInspectOk : kInspectFailed;
}
