/*
 * Mixes the playing voices into stereo output in fixed-point arithmetic and sets events as their
 * cursors reach marked offsets. Each secondary buffer owns a Voice with its samples, cursor and
 * gains, and the device lists the same Voice by raw pointer, so a buffer must be destroyed before
 * its device. Operations that depend on the output take the device lock through a Turn, which
 * renders up to the clock first. Mix and PumpLocked both produce output through MixLocked,
 * MixVoice and the MixRun chosen for the format. Fire sets the events, and in lockstep it also
 * collects the threads to wait for.
 */
#include "platform/SoftwareSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/Event.h"

namespace plat {

namespace {

constexpr std::int32_t kUnity = 65536;  // gains are 16.16 fixed point

// Amplitude of an attenuation in hundredths of a decibel: 10^(v/2000).
std::int32_t GainOf(std::int32_t hundredthsDb) {
    // The formula would give 65536 x 10^-5 = 0.66 here, which rounds to 1 rather than to silence.
    if (hundredthsDb <= kSoundVolumeSilent) return 0;
    if (hundredthsDb >= 0) return kUnity;
    // For example -600 gives 65536 x 10^-0.3, or 32846: about half the amplitude.
    return static_cast<std::int32_t>(std::lround(kUnity * std::pow(10.0, hundredthsDb / 2000.0)));
}

template <int Bits>
inline std::int32_t SampleAt(const std::uint8_t* p) {
    // 8-bit samples are unsigned around 128. Shifting them to the 16-bit scale (0 becomes -32768,
    // 255 becomes 32512) lets both widths share the same gains and accumulator.
    if constexpr (Bits == 8)
        return (static_cast<std::int32_t>(p[0]) - 128) << 8;
    else
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// One run of a voice that does not cross the end of its buffer: linear
// interpolation between the frame under the cursor and the next one (`last`
// names the frame that follows the final one: the first when looping, the
// final one itself otherwise).
template <int Bits, int Channels>
void MixRun(const std::uint8_t* data, std::uint32_t frames, std::uint32_t last, std::uint64_t pos,
            std::uint64_t step, std::int32_t gainL, std::int32_t gainR, std::int32_t* acc,
            std::uint32_t n) {
    constexpr std::uint32_t kFrameBytes = Channels * Bits / 8;
    constexpr std::uint32_t kSampleBytes = Bits / 8;
    for (std::uint32_t j = 0; j < n; ++j) {
        const std::uint32_t i = static_cast<std::uint32_t>(pos >> 32);
        const std::uint32_t k = i + 1 < frames ? i + 1 : last;
        // The top 15 bits of the fraction. Two samples differ by at most 65535, and 65535 x 32767
        // still fits a signed 32-bit product; a 16-bit fraction could overflow it.
        const std::int32_t f = static_cast<std::int32_t>((pos >> 17) & 0x7FFF);
        const std::uint8_t* a = data + static_cast<std::size_t>(i) * kFrameBytes;
        const std::uint8_t* b = data + static_cast<std::size_t>(k) * kFrameBytes;
        const std::int32_t la = SampleAt<Bits>(a);
        const std::int32_t l = la + (((SampleAt<Bits>(b) - la) * f) >> 15);
        std::int32_t r = l;
        if constexpr (Channels == 2) {
            const std::int32_t ra = SampleAt<Bits>(a + kSampleBytes);
            r = ra + (((SampleAt<Bits>(b + kSampleBytes) - ra) * f) >> 15);
        }
        // Gains must not exceed kUnity: -32768 x 65536 is exactly the lowest 32-bit value. Nothing
        // is clamped here, because voices still to be added may bring the sum back into range.
        acc[2 * j] += (l * gainL) >> 16;
        acc[2 * j + 1] += (r * gainR) >> 16;
        pos += step;
    }
}

using RunFn = void (*)(const std::uint8_t*, std::uint32_t, std::uint32_t, std::uint64_t, std::uint64_t,
                       std::int32_t, std::int32_t, std::int32_t*, std::uint32_t);

// Anything that is not 8-bit counts as 16-bit, and anything that is not mono as stereo, so the
// format must have passed IsPlayablePcm first.
RunFn RunFor(const WaveFormat& f) {
    if (f.bitsPerSample == 8) return f.channels == 1 ? MixRun<8, 1> : MixRun<8, 2>;
    return f.channels == 1 ? MixRun<16, 1> : MixRun<16, 2>;
}

}  // namespace

struct SoftwareSound::Voice {
    const SoundBuffer* owner = nullptr;
    std::uint32_t flags = 0;
    WaveFormat format;
    RunFn run = nullptr;
    std::vector<std::uint8_t> data;
    std::uint32_t frames = 0;
    std::uint32_t wrapByte = 0;  // frames x block align: where the cursor wraps
    std::uint64_t pos = 0;       // 32.32 frames
    std::uint64_t step = 0;      // source frames per output frame, 32.32
    bool playing = false;
    bool looping = false;
    bool lost = false;
    bool locked = false;
    std::int32_t volume = 0;
    std::int32_t pan = 0;
    std::int32_t gainL = kUnity;
    std::int32_t gainR = kUnity;
    std::vector<SoundNotify> notes;  // by effective offset
    std::vector<Event*> stopEvents;
    std::vector<std::uint8_t> staging;
    std::uint32_t lockOffset = 0;
    std::uint32_t lockN1 = 0;
    std::uint32_t lockN2 = 0;

