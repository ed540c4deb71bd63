#include "engine/sound/Noice.h"

#include <new>

// The mixer reports a sound that ended by itself through the shell, which
// hands it to the application: the one call up from sound to the shell.
#include "engine/shell/Shell.h"
#include "engine/sound/aDialog.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/core/aErrorLog.h"
#include "engine/sound/aMediaHost.h"
#include "platform/Platform.h"
#include "platform/VirtualKey.h"

namespace {

constexpr std::int32_t kCutOff = 32;
constexpr std::int32_t kGameJump = 4;
constexpr std::uint32_t kDialogue = CNoice::kDialogue;

// The table lives from before the program's main code to its exit.
struct SoundTable {
    aPtrArray sounds;
    ~SoundTable() { sounds.DeleteAll<CNoice>(); }
};

plat::SoundDevice* device = nullptr;
std::unique_ptr<plat::SoundBuffer> primary;
SoundTable table;
float globalVolume = 1.0f;

CNoice* At(std::int32_t i) { return table.sounds.Get<CNoice>(i); }

void Report(std::uint32_t id, std::uint32_t kind, std::int32_t code) {
    if (aMediaHost* host = GetAppMediaHost())
        host->MediaEndEvent(static_cast<std::int32_t>(id), static_cast<std::int32_t>(kind), code);
}

bool GameJumpPending() {
    aMediaHost* host = GetAppMediaHost();
    return host && host->GetMode() == kGameJump;
}

aDialogHandler* Dialogs() {
    aMediaHost* host = GetAppMediaHost();
    return host ? host->GetDiaHan() : nullptr;
}

bool RemoveDialog(std::uint32_t id) {
    aDialogHandler* dialogs = Dialogs();
    return dialogs && dialogs->RemoveDialog(id);
}

// The walk of the kind stops: by index with the size read afresh, each
// sound's state tested when the walk reaches it, because a report runs
// scripts that may register, play or stop sounds; a pending game jump ends
// it. Dialogue is stopped up to the first one whose subtitles were running.
void StopWalk(bool everyKind, std::uint32_t kind, std::int32_t code) {
    bool dialogueReported = false;
    for (std::int32_t i = 0; i < table.sounds.count; ++i) {
        CNoice* s = At(i);
        if (!s || (!everyKind && s->kind != kind)) continue;
        const std::uint32_t id = s->id, k = s->kind;
        if (k != kDialogue) {
            if (!device || !s->IsPlaying()) continue;
            s->Stop();
        } else {
            if (dialogueReported) continue;
            if (device && s->IsPlaying()) s->Stop();
            if (!RemoveDialog(id)) continue;
            dialogueReported = true;
        }
        Report(id, k, code);
        if (GameJumpPending()) return;
    }
}

}  // namespace

plat::SoundDevice* NoiceDevice() { return device; }
bool NoiceIsDevice() { return device != nullptr; }
const aPtrArray& NoiceTable() { return table.sounds; }
float NoiceGlobalVolume() { return globalVolume; }

void NoiceSetGlobalVolume(float v) { globalVolume = v; }

void NoiceInit(plat::Window* window) {
    (void)window;
    plat::SoundDevice& d = plat::Sound();
    if (!d.Open()) return;
    device = &d;
    if (!NoiceCreatePrimary()) {
        d.Close();
        device = nullptr;
    }
}

bool NoiceCreatePrimary() {
    if (!device) return false;
    primary = device->CreateBuffer({plat::kSoundCapsPrimary, 0, {}});
    if (!primary) return false;
    plat::WaveFormat f;
    f.formatTag = plat::kWaveFormatPcm;
    f.channels = 2;
    f.samplesPerSec = 22050;
    f.bitsPerSample = 16;
    f.blockAlign = 4;
    f.avgBytesPerSec = 88200;
    if (!primary->Play(true) || !primary->SetFormat(f)) {
        primary.reset();
        return false;
    }
    return true;
}

void NoiceShutdown() {
    if (!device) return;
    for (std::int32_t i = 0; i < table.sounds.count; ++i)
        if (CNoice* s = At(i)) s->Stop();
    primary.reset();
    device->Close();
    device = nullptr;
}

bool NoiceAdd(std::uint32_t id, std::uint32_t kind, const char* name, std::uint8_t loadFrom, std::uint32_t type,
              bool streamed, std::int32_t chunk) {
    if (NoiceIdFind(id)) return false;
    CNoice* s = streamed ? static_cast<CNoice*>(new (std::nothrow) CNoiceS(id, kind, name, loadFrom, type, chunk))
                         : new (std::nothrow) CNoiceD(id, kind, name, loadFrom, type);
    if (!s) return false;
    table.sounds.Add(s);
    return true;
}

CNoice* NoiceIdFind(std::uint32_t id) {
    for (std::int32_t i = 0; i < table.sounds.count; ++i)
        if (CNoice* s = At(i); s && s->id == id) return s;
    return nullptr;
}

