/*
 * Turns the difference between a start and a target picture, or a start and a flat colour, into
 * signed steps, which Apply then subtracts from the pixels. Division drops the remainder, so
 * repeated steps can stop short: from 200 to 100 with divisor 30 the step is 3, and 30 passes end
 * at 110.
 */
#include "world/app/FadeSteps.h"

#include <algorithm>

namespace fadesteps {

void Compute(std::span<const std::uint8_t> from, std::span<const std::uint8_t> to,
             std::span<std::int16_t> steps, std::int32_t divisor) {
    if (divisor == 0) return;
    const std::size_t n = std::min({from.size(), to.size(), steps.size()});
    for (std::size_t i = 0; i < n; ++i)
        steps[i] = static_cast<std::int16_t>((std::int32_t{from[i]} - std::int32_t{to[i]}) / divisor);
}

void ComputeToColour(std::span<const std::uint8_t> from, const std::uint8_t* colour, std::int32_t period,
                     std::span<std::int16_t> steps, std::int32_t divisor) {
    // A period of 0 would make the modulo below divide by zero.
    if (divisor == 0 || period <= 0) return;
    const std::size_t n = std::min(from.size(), steps.size());
    const auto p = static_cast<std::size_t>(period);
    for (std::size_t i = 0; i < n; ++i)
        steps[i] = static_cast<std::int16_t>((std::int32_t{from[i]} - std::int32_t{colour[i % p]}) / divisor);
}

void Apply(std::span<std::uint8_t> pixels, std::span<const std::int16_t> steps) {
    const std::size_t n = std::min(pixels.size(), steps.size());
    std::uint8_t* p = pixels.data();
    const std::int16_t* s = steps.data();
    // A negative step brightens: 10 - (-5) gives 15.
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(p[i] - s[i]);
}

}  // namespace fadesteps
