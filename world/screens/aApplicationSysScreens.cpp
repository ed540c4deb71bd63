// The menu screens the system space opens: save, load and preferences,
// with the preference values the preferences screen shows and stores.
#include <memory>
#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "world/app/aApplication.h"
#include "world/app/aPreFer.h"
#include "world/screens/SysIds.h"

using namespace sysids;

namespace {

// The sliders show 0 to 24 for the preference values 76 to 100.
constexpr std::int32_t kSliderBase = 76;
constexpr std::int32_t kSliderTop = 24;

// Clamps a stored preference to the slider's range: 90 shows as 14, 60 as 0 and 110 as 24. The way
// back adds kSliderBase again, so a stored 60 that is shown and then applied becomes 76.
std::int32_t Slider(std::int32_t value) {
    const std::int32_t v = value - kSliderBase;
    return v < 0 ? 0 : v > kSliderTop ? kSliderTop : v;
}

}  // namespace

// The name is emptied before SysShowSaveName reads it, and the text cursor's object is shown
// before its text and place are set. A missing or unreadable picture is only logged, and the
// screen opens all the same.
void aApplication::SysOpenSaveScreen() {
    PuzSetAct(kSaveScreen, 1, 1);
    ObjSetAccOff(kSaveOk);
    // Nothing puts a separator between the two parts, so the install path has to end with one.
    const std::string path = GetInstallPath() + "data\\sy\\image\\osc.bmp";
    if (!ASV_SaveImage) {
        ErrorLog.Error(0, "Save Pressed -> ASV_SaveImage = NULL");
    } else {
        // The factor is 5/16: a picture of 640 by 480 would come out as 200 by 150. The reduced
        // image belongs to this block and is freed at its end.
        std::unique_ptr<aImage> small = ASV_SaveImage->Zoom(0.3125f, 0.3125f);
        if (!small)
            ErrorLog.ErrorString(0, "Save Pressed -> Can not Save image -> ", path.c_str());
        else
            small->Save(path.c_str());
    }
    SetSaveName("");
    ObjPreSho(kSaveNameCursor);
    SysShowSaveName();
    VisLisSetOn(kSaveList, kSaveScreen);
    FilLisLoa("user.aba", kSaveList, kSaveScreen, "");
}

void aApplication::SysOpenLoadScreen() {
    PuzSetAct(kLoadScreen, 1, 1);
    ObjSetAccOff(kLoadOk);
    VisLisSetOn(kLoadList, kLoadScreen);
    FilLisLoa("user.aba", kLoadList, kLoadScreen, "");
    const std::string dir = GetInstallPath() + "Data\\Save\\";
    if (!VisLisSetIcoDir(kLoadList, kLoadScreen, dir.c_str()))
        ErrorLog.ErrorString(0, "Can not set Icon directory -> Login -> IsIn -> ", dir.c_str());
}

void aApplication::SysOpenPreferences() {
    PuzSetAct(kPreferences, 1, 1);
    // A failed load is logged but does not lead to the defaults below: the values are then read
    // from the object as it stands.
    if (AGV_preferences && !AGV_preferences->Load()) ErrorLog.Error(0, "SY -> AGV_preferences->Load failed");
    if (AGV_preferences) {
        prefShown_[0] = Slider(AGV_preferences->Get(0));
        prefShown_[1] = Slider(AGV_preferences->Get(1));
        prefShown_[2] = AGV_preferences->Get(2) == 1;
        prefShown_[3] = AGV_preferences->Get(3);
    } else {
        prefShown_[0] = prefShown_[1] = kSliderTop;
        prefShown_[2] = 0;
        prefShown_[3] = 1;
    }
    const bool device = SouIsDev();
    // The loop relies on the ids from kMusicSlider to kSubtitleToggle being consecutive; an id put
    // between them would be switched too.
    for (std::int32_t id = kMusicSlider; id <= kSubtitleToggle; ++id)
        if (device)
            ObjSetAccOn(id);
        else
            ObjSetAccOff(id);
    // Without a sound device only the subtitles matter: they stay on.
    if (!device) prefShown_[3] = 1;
    SysShowPreferences();
    // Copied after the adjustment for a missing device, so subtitles forced on count as the state
    // at opening and not as a change.
    for (int i = 0; i < 4; ++i) prefOpened_[i] = prefShown_[i];
}

void aApplication::SysShowPreferences() {
    ObjPreHidDeaPuz(kMusicSlider);
    ObjPreSho(kMusicSlider, prefShown_[0]);
    ObjPreHidDeaPuz(kVolumeSlider);
    ObjPreSho(kVolumeSlider, prefShown_[1]);
    ObjPreHidDeaPuz(kStereoToggle);
    ObjPreSho(kStereoToggle, prefShown_[2] ? 1 : 0);
    ObjPreHidDeaPuz(kSubtitleToggle);
    ObjPreSho(kSubtitleToggle, prefShown_[3] ? 1 : 0);
}

// Takes values on the screen's scale, not stored ones: {24, 14, 0, 1} is saved as 100, 90, -1, 1.
// prefShown_ is neither read nor changed.
void aApplication::SysStorePreferences(const std::int32_t (&values)[4]) {
    if (!AGV_preferences) {
        ErrorLog.Error(0, "AGV_preferences == NULL");
        return;
    }
    if (!AGV_preferences->Save(values[0] + kSliderBase, values[1] + kSliderBase, values[2] ? 1 : -1, values[3]))
        ErrorLog.Error(0, "AGV_preferences->Save -> failed");
}

// Puts the shown values into the preferences object with the same conversion as
// SysStorePreferences, and calls Apply once after all four are set.
void aApplication::SysApplyPreferences() {
    if (!AGV_preferences) return;
    AGV_preferences->Set(0, prefShown_[0] + kSliderBase);
    AGV_preferences->Set(1, prefShown_[1] + kSliderBase);
    AGV_preferences->Set(2, prefShown_[2] ? 1 : -1);
    AGV_preferences->Set(3, prefShown_[3]);
    AGV_preferences->Apply();
}