    std::uint8_t Silence() const { return format.bitsPerSample == 8 ? 0x80 : 0; }
    // Offset 0, and offsets in a trailing part frame, are reached at the wrap.
    std::uint32_t Effective(std::uint32_t offset) const {
        return offset == 0 || offset > wrapByte ? wrapByte : offset;
    }
    // Must run after each change of volume or pan, since the mixer reads only the gains. Volume
    // -600 with pan 1000 gives the left side -1600 (10387) and the right side -600 (32846). Sums
    // below the silent limit simply become 0.
    void UpdateGains() {
        // Pan attenuates the opposite channel only, by the volume's law.
        gainL = GainOf(volume + std::min(0, -pan));
        gainR = GainOf(volume + std::min(0, pan));
    }
};

// The device lock for one operation, with the output rendered up to the
// clock first. In lockstep the threads woken by what fires, in the render or
// in the operation itself, finish their work before the render goes on past
// what woke them and before the operation returns.
class SoftwareSound::Turn {
public:
    // The mutex is not recursive, so code that holds a Turn must not start another one or call a
    // method that does. The helpers used under it expect the lock to be held already.
    explicit Turn(SoftwareSound& device) : dev_(device), hold_(device.lock_) { dev_.CatchUp(hold_); }
    // Runs before hold_ is destroyed, so the lock is still held here. A value being returned has
    // already been computed, and so does not reflect what the woken threads do now.
    ~Turn() {
        if (!dev_.woken_.Empty()) dev_.LetWokenWork(hold_);
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    SoftwareSound& dev_;
    std::unique_lock<std::mutex> hold_;
};

// The handle a caller holds on one Voice. It has sole ownership of the voice, and its methods
// change the voice only under the device lock, because the mixer walks the same object.
class SoftwareSound::Secondary final : public SoundBuffer {
public:
    Secondary(SoftwareSound& device, std::unique_ptr<Voice> voice) : dev_(device), v_(std::move(voice)) {
        v_->owner = this;
    }
    // Takes the voice off the device's list before v_ frees it; otherwise the next mix would
    // follow a dangling pointer.
    ~Secondary() override { dev_.Remove(v_.get()); }

    // Splits the range at the end of the buffer: 200 bytes at offset 900 of 1000 give a first
    // region of 100 and a second of 100 from the start. On failure the caller gets an empty lock.
    bool Lock(std::uint32_t offset, std::uint32_t bytes, SoundLock& lock) override {
        lock = {};
        Turn turn(dev_);
        Voice& v = *v_;
        const std::uint32_t size = static_cast<std::uint32_t>(v.data.size());
        if (v.lost || v.locked || bytes == 0 || offset >= size || bytes > size) return false;
        const std::uint32_t n1 = std::min(bytes, size - offset);
        const std::uint32_t n2 = bytes - n1;
        // The caller writes into a copy, which Unlock moves into the buffer
        // under the device lock: the mixing thread never reads bytes that
        // are being written.
        v.staging.resize(bytes);
        // The copy starts from the current contents, so bytes the caller leaves alone go back
        // unchanged.
        std::memcpy(v.staging.data(), v.data.data() + offset, n1);
        if (n2) std::memcpy(v.staging.data() + n1, v.data.data(), n2);
        v.locked = true;
        v.lockOffset = offset;
        v.lockN1 = n1;
        v.lockN2 = n2;
        lock = {v.staging.data(), n1, n2 ? v.staging.data() + n1 : nullptr, n2};
        return true;
    }