void NoiceIdPlay(std::uint32_t id, std::uint32_t loop) {
    // Each poll asks the backend afresh; the sleep keeps the wait from
    // spinning a core while the key is held.
    while (plat::GameWindow().IsKeyDown(plat::key::Escape)) plat::SleepMs(1);
    CNoice* s = NoiceIdFind(id);
    if (!s) return;
    const std::uint32_t kind = s->kind;
    if (kind != kDialogue) {
        if (!device) {
            Report(id, kind, kCutOff);
            return;
        }
        if (s->IsPlaying()) {
            s->Stop();
            Report(id, kind, kCutOff);
            if (GameJumpPending()) return;
        }
    } else {
        NoiceKindStop(kDialogue, kCutOff);
    }
    // A report may have changed the table.
    s = NoiceIdFind(id);
    if (!s) return;

    aDialog* dialog = nullptr;
    if (kind == kDialogue) {
        auto d = std::unique_ptr<aDialog>(new (std::nothrow) aDialog);
        if (!d) {
            ErrorLog.ErrorString(10000, "NoiceIdPlay -> dp == NULL -> ", s->name);
            Report(id, kind, kCutOff);
            return;
        }
        if (!d->Init(id, s->name, static_cast<std::int32_t>(s->space))) {
            ErrorLog.ErrorString(10000, "NoiceIdPlay -> Can not Init DIALOG -> ", s->name);
            Report(id, kind, kCutOff);
            return;
        }
        // Without the application's dialogue handler nothing would end the
        // dialogue: it counts as one that could not be set up.
        aDialogHandler* dialogs = Dialogs();
        if (!dialogs || !dialogs->AddDialog(d.get())) {
            Report(id, kind, kCutOff);
            return;
        }
        dialog = d.release();
    }
    if (!device) return;
    s->Play(loop);
    s->watch = 1;
    if (dialog) dialog->StartClock();
}

void NoiceIdStop(std::uint32_t id, std::int32_t code) {
    CNoice* s = NoiceIdFind(id);
    if (!s) return;
    const std::uint32_t kind = s->kind;
    if (kind != kDialogue) {
        if (!device || !s->IsPlaying()) return;
        s->Stop();
        Report(id, kind, code);
        return;
    }
    if (device && s->IsPlaying()) s->Stop();
    if (RemoveDialog(id)) Report(id, kind, code);
}

void NoiceIdPreload(std::uint32_t id) {
    if (!device) return;
    if (CNoice* s = NoiceIdFind(id)) s->Preload();
}

void NoiceIdSetVolume(std::uint32_t id, std::int32_t volume) {
    if (!device) return;
    if (CNoice* s = NoiceIdFind(id)) s->SetVolume(volume);
}

void NoiceKindSetVolume(std::uint32_t kind, std::int32_t volume) {
    if (!device) return;
    for (std::int32_t i = 0; i < table.sounds.count; ++i)
        if (CNoice* s = At(i); s && s->kind == kind) s->SetKindVolume(volume);
}

void NoiceOtherKindsSetVolume(std::uint32_t kind, std::int32_t volume) {
    if (!device) return;
    for (std::int32_t i = 0; i < table.sounds.count; ++i)
        if (CNoice* s = At(i); s && s->kind != kind) s->SetKindVolume(volume);
}

void NoiceKindStop(std::uint32_t kind, std::int32_t code) { StopWalk(false, kind, code); }

void NoiceStopAll(std::int32_t code) { StopWalk(true, 0, code); }

bool NoiceKindIsPlaying(std::uint32_t kind) {
    aDialogHandler* dialogs = Dialogs();
    if (!device) return kind == kDialogue && dialogs && dialogs->IsPlaying();
    for (std::int32_t i = 0; i < table.sounds.count; ++i) {
        CNoice* s = At(i);
        if (!s || s->kind != kind) continue;
        if (kind == kDialogue ? dialogs && dialogs->IsPlaying(s->id) : s->IsPlaying()) return true;
    }
    return false;
}

void NoiceRemoveAll() {
    // Out of the table before they go, in case a destructor looks at it.
    aPtrArray& t = table.sounds;
    while (t.count > 0) {
        CNoice* s = At(t.count - 1);
        t.RemoveAt(t.count - 1);
        delete s;
    }
}

void NoiceMarkRegistered() {
    for (std::int32_t i = 0; i < table.sounds.count; ++i)
        if (CNoice* s = At(i)) s->registered = 1;
}

void NoicePoll() {
    for (std::int32_t i = 0; i < table.sounds.count; ++i) {
        CNoice* s = At(i);
        if (!s || !s->CheckFinished()) continue;
        // A dialogue's end is reported by its subtitles running out.
        if (s->kind == kDialogue) continue;
        SoundEndNotify(static_cast<std::int32_t>(s->id), static_cast<std::int32_t>(s->kind));
        if (GameJumpPending()) return;
    }
}
