/*
 * Puts one static Load into every slot of the image reader registry and restores the saved entries
 * on destruction. Load has no object of its own, so it reaches the live one through current. Only
 * one FakeImageFiles may live at a time, because the destructor of a second would clear current
 * for the first.
 */
#include "tests/support/FakeImageFiles.h"

#include <string_view>

#include "engine/image/aImage.h"

namespace {
FakeImageFiles* current = nullptr;
}

FakeImageFiles::FakeImageFiles() {
    for (int k = 0; k < static_cast<int>(aImageFileKind::Count); ++k) {
        saved_[k] = aImageFileRegistry::Get(static_cast<aImageFileKind>(k));
        aImageFileRegistry::Set(static_cast<aImageFileKind>(k), {&FakeImageFiles::Load, nullptr});
    }
    current = this;
}

FakeImageFiles::~FakeImageFiles() {
    for (int k = 0; k < static_cast<int>(aImageFileKind::Count); ++k)
        aImageFileRegistry::Set(static_cast<aImageFileKind>(k), saved_[k]);
    current = nullptr;
}

std::vector<std::string> FakeImageFiles::Take() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

aImageFileResult FakeImageFiles::Load(aImage& image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                                      std::uint8_t option) {
    if (!current) return aImageFileResult::NotCreated;
    const std::string name = image.GetName();
    current->lines_.push_back(name + "|" + std::string(1, readFrom) + "|" + std::to_string(spaceId) + "|" +
                              std::to_string(loadFrom) + "|" + std::to_string(option));
    // Counted before the name is judged, so failed loads count too: a "missing" path followed by a
    // good one gives the good picture the value 1.
    const int before = current->loads_++;
    if (name.find("missing") != std::string::npos) return aImageFileResult::Failed;
    const int bits = name.find("rgb24") != std::string::npos ? 24 : 32;
    // The readers keep the name across their Create.
    image.SetOwns(0);
    const bool made = image.Create(bits, 2, 4, 2);
    image.SetOwns(1);
    if (!made) return aImageFileResult::Failed;
    // Only the low eight bits fit, so the value starts again at 0 after 255 loads.
    image.Pixels()[0] = static_cast<std::uint8_t>(before);
    return aImageFileResult::Done;
}
