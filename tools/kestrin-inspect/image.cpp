// kestrin-inspect image FILE OUT.bmp: any picture the engine reads, as a
// 24-bit bitmap written by the engine's own writer, upright, read as the
// 32-bit program reads it. A picture read only in part is written as read,
// and the command fails.
#include <cstring>
#include <string>

#include "engine/image/aImage.h"
#include "engine/image/aImageFileBMP.h"
#include "engine/image/aImageFileBma.h"
#include "engine/image/aImageFileRegistry.h"
#include "engine/image/aImageFileTgc.h"
#include "engine/cinema/aImageFileReaders.h"
#include "tools/kestrin-inspect/Inspect.h"
#include "tools/lib/DisplayProfile.h"

namespace {

// Set when a reader loaded its picture only in part.
bool partialPicture = false;

// The engine's reader of a kind, asked after the load whether it read the
// whole file: the game takes a damaged picture as far as it was read, the
// tool writes it and then fails.
template <class Reader>
aImageFileResult LoadNotingPartial(aImage& image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                                   std::uint8_t option) {
    Reader reader;
    if (!reader.LoadImage(&image, readFrom, spaceId, loadFrom, option)) return aImageFileResult::Failed;
    if (reader.Partial()) partialPicture = true;
    return aImageFileResult::Done;
}

template <class Reader>
void RegisterNotingPartial(aImageFileKind kind) {
    aImageFileRegistry::Entry entry = aImageFileRegistry::Get(kind);
    entry.load = LoadNotingPartial<Reader>;
    aImageFileRegistry::Set(kind, entry);
}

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
    RegisterNotingPartial<aImageFileBMP>(aImageFileKind::BMP);
    RegisterNotingPartial<aImageFileBma>(aImageFileKind::Bma);
    RegisterNotingPartial<aImageFileTgc>(aImageFileKind::Tgc);
    aImage img;
    if (!img.Load(a[0].c_str(), 'e', 0, 0, 0)) return kInspectFailed;
    // The 32-bit Targa pictures hold their top row at the start of the
    // buffer in the 32-bit program, as its blits draw them; every other
    // picture is walked from its top row down.
    const bool topStoredFirst = img.Bits() == 32 && (EndsWith(a[0], "tga") || EndsWith(a[0], "tgc"));
    return WriteInspectPicture(img, a[1], topStoredFirst) && !partialPicture ? kInspectOk : kInspectFailed;
}