    // Accepts only the pointer handed out by the open lock. The counts are cut to what was locked,
    // and a null second pointer skips the second region whatever its count says.
    bool Unlock(const SoundLock& lock) override {
        Turn turn(dev_);
        Voice& v = *v_;
        if (!v.locked || lock.p1 != v.staging.data()) return false;
        v.locked = false;
        const std::uint32_t n1 = std::min(lock.n1, v.lockN1);
        const std::uint32_t n2 = lock.p2 ? std::min(lock.n2, v.lockN2) : 0;
        std::memcpy(v.data.data() + v.lockOffset, v.staging.data(), n1);
        // The second region starts at the locked length in the staging copy, not at the written
        // one. After a 100 + 100 lock unlocked with n1 = 60, it is still read from byte 100.
        if (n2) std::memcpy(v.data.data(), v.staging.data() + v.lockN1, n2);
        return true;
    }

    // Does not move the cursor. On a voice that is already playing it only switches between
    // looping and playing once.
    bool Play(bool looping) override {
        Turn turn(dev_);
        if (v_->lost) return false;
        v_->playing = true;
        v_->looping = looping;
        return true;
    }

    bool Stop() override {
        Turn turn(dev_);
        // A voice that is already stopped fires nothing, so a second Stop does not repeat the
        // events.
        if (v_->playing) {
            v_->playing = false;
            dev_.FireStop(*v_);
        }
        return true;
    }

    bool GetPosition(std::uint32_t& play, std::uint32_t& write) override {
        Turn turn(dev_);
        // The fraction of a frame is dropped: at frame 100.75 with 4-byte frames both cursors read
        // 400.
        play = static_cast<std::uint32_t>(v_->pos >> 32) * v_->format.blockAlign;
        write = play;
        return true;
    }

    // Rounds down to a whole frame. With 10 bytes of 4-byte frames, 7 selects frame 1, while 9
    // lies in the trailing part frame and goes to frame 0, just as playback would wrap there.
    bool SetPosition(std::uint32_t play) override {
        Turn turn(dev_);
        if (play >= v_->data.size()) return false;
        std::uint32_t frame = play / v_->format.blockAlign;
        if (frame >= v_->frames) frame = 0;
        v_->pos = static_cast<std::uint64_t>(frame) << 32;
        return true;
    }

    std::uint32_t Status() override {
        Turn turn(dev_);
        std::uint32_t s = 0;
        if (v_->playing) s |= kSoundStatusPlaying | (v_->looping ? kSoundStatusLooping : 0);
        if (v_->lost) s |= kSoundStatusLost;
        return s;
    }

    // The buffer stays stopped, with its cursor where it was. A buffer that is not lost keeps its
    // contents.
    bool Restore() override {
        Turn turn(dev_);
        if (v_->lost) {
            v_->lost = false;
            std::fill(v_->data.begin(), v_->data.end(), v_->Silence());
        }
        return true;
    }

    // Replaces the location bits of the request with the device's own. Nothing here depends on the
    // cursor, so the plain lock is enough and no rendering is triggered.
    std::uint32_t Caps() override {
        std::lock_guard<std::mutex> hold(dev_.lock_);
        return (v_->flags & ~(kSoundCapsLocHardware | kSoundCapsLocSoftware)) |
               (dev_.hardware_ ? kSoundCapsLocHardware : kSoundCapsLocSoftware);
    }

    bool SetVolume(std::int32_t volume) override {
        // Read without the lock: the flags are set before the buffer is handed out and do not
        // change afterwards.
        if (!(v_->flags & kSoundCapsCtrlVolume)) return false;
        if (volume < kSoundVolumeSilent || volume > kSoundVolumeFull) return false;
        // The Turn comes before the change, so output due up to now is still rendered with the old
        // gain.
        Turn turn(dev_);
        v_->volume = volume;
        v_->UpdateGains();
        return true;
    }

