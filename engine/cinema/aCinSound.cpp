#include "engine/cinema/aCinSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/sound/SoundPartNotify.h"

aCinSound::aCinSound() {
    // Stop waits for nothing until a refill thread runs.
    doneEvent_.Set();
}

bool aCinSound::Create(plat::SoundDevice* device, int channels, int bits, std::uint32_t rate, std::int32_t chunk) {
    Stop();
    doneEvent_.Set();
    // A block align of 0 would size the parts by a division by zero.
    if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 1 || rate > 96000) return false;
    format_ = {};
    format_.formatTag = plat::kWaveFormatPcm;
    format_.channels = static_cast<std::uint16_t>(channels);
    format_.samplesPerSec = rate;
    format_.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    format_.avgBytesPerSec = rate * format_.blockAlign;
    format_.bitsPerSample = static_cast<std::uint16_t>(bits);
    playing_ = false;

    const std::int64_t align = format_.blockAlign;
    const std::int64_t bytes = chunk < 1 ? -static_cast<std::int64_t>(chunk) : align * rate * chunk;
    const std::int64_t part = (bytes / 4 + align - 1) / align * align;
    if (part == 0 || 4 * part > plat::kSoundBufferMaxBytes) return false;
    partSize_ = static_cast<std::uint32_t>(part);
    bufferSize_ = 4 * partSize_;
    buffer_ = device ? device->CreateBuffer({kFlags, bufferSize_, format_}) : nullptr;
    if (!buffer_) {
        partSize_ = bufferSize_ = 0;
        return false;
    }
    ending_ = false;
    return true;
}

void aCinSound::Append(std::vector<std::uint8_t> data) {
    if (data.empty()) return;
    std::lock_guard<std::mutex> hold(queueLock_);
    queue_.push_back(std::move(data));
}

std::size_t aCinSound::Queued() {
    std::lock_guard<std::mutex> hold(queueLock_);
    return queue_.size();
}

bool aCinSound::Fill(std::uint8_t* p, std::uint32_t n) {
    std::vector<std::vector<std::uint8_t>> used;
    {
        std::lock_guard<std::mutex> hold(queueLock_);
        while (n > 0 && !queue_.empty()) {
            std::vector<std::uint8_t>& head = queue_.front();
            const std::uint32_t left = static_cast<std::uint32_t>(head.size()) - headOffset_;
            const std::uint32_t take = std::min(n, left);
            std::memcpy(p, head.data() + headOffset_, take);
            p += take;
            n -= take;
            headOffset_ += take;
            if (headOffset_ == head.size()) {
                used.push_back(std::move(head));
                queue_.pop_front();
                headOffset_ = 0;
            }
        }
    }
    // `used` goes out of scope here: the chunks are freed off the lock.
    if (n == 0) return true;
    std::memset(p, format_.bitsPerSample == 8 ? 0x80 : 0, n);
    return false;
}

void aCinSound::SetVolume(float percent) {
    volume_ = std::clamp(percent * 0.01f, 0.0f, 1.0f);
    ApplyVolume();
}

void aCinSound::ApplyVolume() {
    if (!buffer_) return;
    const auto db = static_cast<std::int32_t>(std::lround(volume_ * 10000.0f - 10000.0f));
    buffer_->SetVolume(std::clamp(db, plat::kSoundVolumeSilent, plat::kSoundVolumeFull));
}

bool aCinSound::Start() {
    if (!buffer_ || playing_ || thread_.joinable()) return false;
    {
        std::lock_guard<std::mutex> hold(queueLock_);
        headOffset_ = 0;
    }
    remaining_ = bufferSize_;
    writePosition_ = 0;
    ending_ = false;
    plat::SoundLock l;
    if (buffer_->Lock(0, bufferSize_, l)) {
        Fill(l.p1, l.n1);
        if (l.n2) Fill(l.p2, l.n2);
        buffer_->Unlock(l);
    }
    notifyEvent_.Reset();
    stopEvent_.Reset();
    // Without its notifications nothing would refill the buffer, which would
    // then loop its first fill for ever.
    if (!SetPartNotifications(*buffer_, partSize_, notifyEvent_, stopEvent_)) return false;
    buffer_->SetPosition(0);
    ApplyVolume();
    doneEvent_.Reset();
    quit_ = false;
    threadEnded_ = false;
    thread_ = std::thread(&aCinSound::ThreadMain, this);
    // The thread waits before the sound plays, so a device that keeps its
    // clock in step with the threads it wakes finds it at the first part.
    plat::AwaitWaiter(notifyEvent_);
    playing_ = buffer_->Play(true);
    if (!playing_) {
        quit_ = true;
        stopEvent_.Set();
        thread_.join();
    }
    return playing_;
}

bool aCinSound::Refill() {
    plat::SoundLock l;
    if (!buffer_->Lock(writePosition_, partSize_, l)) return false;
    bool full = Fill(l.p1, l.n1);
    if (l.n2) full = Fill(l.p2, l.n2) && full;
    buffer_->Unlock(l);
    writePosition_ = (writePosition_ + l.n1 + l.n2) % bufferSize_;
    if (full) {
        remaining_ = bufferSize_;
    } else {
        remaining_ -= partSize_;
        if (remaining_ <= 0) ending_ = true;
    }
    return true;
}

void aCinSound::EndSound() {
    ending_ = true;
    buffer_->Stop();
    doneEvent_.Set();
    threadEnded_.store(true, std::memory_order_release);
}

void aCinSound::ThreadMain() {
    plat::Event* const events[] = {&notifyEvent_, &stopEvent_};
    for (;;) {
        const int which = plat::WaitAny(events, plat::kWaitForever);
        // Once the queue has run dry for a whole buffer, the next wake of
        // either kind ends the sound; so does a part that cannot be locked.
        if (quit_.load() || which != 0 || ending_ || !Refill()) break;
        wakes_.fetch_add(1, std::memory_order_release);
    }
    EndSound();
    wakes_.fetch_add(1, std::memory_order_release);
}

void aCinSound::Stop() {
    if (buffer_ && playing_) {
        buffer_->Stop();
        playing_ = false;
    }
    if (thread_.joinable()) {
        quit_ = true;
        stopEvent_.Set();
        thread_.join();
    }
    quit_ = false;
    doneEvent_.Set();
    buffer_.reset();
    std::deque<std::vector<std::uint8_t>> left;
    {
        std::lock_guard<std::mutex> hold(queueLock_);
        left.swap(queue_);
        headOffset_ = 0;
    }
}
