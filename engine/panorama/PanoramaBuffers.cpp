/*
 * Hands the large buffers out of one slot a kind and takes them back by moving the vectors, so a
 * load copies no bytes.
 */
#include "engine/panorama/PanoramaBuffers.h"

#include <utility>

std::vector<std::uint8_t> PanoramaBuffers::Take(Kind kind) { return std::exchange(kept_[kind], {}); }

void PanoramaBuffers::Give(Kind kind, std::vector<std::uint8_t>&& buffer) {
    if (buffer.capacity() >= kept_[kind].capacity()) kept_[kind] = std::move(buffer);
    buffer = {};
}

std::size_t PanoramaBuffers::Capacity() const {
    std::size_t bytes = 0;
    for (const auto& b : kept_) bytes += b.capacity();
    return bytes;
}
