/*
 * Turns one movie file into a timed run of pictures with sound, subtitles and ambient fades. Init
 * must succeed first: it opens the reader, takes the frame count and rate from its header, then
 * sets up sound and subtitles, either of which may fail without failing the movie. Play then walks
 * the file record by record, queueing or skipping sound and decoding or dropping pictures against
 * a clock that starts at the first picture. Errors close the reader and leave the loop, and each
 * way out of Play ends in EndPlay. The path outlives Close, so later messages can still name the
 * movie.
 */
#include "engine/cinema/aCinMov.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/file/aAppPaths.h"
#include "engine/cinema/aCinMovScene.h"
#include "engine/cinema/aCinemaCompression.h"
#include "engine/sound/aDialog.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileCinema.h"
#include "engine/sound/aMediaHost.h"
#include "engine/sound/aSoundHandler.h"
#include "engine/video/aVideoDevice.h"
#include "platform/Platform.h"
#include "platform/VirtualKey.h"

namespace {

// In hundredths of a frame a second: 1500 is 15 frames a second, a period of about 66.67 ms.
constexpr std::uint32_t kDefaultRate100 = 1500;
// Counts pictures really shown; dropped ones do not use it up.
constexpr int kBlackBandFrames = 3;
constexpr std::int32_t kScreenWidth = 640;
// The bands cover rows 0 to 15 and 464 to 479 of the 480.
constexpr std::int32_t kBandHeight = 16;
constexpr std::int32_t kScreenHeight = 480;

// The time of a frame, truncated to whole milliseconds.
std::uint32_t FrameTime(std::uint32_t frame, float period) {
    // Multiplied out from the frame number in double, so rounding does not add up over a long
    // movie. At 15 frames a second frame 10 falls at 666 ms.
    return static_cast<std::uint32_t>(static_cast<double>(frame) * period);
}

// Looked up at each use rather than kept, so a host or handler that is absent simply gives null.
aDialogHandler* DialogHandler() {
    aMediaHost* host = GetAppMediaHost();
    return host ? host->GetDiaHan() : nullptr;
}

// One fade-out and one fade-to-target step of a pending transition.
void StepTransition(aSoundHandler* sounds, std::int32_t frame) {
    // Without a handler, or in a state other than 1, the step does nothing. Callers pass the index
    // of the current frame, or the total frame count when the movie is cut short.
    if (!sounds || sounds->GetState() != 1) return;
    sounds->FadeOut(frame);
    sounds->FadeToTarget(frame);
}

}  // namespace

aCinMov::aCinMov(aCinMovScene* scene) : scene_(scene) {}

// Close leaves the sound alone, so it is stopped separately here; that also joins the refill
// thread.
aCinMov::~aCinMov() {
    Close();
    sound_.Stop();
}

// Must bear repeated calls: ReadSound and SkipSound close on a failed read, and Play then closes
// again. It destroys the codec along with the reader, so a codec pointer taken earlier is dead
// afterwards. Sound and subtitles are left to EndPlay.
void aCinMov::Close() {
    reader_.reset();
    device_ = nullptr;
    soundOn_ = 1;
    paced_ = 1;
}

