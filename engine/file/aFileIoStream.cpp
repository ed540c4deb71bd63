#include "engine/file/aFileIoStream.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/DebugTrace.h"
#include "engine/core/aErrorLog.h"
#include "platform/FileSystem.h"

namespace {

constexpr std::int32_t kRingMask = kStreamRingSize - 1;

// The read-ahead state, once per process. The thread alone writes fill, end
// and error, and writes released only while it takes a seek request (the
// consumers wait for that); otherwise the main thread alone writes released.
// The main thread alone writes consumer: it sets it to the target before it
// posts a request, so the reading position is right at every moment, also
// while several requests replace one another. Ring bytes are published by
// the release store of fill and handed back by the release store of
// released.
//
// Nobody polls: the thread bumps `progress` after every change a consumer
// may wait for, the main thread bumps `wake` after every change the thread
// may wait for, and each side sleeps on its counter with std::atomic::wait.
struct ReadAhead {
    // Main thread only, or set before the thread starts and after it ends.
    std::unique_ptr<std::uint8_t[]> ring;
    plat::File* file = nullptr;
    std::thread thread;
    std::vector<std::uint8_t> record;  // a wrapped record too long for the spill area

    std::atomic<std::int32_t> stop{0};
    std::atomic<std::int32_t> end{0};    // nothing more will be loaded until a seek
    std::atomic<std::int32_t> error{0};  // a read came back short before the end of the file
    std::atomic<std::int32_t> released{0};
    std::atomic<std::int32_t> fill{0};
    std::atomic<std::int32_t> size{0};
    std::atomic<std::int32_t> consumer{0};
    std::atomic<std::int32_t> request{-1};
    std::atomic<std::uint32_t> progress{0};
    std::atomic<std::uint32_t> wake{0};
    std::atomic<void (*)()> stopSeam{nullptr};
};

ReadAhead g;

void Progressed() {
    g.progress.fetch_add(1, std::memory_order_release);
    g.progress.notify_all();
}

void Wake() {
    g.wake.fetch_add(1, std::memory_order_release);
    g.wake.notify_all();
}

// Takes a pending seek request: reading restarts at the 64 KB block that
// holds it. The request is cleared last, and only if no newer one came.
void TakeRequest(std::int32_t target) {
    DebugTrace(L"CD job seek...");
    std::int32_t block = target - (target & (kStreamReadSize - 1));
    bool placed = g.file->Seek(block, plat::SeekFrom::Begin) == block;
    g.fill.store(block, std::memory_order_release);
    g.released.store(block, std::memory_order_release);
    g.error.store(placed ? 0 : 1, std::memory_order_release);
    g.end.store(placed ? 0 : 1, std::memory_order_release);
    g.request.compare_exchange_strong(target, -1, std::memory_order_acq_rel);
    Progressed();
}

// Loads the next block when the window has room; false when it has none.
bool LoadAhead() {
    const std::int32_t fill = g.fill.load(std::memory_order_relaxed);
    const std::int32_t released = g.released.load(std::memory_order_acquire);
    if (static_cast<std::int64_t>(fill) - released > kStreamWindow) return false;
    const std::int32_t size = g.size.load(std::memory_order_relaxed);
    std::int64_t want = kStreamReadSize;
    bool last = false;
    if (static_cast<std::int64_t>(fill) + want >= size) {
        want = static_cast<std::int64_t>(size) - fill;
        last = true;
    }
    std::int64_t got = 0;
    // fill sits on a block boundary, so a whole step lies inside the ring.
    if (want > 0) got = g.file->Read(g.ring.get() + (fill & kRingMask), static_cast<std::size_t>(want));
    if (got < 0) got = 0;
    // Only what was delivered counts: the bytes past it were never loaded.
    g.fill.store(fill + static_cast<std::int32_t>(got), std::memory_order_release);
    if (got < want) g.error.store(1, std::memory_order_release);
    if (got < want || last) g.end.store(1, std::memory_order_release);
    Progressed();
    return true;
}

void ReadAheadJob() {
    DebugTrace(L"CD job started...");
    for (;;) {
        // The counter is read before the stop flag: a stop posted after this
        // read changes the counter, so the wait below returns at once.
        const std::uint32_t seen = g.wake.load(std::memory_order_acquire);
        if (void (*seam)() = g.stopSeam.load(std::memory_order_acquire)) seam();
        if (g.stop.load(std::memory_order_acquire)) break;
        const std::int32_t request = g.request.load(std::memory_order_acquire);
        if (request >= 0) {
            TakeRequest(request);
            continue;
        }
        if (!g.end.load(std::memory_order_acquire) && LoadAhead()) continue;
        g.wake.wait(seen, std::memory_order_acquire);
    }
    DebugTrace(L"CD job done...");
}

// Sleeps until ready() holds; the thread's every change wakes it to look.
template <class Ready>
void WaitFor(const wchar_t* trace, Ready ready) {
    for (bool traced = false;;) {
        const std::uint32_t seen = g.progress.load(std::memory_order_acquire);
        if (ready()) return;
        if (!traced) DebugTrace(trace);
        traced = true;
        g.progress.wait(seen, std::memory_order_acquire);
    }
}

bool NoRequest() { return g.request.load(std::memory_order_acquire) < 0; }

// Waits until [consumer, target) is loaded or nothing more will be; the
// loaded end.
std::int32_t WaitLoaded(const wchar_t* trace, std::int64_t target) {
    WaitFor(trace, [&] {
        return g.fill.load(std::memory_order_acquire) >= target || g.end.load(std::memory_order_acquire);
    });
    return g.fill.load(std::memory_order_acquire);
}

// Nothing before the reading position is needed any longer.
void Release(std::int32_t at) {
    g.released.store(at, std::memory_order_release);
    Wake();
}

// Copies n loaded bytes starting at file offset from out of the ring.
void CopyOut(std::uint8_t* dst, std::int32_t from, std::int32_t n) {
    const std::int32_t offset = from & kRingMask;
    const std::int32_t first = std::min(n, kStreamRingSize - offset);
    std::memcpy(dst, g.ring.get() + offset, static_cast<std::size_t>(first));
    if (n > first) std::memcpy(dst + first, g.ring.get(), static_cast<std::size_t>(n - first));
}

// The copy of a long wrapped record lives until the next consumer call.
void DropRecord() {
    g.record.clear();
    g.record.shrink_to_fit();
}

}  // namespace

