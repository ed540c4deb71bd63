/*
 * Keeps the list of running dialogues and shows the one at index 0. AddDialog starts a dialogue's
 * clock and appends it, so the clock runs from that moment and not from when the dialogue reaches
 * the front. Update asks the front dialogue for its current line, lays out one or two centred
 * texts and steps the lip-sync. A negative line means the dialogue is over: it is removed and
 * deleted, and then its end is reported to the media host.
 */
#include "engine/sound/aDialogHandler.h"

#include "engine/sound/aDialog.h"
#include "engine/core/aErrorLog.h"
#include "engine/sound/aMediaHost.h"
#include "engine/video/aText.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"

namespace {
constexpr std::int32_t kDialogueKind = 5;
constexpr std::int32_t kEnded = 4097;
constexpr std::int32_t kCentreX = 320;
}  // namespace

aDialogHandler::aDialogHandler() : dia_(std::make_unique<aPtrArray>()) {}

aDialogHandler::~aDialogHandler() {
    // The array is not tied to an element type, so aDialog is named here for the right destructor
    // to run.
    if (dia_) dia_->DeleteAll<aDialog>();
}

bool aDialogHandler::Init(std::uint32_t fontId, std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t bgR,
                          std::int32_t bgG, std::int32_t bgB, std::int32_t baseline, std::int32_t gap) {
    fontId_ = fontId;
    SetColor(r, g, b);
    SetBackColor(bgR, bgG, bgB);
    baseline_ = baseline;
    gap_ = gap;
    return true;
}

bool aDialogHandler::SetColor(std::int32_t r, std::int32_t g, std::int32_t b) {
    red_ = r;
    green_ = g;
    blue_ = b;
    return true;
}

bool aDialogHandler::SetBackColor(std::int32_t r, std::int32_t g, std::int32_t b) {
    bgRed_ = r;
    bgGreen_ = g;
    bgBlue_ = b;
    return true;
}

// On false nothing was stored and the dialogue still belongs to the caller; on true the handler
// deletes it later.
bool aDialogHandler::AddDialog(aDialog* dialog) {
    if (!dia_ || !dialog) {
        ErrorLog.Error(10000, "aDialog::AddDialog -> dia or dp == NULL ");
        return false;
    }
    dialog->StartClock();
    dia_->Add(dialog);
    first_.ForgetMissingFont();
    second_.ForgetMissingFont();
    return true;
}

// The pointer stays owned by the handler and dangles once RemoveDialog has deleted the dialogue.
aDialog* aDialogHandler::Find(std::uint32_t id) const {
    for (std::int32_t i = 0; i < Count(); ++i) {
        aDialog* d = Get(i);
        if (d && d->Id() == id) return d;
    }
    return nullptr;
}

bool aDialogHandler::RemoveDialog(std::uint32_t id) {
    if (!dia_) {
        ErrorLog.Error(10000, "aDialog::RemoveDialog -> dia == NULL ");
        return false;
    }
    for (std::int32_t i = 0; i < dia_->count; ++i) {
        aDialog* d = dia_->Get<aDialog>(i);
        if (!d || d->Id() != id) continue;
        // Out of the list first: hiding the lip-sync presentations reaches
        // the game world.
        dia_->RemoveAt(i);
        // Must come before the delete, as it works on the dialogue's own data.
        if (d->HasAnimation()) d->ResetLipSync();
        delete d;
        return true;
    }
    return false;
}

bool aDialogHandler::IsPlaying(std::uint32_t id) {
    if (!dia_) {
        ErrorLog.Error(10000, "aDialog::IsPlaying -> dia == NULL ");
        return false;
    }
    return Find(id) != nullptr;
}

bool aDialogHandler::IsPlaying() {
    if (!dia_) {
        ErrorLog.Error(10000, "aDialog::IsPlaying(VOID) -> dia == NULL ");
        return false;
    }
    return dia_->count > 0;
}

void aDialogHandler::Update() {
    aDialog* d = Get(0);
    if (!d) return;
    const std::int32_t line = d->GetCurrentLine();
    if (line < 0) {
        // Copied because RemoveDialog deletes d, and the report below still needs the id.
        const std::uint32_t id = d->Id();
        RemoveDialog(id);
        // The report comes last: the scripts it runs may add or remove dialogues, so the list must
        // already be settled and nothing read before the call is used after it.
        if (aMediaHost* host = GetAppMediaHost())
            host->MediaEndEvent(static_cast<std::int32_t>(id), kDialogueKind, kEnded);
        return;
    }
    // Both texts are set up anew in each call, so a changed colour or font id shows at the next
    // Update.
    first_.Init(d->GetLineText(line), 0, 0, fontId_, red_, green_, blue_, bgRed_, bgGreen_, bgBlue_);
    const char* text2 = d->GetLineText2(line);
    if (text2[0] != '\0') {
        second_.Init(text2, 0, 0, fontId_, red_, green_, blue_, bgRed_, bgGreen_, bgBlue_);
        // The second line stands on the baseline and the first above it. With baseline 470, gap 4
        // and both heights 20, the second starts at 450 and the first at 426; a text 200 wide
        // starts at x 220.
        first_.SetPosition(kCentreX - first_.Width() / 2, baseline_ - first_.Height() - gap_ - second_.Height());
        second_.SetPosition(kCentreX - second_.Width() / 2, baseline_ - second_.Height());
        if (visible_) {
            DrawTextOnScreen(&first_);
            DrawTextOnScreen(&second_);
        }
    } else {
        first_.SetPosition(kCentreX - first_.Width() / 2, baseline_ - first_.Height());
        if (visible_) DrawTextOnScreen(&first_);
    }
    // Outside the visibility test, so the lips go on moving while subtitles are hidden.
    if (d->HasAnimation()) d->UpdateLipSync();
}