    bool SetPan(std::int32_t pan) override {
        if (!(v_->flags & kSoundCapsCtrlPan)) return false;
        if (pan < kSoundPanLeft || pan > kSoundPanRight) return false;
        Turn turn(dev_);
        v_->pan = pan;
        v_->UpdateGains();
        return true;
    }

    bool SetFormat(const WaveFormat&) override { return false; }

    bool SetNotifications(std::span<const SoundNotify> notes) override {
        if (!(v_->flags & kSoundCapsCtrlPositionNotify)) return false;
        Turn turn(dev_);
        Voice& v = *v_;
        if (v.playing) return false;
        // The whole list is checked before the old one is cleared, so a refused call leaves the
        // previous notifications in force. An empty list passes and removes them. Events are kept
        // as bare pointers and must outlive their use here.
        for (const SoundNotify& n : notes)
            if (!n.event || (n.offset != kSoundNotifyAtStop && n.offset >= v.data.size())) return false;
        v.notes.clear();
        v.stopEvents.clear();
        for (const SoundNotify& n : notes) {
            if (n.offset == kSoundNotifyAtStop)
                v.stopEvents.push_back(n.event);
            else
                v.notes.push_back(n);
        }
        // MixVoice and FramesToNextNote stop at the first note past their range and rely on this
        // order. A note at offset 0 sorts to the end, since it fires at the wrap. Notes on the
        // same effective offset keep the caller's order.
        std::stable_sort(v.notes.begin(), v.notes.end(), [&](const SoundNotify& a, const SoundNotify& b) {
            return v.Effective(a.offset) < v.Effective(b.offset);
        });
        return true;
    }

private:
    SoftwareSound& dev_;
    std::unique_ptr<Voice> v_;
};

// The primary buffer only carries the output format and a play state; the
// output is 22050 Hz 16-bit stereo whatever format is set.
class SoftwareSound::Primary final : public SoundBuffer {
public:
    Primary(SoftwareSound& device, std::uint32_t flags) : dev_(device), flags_(flags) {}

