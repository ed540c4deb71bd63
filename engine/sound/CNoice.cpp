/*
 * Gives buffered and streamed sounds their common part: device volume and pan, the check for a
 * natural end, and the file path. The setters clamp and store a value, then ApplyVolumeAndPan
 * converts all of them and hands the results to the derived class's SetBufferVolume and
 * SetBufferPan. The space is taken once, at construction, so BuildPath keeps using it after the
 * game moves on.
 */
#include "engine/sound/CNoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/sound/Noice.h"
#include "engine/file/aAppPaths.h"
#include "engine/sound/aMediaHost.h"

CNoice::CNoice(std::uint32_t id_, std::uint32_t kind_, const char* name_, std::uint8_t loadFrom_,
               std::uint32_t type_)
    : id(id_), kind(kind_), loadFrom(loadFrom_), type(type_) {
    // Copies at most 255 characters; the zeroed array supplies the terminator.
    if (name_) std::strncpy(name, name_, sizeof(name) - 1);
    if (aAppPaths* paths = GetAppPaths()) space = static_cast<std::uint32_t>(paths->GetSpace());
}

// Linear in the product: volume 50 with the others full gives -5001, and any zero gives -10000.
std::int32_t CNoice::DeviceVolume(std::int32_t volume, std::int32_t kindVolume, float global) {
    // The constants are single precision and the product is taken in
    // extended precision from left to right, then cut toward zero: full
    // volume gives -1, not 0.
    long double a = static_cast<long double>(kindVolume);
    a *= static_cast<long double>(0.01f);
    a *= static_cast<long double>(volume);
    a *= static_cast<long double>(0.01f);
    a *= static_cast<long double>(global);
    a *= -10000.0L;
    return -10000 - static_cast<std::int32_t>(std::trunc(a));
}

// One step of pan is 100 device units: -100 gives -10000, 0 gives 0 and 25 gives 2500.
std::int32_t CNoice::DevicePan(std::int32_t pan) {
    const double b = std::trunc((static_cast<double>(pan) + 100.0) * -100.0);
    return -10000 - static_cast<std::int32_t>(b);
}

void CNoice::SetVolume(std::int32_t v) {
    volume = std::clamp(v, 0, 100);
    ApplyVolumeAndPan();
}

void CNoice::SetKindVolume(std::int32_t v) {
    kindVolume = std::clamp(v, 0, 100);
    ApplyVolumeAndPan();
}

void CNoice::SetPan(std::int32_t p) {
    pan = std::clamp(p, -100, 100);
    ApplyVolumeAndPan();
}

void CNoice::ApplyVolumeAndPan() {
    SetBufferVolume(DeviceVolume(volume, kindVolume, NoiceGlobalVolume()));
    SetBufferPan(DevicePan(pan));
}

bool CNoice::CheckFinished() {
    if (watch != 1 || IsPlaying()) return false;
    // Cleared first, so the same ending is not reported twice.
    watch = 0;
    Stop();
    return true;
}

std::string CNoice::BuildPath() const {
    aAppPaths* paths = GetAppPaths();
    std::string path;
    // The root is joined without a separator, so it must end in one itself.
    if (paths) path = loadFrom == 1 ? paths->GetCDPath() : paths->GetInstallPath();
    path += "DATA\\";
    if (paths) path += paths->GetSpaDirNam(static_cast<std::int32_t>(space));
    path += "\\SOUND\\";
    if (kind == kDialogue) {
        if (aMediaHost* host = GetAppMediaHost()) path += host->GetLanDirNam();
        path += "\\";
    }
    path += name;
    return path;
}
