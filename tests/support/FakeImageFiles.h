// Image readers for tests that read no file: while the object lives every
// reader kind loads through it. Each load is noted as one line
// "path|readFrom|space|loadFrom|option"; a path that contains "missing"
// fails; any other gives a 4x2 picture of `bits` bits per pixel (32 unless
// the path contains "rgb24") whose first pixel tells how many loads came
// before. The registry is put back as it was afterwards.
#pragma once

#include <string>
#include <vector>

#include "engine/image/aImageFileRegistry.h"

class FakeImageFiles {
public:
    FakeImageFiles();
    ~FakeImageFiles();
    FakeImageFiles(const FakeImageFiles&) = delete;
    FakeImageFiles& operator=(const FakeImageFiles&) = delete;

    // The loads since the last call.
    std::vector<std::string> Take();
    // Every load so far.
    int Loads() const { return loads_; }

private:
    static aImageFileResult Load(aImage& image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                                 std::uint8_t option);

    aImageFileRegistry::Entry saved_[static_cast<int>(aImageFileKind::Count)];
    std::vector<std::string> lines_;
    int loads_ = 0;
};
