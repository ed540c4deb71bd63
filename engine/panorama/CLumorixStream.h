// One panorama node: its base image, its levels with their state images,
// the codebook converted to the display's pixels, and the per-frame merge
// of the levels into the base code map that the rasteriser reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/panorama/CLumorixImageHeader.h"
#include "engine/panorama/PanoramaBuffers.h"
#include "engine/panorama/PanoramaRaster.h"

class CLumorixFileBase;

// A level: a rectangle of the code map the game switches between its
// loaded background and one of its state images.
struct CLumorixLevel {
    std::uint32_t enabled = 0;
    std::uint32_t dirty = 0;
    std::uint32_t selected = 0;
    std::int32_t stateCount = 0;
    float enableValue = 0.0f;
    std::int32_t defaultState = -1;  // read and kept; nothing uses it
    std::vector<std::unique_ptr<CLumorixImageHeader>> states;
    CLumorixImageHeader background;
    std::uint32_t on = 0;

    void FreeImages();
};

// The display's pixel format, as the codebook is converted to it.
struct CLumorixPixelFormat {
    int blueShift = 0;
    int blueBits = 5;
    int greenShift = 5;
    int greenBits = 6;
    int redShift = 11;
    int redBits = 5;
    int pixelBytes = 2;
};

class CLumorixStream {
public:
    CLumorixStream();
    ~CLumorixStream();
    CLumorixStream(const CLumorixStream&) = delete;
    CLumorixStream& operator=(const CLumorixStream&) = delete;

    // The node's path without extension (kept, not copied: the rotation's
    // name text) and its level count.
    bool SetLevels(std::int32_t count, const char* name);
    // Loads the node: mode 0 from loose files, any other mode from the
    // packed container. A bad base image leaves the node unloaded; a bad
    // level file refuses only that level.
    void InitFull(std::uint32_t mode, int blueShift, int blueBits, int greenShift, int greenBits, int redShift,
                  int redBits, std::uint32_t bufferLength, int pixelBytes = 2);
    void InitFull(std::uint32_t mode, const CLumorixPixelFormat& format, std::uint32_t bufferLength);
    bool IsLoaded() const { return base_.IsLoaded(); }
    // Frees the node; with a keeper its large buffers go back to it.
    void FreeBuffers();
    // Where the large buffers of a load come from and go back to (null:
    // fresh memory for each load, freed with the node).
    void KeepBuffersIn(PanoramaBuffers* keeper) { keeper_ = keeper; }

    void SetLevelImage(std::int32_t level, std::int32_t index);
    void SetLevelState(std::int32_t level, std::uint32_t on);
    std::uint32_t GetLevelState(std::int32_t level);
    std::int32_t GetLevelCount() const { return levelCount_; }
    std::uint32_t GetLevelEnabled(std::int32_t level);
    void MergeLevels();

    const CLumorixImageHeader& Base() const { return base_; }
    const CLumorixLevel* Level(std::int32_t level) const;
    // Code map, converted codebook and decoded picture for the rasteriser;
    // null pointers while the node is not loaded.
    PanoramaSource Source() const;
    int PixelBytes() const { return format_.pixelBytes; }
    // Rectangles of the code map decoded again since the stream was made,
    // each after a merge changed its codes.
    std::uint64_t Decodes() const { return decodes_; }

    // Converts the file's RGB565 codebook entries to the display format:
    // out holds kPanoramaCodebookPixels pixels (plus the spare ones) and is
    // zero past the file's 16200 entries.
    static void ConvertCodebook(const std::uint8_t* fileCodebook, const CLumorixPixelFormat& format,
                                std::uint8_t* out);

private:
    void InitLoose();
    void InitPacked(std::uint32_t bufferLength);
    bool ReadBase(CLumorixFileBase* file);
    void LoadLevel(std::int32_t index, CLumorixFileBase* file);
    bool CheckLevel(std::int32_t level, int kind);
    // Keeps the decoded picture in step with a rectangle of the code map
    // that changed.
    void Decode(const CLumorixImageHeader& image);
    void Changed() {
        if (keeper_) keeper_->NoteChange();
    }
    void Changed(const CLumorixImageHeader& image) {
        if (keeper_) keeper_->NoteChange({image.x0, image.y0, image.x1, image.y1});
    }

    // One image a merge writes into the code map: a level's state image,
    // or its background.
    static constexpr std::int64_t kBackground = -1;
    struct Write {
        std::int32_t level;
        std::int64_t image;
        bool operator==(const Write&) const = default;
    };

    std::unique_ptr<CLumorixLevel[]> levels_;
    const char* name_ = nullptr;
    CLumorixImageHeader base_;
    std::int32_t levelCount_ = 0;

    CLumorixPixelFormat format_;
    // Sized for the load and never smaller; kept by the keeper between loads.
    std::vector<std::uint8_t> codebook_;
    // The code map decoded through the codebook, for the fast rasteriser.
    std::vector<std::uint8_t> picture_;
    PanoramaBuffers* keeper_ = nullptr;
    std::uint64_t decodes_ = 0;
    // The writes of this merge, and those of the last merge that wrote any
    // since the node was loaded (kept to compare, not to redo).
    std::vector<Write> merge_;
    std::vector<Write> merged_;
    // Bad level and state numbers are logged once per load, one bit a kind.
    std::uint8_t reported_ = 0;
};
