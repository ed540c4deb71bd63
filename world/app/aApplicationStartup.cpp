// The application's start-up after Init (episodes, spaces, cursors, the
// world definitions), the bag, timers and variables Init makes, going to an
// episode with its disc check, the world reset and the game jump.
#include <cstdio>
#include <new>
#include <string>

#include "engine/animation/aCursorHandler.h"
#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "engine/file/aArtHandler.h"
#include "engine/image/aImage.h"
#include "engine/sound/Noice.h"
#include "engine/sound/aSoundHandler.h"
#include "platform/Platform.h"
#include "world/app/TextScan.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/app/aPreFer.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/screens/SysIds.h"
#include "world/screens/aList.h"
#include "world/script/aDragControl.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"
#include "world/tools/aTrace.h"

namespace {

constexpr std::int32_t kSystemEpizode = 1;
constexpr std::int32_t kDiscRequestObject = 21;
constexpr std::int32_t kDiaryItem = 97001;

struct Cursor {
    std::int32_t id;
    const char* name;
    std::int32_t type;
    // Animated cursors (type 4): frame count, rate, and the third value.
    std::int32_t frames;
    float rate;
    std::uint32_t value;
    bool hasHotSpot;
    std::int32_t hotX, hotY;
};

constexpr Cursor kCursors[] = {
    {54, "CUR_no", 3, 0, 0.0F, 0, false, 0, 0},
    {51, "CUR_busy", 3, 0, 0.0F, 0, true, 8, 8},
    {50, "cur_idle", 3, 0, 0.0F, 0, true, 24, 2},
    {53, "cur_muv", 4, 3, 5.0F, 16, true, 24, 2},
    {55, "cur_back", 3, 0, 0.0F, 0, true, 24, 2},
    {56, "CUR_MenuIdle", 3, 0, 0.0F, 0, true, 15, 2},
    {57, "CUR_MenuActive", 3, 0, 0.0F, 0, true, 15, 2},
    {59, "cur_zoom", 4, 2, 5.0F, 16, true, 17, 14},
    {60, "cur_take", 3, 0, 0.0F, 0, true, 24, 2},
    {61, "cur_action", 3, 0, 0.0F, 0, true, 24, 2},
    {62, "cur_actionobject", 3, 0, 0.0F, 0, true, 24, 2},
    {63, "cur_drag", 3, 0, 0.0F, 0, true, 24, 2},
};

}  // namespace

// ---- Init's steps 18 to 21 and the bag's teardown ----

bool aApplication::InitBag() {
    if (ART_BAG) readSource_ = 'f';
    AGV_bag = new (std::nothrow) aList();
    if (!AGV_bag) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> AGV_bag == NULL");
        return false;
    }
    AGV_bag->SetOrigin(0, 0);
    AGV_bag->SetSlotRect(20, 35, 40, 60);
    AGV_bag->SetBackgroundOffset(0, 0);
    AGV_bag->SetSlotCount(10);
    AGV_bag->SetLeftStrip(0, 0, 30, 448);
    AGV_bag->SetRightStrip(610, 0, 30, 448);
    AGV_bag->SetLeftArrow(6, 12);
    AGV_bag->SetRightArrow(622, 12);
    AGV_bag->SetHighlightOffset(0, 0);
    AGV_bag->SetScrollPeriod(500);
    if (!AGV_bag->openImage("bagbgr.tga", "", "", "", "", "", "", "bag_h.tga", readSource_)) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> Can not init Bag");
        return false;
    }
    AGV_bag->InitControls();
    // The bar's menu button saves and leaves for the main menu; its item
    // screen button is the system space's use of the diary item, read from
    // the handler table at the click so an installed table is the one used.
    AGV_bag->SetMenuHook([this] { StartMenu(1); });
    AGV_bag->SetItemScreenHook([this] {
        if (handlers_.system.bagUse) handlers_.system.bagUse(*this, kDiaryItem, 0);
    });
    readSource_ = 'e';
    return true;
}