std::uint8_t* StreamTake(std::int32_t advance, std::int32_t span) {
    if (!g.ring) return nullptr;
    DropRecord();
    // A request longer than the window would wait for bytes the thread
    // never loads.
    if (advance < 0 || span < 0 || advance > kStreamWindow || span > kStreamWindow) {
        ErrorLog.Error2Int(0, "StreamTake -> wrong size ", advance, span);
        return nullptr;
    }
    WaitFor(L"rsp: Waiting for stream data...", NoRequest);
    const std::int32_t at = g.consumer.load(std::memory_order_relaxed);
    const std::int32_t need = std::max(advance, span);
    if (static_cast<std::int64_t>(at) + need > g.size.load(std::memory_order_relaxed)) {
        ErrorLog.Error2Int(0, "StreamTake -> past the end of the file ", at, need);
        return nullptr;
    }
    Release(at);
    if (WaitLoaded(L"rsp: Waiting for stream data...", static_cast<std::int64_t>(at) + need) -
            static_cast<std::int64_t>(at) < need)
        return nullptr;  // a read error stopped the loading
    g.consumer.store(at + advance, std::memory_order_relaxed);

    std::uint8_t* ring = g.ring.get();
    const std::int32_t offset = at & kRingMask;
    const std::int32_t over = offset + span - kStreamRingSize;
    if (over <= 0) return ring + offset;
    if (over <= kStreamSpillSize) {
        std::memcpy(ring + kStreamRingSize, ring, static_cast<std::size_t>(over));
        return ring + offset;
    }
    // Longer than the spill area: a copy of its own, freed by the next
    // consumer call or by StreamOff.
    g.record.resize(static_cast<std::size_t>(span));
    CopyOut(g.record.data(), at, span);
    return g.record.data();
}

