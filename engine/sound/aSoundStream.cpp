#include "engine/sound/aSoundStream.h"

#include <algorithm>
#include <cstring>

#include "engine/sound/SoundPartNotify.h"
#include "engine/sound/aSoundReaderSecCom.h"
#include "engine/sound/aSoundReaderWave.h"
#include "engine/sound/aStaticSoundBuffer.h"

int aSoundStream::Open(plat::SoundDevice* device, const char* path, std::int32_t chunk, bool loop, int type) {
    Close();
    loop_ = loop;
    if (type == 0)
        reader_ = std::make_unique<aSoundReaderWave>();
    else
        reader_ = std::make_unique<aSoundReaderSecCom>(type);
    auto fail = [&](int code) {
        if (reader_) reader_->Close();
        reader_.reset();
        buffer_.reset();
        format_ = nullptr;
        return code;
    };
    const aWaveFormatEx* format = nullptr;
    if (reader_->Open(path, &format) != 0 || !format) {
        reader_.reset();
        return kErrOpen;
    }
    // The block align sizes the parts and the silence: a format the ring
    // cannot hold is refused, not divided by.
    if (!IsStreamablePcm(format->wf)) return fail(kErrFormat);
    if (reader_->Rewind() != 0) return fail(kErrRewind);

    const std::int64_t align = format->wf.blockAlign;
    const std::int64_t bytes = chunk >= 1 ? align * format->wf.samplesPerSec * chunk : -static_cast<std::int64_t>(chunk);
    const std::int64_t part = (bytes / 4 + align - 1) / align * align;
    if (part == 0 || 4 * part > plat::kSoundBufferMaxBytes) return fail(kErrBuffer);
    partSize_ = static_cast<std::uint32_t>(part);
    bufferSize_ = 4 * partSize_;
    buffer_ = device ? device->CreateBuffer({kFlags, bufferSize_, format->wf}) : nullptr;
    if (!buffer_) return fail(kErrBuffer);
    format_ = format;

    end_ = false;
    writeOffset_ = 0;
    delivered_ = 0;
    plat::SoundLock l;
    if (!buffer_->Lock(0, bufferSize_, l)) return fail(kErrBuffer);
    Fill(l.p1, l.n1, true);
    buffer_->Unlock(l);
    writeOffset_ = (writeOffset_ + l.n1 + l.n2) % bufferSize_;
    played_ = 0;
    lastPosition_ = 0;
    stopRequested_ = false;
    return 0;
}

void aSoundStream::Silence(std::uint8_t* p, std::uint32_t n) const {
    std::memset(p, format_->wf.bitsPerSample == 8 ? 0x80 : 0, n);
}

void aSoundStream::Fill(std::uint8_t* p, std::uint32_t n, bool firstFill) {
    std::uint32_t got = 0;
    reader_->Read(n, p, &got);
    got = std::min(got, n);
    delivered_ += got;
    if (got < n) {
        if (loop_) {
            while (got < n) {
                std::uint32_t more = 0;
                if (reader_->Rewind() != 0) break;
                reader_->Read(n - got, p + got, &more);
                more = std::min(more, n - got);
                // An empty sound would loop here for ever: the rest of
                // the region stays silent instead.
                if (more == 0) break;
                got += more;
                delivered_ += more;
            }
        } else if (!firstFill || got < partSize_) {
            end_ = true;
        }
    }
    if (got < n) Silence(p + got, n - got);
}

void aSoundStream::UpdatePlayed() {
    std::uint32_t play = 0, write = 0;
    if (!buffer_->GetPosition(play, write)) return;
    if (play >= lastPosition_)
        played_ += play - lastPosition_;
    else
        played_ += bufferSize_ - lastPosition_ + play;
    lastPosition_ = play;
}

bool aSoundStream::Refill() {
    UpdatePlayed();
    plat::SoundLock l;
    if (!buffer_->Lock(writeOffset_, partSize_, l)) return false;
    if (!end_) {
        Fill(l.p1, l.n1, false);
        if (l.n2) Fill(l.p2, l.n2, false);
        buffer_->Unlock(l);
        writeOffset_ = (writeOffset_ + l.n1 + l.n2) % bufferSize_;
        return true;
    }
    // Each wake silences the part just heard and moves on, so the ring
    // holds nothing but silence behind the cursor: a stop that comes a
    // little after its notification never replays an old part.
    Silence(l.p1, l.n1);
    if (l.n2) Silence(l.p2, l.n2);
    buffer_->Unlock(l);
    writeOffset_ = (writeOffset_ + l.n1 + l.n2) % bufferSize_;
    // The reader's size may promise more than it gave (a RIFF size that
    // lies, a cut file): past the bytes delivered the ring only holds parts
    // already heard, so the end test counts no further than those.
    std::uint64_t size = std::min<std::uint64_t>(reader_->Size(), delivered_ + partSize_);
    const std::uint64_t due = size > partSize_ ? size - partSize_ : size;
    if (played_ >= due) stopRequested_ = true;
    return true;
}

void aSoundStream::ThreadMain() {
    plat::Event* const events[] = {&notifyEvent_, &stopEvent_};
    for (;;) {
        const int which = plat::WaitAny(events, plat::kWaitForever);
        if (quit_.load() || which != 0 || stopRequested_.load()) break;
        // A part that cannot be locked ends the sound like its stop.
        if (!Refill()) break;
        wakes_.fetch_add(1, std::memory_order_release);
    }
    // Every way out stops the buffer and says so.
    stopRequested_ = true;
    buffer_->Stop();
    doneEvent_.Set();
    threadEnded_.store(true, std::memory_order_release);
    wakes_.fetch_add(1, std::memory_order_release);
}

void aSoundStream::JoinThread() {
    if (!thread_.joinable()) return;
    quit_ = true;
    stopEvent_.Set();
    thread_.join();
    quit_ = false;
}

bool aSoundStream::Start() {
    StopBuffer();
    JoinThread();
    if (!buffer_) return false;
    notifyEvent_.Reset();
    stopEvent_.Reset();
    doneEvent_.Reset();
    if (!SetPartNotifications(*buffer_, partSize_, notifyEvent_, stopEvent_)) return false;
    buffer_->SetPosition(0);
    stopRequested_ = false;
    threadEnded_ = false;
    thread_ = std::thread(&aSoundStream::ThreadMain, this);
    // The thread waits before the ring plays, so a device that keeps its
    // clock in step with the threads it wakes finds it at the first part.
    plat::AwaitWaiter(notifyEvent_);
    playing_ = buffer_->Play(true);
    // Nothing will wake the thread of a ring that does not play.
    if (!playing_) JoinThread();
    return playing_;
}

void aSoundStream::StopBuffer() {
    if (!playing_) return;
    playing_ = false;
    buffer_->Stop();
}

void aSoundStream::Close() {
    if (buffer_) StopBuffer();
    JoinThread();
    if (reader_) reader_->Close();
    reader_.reset();
    buffer_.reset();
    format_ = nullptr;
    playing_ = false;
}