    // There is no sample memory behind the primary buffer, so the lock comes back empty.
    bool Lock(std::uint32_t, std::uint32_t, SoundLock& lock) override {
        lock = {};
        return false;
    }
    bool Unlock(const SoundLock&) override { return false; }
    bool Play(bool looping) override {
        std::lock_guard<std::mutex> hold(dev_.lock_);
        playing_ = true;
        looping_ = looping;
        return true;
    }
    bool Stop() override {
        std::lock_guard<std::mutex> hold(dev_.lock_);
        playing_ = false;
        return true;
    }
    bool GetPosition(std::uint32_t& play, std::uint32_t& write) override {
        play = write = 0;
        return true;
    }
    bool SetPosition(std::uint32_t) override { return false; }
    std::uint32_t Status() override {
        std::lock_guard<std::mutex> hold(dev_.lock_);
        return playing_ ? kSoundStatusPlaying | (looping_ ? kSoundStatusLooping : 0) : 0;
    }
    bool Restore() override { return true; }
    std::uint32_t Caps() override {
        return flags_ | (dev_.hardware_ ? kSoundCapsLocHardware : kSoundCapsLocSoftware);
    }
    bool SetVolume(std::int32_t) override { return false; }
    bool SetPan(std::int32_t) override { return false; }
    // Only says whether the format would be acceptable; nothing is stored.
    bool SetFormat(const WaveFormat& format) override { return IsPlayablePcm(format); }
    bool SetNotifications(std::span<const SoundNotify>) override { return false; }

private:
    SoftwareSound& dev_;
    std::uint32_t flags_;
    bool playing_ = false;
    bool looping_ = false;
};

SoftwareSound::SoftwareSound(Clock* clock) : clock_(clock) {}

SoftwareSound::~SoftwareSound() = default;

// Starts counting frames and time from zero, with the clock's present tick as the base, so time
// that passed before Open is not rendered.
bool SoftwareSound::Open() {
    std::lock_guard<std::mutex> hold(lock_);
    if (failOpen_) return false;
    open_ = true;
    rendered_ = 0;
    elapsedMs_ = 0;
    lastTick_ = clock_ ? clock_->Now() : 0;
    return true;
}

// The Turn still renders what is due up to now. After that PumpLocked returns at once and Mix
// writes silence.
void SoftwareSound::Close() {
    Turn turn(*this);
    open_ = false;
}

std::unique_ptr<SoundBuffer> SoftwareSound::CreateBuffer(const SoundBufferDesc& desc) {
    Turn turn(*this);
    if (!open_) return nullptr;
    if (desc.flags & kSoundCapsPrimary) {
        if (desc.bytes != 0) return nullptr;
        return std::make_unique<Primary>(*this, desc.flags);
    }
    // The lower limit of 4 bytes equals the largest block align (16-bit stereo), so a buffer holds
    // at least one whole frame and frames - 1 cannot wrap below zero.
    if (desc.bytes < kSoundBufferMinBytes || desc.bytes > kSoundBufferMaxBytes) return nullptr;
    if (!IsPlayablePcm(desc.format)) return nullptr;
    auto v = std::make_unique<Voice>();
    v->flags = desc.flags;
    v->format = desc.format;
    v->run = RunFor(desc.format);
    v->data.assign(desc.bytes, v->Silence());
    v->frames = desc.bytes / desc.format.blockAlign;
    v->wrapByte = v->frames * desc.format.blockAlign;
    // 44100 Hz gives a step of 2.0 and 11025 Hz one of 0.5. The lowest accepted rate keeps it
    // above zero, which the divisions by step need.
    v->step = (static_cast<std::uint64_t>(desc.format.samplesPerSec) << 32) / kSoundOutputRate;
    Voice* raw = v.get();
    auto buffer = std::make_unique<Secondary>(*this, std::move(v));
    // Listed only once the buffer exists and has set itself as the voice's owner, which Fire
    // records.
    voices_.push_back(raw);
    return buffer;
}

// Takes the lock without rendering first, so the voice fires no stop events on its way out, and
// time not yet rendered is mixed without it.
void SoftwareSound::Remove(Voice* v) {
    std::lock_guard<std::mutex> hold(lock_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), v), voices_.end());
}

// Works in pieces because MixLocked has room for one period only: 600 frames become 256, 256 and
// 88. A closed device yields silence and its frame count stands still.
void SoftwareSound::Mix(std::int16_t* out, std::size_t frames) {
    std::unique_lock<std::mutex> hold(lock_);
    if (!open_) {
        std::fill(out, out + 2 * frames, std::int16_t{0});
        return;
    }
    while (frames > 0) {
        const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(frames, kSoundPeriodFrames));
        MixLocked(out, n);
        out += 2 * n;
        frames -= n;
        if (!woken_.Empty()) LetWokenWork(hold);
    }
}

// Constructing the Turn does the rendering, so the body has nothing left to do.
void SoftwareSound::Pump() {
    Turn turn(*this);
}

std::uint64_t SoftwareSound::FramesRendered() {
    Turn turn(*this);
    return rendered_;
}

// PumpLocked stops early when it wakes a thread, so it is repeated until a pass wakes none. Each
// pass reads the clock again, as time may have moved on during the wait.
void SoftwareSound::CatchUp(std::unique_lock<std::mutex>& hold) {
    for (;;) {
        PumpLocked();
        if (woken_.Empty()) return;
        LetWokenWork(hold);
    }
}

void SoftwareSound::LetWokenWork(std::unique_lock<std::mutex>& hold) {
    // Taken out while the lock is held, so threads woken during the wait land in a fresh list of
    // their own.
    WokenThreads woken = std::exchange(woken_, {});
    // The woken threads' own operations find the output where it stopped.
    ++paused_;
    // The woken threads need this lock for their own buffer calls; waiting with it held would
    // deadlock.
    hold.unlock();
    AwaitWoken(woken);
    hold.lock();
    // A count rather than a flag, because waits can nest: a woken thread's Stop may fire events
    // and wait in turn. Rendering resumes when the outermost wait is over.
    --paused_;
}