bool aApplication::InitTimers() {
    ASV_timer = new (std::nothrow) aTimer();
    if (!ASV_timer) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> ASV_timer == NULL");
        return false;
    }
    return true;
}

bool aApplication::InitVariables() {
    ASV_var = new (std::nothrow) aVar();
    if (!ASV_var) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init(HWINDOW hw) ASV_var == NULL");
        return false;
    }
    return true;
}

void aApplication::FreeBag() {
    delete AGV_bag;
    AGV_bag = nullptr;
}

aShellBag* aApplication::GetBag() { return AGV_bag; }

// ---- the rest of the start-up ----

void aApplication::InitSpacesAndCursors() {
    AddEpizode(2, "One", 1);
    AddEpizode(3, "Two", 2);
    AddEpizode(4, "Three", 2);
    AddEpizode(5, "Four", 2);
    AddEpizode(6, "Five", 2);
    AddEpizode(12, "Eleven", 0);
    for (std::int32_t n = 1; n <= 10; ++n) {
        char name[8];
        char dir[8];
        std::snprintf(name, sizeof name, "A%02d", static_cast<int>(n));
        std::snprintf(dir, sizeof dir, "a%02d", static_cast<int>(n));
        AddSpace(n, name, dir, 102, 1);
    }
    SetEpizode(kSystemEpizode, 0);
    SetSpace(aHandlerTable::kSystemSpace);
    const std::uint8_t source = ART_CURSOR ? 'f' : 'e';
    for (const Cursor& c : kCursors) {
        if (c.type == 4)
            CurAdd(c.id, c.name, c.type, 1, c.frames, c.rate, c.value, 3, source);
        else
            CurAdd(c.id, c.name, c.type, 1, 3, source);
        if (c.hasHotSpot) CurSetOff(c.id, c.hotX, c.hotY);
    }
    SubTitSetCol(255, 255, 255);
    SubTitSetBgrCol(50, 50, 50);
}

void aApplication::InitContent() {
    // The trace sees the registration state each definition runs with.
    auto state = [this] {
        if (!trace_) return;
        trace_->Call("ReadSource", readSource_);
        trace_->Call("LoadFrom", registrationRoot_);
    };
    readSource_ = ART_SY ? 'f' : 'e';
    registrationRoot_ = 2;
    state();
    if (definitions_.system) definitions_.system(*this);
    registrationRoot_ = 1;
    for (std::int32_t n = 1; n <= aWorldDefinitions::kActs; ++n) {
        readSource_ = SpaIsArt(n) == 102 ? 'f' : 'e';
        state();
        const aWorldDefinition& act = definitions_.acts[static_cast<std::size_t>(n - 1)];
        if (act) act(*this);
    }
    MarkRegistered();
    readSource_ = (ART_SY || SpaIsArt(GetSpace()) == 102) ? 'f' : 'e';
    if (trace_) trace_->Call("ReadSource", readSource_);
    mode_ = 0;
    if (!AGV_preferences) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> AGV_preferences == NULL");
        return;
    }
    const bool loaded = AGV_preferences->Load();
    if (trace_) trace_->Record("AGV_preferences->Load", loaded);
    if (!loaded) ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> AGV_preferences->Load failed");
    subtitlesWanted_ = static_cast<std::uint8_t>(AGV_preferences->Get(3));
}

// ---- episodes and their start points ----

