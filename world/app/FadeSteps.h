// The per-byte arithmetic of the fades: every channel of every pixel moves
// by a precomputed signed step each frame, so a frame is one subtraction a
// byte over the whole picture.
#pragma once

#include <cstdint>
#include <span>

namespace fadesteps {

// steps[i] := (from[i] - to[i]) / divisor (integer division); with a divisor
// of 0 the steps stay as they are (the caller refuses the fade later).
void Compute(std::span<const std::uint8_t> from, std::span<const std::uint8_t> to,
             std::span<std::int16_t> steps, std::int32_t divisor);
// As Compute with every byte of `to` the same repeating pattern of `period`
// bytes (a colour's channels in pixel order).
void ComputeToColour(std::span<const std::uint8_t> from, const std::uint8_t* colour, std::int32_t period,
                     std::span<std::int16_t> steps, std::int32_t divisor);
// pixels[i] -= steps[i], wrapping at 8 bits, over the shorter of the two.
void Apply(std::span<std::uint8_t> pixels, std::span<const std::int16_t> steps);

}  // namespace fadesteps