bool aCinMov::Init(const char* root, const char* name, aVideoDevice* device, std::int32_t unused,
                   std::int32_t channel) {
    (void)unused;
    if (!name) name = "";
    // Tested before Close, so a call without a device leaves a movie that is already open
    // untouched.
    if (!device) {
        ErrorLog.ErrorString(10000, "aCinMov::Init -> Video buffer is NULL", name);
        return false;
    }
    Close();
    // A separator is added only when the root lacks one: "data" and "data\" both give "data\x.ci2"
    // for the name "x.ci2".
    if (!root || !*root)
        path_ = name;
    else if (root[std::strlen(root) - 1] == '\\')
        path_ = std::string(root) + name;
    else
        path_ = std::string(root) + "\\" + name;
    // A missing file is reported by the result alone, with no log entry.
    if (!plat::Files().Exists(path_)) return false;

    reader_.reset(new (std::nothrow) aImageFileCinema());
    if (!reader_) {
        ErrorLog.ErrorString(10000, "aCinMov::Init -> cinFil == NULL -> ", path_.c_str());
        return false;
    }
    if (!reader_->Init(path_.c_str(), 'e', 0, 0, 1) || !reader_->Codec()) {
        ErrorLog.ErrorString(10000, "aCinMov::Init -> Can not read Cin Frame Size", path_.c_str());
        Close();
        return false;
    }
    device_ = device;
    // The header holds little-endian 32-bit values: the frame count at byte 8 and the rate, in
    // hundredths of a frame a second, at byte 12.
    frameCount_ = LoadLE32(reader_->Header() + 8);

    PrepareSound(channel);

    paced_ = 1;
    std::uint32_t rate100 = LoadLE32(reader_->Header() + 12);
    // A rate of 0 would make the frame period infinite.
    if (rate100 == 0) {
        ErrorLog.ErrorLong(0, "aCinMov::Init -> Wrong frame rate", 0);
        rate100 = kDefaultRate100;
    }
    // For a stored rate of 2500 this is 1000 / 25, or 40 ms a frame.
    framePeriod_ = static_cast<float>(1000.0 / (static_cast<double>(rate100) * 0.01));

    // The ambient sounds fade over the movie's frames.
    if (aSoundHandler* sounds = scene_ ? scene_->GetSouHan() : nullptr; sounds && sounds->GetState() == 1) {
        sounds->StopList();
        // If the fade cannot be set up over this many frames, the ambient sounds are stopped and
        // cleared instead.
        if (!sounds->SetFadeSteps(static_cast<std::int32_t>(frameCount_))) {
            sounds->StopActList(true);
            sounds->Clear();
        }
    }

    PrepareSubtitles(name);
    return true;
}

// Needs an open reader, whose track records give the format. Failures only turn soundOn_ off, and
// the movie still plays.
void aCinMov::PrepareSound(std::int32_t channel) {
    plat::SoundDevice* device = scene_ ? scene_->MovieSoundDevice() : nullptr;
    soundOn_ = device != nullptr;
    if (channel < 1 || channel > 3) channel = 1;
    // Asking for track 3 of a two-track movie turns the sound off rather than playing another
    // track.
    if (soundOn_ && reader_->Channels() < channel) {
        soundOn_ = 0;
        channel = 1;
    }
    // Set even when the sound is off, because Play uses it to choose which records go to ReadSound
    // and which to SkipSound.
    soundChannel_ = channel;
    if (!soundOn_) return;
    const std::uint8_t* record = reader_->Channel(channel - 1);
    // The channel count is stored less one: 0 is mono, 1 is stereo. The bit depth is the next byte
    // and the sample rate the four after it.
    const int channels = record[0] + 1;
    const int bits = record[1];
    const std::uint32_t rate = LoadLE32(record + 2);
    // The record comes from the file: a format the buffer cannot hold plays
    // the movie without sound.
    if (channels > 2 || (bits != 8 && bits != 16) || rate < 1 || rate > 96000) {
        ErrorLog.ErrorLong(0, "aCinMov::Init -> Wrong sound format", channel);
        soundOn_ = 0;
        return;
    }
    // The negative chunk size means bytes, not seconds: 16384 bytes, in parts of 4096. Create
    // first stops any earlier sound and empties its queue.
    if (!sound_.Create(device, channels, bits, rate, kSoundChunk)) {
        soundOn_ = 0;
        return;
    }
    float percent = 0.0f;
    if (scene_->SoundVolume(percent)) sound_.SetVolume(percent);
}

