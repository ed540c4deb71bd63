// The notifications of a streaming buffer in four parts, shared by the
// sound streams and the movie sound: `part` at the end of each part (the
// last a byte before the end of the buffer) and `stop` when it stops.
#pragma once

#include <cstdint>

namespace plat {
class Event;
class SoundBuffer;
}  // namespace plat

// False when the buffer refuses them.
bool SetPartNotifications(plat::SoundBuffer& buffer, std::uint32_t partSize, plat::Event& part, plat::Event& stop);
