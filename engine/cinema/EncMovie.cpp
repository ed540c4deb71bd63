/*
 * Plays a movie file as a stream of typed records, one picture for each call. Open reads the frame
 * count and sound format from the header; PlayNextFrame then takes a type byte at a time, handing
 * sound records to SoundRecord and T records to the codec until a picture comes up. Both read
 * through the same codec, so each record must be consumed whole or the next type byte is read from
 * the wrong place. Sound can drop out while pictures continue, but once ended_ is set only another
 * Open gets the movie going again.
 */
#include "engine/cinema/EncMovie.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "engine/cinema/aCinemaCompression.h"
#include "engine/cinema/aImageFileCinema.h"
#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/video/aVideoDevice.h"
#include "platform/Platform.h"

namespace {

// Sound records are read in pieces of this size, as the cut-scene player
// reads them.
constexpr std::uint32_t kSoundPiece = 0x10000;

}  // namespace

EncMovie::EncMovie() = default;

EncMovie::~EncMovie() { Close(); }

// Works with nothing open, as Open and the destructor both call it. The frame count is kept, so a
// later PlayNextFrame still returns it.
void EncMovie::Close() {
    EndSound();
    reader_.reset();
    ended_ = true;
}

void EncMovie::EndSound() {
    sound_.Stop();
    soundOn_ = false;
    soundStarted_ = false;
}

std::int32_t EncMovie::End() {
    ended_ = true;
    return frameCount_;
}

bool EncMovie::Open(const std::string& path, plat::SoundDevice* sound) {
    Close();
    // Cleared before the first check that can fail, so a failed Open reports 0 frames.
    frameCount_ = 0;
    played_ = 0;
    if (path.empty() || !plat::Files().Exists(path)) return false;
    reader_.reset(new (std::nothrow) aImageFileCinema());
    if (!reader_ || !reader_->Init(path.c_str(), 'e', 0, 0, 0) || !reader_->Codec()) {
        reader_.reset();
        return false;
    }
    // The count comes from the file: one beyond what a frame number can
    // reach is as good as endless, and ends with the file.
    const std::uint32_t count = LoadLE32(reader_->Header() + 8);
    // Without the clamp a count of 0xFFFFFFFF would become -1, and the movie would end before its
    // first picture.
    frameCount_ = static_cast<std::int32_t>(
        std::min<std::uint32_t>(count, static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())));
    ended_ = false;

    if (!sound || reader_->Channels() < 1) return true;
    const std::uint8_t* record = reader_->Channel(0);
    // The record holds the channel count less one, so 0 is mono and 1 stereo.
    const int channels = record[0] + 1;
    const int bits = record[1];
    const std::uint32_t rate = LoadLE32(record + 2);
    if (channels > 2 || (bits != 8 && bits != 16) || rate < 1 || rate > 96000) {
        ErrorLog.Error(0, "EncMovie::Open -> Wrong sound format");
        return true;
    }
    if (!sound_.Create(sound, channels, bits, rate, kSoundChunk)) return true;
    // Bytes in one sample across the channels: 2 channels of 16 bits give 4. SoundRecord checks
    // record sizes against it.
    blockAlign_ = static_cast<std::uint32_t>(channels * bits / 8);
    soundOn_ = true;
    return true;
}

bool EncMovie::SoundRecord(bool track1) {
    aCinemaCompression* codec = reader_->Codec();
    std::uint8_t size[4];
    if (!codec->Read(size, 4)) return false;
    const std::uint32_t n = LoadLE32(size);
    if (n == 0) return true;
    // A size beyond the limit cannot be believed, and with it goes the place
    // of every record after it.
    if (n > kMaxSoundRecord) {
        ErrorLog.ErrorLong(0, "EncMovie -> sound record too large -> ", static_cast<std::int32_t>(n));
        EndSound();
        return false;
    }
    if (!track1 || !soundOn_) {
        // A record of 150000 bytes is passed over as 65536, 65536 and 18928.
        for (std::uint32_t done = 0; done < n;) {
            const std::uint32_t piece = std::min(n - done, kSoundPiece);
            if (codec->Skip(static_cast<std::int32_t>(piece)) == 0) return false;
            done += piece;
        }
        return true;
    }
    std::vector<std::uint8_t> data;
    try {
        data.resize(n);
    } catch (const std::bad_alloc&) {
        ErrorLog.Error(0, "EncMovie -> sound record: out of memory");
        EndSound();
        return false;
    }
    for (std::uint32_t done = 0; done < n;) {
        const std::uint32_t piece = std::min(n - done, kSoundPiece);
        if (!codec->Read(data.data() + done, static_cast<std::int32_t>(piece))) return false;
        done += piece;
    }
    // A record that is not whole samples would shift every sample after it
    // into the wrong channel or byte: the track ends, the pictures go on.
    if (n % blockAlign_ != 0) {
        ErrorLog.ErrorLong(0, "EncMovie -> damaged sound record -> ", static_cast<std::int32_t>(n));
        // True, as the record's bytes are already consumed and the reader stands at the next type
        // byte.
        EndSound();
        return true;
    }
    sound_.Append(std::move(data));
    // The sound starts only once the first record is queued; an empty record returns earlier and
    // starts nothing.
    if (!soundStarted_) {
        soundStarted_ = true;
        sound_.Start();
    }
    return true;
}

std::int32_t EncMovie::PlayNextFrame(aVideoDevice* device, std::int32_t x, std::int32_t y) {
    if (!reader_ || ended_ || played_ >= frameCount_) return End();
    aCinemaCompression* codec = reader_->Codec();
    for (;;) {
        std::uint8_t type = 0;
        if (!codec->Read(&type, 1)) return End();
        if (type == 'Z' || type == 'A' || type == 'B') {
            if (!SoundRecord(type == 'Z')) return End();
            continue;
        }
        if (type == 'T') {
            if (!codec->TControl()) return End();
            continue;
        }
        if (type != 'S' && type != 'U') {
            ErrorLog.ErrorLong(0, "EncMovie -> Error in typeCinData -> ", type);
            return End();
        }
        if (!reader_->ReadImage(&frame_, 32, 1)) return End();
        ++played_;
        if (device) device->Update(&frame_, x, y, kUpdateDisplay);
        // Set with the last picture, so the next call returns the count without reading on. The
        // sound is left running.
        if (played_ >= frameCount_) ended_ = true;
        return played_;
    }
}