// Subtitles are optional: each early return leaves them off without an error.
void aCinMov::PrepareSubtitles(const char* name) {
    subtitlesOn_ = 0;
    aAppPaths* paths = GetAppPaths();
    if (std::strlen(name) < 3 || !paths) return;
    // A movie named X.ci2 has its subtitles in X.dia.
    if (!plat::Files().Exists(DialogFilePath(name, paths->GetSpace(), "dia"))) return;
    aDialogHandler* dialogs = DialogHandler();
    if (!dialogs) return;
    auto* dialog = new (std::nothrow) aDialog();
    if (!dialog) return;
    if (!dialog->Init(kSubtitleDialogue, name)) {
        delete dialog;
        return;
    }
    // An accepted dialogue is left to the handler and later removed by its id in EndPlay; a
    // refused one is still owned here and must be deleted.
    subtitlesOn_ = dialogs->AddDialog(dialog) ? 1 : 0;
    if (!subtitlesOn_) delete dialog;
}

void aCinMov::PlayError(std::int32_t code, const char* message, std::int32_t value) {
    ErrorLog.ErrorString(code, "CIN PLAYED: ", path_.c_str());
    ErrorLog.ErrorLong(code, message, value);
}

// Each record starts with a type byte. 'Z', 'A' and 'B' are sound for tracks 1, 2 and 3, 'T' is
// handled by the codec, and 'S' and 'U' are pictures. Only pictures advance the count, which ends
// the loop at the header's frame count.
void aCinMov::Play(std::int32_t x, std::int32_t y) {
    aCinemaCompression* codec = reader_ ? reader_->Codec() : nullptr;
    if (!codec || !device_) {
        ErrorLog.ErrorString(10000, "CIN PLAYED: ", path_.c_str());
        ErrorLog.Error(10000, "aCinMov::Play -> cp == NULL");
        EndPlay();
        return;
    }
    aImage frame;
    // Provisional: the clock restarts at the first picture, so time spent on the records before it
    // does not make the movie late.
    std::uint32_t start = plat::TickCount();
    bool started = false;
    bool firstSound = true;
    int shown = 0;
    std::uint32_t count = 0;
    const auto frames = static_cast<std::int32_t>(frameCount_);
    while (count < frameCount_) {
        const auto at = static_cast<std::int32_t>(count);
        // Asked before every record, sound included, so a stop need not wait for the next picture.
        if (StopAsked()) {
            StepTransition(scene_ ? scene_->GetSouHan() : nullptr, frames);
            break;
        }
        std::uint8_t type = 0;
        if (!codec->Read(&type, 1)) {
            PlayError(10000, "aCinMov::Play -> Can not read Cin typeCinData -> ", at);
            // The break must follow at once, since Close has destroyed the object codec points to.
            Close();
            break;
        }
        if (type == 'Z' || type == 'A' || type == 'B') {
            const std::int32_t track = type == 'Z' ? 1 : type == 'A' ? 2 : 3;
            if (track == soundChannel_) {
                if (!ReadSound()) {
                    PlayError(10000, "aCinMov::Play -> Can not read Sound ->  ", at);
                    Close();
                    break;
                }
                // Started only after a record has been read, because Start fills the whole buffer
                // from the queue. The flag is cleared first, so a failed start is not tried again.
                if (soundOn_ && firstSound) {
                    firstSound = false;
                    sound_.Start();
                }
            } else if (!SkipSound()) {
                PlayError(10000, "aCinMov::Play -> Can not Skip Sound ->  ", at);
                Close();
                break;
            }
            continue;
        }
        if (type == 'T') {
            if (!codec->TControl()) {
                PlayError(10000, "aCinMov::Play -> Error rading T Control -> ", at);
                Close();
                break;
            }
            continue;
        }
        // Any other byte means the position in the stream is lost; the frame number and then the
        // byte itself are logged.
        if (type != 'S' && type != 'U') {
            PlayError(10000, "aCinMov::Play -> Error in typeCinData -> ", at);
            ErrorLog.ErrorLong(10000, "aCinMov::Play -> Error in typeCinData -> ", type);
            Close();
            break;
        }
        const std::uint32_t next = count + 1;
        bool dropped = false;
        if (paced_) {
            const std::uint32_t now = plat::TickCount();
            // A picture is on time until the next one is due. With a 100 ms period, picture 5 is
            // late once more than 600 ms have passed. The unsigned subtraction stays right when
            // the tick count wraps.
            if (FrameTime(next, framePeriod_) >= now - start) {
                if (started) {
                    // A frame is shown up to the lead early. A slow rate from
                    // the file can hold frames minutes apart, so the wait
                    // wakes for input and ends at once on Escape or a close.
                    bool stop = false;
                    // With the same period, picture 5 is due at 500 ms and may be shown from 450
                    // ms.
                    while (!stop && FrameTime(count, framePeriod_) > plat::TickCount() - start + kLead) {
                        stop = StopAsked();
                        if (stop) break;
                        const std::uint32_t gone = plat::TickCount() - start + kLead;
                        const std::uint32_t due = FrameTime(count, framePeriod_);
                        // The clock may have moved since the loop test, so the comparison keeps
                        // the unsigned difference from wrapping into a huge wait. At 300 ms
                        // elapsed, picture 5 waits for at most 150 ms.
                        if (due > gone) plat::GameWindow().WaitInput(due - gone);
                    }
                    // The break inside the wait leaves only that inner loop; this one leaves the
                    // movie.
                    if (stop) {
                        StepTransition(scene_ ? scene_->GetSouHan() : nullptr, frames);
                        break;
                    }
                } else {
                    started = true;
                    start = plat::TickCount();
                }
            } else if (!started) {
                // A first picture that is already late is still shown, and the clock starts with
                // it.
                started = true;
                start = plat::TickCount();
            } else if (type == 'S') {
                // The codec must still move past the picture's data to reach the next type byte. A
                // late 'U' picture does not come here: it is decoded and shown late.
                if (!codec->SkipFrame()) {
                    PlayError(10000, "aCinMov::Play -> SkipFrame -> ", at);
                    Close();
                    break;
                }
                dropped = true;
            }
        }
        if (!dropped) {
            if (!reader_->ReadImage(&frame, 32, 1)) {
                PlayError(at, "aCinMov::Play -> ReadImage -> ", frames);
                Close();
                break;
            }
            if (shown < kBlackBandFrames) {
                plat::Display& display = plat::GameDisplay();
                display.Fill({0, 0, kScreenWidth, kBandHeight}, 0);
                display.Fill({0, kScreenHeight - kBandHeight, kScreenWidth, kScreenHeight}, 0);
            }
            ++shown;
            // Subtitles and the close-up are drawn after the picture so that they lie over it, and
            // the flip comes last to show all of them together.
            device_->Update(&frame, x, y, kUpdateDisplay);
            if (aDialogHandler* dialogs = subtitlesOn_ ? DialogHandler() : nullptr) dialogs->Update();
            if (scene_) scene_->DrawCloseUp(1);
            device_->Flip();
        }
        // Dropped pictures step the fades too, which keeps them tied to the movie's position
        // rather than to what was shown.
        StepTransition(scene_ ? scene_->GetSouHan() : nullptr, at);
        count = next;
    }
    EndPlay();
}