std::int32_t aApplication::SetEpizode(std::int32_t epizode, std::int32_t start) {
    // Without CHECKCD every episode is on the disc in the drive, and an
    // install without data\cd.ini must not ask for one.
    bool rightDisc = true;
    if (epizode != kSystemEpizode && CHECKCD != 0) {
        std::int32_t number = -1;
        if (auto bytes = plat::Files().ReadAll(GetCDPath() + "data\\cd.ini")) {
            std::size_t pos = 0;
            textscan::ReadDecimal(*bytes, pos, number);
        }
        rightDisc = GameEpizodeOnCD(epizode) == static_cast<std::int8_t>(number & 0xFF);
    }
    LeaveScreens();
    SouStoAll(8);
    if (ASV_sou) ASV_sou->Clear();
    if (epizode != kSystemEpizode && AGV_art) AGV_art->CloseCD();
    if (rightDisc) {
        SetEpizodeSoft(epizode);
        LoadSave(epizode, start);
        return 1;
    }
    pendingStart_ = start;
    GetMultiLanMesInt("InsertCD", GameEpizodeOnCD(epizode));
    ShowInsertCD(epizode);
    return 0;
}

void aApplication::ShowInsertCD(std::int32_t epizode) {
    SetEpizode(kSystemEpizode, 0);
    SetSpace(aHandlerTable::kSystemSpace);
    ObjPreSetTxtToPuz(kDiscRequestObject, 0, 0, GetMesLine1().c_str());
    ObjPreSetTxtCooToPuz(kDiscRequestObject, 0, 0, 235, 193);
    ObjPreSetTxtToPuz(kDiscRequestObject, 0, 1, GetMesLine2().c_str());
    ObjPreSetTxtCooToPuz(kDiscRequestObject, 0, 1, 235, 213);
    ObjPreSho(kDiscRequestObject, 0);
    ObjSetAccOff(kDiscRequestObject);
    ObjSetAccRanOn(kDiscRequestObject, 0, 0);
    ObjSetAccRanOn(kDiscRequestObject, epizode, epizode);
    PuzSetAct(sysids::kDiscRequest, 1, 1);
}

void aApplication::LoadSave(std::int32_t epizode, std::int32_t index) {
    // 1000 is the second stage of loading a saved game (world/save/).
    if (index == 1000) {
        FinishLoad();
        return;
    }
    // The system episode's start point is the empty handler; 7 to 11 have
    // none.
    if (epizode == kSystemEpizode) {
        NoEvent2(epizode, index);
        return;
    }
    if (epizode < 2 || epizode > aHandlerTable::kGroups || (epizode >= 7 && epizode <= 11)) return;
    const aStartPoint& start = handlers_.start[static_cast<std::size_t>(epizode - 1)];
    if (start) start(*this, epizode, index);
}

// ---- the world reset and the game jump ----

bool aApplication::ClearWorld() {
    SouStoAll(128);
    NoiceRemoveAll();
    ResetInputFlags();
    TimStoAll();
    VarRemAll();
    BagRelHel();
    BagRemAll();
    BagRemAllII();
    // The keyword records belong to the game that is left.
    if (AGV_bag) AGV_bag->ClearKeywordRecords();
    LeaveScreens();
    // The arrays stay; the id maps beside them go with their elements.
    if (ASV_puzLis) ASV_puzLis->DeleteAll<aPuzzle>();
    puzIds_.Clear();
    if (ASV_rotLis) ASV_rotLis->DeleteAll<aRotation>();
    rotIds_.Clear();
    if (ASV_objLis) ASV_objLis->DeleteAll<aObject>();
    objIds_.Clear();
    if (AGV_dragControl) AGV_dragControl->Reset();
    if (ASV_sou) ASV_sou->Clear();
    delete ASV_SaveImage;
    ASV_SaveImage = nullptr;
    menuEpizode_ = 0;
    frozenRot_ = nullptr;
    return true;
}

bool aApplication::GamJmp(std::int32_t code) {
    mode_ = 4;
    jumpCode_ = code;
    SouStoAll(64);
    // A line the stop reports goes on with its conversation, and a screen it
    // shows takes the application out of the jump, which would then never
    // be carried out. A jump asked for meanwhile stands as it is.
    if (mode_ != 4) {
        mode_ = 4;
        jumpCode_ = code;
    }
    return true;
}
