// The image-file readers and writers that aImage::Load and aImage::Save pick
// from by file name.
//
// The readers live above the image class (they read through the file and
// archive classes), so the image reaches them through this table, filled at
// start-up by whoever links them in. A kind with nothing registered behaves
// as a reader that could not be created.
#pragma once

#include <cstdint>
#include <new>

class aImage;

enum class aImageFileKind : std::uint8_t {
    BMP,     // .bmp, and every name without a known ending
    Cin,     // .cnm cinema still
    TGA,     // .tga
    Bma,     // .bma
    Tgc,     // .tgc
    Cinema,  // .ci2, and every art-archive record
    Count,
};

enum class aImageFileResult : std::uint8_t {
    NotCreated,  // the reader object could not be made
    Failed,      // LoadImage or SaveImage returned false (the reader has logged)
    Done,
};

namespace aImageFileRegistry {

using LoadFn = aImageFileResult (*)(aImage& image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                                    std::uint8_t option);
using SaveFn = aImageFileResult (*)(aImage& image);

struct Entry {
    LoadFn load = nullptr;
    SaveFn save = nullptr;
};

// Replaces the entry of a kind; a null function unregisters that direction.
void Set(aImageFileKind kind, Entry entry);
Entry Get(aImageFileKind kind);
// Empties the table (tests).
void Clear();

// Registers a reader class: one that is default-constructible and has
//   bool LoadImage(aImage*, char readFrom, std::int32_t spaceId, std::int32_t loadFrom, std::uint8_t option);
//   bool SaveImage(aImage*);
// A fresh object serves each call, as the image used to make one per load.
template <class Reader>
void Register(aImageFileKind kind) {
    Entry e;
    e.load = [](aImage& image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                std::uint8_t option) {
        Reader* r = new (std::nothrow) Reader();
        if (!r) return aImageFileResult::NotCreated;
        bool ok = r->LoadImage(&image, readFrom, spaceId, loadFrom, option);
        delete r;
        return ok ? aImageFileResult::Done : aImageFileResult::Failed;
    };
    e.save = [](aImage& image) {
        Reader* r = new (std::nothrow) Reader();
        if (!r) return aImageFileResult::NotCreated;
        bool ok = r->SaveImage(&image);
        delete r;
        return ok ? aImageFileResult::Done : aImageFileResult::Failed;
    };
    Set(kind, e);
}

}  // namespace aImageFileRegistry