bool aCinMov::StopAsked() {
    plat::Window& window = plat::GameWindow();
    if (window.IsKeyDown(plat::key::Escape)) {
        // Held until released, so the key does not reach what follows; a
        // close meanwhile ends the wait, as the window may never see the
        // release.
        while (window.IsKeyDown(plat::key::Escape) && !window.CloseRequested()) plat::SleepMs(1);
        return true;
    }
    // The request stays queued: what to do about it is the shell's.
    return window.CloseRequested();
}

// Stop releases the sound buffer and whatever is queued, so sound needs a new Init afterwards. The
// reader is not closed here: after a normal end or a stop the movie stays open.
void aCinMov::EndPlay() {
    sound_.Stop();
    if (aDialogHandler* dialogs = subtitlesOn_ ? DialogHandler() : nullptr) dialogs->RemoveDialog(kSubtitleDialogue);
    subtitlesOn_ = 0;
    // Keys and clicks made during the movie are thrown away so that they do not act on what
    // follows.
    plat::GameWindow().DiscardEvents(plat::EventClass::Keyboard);
    plat::GameWindow().DiscardEvents(plat::EventClass::Mouse);
}

// A record is a little-endian 32-bit byte count followed by that much PCM. The bytes are read even
// when the sound is off, because the stream must end up at the next type byte.
bool aCinMov::ReadSound() {
    aCinemaCompression* codec = reader_ ? reader_->Codec() : nullptr;
    if (!codec) {
        ErrorLog.ErrorString(10000, "CIN PLAYED: ", path_.c_str());
        ErrorLog.Error(10000, "aCinMov::ReadSound -> cp == NULL");
        return false;
    }
    std::uint8_t size[4];
    if (!codec->Read(size, 4)) {
        ErrorLog.ErrorString(10000, "CIN PLAYED: ", path_.c_str());
        ErrorLog.Error(10000, "aCinMov::ReadSound -> Can not read Cin isImage -> Haw Many Sound");
        Close();
        return false;
    }
    const std::uint32_t n = LoadLE32(size);
    if (n == 0) return true;
    // Bounds the allocation below. The reader is left open here; Play closes it on the false
    // result.
    if (n > kMaxSoundRecord) {
        ErrorLog.ErrorLong(0, "aCinMov::ReadSound -> numberOfBytes has wrong value ", static_cast<std::int32_t>(n));
        return false;
    }
    std::vector<std::uint8_t> data;
    try {
        data.resize(n);
    } catch (const std::bad_alloc&) {
        ErrorLog.Error(0, "aCinMov::ReadSound -> data == NULL");
        return false;
    }
    // In pieces: a request must end within the read-ahead window.
    for (std::uint32_t done = 0; done < n;) {
        const auto piece = static_cast<std::int32_t>(std::min<std::uint32_t>(n - done, kSoundPiece));
        if (!codec->Read(data.data() + done, piece)) {
            ErrorLog.ErrorString(10000, "CIN PLAYED: ", path_.c_str());
            ErrorLog.Error(10000, "aCinMov::ReadSound -> Can not read Cin isImage -> Sound");
            Close();
            return false;
        }
        done += static_cast<std::uint32_t>(piece);
    }
    // The data is moved into the queue, from which the refill thread takes it.
    if (soundOn_) sound_.Append(std::move(data));
    return true;
}