void SoftwareSound::PumpLocked() {
    if (!clock_ || !open_ || paused_ > 0) return;
    const std::uint32_t now = clock_->Now();
    // From tick 0xFFFFFFF0 to 0x10 the unsigned difference is 32 ms.
    elapsedMs_ += static_cast<std::uint32_t>(now - lastTick_);  // wraps like the tick
    lastTick_ = now;
    // Derived from the total time, so rounding does not add up: 10 ms gives 220 frames, but 20 ms
    // gives 441.
    const std::uint64_t target = elapsedMs_ * kSoundOutputRate / 1000;
    if (target <= rendered_) return;
    std::uint64_t frames = target - rendered_;
    const bool anyPlaying =
        std::any_of(voices_.begin(), voices_.end(), [](const Voice* v) { return v->playing && !v->lost; });
    // With nothing to play or capture, only the frame count has to advance, which makes long idle
    // stretches cheap.
    if (!anyPlaying && !capture_) {
        rendered_ = target;
        return;
    }
    // The samples are discarded unless capture copies them. Mixing is still needed, because it
    // moves the cursors and fires the notifications.
    scratch_.resize(2 * kSoundPeriodFrames);
    while (frames > 0) {
        std::uint64_t period = std::min<std::uint64_t>(frames, kSoundPeriodFrames);
        if (lockstep_) period = std::min(period, FramesToNextNote());
        const std::uint32_t n = static_cast<std::uint32_t>(period);
        MixLocked(scratch_.data(), n);
        frames -= n;
        // The rest waits until the woken threads have done their work.
        if (!woken_.Empty()) return;
    }
}

std::uint64_t SoftwareSound::FramesToNextNote() const {
    std::uint64_t nearest = kSoundPeriodFrames;
    for (const Voice* v : voices_) {
        if (!v->playing || v->lost) continue;
        // A looping voice does not stop by itself, so stop events alone give it nothing to wait
        // for.
        if (v->notes.empty() && (v->stopEvents.empty() || v->looping)) continue;
        // The first notification ahead of the cursor in this round, or else
        // the end, where a looping voice's next round begins.
        const std::uint32_t align = v->format.blockAlign;
        const std::uint32_t c0 = static_cast<std::uint32_t>(v->pos >> 32) * align;
        std::uint64_t frame = v->frames;
        for (const SoundNotify& note : v->notes) {
            const std::uint32_t o = v->Effective(note.offset);
            if (o > c0) {
                // Rounds up to the first frame that starts at or after the offset: offset 10 with
                // 4-byte frames is reached at frame 3.
                frame = (o + align - 1) / align;
                break;
            }
        }
        // A note fires once the cursor's frame reaches `frame`.
        const std::uint64_t at = frame << 32;
        // Rounds up to whole output frames: from frame 0 to frame 3 at a step of 2.0 takes 2,
        // leaving the cursor on frame 4. The result is at least 1, so the render loop moves
        // forward.
        const std::uint64_t n = at > v->pos ? (at - v->pos + v->step - 1) / v->step : 1;
        nearest = std::min(nearest, std::max<std::uint64_t>(n, 1));
    }
    return nearest;
}

// Callers must pass at most kSoundPeriodFrames, the size of acc, and hold the lock.
void SoftwareSound::MixLocked(std::int16_t* out, std::uint32_t frames) {
    std::int32_t acc[2 * kSoundPeriodFrames];
    std::fill(acc, acc + 2 * frames, 0);
    for (Voice* v : voices_)
        if (v->playing && !v->lost) MixVoice(*v, acc, frames);
    // Clamped only after the voices are summed: 30000 + 30000 saturates at 32767, but with a third
    // voice at -30000 the result is an exact 30000.
    for (std::uint32_t i = 0; i < 2 * frames; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(acc[i], -32768, 32767));
    if (capture_) captured_.insert(captured_.end(), out, out + 2 * frames);
    rendered_ += frames;
}

