/*
 * Loads, saves and applies four integers kept as one line of text. Load goes from Path through
 * Parse to values_ and then Apply, while Save sets values_ and applies them before it writes the
 * file. Apply reaches the sound and dialogue objects through the global application, so values
 * loaded or saved while there is none are kept but take no effect until Apply runs again.
 */
#include "world/app/aPreFer.h"

#include "engine/core/aErrorLog.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/sound/aSoundHandler.h"
#include "platform/Platform.h"
#include "platform/ReadWhole.h"
#include "world/app/TextScan.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"

bool aPreFer::Parse(std::span<const std::uint8_t> text, std::array<std::int32_t, 4>& values) {
    // Read into a local array first, so a short text leaves the caller's values untouched: "70 90
    // 1" fails at the fourth number and changes nothing.
    std::array<std::int32_t, 4> read{};
    std::size_t pos = 0;
    for (auto& value : read)
        if (!textscan::ReadDecimal(text, pos, value)) return false;
    values = read;
    return true;
}

std::string aPreFer::Path() {
    aApplication* app = GetApplication();
    // The install path already ends in a separator when it is set. Without an application the path
    // is relative to the current directory.
    return (app ? app->GetInstallPath() : std::string()) + "DATA\\SAVE\\aPre.ini";
}

bool aPreFer::Load() {
    const std::string path = Path();
    if (plat::TooLargeToReadWhole(path)) {
        ErrorLog.ErrorString(kWorldErrorCode, "aPreFer::Load aPre.ini too large ->", path.c_str());
        return false;
    }
    auto bytes = plat::Files().ReadAll(path);
    if (!bytes) {
        ErrorLog.ErrorString(kWorldErrorCode, "aPreFer::Load Cannot find file aPre.ini", path.c_str());
        return false;
    }
    std::array<std::int32_t, 4> values{};
    if (!Parse(*bytes, values)) {
        ErrorLog.Error(kWorldErrorCode, "aPreFer::Load Error reading file aPre.ini");
        return false;
    }
    values_ = values;
    Apply();
    return true;
}

bool aPreFer::Save(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    values_ = {a, b, c, d};
    // Applied before the write, so the new values hold for this run even when the file cannot be
    // replaced and false is returned.
    Apply();
    const std::string text =
        std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d);
    // Written beside the old file and renamed over it, so that a failed
    // write never loses the preferences already saved.
    bool opened = false;
    // The callback runs only once there is a file to write to, so opened tells the two failures
    // apart for the log. A write of fewer bytes than the text counts as failed.
    bool written = plat::Files().AtomicReplace(Path(), [&](plat::File& f) {
        opened = true;
        return f.Write(text.data(), text.size()) == static_cast<std::int64_t>(text.size());
    });
    if (written) return true;
    ErrorLog.Error(kWorldErrorCode,
                   opened ? "aPreFer::Save Error writing file aPre.ini" : "aPreFer::Save Cannot find file aPre.ini");
    return false;
}

void aPreFer::Apply() {
    aApplication* app = GetApplication();
    if (!app) return;
    // Kind 5 is the dialogue: the first value goes to the other kinds, the second to kind 5 alone.
    app->SouOthKinSetVol(5, values_[0]);
    app->SouKinSetVol(5, values_[1]);
    // The cast keeps only the low eight bits, so a stored 300 would arrive as 44.
    if (aSoundHandler* sound = app->GetSouHan()) sound->SetLR(static_cast<std::int8_t>(values_[2]));
    if (aDialogHandler* dialogue = app->GetDiaHan()) dialogue->SetVisible(values_[3] != 0);
}
