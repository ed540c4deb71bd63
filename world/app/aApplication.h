// The one object that owns the game: the video device, every handler and
// registry, the world's lists, the configuration read from fl.ini and the
// paths. The rest of the game world reaches it through GetApplication().
//
// Its operations are defined in the area files they belong to
// (world/model/aApplicationModel.cpp, world/script/aApplicationScript.cpp,
// ...); this file declares them all. Each area keeps its declarations in its
// own marked block below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/aAnimationSink.h"
#include "engine/file/aAppPaths.h"
#include "engine/shell/aShellClient.h"
#include "engine/sound/aMediaHost.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/model/aRotationWorld.h"
#include "world/save/aPendingLoad.h"
#include "world/script/aDragCursors.h"
#include "world/script/aHandlerTable.h"
#include "world/script/aIdIndex.h"
#include "world/script/aWorldDefinitions.h"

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
class aSaveUnit;
class aSoundHandler;
class aString;
class aTimer;
class aVar;
class aVideoDeviceRaw;
class aZoneHandler;
struct aDefinitionRow;
struct aStartPointRow;
struct aPtrArray;
struct aExitMove;
struct aInputHit;
enum class aInputScreen : std::uint8_t;
class aTrace;

// Tests reach single members through this without running Init; it is
// defined once, in tests/support/aApplicationTestAccess.h, and each area adds
// its accessors there.
struct aApplicationTestAccess;