// Splits the period at the end of the buffer, so that one run neither reads across the wrap nor
// hides a note there. Each pass mixes a run, moves the cursor, fires the notes passed, then loops
// or stops.
void SoftwareSound::MixVoice(Voice& v, std::int32_t* acc, std::uint32_t frames) {
    const std::uint64_t end = static_cast<std::uint64_t>(v.frames) << 32;
    std::uint32_t done = 0;
    while (done < frames && v.playing) {
        // Rounded up, so the run takes the cursor to the end or just past it: 2.5 frames left at a
        // step of 1.0 need 3 output frames.
        const std::uint64_t toEnd = (end - v.pos + v.step - 1) / v.step;
        const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames - done, toEnd));
        const std::uint32_t last = v.looping ? 0 : v.frames - 1;
        v.run(v.data.data(), v.frames, last, v.pos, v.step, v.gainL, v.gainR, acc + 2 * done, n);
        // Notes fire in the range after c0 up to and including c1. Moving from byte 400 to 800
        // fires a note at 800 but not one at 400, which went off when the cursor arrived there. A
        // note on which SetPosition places the cursor is skipped for the same reason.
        const std::uint32_t c0 = static_cast<std::uint32_t>(v.pos >> 32) * v.format.blockAlign;
        v.pos += static_cast<std::uint64_t>(n) * v.step;
        const bool atEnd = v.pos >= end;
        const std::uint32_t c1 =
            atEnd ? v.wrapByte : static_cast<std::uint32_t>(v.pos >> 32) * v.format.blockAlign;
        // A notification fires when the cursor reaches its offset.
        for (const SoundNotify& note : v.notes) {
            const std::uint32_t o = v.Effective(note.offset);
            if (o > c1) break;
            if (o > c0) Fire(v, note.offset, note.event);
        }
        if (atEnd) {
            if (v.looping) {
                // Keeps the overshoot, so the pitch stays even across the loop: ending 0.5 frames
                // past the end resumes at 0.5.
                v.pos -= end;
            } else {
                // Notes at the end have fired already, so they come before the stop events. The
                // cursor goes back to the start for the next Play, and the voice adds nothing to
                // the rest of the period.
                v.playing = false;
                v.pos = 0;
                FireStop(v);
            }
        }
        done += n;
    }
}

void SoftwareSound::FireStop(Voice& v) {
    for (Event* e : v.stopEvents) Fire(v, kSoundNotifyAtStop, e);
}

void SoftwareSound::Fire(Voice& v, std::uint32_t offset, Event* event) {
    // In lockstep the woken threads are gathered in woken_, which makes the render pause for them.
    // Otherwise the event is set and mixing carries on.
    if (lockstep_)
        event->Set(woken_);
    else
        event->Set();
    // Records the offset as the caller gave it, not the effective one.
    if (recordFired_) fired_.push_back({v.owner, offset, event});
}

void SoftwareSound::SetClock(Clock* clock) {
    std::lock_guard<std::mutex> hold(lock_);
    clock_ = clock;
    // The new clock's ticks need not relate to the old one's, so the base is taken afresh;
    // otherwise the first render would count a meaningless difference.
    lastTick_ = clock ? clock->Now() : 0;
}

void SoftwareSound::SetLockstep(bool lockstep) {
    std::lock_guard<std::mutex> hold(lock_);
    lockstep_ = lockstep;
}

// Takes effect at the next Open; a device already open stays open.
void SoftwareSound::SetFailOpen(bool fail) {
    std::lock_guard<std::mutex> hold(lock_);
    failOpen_ = fail;
}

// Changes only the location bit that Caps reports, not the mixing.
void SoftwareSound::SetHardware(bool hardware) {
    std::lock_guard<std::mutex> hold(lock_);
    hardware_ = hardware;
}

void SoftwareSound::SetCapture(bool capture) {
    // Time up to now is rendered under the old setting, so capture starts or ends at the clock's
    // present moment.
    Turn turn(*this);
    capture_ = capture;
}

// Hands over the samples, left and right interleaved, and leaves an empty list for what follows.
std::vector<std::int16_t> SoftwareSound::TakeCaptured() {
    Turn turn(*this);
    return std::exchange(captured_, {});
}

void SoftwareSound::SetRecordFired(bool record) {
    std::lock_guard<std::mutex> hold(lock_);
    recordFired_ = record;
}

std::vector<SoftwareSound::Fired> SoftwareSound::TakeFired() {
    Turn turn(*this);
    return std::exchange(fired_, {});
}

// Only voices that were playing fire their stop events. The cursors stay put, and Play refuses
// until Restore clears the lost mark.
void SoftwareSound::LoseAllBuffers() {
    Turn turn(*this);
    for (Voice* v : voices_) {
        v->lost = true;
        if (v->playing) {
            v->playing = false;
            FireStop(*v);
        }
    }
}

}  // namespace plat
