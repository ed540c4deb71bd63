// The open art archives, keyed by space id and load-from (1 = the game
// disc's root, 2 = the install directory's root). Owned by the application.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/file/aArt.h"
#include "engine/file/aArtPaths.h"
#include "engine/core/aPtrArray.h"

class aArtHandler {
public:
    static constexpr std::int32_t kSystemSpace = 100;

    explicit aArtHandler(aArtPaths& paths) : paths_(paths) {}
    ~aArtHandler();
    aArtHandler(const aArtHandler&) = delete;
    aArtHandler& operator=(const aArtHandler&) = delete;

    bool Init();
    void DeInit();
    // Every lookup takes a load-from of 2, 3, 4 or 5 as the system space's
    // archive on the hard disc, (100, 2), whatever the space.
    bool IsOpen(std::int32_t spaceId, std::int32_t loadFrom) const;
    std::int32_t FindArt(std::int32_t spaceId, std::int32_t loadFrom) const;
    // Opens DATA\<space directory>.at3 under the root of the load-from,
    // unless the key finds an open archive.
    bool Open(std::int32_t spaceId, std::int32_t loadFrom);
    // A record of the archive with that key, as aArt::GetRec gives it.
    std::uint8_t* GetData(const char* name, std::int32_t spaceId, std::int32_t loadFrom);
    // Closes every archive opened from the game disc.
    bool CloseCD();

    std::int32_t Count() const { return arts_ ? arts_->count : 0; }
    aArt* Get(std::int32_t index) const { return arts_ ? arts_->Get<aArt>(index) : nullptr; }

private:
    aArtPaths& paths_;
    std::unique_ptr<aPtrArray> arts_;
};

// The application's art handler, through which archive records are read
// (aFileIoArt, images with read source 'f'); null when there is none. The
// application sets it when it creates its handler and clears it before
// deleting it.
aArtHandler* GetAppArtHandler();
void SetAppArtHandler(aArtHandler* art);
