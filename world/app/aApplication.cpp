// The application object: construction, the application pointer and the
// teardown in its fixed order.
#include "world/app/aApplication.h"

#include "engine/animation/aCursorHandler.h"
#include "engine/core/aPtrArray.h"
#include "engine/core/aString.h"
#include "engine/file/aArtHandler.h"
#include "engine/image/aImage.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/sound/aSoundHandler.h"
#include "engine/video/aFontHandler.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "world/app/aLanguageHandler.h"
#include "world/app/aObjectHandler.h"
#include "world/app/aPreFer.h"
#include "world/app/aZoneHandler.h"

// Owned here in effect: the application's destructor deletes it.
aImage* ASV_SaveImage = nullptr;

namespace {
aApplication* application = nullptr;
}

aApplication* GetApplication() { return application; }

// Publishes this object as the current application and as the engine's paths, media host and
// animation sink. A later instance takes over all four.
aApplication::aApplication() {
    handlers_.system = SystemHandlers();
    application = this;
    SetAppPaths(this);
    SetAppMediaHost(this);
    SetAppAnimationSink(this);
}

// Game content goes first, then the handlers, then the video device. The global registrations are
// withdrawn last, so GetApplication can still find this object while its members are being
// released.
aApplication::~aApplication() {
    delete ASV_SaveImage;
    // Clearing the global keeps a later application's destructor from deleting the same image
    // twice.
    ASV_SaveImage = nullptr;
    menuEpizode_ = 0;

    FreeDragControl();
    FreeVariables();
    FreeTimers();
    FreeBag();

    FreeRotations();
    FreePuzzlesAndObjects();

    mode_ = 0;
    timersPaused_ = 0;
    menuEpizode_ = 0;
    jumpCode_ = 0;
    ResetInputFlags();

    ASV_cur.reset();
    ASV_sou.reset();
    cdPath_.reset();
    installPath_.reset();
    discIsWorkingDir_ = 0;
    packedPanorama_ = 1;
    readSource_ = 'e';
    registrationRoot_ = 0;

    AGV_fonHan.reset();
    AGV_diaHan.reset();
    AGV_lanHan.reset();
    if (AGV_art) {
        // The engine's pointer is cleared before the handler dies, and only if it refers to this
        // one, so another registered handler is left in place.
        if (GetAppArtHandler() == AGV_art.get()) SetAppArtHandler(nullptr);
        // DeInit needs the live object, so it comes before the reset.
        AGV_art->DeInit();
        AGV_art.reset();
    }
    AGV_objIntLis.reset();
    AGV_preferences.reset();
    ASV_zoneHandler.reset();
    userName_.reset();

    // The device is unregistered before it is destroyed, so the engine is not left holding a
    // dangling pointer.
    if (vbf && GetAppVideoDevice() == vbf.get()) SetAppVideoDevice(nullptr);
    vbf.reset();

    // Each registration is dropped only while it still names this object; if a newer application
    // has replaced it, the newer one stays registered.
    if (GetAppAnimationSink() == this) SetAppAnimationSink(nullptr);
    if (GetAppMediaHost() == this) SetAppMediaHost(nullptr);
    if (GetAppPaths() == this) SetAppPaths(nullptr);
    if (application == this) application = nullptr;
}

void aApplication::ResetInputFlags() {
    inputFlags_[0] = 1;
    inputFlags_[1] = 1;
    inputFlags_[2] = 1;
    inputFlags_[3] = 0;
    inputFlags_[4] = 1;
}

std::int32_t aApplication::GetMode() { return mode_; }

// Any value is accepted, and the result is always true.
bool aApplication::SetMode(std::int32_t mode) {
    mode_ = mode;
    return true;
}

aDialogHandler* aApplication::GetDiaHan() { return AGV_diaHan.get(); }
std::int32_t aApplication::GetJumpCode() { return jumpCode_; }
std::uint8_t aApplication::GetShiftHeld() { return static_cast<std::uint8_t>(shiftHeld_); }
void aApplication::SetShiftHeld(std::uint8_t held) { shiftHeld_ = held; }
