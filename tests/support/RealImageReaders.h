// The engine's own image-file readers in the registry while the object
// lives; the registry is put back as it was afterwards.
#pragma once

#include "engine/cinema/aImageFileReaders.h"
#include "engine/image/aImageFileRegistry.h"

class RealImageReaders {
public:
    RealImageReaders() {
        for (int k = 0; k < kKinds; ++k) saved_[k] = aImageFileRegistry::Get(static_cast<aImageFileKind>(k));
        RegisterImageFileReaders();
    }
    ~RealImageReaders() {
        for (int k = 0; k < kKinds; ++k) aImageFileRegistry::Set(static_cast<aImageFileKind>(k), saved_[k]);
    }
    RealImageReaders(const RealImageReaders&) = delete;
    RealImageReaders& operator=(const RealImageReaders&) = delete;

private:
    static constexpr int kKinds = static_cast<int>(aImageFileKind::Count);
    aImageFileRegistry::Entry saved_[kKinds];
};
