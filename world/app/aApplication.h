// The one object that owns the game: the video device, every handler and
// registry, the world's lists, the configuration read from fl.ini and the
// paths. The rest of the game world reaches it through GetApplication().
//
// Its operations are defined in the area files they belong to
// (world/model/aApplicationModel.cpp, world/script/aApplicationScript.cpp,
// ...); this file declares them all. Each area keeps its declarations in its
// own marked block below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/aAnimationSink.h"
#include "engine/file/aAppPaths.h"
#include "engine/shell/aShellClient.h"
#include "engine/sound/aMediaHost.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/model/aRotationWorld.h"

class aArtHandler;
class aCursorHandler;
class aDialogHandler;
class aDragControl;
class aFontHandler;
class aImage;
class aLanguageHandler;
class aList;
class aObject;
class aObjectHandler;
class aPreFer;
class aPuzzle;
class aRotation;
class aSoundHandler;
class aString;
class aTimerHandler;
class aVar;
class aVideoDeviceRaw;
class aZoneHandler;
struct aPtrArray;

// Tests reach single members through this without running Init; it is
// defined once, in tests/support/aApplicationTestAccess.h, and each area adds
// its accessors there.
struct aApplicationTestAccess;

class aApplication final : public aAppPaths,
                           public aMediaHost,
                           public aAnimationSink,
                           public aShellClient,
                           public aRotationWorld {
public:
    // Sets the application pointer and the engine's upward interfaces.
    aApplication();
    // Frees every member in a fixed order from any half-built state, then
    // clears the application pointer and the upward interfaces.
    ~aApplication() override;
    aApplication(const aApplication&) = delete;
    aApplication& operator=(const aApplication&) = delete;

    // ---- app area: start-up, configuration and services (world/app/) ----
    bool Init(plat::Window& window) override;

    // Paths: kept in Windows form, ending in a backslash.
    bool SetCDPath(const char* path);
    bool SetInstallPath(const char* path);
    std::string GetCDPath() override;
    std::string GetInstallPath() override;

    std::int32_t GetMode() override;
    bool SetMode(std::int32_t mode);
    std::int32_t GetSpace() override;
    std::string GetSpaDirNam(std::int32_t space) override;
    std::string GetLanDirNam() override;
    aDialogHandler* GetDiaHan() override;
    std::int32_t GetJumpCode() override;
    std::uint8_t GetShiftHeld() override;
    void SetShiftHeld(std::uint8_t held) override;

    // ---- model area (world/model/aApplicationModel.cpp) ----
    // Lookups by id: linear over the lists, the first match wins; null
    // without the list.
    aObject* GetObj(std::int32_t id);
    aPuzzle* GetPuz(std::int32_t id) override;
    aRotation* GetRot(std::int32_t id);
    aPuzzle* GetActPuz() override;
    aRotation* GetActRot() override;
    bool IsPuzAct() override;
    bool IsRotAct();
    // 0 when none is active.
    std::int32_t GetActPuzId() override;
    std::int32_t GetActRotId();
    // Freezes the active node and remembers it; unfreezes the one
    // remembered.
    void FreezeRot();
    void UnfreezeRot();
    // Timers go on, the active node unfreezes, the active close-up's
    // animations step again.
    void ResumeGame();
    // The read source registrations take, and whether the bag's pictures
    // come from archives.
    char GetReadSource() const;
    std::uint8_t GetArtBag() const;
    // The three world lists (null before Init).
    aPtrArray* GetObjList() const;
    aPtrArray* GetPuzList() const;
    aPtrArray* GetRotList() const;
    // What the nodes ask of the world.
    void StepPresentations(aRotation& rotation, std::uint32_t now) override;
    void SetSoundAngle(aRotation& rotation, float angle) override;
    void DrawOverlay() override;

    // ---- script area (world/script/aApplicationScript.cpp) ----

    // ---- not built yet ----
    // Placeholders defined in world/app/aApplicationPending.cpp, which do
    // nothing and report nothing. The area that builds one moves its
    // declaration into its own block and deletes the placeholder there.
    void InitSpacesAndCursors() override;
    bool BagRelHel();
    void InitContent() override;
    void GoToStartMenu() override;
    aShellBag* GetBag() override;
    void KeyEvent(std::int32_t code) override;
    void CurToNexObj(std::int32_t value) override;
    void CurToPreObj(std::int32_t value) override;
    void MouseLeftDownEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseLeftUpEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseLeftUpCtrlEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseTopBarEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseRightEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseDragEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseMoveEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void TimerEvent(std::int32_t id) override;
    void MediaEndEvent(std::int32_t id, std::int32_t kind, std::int32_t code) override;
    bool PuzSetMod(std::int32_t id, std::int32_t mode, std::int32_t a) override;
    bool ObjPreSho(std::int32_t objectId, std::int32_t presentation) override;
    bool ObjPreHid(std::int32_t objectId, std::int32_t presentation) override;
    bool ObjSetAccRanOn(std::int32_t objectId, std::int32_t index, std::int32_t on) override;
    void LoadGame(std::int32_t space, std::int32_t code) override;
    std::int32_t GetCursorType() override;
    void DrawCursor(std::int32_t x, std::int32_t y) override;
    void AniNewFrameEvent(std::uint32_t id, const char* name, std::int32_t frame, std::int32_t frameCount) override;
    void AniStopEvent(std::uint32_t id, const char* name, std::int32_t frame, std::uint32_t holdDuration) override;
    void AniLoopWaitEvent(std::int32_t phase, std::uint32_t id, const char* name, std::int32_t frame,
                          std::uint32_t duration) override;
    void AniFrameWaitEvent(std::int32_t phase, std::uint32_t id, const char* name, std::int32_t frame,
                           std::uint32_t duration) override;

private:
    friend struct aApplicationTestAccess;

    // Init's steps, in order; each logs its own line and returns false to
    // stop start-up. Steps 17 to 21 belong to other areas.
    void InitSeed();               // 1
    bool InitZoneHandler();        // 2
    bool InitLanguages();          // 3, 4
    bool ReadFlIni();              // 5
    bool InitVideo(plat::Window& window);  // 6
    bool InitObjectInfo();         // 7
    bool InitSystemSpace();        // 8, 9
    bool InitArt();                // 10, 11
    void InitFonts();              // 12
    bool InitDialogue();           // 13
    bool InitCursors();            // 14
    bool InitSounds();             // 15
    void InitStateDefaults();      // 16
    bool InitWorldLists();         // 17: model area
    bool InitBag();                // 18: screens area
    bool InitTimers();             // 19: start-up area
    bool InitVariables();          // 20: start-up area
    bool InitDragControl();        // 21: start-up area
    void InitPreferences();        // 22
    void InitUserName();           // 23

    // The destructor's steps that free other areas' members; each leaves
    // its pointers null and runs from any half-built state.
    void FreeDragControl();        // 2
    void FreeVariables();          // 2
    void FreeTimers();             // 2
    void FreeBag();                // 2
    void FreeRotations();          // 3: the active node's panorama, every node, the list
    void FreePuzzlesAndObjects();  // 4: the active close-up, every close-up, every object, the lists

    // Members in the order of the object's data model.
    std::unique_ptr<aVideoDeviceRaw> vbf;
    std::unique_ptr<aArtHandler> AGV_art;
    std::unique_ptr<aFontHandler> AGV_fonHan;
    std::unique_ptr<aDialogHandler> AGV_diaHan;
    std::unique_ptr<aLanguageHandler> AGV_lanHan;
    std::unique_ptr<aString> cdPath_;
    std::unique_ptr<aString> installPath_;
    std::uint8_t discIsWorkingDir_ = 0;
    std::int32_t SOUNDCHUNCK_BGRMUS = 9, LOADFROM_BGRMUS = 1;
    std::int32_t SOUNDCHUNCK_AMBMUS = 9, LOADFROM_AMBMUS = 1;
    std::int32_t SOUNDCHUNCK_AMBEFE = 9, LOADFROM_AMBEFE = 1;
    std::int32_t SOUNDCHUNCK_EFE = 9, LOADFROM_EFE = 1;
    std::int32_t SOUNDCHUNCK_DIA = 9, LOADFROM_DIA = 1;
    std::uint8_t ART_BAG = 0, ART_CURSOR = 0, ART_SY = 0;
    std::uint8_t CHECKLOADSAVE = 0;
    // Absent from the data model, but read from fl.ini: the disc check is
    // made only when it is non-zero.
    std::int32_t CHECKCD = 0;
    std::int32_t packedPanorama_ = 1;
    char readSource_ = 'e';
    std::unique_ptr<aCursorHandler> ASV_cur;
    std::uint8_t registrationRoot_ = 0;
    std::unique_ptr<aSoundHandler> ASV_sou;
    std::int32_t mode_ = 0;
    std::uint8_t timersPaused_ = 0;
    std::uint8_t menuEpizode_ = 0;
    std::int32_t jumpCode_ = 0;
    std::uint8_t inputFlags_[5] = {1, 1, 1, 0, 1};
    // The world lists; their elements are freed by the model area.
    std::unique_ptr<aPtrArray> ASV_objLis;
    std::unique_ptr<aPtrArray> ASV_puzLis;
    aPuzzle* actPuz_ = nullptr;
    std::unique_ptr<aPtrArray> ASV_rotLis;
    aRotation* actRot_ = nullptr;
    // Owned, freed by their areas' steps (FreeBag, FreeTimers, ...), whose
    // types the app area does not see.
    aList* AGV_bag = nullptr;
    aTimerHandler* ASV_timer = nullptr;
    aVar* ASV_var = nullptr;
    aDragControl* AGV_dragControl = nullptr;
    std::unique_ptr<aObjectHandler> AGV_objIntLis;
    std::unique_ptr<aPreFer> AGV_preferences;
    std::unique_ptr<aZoneHandler> ASV_zoneHandler;
    std::unique_ptr<aString> userName_;
    std::uint8_t transitionMoviesAllowed_ = 0;
    std::uint8_t subtitlesWanted_ = 0;
    std::uint32_t shiftHeld_ = 0;

    // ---- model area members ----
    // The node frozen by FreezeRot, or none.
    aRotation* frozenRot_ = nullptr;

    // ---- script area members ----
};

// The application; null before it is made and after it is gone.
aApplication* GetApplication();

// The screenshot of the last frame that a save game stores beside it; the
// application frees it.
extern aImage* ASV_SaveImage;