class aApplication final : public aAppPaths,
                           public aMediaHost,
                           public aAnimationSink,
                           public aShellClient,
                           public aRotationWorld,
                           public aDragCursors {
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

    // Paths: kept in Windows form, ending in a backslash (or the slash
    // they were given with); the platform resolves them.
    bool SetCDPath(const char* path);
    bool SetInstallPath(const char* path);
    std::string GetCDPath() override;
    std::string GetInstallPath() override;

    std::int32_t GetMode() override;
    bool SetMode(std::int32_t mode);
    // The drawing offset of the video device; nothing without one.
    void SetVideoOffset(std::int32_t x, std::int32_t y);
    // The first n from 1 for which the file dir\prefix<n>ext does not
    // exist; 0 (logged) on failure.
    std::int32_t FindTempFileName(const char* dir, const char* prefix, const char* ext);

    // Spaces and episodes.
    bool AddEpizode(std::int32_t id, const char* name, std::int32_t disc);
    bool AddSpace(std::int32_t id, const char* name, const char* dirName, std::uint8_t readSource,
                  std::int32_t loadFrom);
    bool SetEpizodeSoft(std::int32_t epizode);
    std::int32_t GetEpizode();
    // The disc that holds the episode; 1 for all while CHECKCD is 0.
    std::int32_t GameEpizodeOnCD(std::int32_t epizode);
    // Makes the space current and opens its art archive.
    bool SetSpace(std::int32_t space);
    bool SetSpaceSoft(std::int32_t space);
    // -1 without the zone handler.
    std::int32_t GetSpace() override;
    std::string GetActSpaDirNam();
    std::string GetSpaDirNam(std::int32_t space) override;
    // 101 while the read source is 'e', else the space's art flag.
    std::int32_t GetSpaArt(std::int32_t space);
    // The space's art flag (101 'e', 102 'f'); 255 when it is not known.
    std::uint8_t SpaIsArt(std::int32_t space);
    std::uint8_t SpaIsArt();

    // Languages and the user.
    bool AddLanguage(std::int32_t id, const char* name, const char* dirName, std::int32_t value);
    bool SetActLanguage(const char* name);
    // Empty while no language is active.
    std::string GetLanNam();
    std::string GetLanDirNam() override;
    std::string GetUseNam();

    // Fonts, subtitles and sound volumes.
    bool FonAdd(std::uint32_t id, const char* face, std::int32_t height, std::int32_t weight,
                std::int32_t underline, std::int32_t italic, std::int32_t strikeOut);
    bool SubTitSetCol(std::int32_t r, std::int32_t g, std::int32_t b);
    bool SubTitSetBgrCol(std::int32_t r, std::int32_t g, std::int32_t b);
    bool SouKinSetVol(std::uint32_t kind, std::int32_t volume);
    bool SouOthKinSetVol(std::uint32_t kind, std::int32_t volume);

    // Members the other areas read; null while missing.
    aDialogHandler* GetDiaHan() override;
    aSoundHandler* GetSouHan() { return ASV_sou.get(); }
    aCursorHandler* GetCurHan() { return ASV_cur.get(); }
    aFontHandler* GetFonHan() { return AGV_fonHan.get(); }
    aArtHandler* GetArtHan() { return AGV_art.get(); }
    aVideoDeviceRaw* GetVideoDevice() { return vbf.get(); }
    aObjectHandler* GetObjIntLis() { return AGV_objIntLis.get(); }
    aPreFer* GetPreFer() { return AGV_preferences.get(); }
    aZoneHandler* GetZoneHandler() { return ASV_zoneHandler.get(); }
    aLanguageHandler* GetLanHan() { return AGV_lanHan.get(); }
    char GetReadSource() const { return readSource_; }
    void SetReadSource(char source) { readSource_ = source; }
    std::uint8_t GetRegistrationRoot() const { return registrationRoot_; }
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
    // Whether the bag's pictures come from archives.
    std::uint8_t GetArtBag() const;
    // The three world lists (null before Init).
    aPtrArray* GetObjList() const;
    aPtrArray* GetPuzList() const;
    aPtrArray* GetRotList() const;
    // Appends a node to the rotation list and makes this application its
    // world (what steps its presentations, places its sounds and draws the
    // overlay); false without the list.
    bool AppendRot(aRotation* rotation);
    // What the nodes ask of the world.
    void StepPresentations(aRotation& rotation, std::uint32_t now) override;
    void SetSoundAngle(aRotation& rotation, float angle) override;
    void DrawOverlay() override;

    // ---- script area (world/script/aApplicationScript.cpp) ----
    // The scripts' table: its acts and start points replace the current
    // ones; the system space's entries stay the world's own.
    void SetHandlers(const aHandlerTable& table);
    const aHandlerTable& GetHandlers() const { return handlers_; }

    // Window timers of the scripts: the tick goes to the scripts unless
    // timers are paused, and is counted unless a game jump is now pending.
    void TimerEvent(std::int32_t id) override;

    // The dispatchers: each runs the handler of the current space (acts 1
    // to 10, the system space 100) for its event; the overlay close-up's
    // events go to the system space, whatever the space. Only VisObjEvent
    // passes a result on. Any other space runs only what every space runs.
    void ObjClickEvent(std::int32_t object, std::int32_t extra, std::int32_t owner, std::int32_t onPuz,
                       std::int32_t x, std::int32_t y);
    void ObjPressEvent(std::int32_t object, std::int32_t extra, std::int32_t owner, std::int32_t onPuz,
                       std::int32_t x, std::int32_t y);
    void ObjTakeEvent(std::int32_t object, std::int32_t extra, std::int32_t owner, std::int32_t onPuz,
                      std::int32_t x, std::int32_t y);
    void ObjDragEvent(std::int32_t object, std::int32_t extra, std::int32_t owner, std::int32_t onPuz,
                      aDragControl* drag, std::int32_t mode);
    void BagUseEvent(std::int32_t held, std::int32_t previous);
    void MovLeaveEvent(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t extra,
                       std::int32_t type);
    void MovArriveEvent(std::int32_t screen, std::int32_t left, std::int32_t index, std::int32_t extra,
                        std::int32_t type);
    void TimerTickEvent(std::int32_t id);
    void AniStopEvent(std::uint32_t id, const char* name, std::int32_t frame, std::uint32_t holdDuration) override;
    void AniLoopWaitEvent(std::int32_t phase, std::uint32_t id, const char* name, std::int32_t frame,
                          std::uint32_t duration) override;
    void AniFrameWaitEvent(std::int32_t phase, std::uint32_t id, const char* name, std::int32_t frame,
                           std::uint32_t duration) override;
    void ObjOverEvent(std::int32_t object, std::int32_t extra, std::int32_t owner, std::int32_t onPuz,
                      std::int32_t x, std::int32_t y);
    void MovOverEvent(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t extra,
                      std::int32_t type, std::int32_t x, std::int32_t y);
    void BagOverEvent(std::int32_t x, std::int32_t y);
    // Dropped while byte variable 99901 is set; codes 4097 and 4098 reach
    // the handler as (1, 4096) and (2, 4096).
    void MediaEndEvent(std::int32_t id, std::int32_t kind, std::int32_t code) override;
    void AniNewFrameEvent(std::uint32_t id, const char* name, std::int32_t frame, std::int32_t frameCount) override;
    void KeyPressEvent(std::int32_t key, aKeyTag tag = aKeyTag::Char);
    std::int32_t VisObjEvent(std::int32_t id, std::int32_t event, std::int32_t a, std::int32_t b);

    // The empty handlers: a space without a handler of its own for an event.
    void NoEvent1(std::int32_t) {}
    void NoEvent2(std::int32_t, std::int32_t) {}
    void NoEvent4(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
    void NoEvent5(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
    void NoEvent6(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
    void NoEvent7(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                  std::int32_t) {}

    // ---- script interface: bag, variables, timers, sounds ----
    // (world/script/aApplicationBag.cpp, aApplicationVar.cpp,
    // aApplicationTim.cpp, aApplicationSou.cpp)
    // The bag's items by object id; each logs a missing object or bag.
    bool BagAdd(std::int32_t id);
    // True once the bag has been asked, whether or not the item was there.
    bool BagRem(std::int32_t id);
    bool BagRemAll();
    bool BagRemAllII();
    bool BagIsIn(std::int32_t id);
    // The item held on the cursor; false and 0 without a bag.
    bool BagIsHel();
    std::int32_t BagGetHel();
    // Empties the hand: the held item's cursors go, the release hook hears
    // of the item. Always true.
    bool BagRelHel();

    // The typed variables: false, 0 or 0.0 without the store, silently.
    bool VarDefByte(std::uint32_t id, std::uint8_t value);
    bool VarSetByte(std::uint32_t id, std::uint8_t value);
    std::uint8_t VarGetByte(std::uint32_t id);
    bool VarDefWord(std::uint32_t id, std::int16_t value);
    bool VarSetWord(std::uint32_t id, std::int16_t value);
    std::int16_t VarGetWord(std::uint32_t id);
    bool VarDefDwrd(std::uint32_t id, std::int32_t value);
    bool VarSetDwrd(std::uint32_t id, std::int32_t value);
    std::int32_t VarGetDwrd(std::uint32_t id);
    bool VarDefFloa(std::uint32_t id, float value);
    bool VarSetFloa(std::uint32_t id, float value);
    float VarGetFloa(std::uint32_t id);
    bool VarRemAll();
    // Appends a value to the story-event list (byte variables 95000 on, the
    // last index in 98017, its copy in 98016) unless it is listed already.
    void VarLisAdd(std::int32_t value);

    // The script timers; a running id is refused.
    bool TimSta(std::int32_t id, std::int32_t interval);
    bool TimSto(std::int32_t id);
    bool TimStoAll();
    bool TimIsOn(std::int32_t id);

    // Registers a sound under the current space's SOUND folder (kind 5: its
    // language's subfolder), the first of .was, .wac, .wav that exists;
    // mode 1 loads it whole, any other mode streams it in chunks.
    bool SouAdd(std::uint32_t id, std::uint32_t kind, const char* name, std::uint8_t loadFrom, std::int32_t mode,
                std::int32_t chunk);
    // mode 1 plays once, any other mode loops.
    bool SouPla(std::uint32_t id, std::int32_t mode);
    bool SouSto(std::uint32_t id, std::int32_t code);
    bool SouSetVol(std::uint32_t id, std::int32_t volume);
    bool SouKinSto(std::uint32_t kind, std::int32_t code);
    bool SouStoAll(std::int32_t code);
    bool SouIsDev();
    bool SouKinIsPla(std::uint32_t kind);


    // ---- script interface: objects, presentations, drag, close-ups, nodes
    // and exits (world/script/aApplicationObj*.cpp, aApplicationDra.cpp,
    // aApplicationPuz.cpp, aApplicationRot.cpp, aApplicationMov.cpp) ----
    // The world definitions the start-up runs, in their order.
    void SetWorldDefinitions(const aWorldDefinitions& definitions) { definitions_ = definitions; }
    const aWorldDefinitions& GetWorldDefinitions() const { return definitions_; }

    // The shell's quit confirmation calls these too.
    bool PuzSetMod(std::int32_t id, std::int32_t mode, std::int32_t modeObject) override;
    bool ObjPreSho(std::int32_t id, std::int32_t pre) override;
    bool ObjPreHid(std::int32_t id, std::int32_t pre) override;
    bool ObjSetAccRanOn(std::int32_t id, std::int32_t fromAcc, std::int32_t toAcc) override;

    // Objects.
    void AddObj(std::int32_t id, const char* name, const char* icon, std::uint8_t flags);
    // Detaches the object from every screen, the drag and the bag before it
    // is deleted.
    bool RemObj(std::int32_t id);
    // The bag lets go of an object about to be deleted: the held item and
    // its items.
    void BagForgetObj(std::int32_t id);
    std::string ObjGetNam(std::int32_t id);
    bool ObjAddPre(std::int32_t id);
    bool ObjSetPasDraCur(std::int32_t id, std::int32_t hotX, std::int32_t hotY, std::int32_t a, std::int32_t type,
                         std::int32_t b, std::int32_t c, std::int32_t option);
    bool ObjSetActDraCur(std::int32_t id, std::int32_t hotX, std::int32_t hotY, std::int32_t a, std::int32_t type,
                         std::int32_t b, std::int32_t c, std::int32_t option);
    bool ObjAddPuzAcc(std::int32_t id, std::int32_t puzzle, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2, std::uint8_t active, std::int32_t cursor, std::int32_t extra);
    bool ObjAddRotAcc(std::int32_t id, std::int32_t rotation, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2, std::uint8_t active, std::int32_t cursor, std::int32_t extra);
    bool ObjSetPuzAccKey(std::int32_t id, std::int32_t index, std::int32_t key);
    bool ObjSetAccOnOrOff(std::int32_t id, std::uint8_t v);
    bool ObjSetAccOnOrOff(std::int32_t id, std::uint8_t v, std::int32_t fromAcc, std::int32_t toAcc);
    bool ObjSetAccOn(std::int32_t id);
    bool ObjSetAccOff(std::int32_t id);
    bool ObjSetAccRanOff(std::int32_t id, std::int32_t fromAcc, std::int32_t toAcc);

    // Presentations.
    bool ObjPreAddImgToPuz(std::int32_t id, std::int32_t pre, std::int32_t puzzle, const char* name, std::int32_t x,
                           std::int32_t y, std::uint8_t shown, std::uint8_t drawMode, std::int32_t order);
    bool ObjPreAddAniToPuz(std::int32_t id, std::int32_t pre, std::int32_t puzzle, const char* name,
                           std::int32_t format, std::int32_t x, std::int32_t y, std::uint8_t drawMode,
                           std::int32_t order, std::int32_t frameCount, float framesPerSecond,
                           std::uint32_t playFlags);
    bool ObjPreAddImgToRot(std::int32_t id, std::int32_t pre, std::int32_t rotation, std::int32_t level);
    bool ObjPreAddAniToRot(std::int32_t id, std::int32_t pre, std::int32_t rotation, std::int32_t level,
                           std::int32_t frameCount, float framesPerSecond, std::uint32_t playFlags);
    bool ObjPreAddTxtToPuz(std::int32_t id, std::int32_t pre, std::int32_t puzzle, const char* text, std::int32_t x,
                           std::int32_t y, std::uint32_t font, std::int32_t r, std::int32_t g, std::int32_t b,
                           std::int32_t bgR, std::int32_t bgG, std::int32_t bgB);
    bool ObjPreSho(std::int32_t id);
    bool ObjPreHid(std::int32_t id);
    bool ObjPreHidDeaPuz(std::int32_t id, std::int32_t pre);
    bool ObjPreHidDeaPuz(std::int32_t id);
    bool ObjPreSetImgCooOnPuz(std::int32_t id, std::int32_t pre, std::int32_t x, std::int32_t y);
    std::int32_t ObjPreGetImgCooOnPuzX(std::int32_t id, std::int32_t pre, std::int32_t image);
    std::int32_t ObjPreGetImgCooOnPuzY(std::int32_t id, std::int32_t pre, std::int32_t image);
    bool ObjPreSetAniIdeOnPuz(std::int32_t id, std::int32_t pre, std::int32_t animation, std::uint32_t newId);
    bool ObjPreSetAniIdeOnRot(std::int32_t id, std::int32_t pre, std::int32_t animation, std::uint32_t newId);
    bool ObjPreAniSetActFra(std::int32_t id, std::int32_t pre, std::int32_t frame);
    bool ObjPreSetAniCooOnPuz(std::int32_t id, std::int32_t pre, std::int32_t x, std::int32_t y);
    bool ObjPrePauAni(std::int32_t id, std::int32_t pre);
    bool ObjPreUnPauAni(std::int32_t id, std::int32_t pre);
    bool ObjPrePauTimAni(std::int32_t id, std::int32_t pre, std::uint32_t duration);
    bool ObjPreSetTxtToPuz(std::int32_t id, std::int32_t pre, std::int32_t text, const char* value);
    bool ObjPreSetTxtCooToPuz(std::int32_t id, std::int32_t pre, std::int32_t text, std::int32_t x, std::int32_t y);
    std::int32_t ObjPreGetTxtWid(std::int32_t id, std::int32_t pre, std::int32_t text);

    // The drag in progress.
    aDragControl* GetDragControl() const { return AGV_dragControl; }
    // Cleared by DraSto; the input handling resets the drag after the event
    // when it finds it cleared.
    std::uint8_t GetDragContinues() const { return inputFlags_[kDragContinuesFlag]; }
    void SetDragContinues(std::uint8_t on) { inputFlags_[kDragContinuesFlag] = on; }
    bool DraSto();
    bool DraSetMod(std::uint8_t mode);
    bool DraSetCli(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    bool DraMovUp();
    bool DraMovSamY();
    bool DraMovDow();
    bool DraMovLef();
    bool DraMovSamX();
    bool DraMovRig();
    std::int32_t DraGetDisY();
    void DeleteDragCursors() override;

    // Close-ups.
    void AddPuz(std::int32_t id);
    bool PuzAddBgrImg(std::int32_t id, const char* name, std::int32_t x, std::int32_t y, std::uint8_t shown);
    bool PuzAddAmbSou(std::int32_t id, std::int32_t sound, std::int32_t volume, std::int32_t pan,
                      std::uint32_t continueMode, std::uint32_t leaveMode, std::int32_t fadeFrames);

    // Nodes.
    void AddRot(std::int32_t id, const char* name, std::uint8_t renderState, std::int32_t levelCount);
    bool SetComBufLen(std::int32_t id, std::uint32_t length);
    bool RotSetAlp(std::int32_t id, float alpha);
    bool RotSetFreOn(std::int32_t id);
    bool RotAddAmbSou(std::int32_t id, std::int32_t sound, std::int32_t volume, std::int32_t pan,
                      std::uint32_t continueMode, std::uint32_t leaveMode, std::int32_t fadeFrames);

    // Exits: from, to, the transition movie's name, the hot spot.
    bool RotAddMovToRot(std::int32_t from, std::int32_t to, const char* name, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2, std::uint8_t active, std::int32_t cursor,
                        std::int32_t extra);
    bool RotAddMovToPuz(std::int32_t from, std::int32_t to, const char* name, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2, std::uint8_t active, std::int32_t cursor,
                        std::int32_t extra);
    bool PuzAddMovToRot(std::int32_t from, std::int32_t to, const char* name, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2, std::uint8_t active, std::int32_t cursor,
                        std::int32_t extra);
    bool PuzAddMovToPuz(std::int32_t from, std::int32_t to, const char* name, std::int32_t x1, std::int32_t y1,
                        std::int32_t x2, std::int32_t y2, std::uint8_t active, std::int32_t cursor,
                        std::int32_t extra);
    bool RotSetMovToRot(std::int32_t id, std::int32_t index, float leaveAlpha, float leaveBeta, float leaveFov,
                        std::uint32_t value, std::uint8_t turnMode, float arriveAlpha, float arriveBeta,
                        float arriveFov);
    bool RotSetMovToPuz(std::int32_t id, std::int32_t index, float leaveAlpha, float leaveBeta, float leaveFov,
                        std::uint32_t value, std::uint8_t turnMode);
    bool PuzSetMovToRot(std::int32_t id, std::int32_t index, float arriveAlpha, float arriveBeta, float arriveFov);
    bool PuzSetMovOnOrOff(std::int32_t id, std::uint8_t v);
    bool PuzSetMovOn(std::int32_t id);
    bool PuzSetMovOff(std::int32_t id);
    bool RotSetMovOnOrOff(std::int32_t id, std::uint8_t v);
    bool RotSetMovOnOrOff(std::int32_t id, std::uint8_t v, std::int32_t fromMov, std::int32_t toMov);
    bool RotSetMovOn(std::int32_t id);
    bool RotSetMovRanOn(std::int32_t id, std::int32_t fromMov, std::int32_t toMov);
    bool RotSetMovRanOff(std::int32_t id, std::int32_t fromMov, std::int32_t toMov);

    // ---- services area: messages, boxes, movies, fades, cursors, the
    // shell's idle turn (world/app/aApplicationMessages.cpp,
    // aApplicationBoxes.cpp, aApplicationMovie.cpp, aApplicationFade.cpp,
    // aApplicationCursors.cpp, aApplicationScreens.cpp, aApplicationWaits.cpp) ----
    // Reads the key's message in the active language from ames.ini into
    // the two message lines; a key that is not there gives true and two
    // empty lines.
    bool GetMultiLanMes(const char* key);
    // As GetMultiLanMes, then line 2 filled with the value (its first
    // integer conversion) or the text (its first %s).
    bool GetMultiLanMesInt(const char* key, std::int32_t value);
    bool GetMultiLanMesStr(const char* key, const char* text);
    const std::string& GetMesLine1() const { return mesLine1_; }
    const std::string& GetMesLine2() const { return mesLine2_; }
    // The message and question boxes on the overlay close-up 1, with the
    // message lines; false when the overlay refuses the mode.
    bool MesBoxSho(std::int32_t area);
    bool MesBoxHid(std::int32_t area);
    bool QueBoxSho(std::int32_t area);
    bool QueBoxHid(std::int32_t area);
    // Waits ms milliseconds; 1 when they have passed (at once for 0), 2 as
    // soon as Escape is down.
    std::int32_t WaitEsc(std::uint32_t ms);
    // Plays a cinema movie of the current space full screen; 1 played, 0 not
    // found or failed. An fps above 0 replaces the movie's own rate.
    std::int32_t CinPla(const char* name, float fps);
    // 1 done, 2 skipped with ESC, 0 failed.
    std::int32_t FadOut(std::int32_t steps, std::int32_t r, std::int32_t g, std::int32_t b, std::uint32_t hold);
    std::int32_t DisFad(const char* in, const char* out, std::int32_t steps, std::uint32_t hold,
                        std::int32_t loadFrom, std::int32_t source);
    // Makes the close-up or node with the id the active screen (false, and
    // nothing changed, when there is none), switching the ambient sounds.
    bool PuzSetAct(std::int32_t id, std::uint8_t startAmbient, std::uint8_t stopPrevious);
    bool RotSetAct(std::int32_t id, std::uint8_t startAmbient, std::uint8_t stopPrevious);
    // Releases the active close-up and node; effects and dialogue stop.
    void LeaveScreens();
    // One idle turn of the shell: pointer, frame, sound poll.
    void Refresh();
    // The next frame skips the hover handling once.
    void SkipHoverOnce();
    // Nothing fills the remembered screen, so this does nothing.
    void ReturnToScreen();
    // A still cursor (any type but 4) and an animated one (type 4).
    bool CurAdd(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag, std::int32_t loadKind,
                std::uint8_t readSource);
    bool CurAdd(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag, std::int32_t a, float b,
                std::uint32_t c, std::int32_t loadKind, std::uint8_t readSource);
    bool CurSet(std::int32_t id);
    bool CurSetOff(std::int32_t id, std::int32_t x, std::int32_t y);
    // Cursors 1 and 2 from the object's hand-cursor descriptors.
    void SetHandCursors(std::int32_t objectId);
    // Cursors 3 and 4 from the object's drag-cursor descriptors.
    void SetDragCursors(std::int32_t objectId) override;

    // ---- tools area: what the state dump reads (world/tools/StateDump.cpp) ----
    const aVar* GetVarStore() const { return ASV_var; }
    const aTimer* GetTimerStore() const { return ASV_timer; }
    aList* GetBagList() const { return AGV_bag; }
    // Every cinema started since the application was made, a skipped one
    // too, as the scripts name it; CinPla appends.
    void AddStartedCinema(const char* name) { startedCinemas_.emplace_back(name ? name : ""); }
    const std::vector<std::string>& GetStartedCinemas() const { return startedCinemas_; }

    // ---- start-up area: after Init, episodes, the world reset and the game
    // jump (world/app/aApplicationStartup.cpp) ----
    // Episodes, spaces, the system episode and space, the twelve named
    // cursors and the subtitle colours.
    void InitSpacesAndCursors() override;
    // Runs the world definitions (the system space from the install path,
    // then acts 1 to 10 from the CD path) and loads the preferences.
    void InitContent() override;
    aShellBag* GetBag() override;
    // Goes to the episode and runs its start point once its disc is in; 1
    // done, 0 when the disc request is shown instead.
    std::int32_t SetEpizode(std::int32_t epizode, std::int32_t start);
    // The disc request on close-up 90006, over the system space.
    void ShowInsertCD(std::int32_t epizode);
    // The start point (group, index) of an episode group; index 1000 is the
    // second stage of loading a saved game.
    void LoadSave(std::int32_t epizode, std::int32_t index);
    std::int32_t GetPendingStart() const { return pendingStart_; }
    // Empties the world before a game is built again.
    bool ClearWorld();
    // Schedules a game jump: the next frame loads the start point code.
    bool GamJmp(std::int32_t code);

    // ---- content area: the world definitions (content/) ----
    // Each runs its space's definition table; the result of its last
    // registration call, which nobody reads.
    bool SysInitContent();
    bool A01InitContent();
    bool A02InitContent();
    bool A03InitContent();
    bool A04InitContent();
    bool A05InitContent();
    bool A06InitContent();
    bool A07InitContent();
    bool A08InitContent();
    bool A09InitContent();
    bool A10InitContent();
    // Calls the registration operation of each row in turn, expanding the
    // generator rows; checks nothing itself, so a failing row leaves its
    // operation's line in the log and the next row runs. The result of the
    // last call (true for an empty table).
    bool RunDefinition(const aDefinitionRow* rows, std::size_t count);
    // The call trace: null (the default) records nothing; the application
    // does not own it.
    void SetTrace(aTrace* trace) { trace_ = trace; }
    aTrace* GetTrace() const { return trace_; }

    // ---- scripts area: the acts' handlers, start points and fix-ups (scripts/) ----
    // Acts 4 and 7 share A07BagUse; every act but 3 and 7 has A01BagOver.
    void A01ObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void A01BagUse(std::int32_t held, std::int32_t previous);
    void A01MovLeave(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t area, std::int32_t type);
    void A01MovArrive(std::int32_t screen, std::int32_t left, std::int32_t index, std::int32_t area, std::int32_t type);
    void A01TimerTick(std::int32_t id);
    void A01AniNewFrame(std::int32_t id, const char* name, std::int32_t frame, std::int32_t frameCount);
    void A01BagOver(std::int32_t x, std::int32_t y);
    void A01MediaEnd(std::int32_t id, std::int32_t kind, std::int32_t code, std::int32_t finished);
    void A01KeywordChosen(std::int32_t keyword);
    void A02ObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void A02AniNewFrame(std::int32_t id, const char* name, std::int32_t frame, std::int32_t frameCount);
    void A02MediaEnd(std::int32_t id, std::int32_t kind, std::int32_t code, std::int32_t finished);
    void A02KeywordChosen(std::int32_t keyword);
    void A03ObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void A03ObjDrag(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, aDragControl* drag,
                    std::int32_t mode);
    void A03BagUse(std::int32_t held, std::int32_t previous);
    void A03MovLeave(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t area, std::int32_t type);
    void A03MovArrive(std::int32_t screen, std::int32_t left, std::int32_t index, std::int32_t area, std::int32_t type);
    void A03TimerTick(std::int32_t id);
    void A03AniNewFrame(std::int32_t id, const char* name, std::int32_t frame, std::int32_t frameCount);
    void A03ObjOver(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                    std::int32_t y);
    void A03BagOver(std::int32_t x, std::int32_t y);
    void A03MediaEnd(std::int32_t id, std::int32_t kind, std::int32_t code, std::int32_t finished);
    void A03KeywordChosen(std::int32_t keyword);
    void A03CounterSet(std::int32_t kind, std::int32_t value);
    void A04ObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void A04MovLeave(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t area, std::int32_t type);
    void A04MovArrive(std::int32_t screen, std::int32_t left, std::int32_t index, std::int32_t area, std::int32_t type);
    void A04TimerTick(std::int32_t id);
    void A04AniNewFrame(std::int32_t id, const char* name, std::int32_t frame, std::int32_t frameCount);
    void A04MediaEnd(std::int32_t id, std::int32_t kind, std::int32_t code, std::int32_t finished);
    void A04KeywordChosen(std::int32_t keyword);
    void A05ObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void A05MovLeave(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t area, std::int32_t type);
    void A05MovArrive(std::int32_t screen, std::int32_t left, std::int32_t index, std::int32_t area, std::int32_t type);
    void A05MediaEnd(std::int32_t id, std::int32_t kind, std::int32_t code, std::int32_t finished);
    void A05KeywordChosen(std::int32_t keyword);
    void A06ObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void A06BagUse(std::int32_t held, std::int32_t previous);
    void A06MovLeave(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t area, std::int32_t type);
    void A06MovArrive(std::int32_t screen, std::int32_t left, std::int32_t index, std::int32_t area, std::int32_t type);
    void A06TimerTick(std::int32_t id);
    void A06AniNewFrame(std::int32_t id, const char* name, std::int32_t frame, std::int32_t frameCount);
    void A06MediaEnd(std::int32_t id, std::int32_t kind, std::int32_t code, std::int32_t finished);
    void A06KeywordChosen(std::int32_t keyword);
    void A07ObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void A07BagUse(std::int32_t held, std::int32_t previous);
    void A07MovLeaveArrive(std::int32_t place, std::int32_t other, std::int32_t index, std::int32_t area,
                           std::int32_t type);
    void A07TimerTick(std::int32_t id);
    void A07AniNewFrame(std::int32_t id, const char* name, std::int32_t frame, std::int32_t frameCount);
    void A07MediaEnd(std::int32_t id, std::int32_t kind, std::int32_t code, std::int32_t finished);
    void A07KeywordChosen(std::int32_t keyword);
    void A08ObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void A08BagUse(std::int32_t held, std::int32_t previous);
    void A08MovLeave(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t area, std::int32_t type);
    void A08MovArrive(std::int32_t screen, std::int32_t left, std::int32_t index, std::int32_t area, std::int32_t type);
    void A08TimerTick(std::int32_t id);
    void A08AniNewFrame(std::int32_t id, const char* name, std::int32_t frame, std::int32_t frameCount);
    void A08MediaEnd(std::int32_t id, std::int32_t kind, std::int32_t code, std::int32_t finished);
    void A08KeywordChosen(std::int32_t keyword);
    void A09ObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void A09BagUse(std::int32_t held, std::int32_t previous);
    void A09MovLeave(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t area, std::int32_t type);
    void A09MovArrive(std::int32_t screen, std::int32_t left, std::int32_t index, std::int32_t area, std::int32_t type);
    void A09TimerTick(std::int32_t id);
    void A09AniNewFrame(std::int32_t id, const char* name, std::int32_t frame, std::int32_t frameCount);
    void A09MediaEnd(std::int32_t id, std::int32_t kind, std::int32_t code, std::int32_t finished);
    void A09KeywordChosen(std::int32_t keyword);
    void A10ObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void A10MovLeaveArrive(std::int32_t place, std::int32_t other, std::int32_t index, std::int32_t area,
                           std::int32_t type);
    void A10TimerTick(std::int32_t id);
    void A10MediaEnd(std::int32_t id, std::int32_t kind, std::int32_t code, std::int32_t finished);
    void A10KeywordChosen(std::int32_t keyword);
    void A10CounterSet(std::int32_t kind, std::int32_t value);
    // Start points of the episode groups: (episode, start index); the
    // episode argument is not read. The result of the last service called,
    // or the index when the episode has no such start point.
    std::int32_t Epizode02Start(std::int32_t epizode, std::int32_t start);
    std::int32_t Epizode03Start(std::int32_t epizode, std::int32_t start);
    std::int32_t Epizode04Start(std::int32_t epizode, std::int32_t start);
    std::int32_t Epizode05Start(std::int32_t epizode, std::int32_t start);
    std::int32_t Epizode06Start(std::int32_t epizode, std::int32_t start);
    std::int32_t Epizode12Start(std::int32_t epizode, std::int32_t start);
    // The named state fix-ups; the result of their last call. A value
    // without a case is logged with code 0 and changes nothing.
    bool GameUserCallONE(std::int32_t value);
    bool GameUserCallTWO(std::int32_t value);
    bool GameUserCallTHREE(std::int32_t value);
    bool GameUserCallFOUR(std::int32_t value);
    // Plays a start-point or fix-up table (scripts/StartPointOps.h): one
    // service call a row, each in the call trace; the last call's result.
    std::int32_t RunStartPoint(const aStartPointRow* rows, std::size_t count);
    // Fix-up 1 to 4 (GameUserCallONE to FOUR) with a value; an episode's
    // start point, the index when it has none.
    std::int32_t RunUserCall(std::int32_t which, std::int32_t value);
    std::int32_t RunEpizodeStart(std::int32_t epizode, std::int32_t index);

    // ---- keyword box and system space area (world/screens/aApplicationBox.cpp,
    // aApplicationSys*.cpp) ----
    // The keyword box: put on a close-up (the text is not used; the read
    // source picks loose files or the art archive), opened with a set of
    // keywords.ini at (x, y), closed. Each logs a wrong close-up or box.
    bool VisAddBoxToPuz(std::int32_t id, std::int32_t puzzle, const char* text, std::uint8_t readSource);
    bool BoxShow(std::int32_t id, std::int32_t puzzle, std::int32_t set, std::int32_t x, std::int32_t y);
    bool BoxHide(std::int32_t id, std::int32_t puzzle);

    // The system space's handlers: the table's system entries run them, in
    // space 100 and for the overlay close-up's events in every space.
    static aSystemHandlers SystemHandlers();
    void SysObjClick(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                     std::int32_t y);
    void SysObjDrag(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz,
                    aDragControl* drag, std::int32_t mode);
    void SysObjOver(std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz, std::int32_t x,
                    std::int32_t y);
    // After the act's own, in every space: the travel items.
    void SysBagUse(std::int32_t held, std::int32_t previous);
    // Every hover highlight of the menus off; also the bag bar's hover.
    void SysHoverReset();
    void SysAniNewFrame(std::int32_t id, const char* name, std::int32_t frame, std::int32_t frameCount);
    // Every key of every space; the tag tells a pressed key (F4, Delete,
    // arrows, pages) from a typed character of the same code.
    void SysKey(std::int32_t key, aKeyTag tag);
    // The lists' choices and the keyword box's: the result goes back to the
    // visual object.
    std::int32_t SysVisObjEvent(std::int32_t id, std::int32_t event, std::int32_t value, std::int32_t extra);
    // The system commands 0 to 20.
    void SysCom(std::int32_t command);
    // Whether F4 saves now: not on the menus (90000 to 90008), not while a
    // jump or a load is pending.
    bool SysQuickSaveAllowed();
    // The question box's world reset runs as this game jump, before the
    // next frame draws: the world is built again, the box closed and the
    // mode restored.
    static constexpr std::int32_t kJumpWorldReset = 9000;
    // A load that read its file but found nothing to show ends as this
    // jump: the world reset, the main menu and the message "CanNotLoadGame".
    static constexpr std::int32_t kJumpLoadFailed = 9001;
    void SysWorldReset();

    // ---- list-view area: list views, saved-game lists, slot and quick
    // saves, game jumps (world/screens/aApplicationVisLis.cpp,
    // world/save/aApplicationFilLis.cpp, aApplicationSavGam.cpp,
    // aApplicationLoadGame.cpp) ----
    // Puts a list view on a close-up: layout flags; image and icon
    // directories and the eleven picture names; load option; origin;
    // background offset; item area x, y, width, height, pitch, gap; up image
    // offset and hot spot; down image offset and hot spot; picture x, y,
    // format, option; mark offset; visible count; normal and chosen colour;
    // text background; font; read source.
    bool VisAddLisToPuz(std::int32_t visual, std::int32_t puzzle, std::uint32_t layout, const char* imageDir,
                        const char* iconDir, const char* background, const char* upOff, const char* upOver,
                        const char* upThird, const char* upOn, const char* downOff, const char* downOver,
                        const char* downThird, const char* downOn, const char* mark, const char* markChosen,
                        std::uint8_t loadOption, std::int32_t x, std::int32_t y, std::int32_t bgrX, std::int32_t bgrY,
                        std::int32_t itemX, std::int32_t itemY, std::int32_t itemW, std::int32_t itemH,
                        std::int32_t pitch, std::int32_t gap, std::int32_t upImgX, std::int32_t upImgY,
                        std::int32_t upX, std::int32_t upY, std::int32_t upW, std::int32_t upH,
                        std::int32_t downImgX, std::int32_t downImgY, std::int32_t downX, std::int32_t downY,
                        std::int32_t downW, std::int32_t downH, std::int32_t pictureX, std::int32_t pictureY,
                        std::int32_t pictureFormat, std::uint8_t pictureOption, std::int32_t markX,
                        std::int32_t markY, std::int32_t visibleCount, std::int32_t r, std::int32_t g,
                        std::int32_t b, std::int32_t chosenR, std::int32_t chosenG, std::int32_t chosenB,
                        std::int32_t bgR, std::int32_t bgG, std::int32_t bgB, std::int32_t font,
                        std::uint8_t readSource);
    // The list view (visual, close-up); each logs a wrong close-up or a
    // visual that is not a list on it.
    bool VisLisAdd(std::int32_t visual, std::int32_t puzzle, std::int32_t object);
    bool VisLisRem(std::int32_t visual, std::int32_t puzzle, std::int32_t object, std::uint8_t removeFromWorld);
    bool VisLisRemAll(std::int32_t visual, std::int32_t puzzle, std::uint8_t removeFromWorld);
    bool VisLisIsIn(std::int32_t visual, std::int32_t puzzle, const char* name);
    // 0 when none is chosen, and after a failure.
    std::uint32_t VisLisGetObjCli(std::int32_t visual, std::int32_t puzzle);
    bool VisLisSetOn(std::int32_t visual, std::int32_t puzzle);
    bool VisLisSetOff(std::int32_t visual, std::int32_t puzzle);
    bool VisLisSetIcoDir(std::int32_t visual, std::int32_t puzzle, const char* dir);
    bool VisLisResObjCli(std::int32_t visual, std::int32_t puzzle);

    // The saved-game lists: each loads the list file of data\Save, changes
    // it and writes it back whole; false after its line.
    // With a unit the list is written as the last file of that save.
    bool FilLisAdd(const char* list, const char* key, const char* text, const char* com,
                   aSaveUnit* unit = nullptr);
    bool FilLisRep(const char* list, const char* oldKey, const char* key, const char* text, const char* com,
                   aSaveUnit* unit = nullptr);
    // The key's record made the last one, every older record of the key
    // gone, in one write of the list staged in the unit; FilLisAdd's lines.
    bool FilLisSet(const char* list, const char* key, const char* text, const char* com, aSaveUnit& unit);
    bool FilLisRem(const char* list, const char* key);
    // Lists every record whose com begins with the prefix (every record for
    // an empty one) as object 2000000 + its index on the list view.
    bool FilLisLoa(const char* list, std::int32_t visual, std::int32_t puzzle, const char* prefix);
    // The com of the key's record; "" without the record or the list.
    std::string FilLisGetCom(const char* list, const char* key);
    // The files of a saved game and its record; on success the save
    // screen's name lines are cleared and the load button goes off. False,
    // with the record kept, when a file cannot be deleted.
    bool SavGamDel(const char* name);
    // The automatic save "SaveGame.ors".
    bool SavGamDelAuto();
    bool SavGamAutoExists();
    // The save screen's save button: SaveGame.ors and the screenshot copied
    // into the slot of the name (a new one, or the one the list shows under
    // it), the list updated, then the game resumes; false after the message
    // box "CanNotSaveGame".
    bool SavGamToSlot(const char* name);
    // F4 in the game: "QuickSave.ors" written, its screenshot a fifth the
    // size beside it, and one "(QuickSave)" record at the end of the list,
    // all three renamed into place together. False, with the message box
    // "CanNotSaveGame" and the previous quick save whole, when any fails.
    bool SavGamQuick();
    // The name typed or chosen on the save and load screens, which the
    // system space's handlers keep and game jump 51 loads.
    const std::string& GetSaveName() const { return saveName_; }
    void SetSaveName(const char* name) { saveName_ = name ? name : ""; }
    // The closing picture sequence over sound 19000; Escape ends it.
    void ShowSlides();
    // Carries out the game jump GamJmp scheduled: a new game, a saved game
    // loaded, an episode's start point, or the main menu.
    void LoadGame(std::int32_t space, std::int32_t code) override;
    // The start timer's end: the main menu, with no key typed before it.
    void GoToStartMenu() override;

    // ---- encyclopedia area (world/screens/aApplicationEnc.cpp) ----
    // The encyclopedia page (visual, close-up): put on a close-up with its
    // words file and read source, its picture place, text area and auto
    // flag, and the article it shows. Each logs a wrong close-up or a visual
    // that is not a page on it.
    bool VisAddEncToPuz(std::int32_t id, std::int32_t puzId, const char* fileName, std::uint8_t readSource);
    bool VisEncSetParameters(std::int32_t id, std::int32_t puzId, std::int32_t pictureX, std::int32_t pictureY,
                             std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right,
                             std::uint8_t autoOn);
    bool ShowFile(std::int32_t id, std::int32_t puzId, const char* fileName);

    // ---- input area: pointer, buttons, keys and moves through exits
    // (world/input/) ----
    // The shell's input. Mouse operations take the view point (panorama
    // coordinates while a node is shown), then the screen point. Each stops
    // as soon as an event it raised leaves a game jump pending (mode 4).
    void MouseMoveEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseDragEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseLeftDownEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    // A release without CTRL allows the exits' transition movies, one with
    // CTRL does not; both then handle the release alike.
    void MouseLeftUpEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseLeftUpCtrlEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    // A release on the top band: nothing.
    void MouseTopBarEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseRightEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void KeyEvent(std::int32_t code, aKeyTag tag) override;
    // TAB on the menus: the pointer to the next (previous) switched-on
    // accessibility of the active close-up whose extra value is the value.
    void CurToNexObj(std::int32_t value) override;
    void CurToPreObj(std::int32_t value) override;

    // The screen point of the last hover; the scripts place boxes there.
    std::int32_t GetLastPointerX() const { return lastPointerX_; }
    std::int32_t GetLastPointerY() const { return lastPointerY_; }
    // How the key being handled came (a character until the first key).
    aKeyTag GetKeyTag() const { return keyTag_; }
    // The accessibility the menus' keyboard navigation stands on: one
    // index for the whole application; the start menu sets it.
    std::int32_t GetCurObjIndex() const { return curObjIndex_; }
    void SetCurObjIndex(std::int32_t index) { curObjIndex_ = index; }
    // The active node's freeze flag as the bag copied it when it last opened
    // over a node; 0 until then. Saved games keep it.
    std::uint8_t GetBagFreeze() const { return bagFreeze_; }
    void SetBagFreeze(std::uint8_t freeze) { bagFreeze_ = freeze; }
    // While non-zero the right button is ignored.
    std::uint8_t GetInputBlock() const { return inputFlags_[kInputBlockFlag]; }
    void SetInputBlock(std::uint8_t on) { inputFlags_[kInputBlockFlag] = on; }
    // 1 after a left release without CTRL, 0 after one with CTRL.
    std::uint8_t GetCtrlFree() const { return transitionMoviesAllowed_; }

    // ---- save area: save games and the start menu (world/save/) ----
    // Writes the whole game state into DATA\SAVE\<user directory>\<name>.ors
    // (mode 2; a temporary file renamed over the old one, which a failure
    // keeps) or reads it back (mode 1): the first stage restores the world
    // and the state record, then goes to the saved episode, whose second
    // stage (LoadSave(episode, 1000)) may wait for its disc. The steps run
    // after the second stage, in order; a cancelled disc request drops
    // them. True when written, or when the first stage has read the file.
    bool LoadSave(const char* name, std::uint8_t mode, aPostLoadSteps steps = {});
    // Writes the game of the name as one file of a save of several, renamed
    // into place when the unit commits.
    bool WriteGame(const char* name, aSaveUnit& unit);
    // The save file of the name.
    std::string GetSavePath(const char* name);
    // A first stage waits for its disc with the save file open; saves are
    // refused meanwhile.
    bool IsLoadPending() const { return pendingLoad_.IsPending(); }
    // The disc request's cancel: closes the waiting save file, drops its
    // steps and shows the main menu.
    void CancelPendingLoad();
    // Leaves the game for the main menu; save 1 first writes "SaveGame" and
    // keeps the last frame as ASV_SaveImage. False when either failed.
    bool StartMenu(std::int32_t save);
    // Flags every close-up, node, object and sound now registered: only
    // these have records in a save file. The start-up calls it once the
    // world definitions have run.
    void MarkRegistered();

    // ---- not built yet ----
    // Placeholders defined in world/app/aApplicationPending.cpp, which do
    // nothing and report nothing. The area that builds one moves its
    // declaration into its own block and deletes the placeholder there.
    std::int32_t GetCursorType() override;
    void DrawCursor(std::int32_t x, std::int32_t y) override;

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
    // The five input flags as start-up, the world reset and teardown leave
    // them: 1, 1, 1, 0, 1.
    void ResetInputFlags();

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
    aTimer* ASV_timer = nullptr;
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

    // ---- script interface members ----
    // Which of the five input flags says that a drag goes on after the event
    // being handled.
    static constexpr int kDragContinuesFlag = 2;
    // Where each id sits in ASV_objLis, ASV_puzLis and ASV_rotLis; emptied
    // with the lists' elements.
    aIdIndex objIds_, puzIds_, rotIds_;
    aWorldDefinitions definitions_;

    // ---- services area members ----
    // The two lines of the last message read, and line 2 as read before it
    // was filled with a value.
    std::string mesLine1_, mesLine2_, mesFormat_;

    // ---- start-up area members ----
    // The start point of the last SetEpizode that had to ask for a disc.
    std::int32_t pendingStart_ = 0;

    // ---- list-view area members ----
    // At start-up, before InitSaveList: the temporaries and copies aside
    // that saves killed half way left in data\Save.
    void ClearSaveLeftovers();
    // At start-up: an empty user.aba in data\Save when there is none.
    void InitSaveList();
    // The world reset and the content registered again, as before a jump.
    void ResetWorld();
    // The in-game menu shown again over a loaded game that was saved with
    // it open.
    void RestoreInGameMenu();
    void ShowCanNotLoad(const char* name);
    // The message box "CanNotSaveGame" with the name.
    void ShowCanNotSave(const char* name);
    std::string saveName_;

    // ---- input area members ----
    // Which of the five input flags ignores the right button.
    static constexpr int kInputBlockFlag = 3;
    // Both release operations.
    void MouseLeftEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y);
    // A hit accessibility's press and drag start, and its click and take;
    // each true when a game jump is now pending.
    bool PressAccesibility(const aInputHit& hit, aInputScreen screen, std::int32_t px, std::int32_t py);
    bool ClickAccesibility(const aInputHit& hit, aInputScreen screen, std::int32_t px, std::int32_t py);
    // The move through a hit exit.
    void MoveThroughExit(const aExitMove& move);
    // A key's click at the centre of a rectangle: a release there, with CTRL
    // or without as the key state says.
    void KeyClickAt(std::int32_t cx, std::int32_t cy, std::int32_t vx, std::int32_t vy);
    bool Loading() const { return mode_ == 4; }
    std::int32_t lastPointerX_ = 0, lastPointerY_ = 0;
    aKeyTag keyTag_ = aKeyTag::Char;
    std::int32_t curObjIndex_ = 0;
    std::uint8_t bagFreeze_ = 0;

    // ---- tools area members ----
    std::vector<std::string> startedCinemas_;

    // ---- content area members ----
    aTrace* trace_ = nullptr;

    // ---- keyword box and system space area members ----
    // The preference values the preferences screen shows (two sliders 0 to
    // 24, two toggles) and those it opened with.
    std::int32_t prefShown_[4] = {24, 24, 0, 1};
    std::int32_t prefOpened_[4] = {24, 24, 0, 1};
    // The menu button hovered last and the next of the six hover sounds.
    std::int32_t lastHovered_ = 0;
    std::int32_t hoverSound_ = 0;
    // Whether object 1's presentations are shown (a click toggles them).
    std::uint8_t objectOneShown_ = 1;
    // The mode the world reset's jump restores.
    std::int32_t modeBeforeReset_ = 0;
    // The steps of the handlers, each in its own file.
    void SysQuestionClick(std::int32_t area);
    void SysDiscClick(std::int32_t area);
    void SysVisitClick(std::int32_t object);
    void SysOpenSaveScreen();
    void SysOpenLoadScreen();
    void SysOpenPreferences();
    void SysShowPreferences();
    void SysStorePreferences(const std::int32_t (&values)[4]);
    void SysApplyPreferences();
    void SysShowSaveName();
    void SysHide(std::int32_t object, std::int32_t pre);
    void SysWheelStep(std::int32_t wheel, std::int32_t step);
    void SysCounterElements(bool on);
    std::int16_t SysCounterValue();
    // The screens of the bag's calendar, alphabet and diary items and the
    // way back from them (aApplicationSysBagScreens.cpp).
    bool SysItemScreenAllowed(std::int32_t screen, std::uint32_t openFlag);
    void SysRememberPlace(std::uint32_t wasNode, std::uint32_t id);
    void SysReturnToPlace(std::uint32_t wasNode, std::uint32_t id);
    void SysOpenItemScreen(std::int32_t item);
    void SysItemScreenClick(std::int32_t object, std::int32_t area);
    void SysOpenDiary();
    void SysShowDiaryPage();
    void SysDiaryClick(std::int32_t area);

    // ---- save area members ----
    // The second stage of a load, from the pending load's state record.
    void FinishLoad();
    bool WriteSave(const std::string& path, aSaveUnit& unit);
    // Sections 2 to 8, in either mode, each failure with its line.
    bool LoadSaveSections(aFileIo* fp, std::uint8_t mode, std::uint32_t tick);
    bool ReadSave(const std::string& path, aPostLoadSteps steps);
    aPendingLoad pendingLoad_;

    // ---- script area members ----
    // The system entries are the system space's own handlers from
    // construction (see the constructor).
    aHandlerTable handlers_;
};

// The application; null before it is made and after it is gone.
aApplication* GetApplication();

// The extension of an image file format: 0 "bmp", 1 "tga", 2 "cin",
// 3 "cnm", 5 "bma", 6 "tgc", any other "".
const char* GetImageFileExtension(std::int32_t format);

// The screenshot of the last frame that a save game stores beside it; the
// application frees it.
extern aImage* ASV_SaveImage;
