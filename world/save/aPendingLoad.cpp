/*
 * Converts the state record to and from its packed bytes, and holds the open save file between the
 * two load stages. Encode and Decode share fixed offsets, so they must change together.
 */
#include "world/save/aPendingLoad.h"

#include "engine/core/ByteReader.h"

std::array<std::uint8_t, aSaveState::kSize> aSaveState::Encode() const {
    std::array<std::uint8_t, kSize> b{};
    // Fields are placed byte by byte because the record has no padding: puzzleId fills 8 to 11,
    // and rotationId starts at the odd offset 13.
    StoreLE32(&b[0], mode);
    b[4] = timersPaused;
    b[5] = static_cast<std::uint8_t>(space);
    b[6] = static_cast<std::uint8_t>(epizode);
    b[7] = puzzleActive;
    StoreLE32(&b[8], puzzleId);
    b[12] = rotationActive;
    StoreLE32(&b[13], rotationId);
    b[17] = bagFreeze;
    b[18] = registrationRoot;
    StoreLE32(&b[19], packedPanorama);
    StoreLE32(&b[23], static_cast<std::uint32_t>(readSource));
    return b;
}

aSaveState aSaveState::Decode(std::span<const std::uint8_t, kSize> b) {
    aSaveState s;
    s.mode = LoadLE32(&b[0]);
    s.timersPaused = b[4];
    // The cast restores the sign: -1 is stored as 255 and comes back as -1.
    s.space = static_cast<std::int8_t>(b[5]);
    s.epizode = static_cast<std::int8_t>(b[6]);
    s.puzzleActive = b[7];
    s.puzzleId = LoadLE32(&b[8]);
    s.rotationActive = b[12];
    s.rotationId = LoadLE32(&b[13]);
    s.bagFreeze = b[17];
    s.registrationRoot = b[18];
    s.packedPanorama = LoadLE32(&b[19]);
    s.readSource = static_cast<std::int32_t>(LoadLE32(&b[23]));
    return s;
}

void aPendingLoad::Hold(std::unique_ptr<aFileIo> file, std::uint8_t mode, std::uint32_t tick,
                        const aSaveState& state, aPostLoadSteps steps) {
    Drop();
    file_ = std::move(file);
    mode_ = mode;
    tick_ = tick;
    state_ = state;
    steps_ = std::move(steps);
}

// Harmless when nothing is held; mode, tick, state and name keep their values.
void aPendingLoad::Drop() {
    if (file_) file_->Close();
    file_.reset();
    steps_.clear();
}