bool StreamRead(void* dst, std::int32_t n, std::int32_t* countOut) {
    std::int32_t local = 0;
    std::int32_t& count = countOut ? *countOut : local;
    count = 0;
    if (!g.ring) return false;
    DropRecord();
    if (n < 0 || n > kStreamWindow) {
        ErrorLog.ErrorLong(0, "StreamRead -> wrong size ", n);
        return false;
    }
    if (n == 0) return true;
    WaitFor(L"sr: Waiting for stream data...", NoRequest);
    const std::int32_t at = g.consumer.load(std::memory_order_relaxed);
    const std::int64_t target = std::min<std::int64_t>(static_cast<std::int64_t>(at) + n,
                                                       g.size.load(std::memory_order_relaxed));
    Release(at);
    const std::int64_t loaded = WaitLoaded(L"sr: Waiting for stream data...", target);
    const std::int64_t got = std::max<std::int64_t>(0, std::min(target, loaded) - at);
    count = static_cast<std::int32_t>(got);
    if (got > 0) CopyOut(static_cast<std::uint8_t*>(dst), at, count);
    g.consumer.store(at + count, std::memory_order_relaxed);
    Release(at + count);
    return true;
}

std::int32_t StreamSeek(std::int32_t offset, std::int32_t method) {
    if (!g.ring) return 0;
    DropRecord();
    std::int64_t target = offset;
    if (method == 1)
        target += g.consumer.load(std::memory_order_relaxed);
    else if (method == 2)
        target += g.size.load(std::memory_order_relaxed);
    target = std::clamp<std::int64_t>(target, 0, std::numeric_limits<std::int32_t>::max());
    const auto to = static_cast<std::int32_t>(target);
    // Behind the released position the ring no longer holds the bytes, and
    // beyond the window the thread would never reach them: restart there.
    // The same when the thread has stopped short of the target, or at it
    // after a read error, so that a reader's next attempt goes back to the
    // disc. While a request is pending released is about to change, so a
    // new one replaces it.
    const bool pending = !NoRequest();
    const std::int64_t released = g.released.load(std::memory_order_acquire);
    // end first: fill and error as they stood when it was set.
    const bool ended = g.end.load(std::memory_order_acquire) != 0;
    const std::int64_t fill = g.fill.load(std::memory_order_acquire);
    const bool failed = g.error.load(std::memory_order_acquire) != 0;
    const bool stopped = ended && (failed ? target >= fill : target > fill);
    g.consumer.store(to, std::memory_order_relaxed);
    if (pending || stopped || target < released || target > released + kStreamWindow) {
        g.request.store(to, std::memory_order_release);
        Wake();
    }
    return to;
}

std::int32_t StreamTell() { return g.ring ? g.consumer.load(std::memory_order_relaxed) : 0; }

bool StreamStart(plat::File& file, std::int32_t start, std::int32_t size) {
    if (g.ring || g.thread.joinable()) return false;
    g.ring.reset(new (std::nothrow) std::uint8_t[kStreamRingSize + kStreamSpillSize]());
    if (!g.ring) return false;
    g.file = &file;
    g.stop.store(0);
    g.end.store(0);
    g.error.store(0);
    g.size.store(size);
    g.consumer.store(start);
    g.fill.store(start);
    g.released.store(start);
    // The thread's first act is to seek to the reading position.
    g.request.store(start);
    try {
        g.thread = std::thread(ReadAheadJob);
    } catch (const std::system_error&) {
        g.ring.reset();
        g.file = nullptr;
        return false;
    }
    return true;
}

std::int32_t StreamStop() {
    if (!g.ring) return 0;
    g.stop.store(1, std::memory_order_release);
    Wake();
    if (g.thread.joinable()) g.thread.join();
    // Where the reader stands, a pending seek included.
    std::int32_t at = g.consumer.load();
    g.ring.reset();
    DropRecord();
    g.file = nullptr;
    g.request.store(-1);
    return at;
}

bool StreamActive() { return g.ring != nullptr; }

std::uint8_t* StreamBuffer() {
    if (!g.ring) return nullptr;
    return g.ring.get() + (g.consumer.load(std::memory_order_relaxed) & kRingMask);
}

void StreamSetStopSeam(void (*seam)()) { g.stopSeam.store(seam, std::memory_order_release); }
