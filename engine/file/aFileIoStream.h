// The disc read-ahead: while a file streams, one worker thread fills a
// 1 MB ring from it ahead of the reader, so that movies play from a slow
// game disc. Only one file streams at a time; aFileIo::StreamOn and
// StreamOff start and stop it, the consumer operations below read it.
#pragma once

#include <cstdint>

namespace plat {
class File;
}

// The byte for file offset p lies at ring[p & (kStreamRingSize - 1)]. A
// spill area follows the ring, so a record that wraps can be handed out in
// one piece.
constexpr std::int32_t kStreamRingSize = 0x100000;
constexpr std::int32_t kStreamSpillSize = 0x2F000;
// The thread reads in these steps, and loads no further ahead of the
// released position than the window (plus one step).
constexpr std::int32_t kStreamReadSize = 0x10000;
constexpr std::int32_t kStreamWindow = 0xE0000;

// Waits until the span bytes at the reading position are loaded, and
// returns them as one piece, valid until the next consumer call; the reading
// position moves on by advance. Null when the record reaches past the end
// of the file, when the bytes cannot be read, and for a negative advance or
// span or one longer than the window.
std::uint8_t* StreamTake(std::int32_t advance, std::int32_t span);
// Copies up to n bytes at the reading position (fewer at the end of the
// file or after a read error; count receives how many) and moves on by as
// many. False, with a count of 0, for a negative n or one longer than the
// window, or when nothing streams.
bool StreamRead(void* dst, std::int32_t n, std::int32_t* count = nullptr);
// method 0 from the start, 1 from the reading position, 2 from the end;
// negative targets become 0. The new reading position.
std::int32_t StreamSeek(std::int32_t offset, std::int32_t method);
// The reading position.
std::int32_t StreamTell();

// For aFileIo. Starts the thread on file from offset start; false when a
// stream is open already or the thread cannot start.
bool StreamStart(plat::File& file, std::int32_t start, std::int32_t size);
// Stops and joins the thread, frees the ring; returns the reading position.
std::int32_t StreamStop();
// Whether a stream is open.
bool StreamActive();
// The ring at the reading position, null when nothing streams.
std::uint8_t* StreamBuffer();

// Tests only: called by the read-ahead thread between its read of the wake
// counter and its read of the stop flag, the moment where a stop posted must
// still end the thread. Null for none.
void StreamSetStopSeam(void (*seam)());