// Moves past a record laid out as in ReadSound without storing its data, leaving the stream at the
// next type byte.
bool aCinMov::SkipSound() {
    aCinemaCompression* codec = reader_ ? reader_->Codec() : nullptr;
    if (!codec) {
        ErrorLog.ErrorString(10000, "CIN PLAYED: ", path_.c_str());
        ErrorLog.Error(10000, "aCinMov::SkipSound -> cp == NULL");
        return false;
    }
    std::uint8_t size[4];
    if (!codec->Read(size, 4)) {
        ErrorLog.ErrorString(10000, "CIN PLAYED: ", path_.c_str());
        ErrorLog.Error(10000, "aCinMov::SkipSound -> Can not read Cin isImage -> Haw Many Sound");
        Close();
        return false;
    }
    const std::uint32_t n = LoadLE32(size);
    // The same bound as a record that is read: a larger size would wrap the
    // position backwards.
    if (n > kMaxSoundRecord) {
        ErrorLog.ErrorLong(0, "aCinMov::SkipSound -> numberOfBytes has wrong value ", static_cast<std::int32_t>(n));
        return false;
    }
    for (std::uint32_t done = 0; done < n;) {
        const auto piece = static_cast<std::int32_t>(std::min<std::uint32_t>(n - done, kSoundPiece));
        // A result of 0 counts as failure. The loop never asks for an empty piece, so a record of
        // size 0 passes without a call.
        if (codec->Skip(piece) == 0) {
            ErrorLog.ErrorString(10000, "CIN PLAYED: ", path_.c_str());
            ErrorLog.Error(10000, "aCinMov::SkipSound -> Can not read Cin isImage -> Sound");
            Close();
            return false;
        }
        done += static_cast<std::uint32_t>(piece);
    }
    return true;
}
