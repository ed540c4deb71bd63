// Save games: writing the whole game state into one file, reading it back in
// two stages joined by the pending load (the second waits for the saved
// episode's disc), and flagging what the world definitions registered, which
// alone has records in the file.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "engine/core/aString.h"
#include "engine/file/aFileIo.h"
#include "engine/sound/Noice.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/app/aPreFer.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/save/aSaveUnit.h"
#include "world/screens/aList.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"

namespace {

constexpr char kSaveCode[12] = "OrvSav 1.00";
constexpr std::size_t kHeaderSize = 20;
constexpr std::int32_t kSecondStage = 1000;

std::string LoadSaveLine(const char* what) { return std::string("aApplication::LoadSave -> ") + what; }

void Log(const char* what) { ErrorLog.Error(kWorldErrorCode, LoadSaveLine(what).c_str()); }
void Log(const char* what, const std::string& text) {
    ErrorLog.ErrorString(kWorldErrorCode, LoadSaveLine(what).c_str(), text.c_str());
}
void LogAt(const char* what, std::int32_t position) {
    ErrorLog.ErrorLong(kWorldErrorCode, LoadSaveLine(what).c_str(), position);
}

// Size and modification time of the program file, low 32 bits each; zeros
// when it cannot be examined.
struct ProgramStamp {
    std::uint32_t size = 0;
    std::uint32_t mtime = 0;
};

ProgramStamp StampOf(const std::string& program) {
    ProgramStamp stamp;
    if (auto st = plat::Files().Stat(program)) {
        stamp.size = static_cast<std::uint32_t>(st->size);
        stamp.mtime = static_cast<std::uint32_t>(st->mtime);
    }
    return stamp;
}

// Runs `each` over the flagged elements of a world list in list order; the
// first failure logs its line with the element's place in the list.
template <class T, class Each>
bool EachRegistered(aPtrArray* list, const char* what, Each each) {
    if (!list) return true;
    for (std::int32_t i = 0; i < list->count; ++i) {
        T* element = list->Get<T>(i);
        if (!element || !element->IsRegistered()) continue;
        if (!each(*element)) {
            LogAt(what, i);
            return false;
        }
    }
    return true;
}

}  // namespace

std::string aApplication::GetSavePath(const char* name) {
    // The user directory is the saved-game list's entry for the user name.
    // It stays empty: the user name is empty unless a save file set it, and
    // the list never holds an empty name, so every save lies in DATA\SAVE
    // itself (the doubled backslash resolves as one).
    const std::string userDir = FilLisGetCom("user.aba", GetUseNam().c_str());
    return GetInstallPath() + "DATA\\SAVE\\" + userDir + "\\" + (name ? name : "") + ".ors";
}

void aApplication::MarkRegistered() {
    if (ASV_puzLis)
        for (std::int32_t i = 0; i < ASV_puzLis->count; ++i)
            if (aPuzzle* p = ASV_puzLis->Get<aPuzzle>(i)) p->SetRegistered(true);
    if (ASV_rotLis)
        for (std::int32_t i = 0; i < ASV_rotLis->count; ++i)
            if (aRotation* r = ASV_rotLis->Get<aRotation>(i)) r->SetRegistered(true);
    if (ASV_objLis)
        for (std::int32_t i = 0; i < ASV_objLis->count; ++i)
            if (aObject* o = ASV_objLis->Get<aObject>(i)) o->SetRegistered(true);
    NoiceMarkRegistered();
}

bool aApplication::LoadSave(const char* name, std::uint8_t mode, aPostLoadSteps steps) {
    if (mode == 1) {
        pendingLoad_.SetName(name ? name : "");
        return ReadSave(GetSavePath(name), std::move(steps));
    }
    aSaveUnit unit;
    if (!WriteGame(name, unit)) return false;
    if (unit.Commit()) return true;
    Log("Can not write -> ", GetSavePath(name));
    return false;
}

bool aApplication::WriteGame(const char* name, aSaveUnit& unit) {
    const std::string path = GetSavePath(name);
    // The pending load's file and record would be lost under a save.
    if (pendingLoad_.IsPending()) {
        Log("Load pending -> ", path);
        return false;
    }
    return WriteSave(path, unit);
}

bool aApplication::WriteSave(const std::string& path, aSaveUnit& unit) {
    // Written beside the save and renamed over it by the unit's commit: the
    // old save (which resume and the slots copy) survives any failure.
    const std::string temp = unit.Stage(path);
    pendingLoad_.SetMode(2);
    std::unique_ptr<aFileIo> fp(new (std::nothrow) aFileIo());
    if (!fp) {
        Log("fp == NULL ");
        return false;
    }
    if (!fp->Open(temp.c_str(), GENERIC_WRITE)) {
        unit.Failed(path);
        Log("Can not open file -> ", path);
        return false;
    }
    // The unit removes the temporary.
    auto fail = [&] {
        unit.Failed(path);
        fp->Close();
        return false;
    };
    const std::uint32_t tick = plat::TickCount();
    const std::string program = GetInstallPath() + "Kestrin.exe";
    const ProgramStamp stamp = StampOf(program);

    std::uint8_t header[kHeaderSize] = {};
    std::memcpy(header, kSaveCode, sizeof kSaveCode);
    std::memcpy(header + 12, &stamp.size, 4);
    std::memcpy(header + 16, &stamp.mtime, 4);
    if (!fp->Write(header, static_cast<std::int32_t>(kHeaderSize))) {
        Log("Pre Writing error -> ", program);
        return fail();
    }
    if (!LoadSaveSections(fp.get(), 2, tick)) return fail();

    aSaveState state;
    state.mode = static_cast<std::uint32_t>(mode_);
    state.timersPaused = timersPaused_;
    state.space = static_cast<std::int8_t>(GetSpace());
    state.epizode = static_cast<std::int8_t>(GetEpizode());
    state.puzzleActive = actPuz_ ? 1 : 0;
    state.puzzleId = static_cast<std::uint32_t>(GetActPuzId());
    state.rotationActive = actRot_ ? 1 : 0;
    state.rotationId = static_cast<std::uint32_t>(GetActRotId());
    state.bagFreeze = GetBagFreeze();
    state.registrationRoot = registrationRoot_;
    state.packedPanorama = static_cast<std::uint32_t>(packedPanorama_);
    state.readSource = static_cast<std::int8_t>(readSource_);
    pendingLoad_.SetState(state);
    const auto record = state.Encode();
    if (!fp->Write(record.data(), static_cast<std::int32_t>(record.size()))) {
        Log("Writing error -> ", program);
        return fail();
    }
    // As the game always did, a sound state that cannot be written does
    // not fail the save.
    NoiceLoadSave::LoadSave(fp.get(), 2, static_cast<std::int32_t>(tick), false);
    if (!fp->Close()) {
        unit.Failed(path);
        Log("Can not write -> ", path);
        return false;
    }
    return true;
}

bool aApplication::LoadSaveSections(aFileIo* fp, std::uint8_t mode, std::uint32_t tick) {
    const auto pass = static_cast<std::int32_t>(tick);
    if (!EachRegistered<aPuzzle>(ASV_puzLis.get(), "Puzzle -> ",
                                 [&](aPuzzle& p) { return p.LoadSave(fp, mode, pass); }))
        return false;
    if (!EachRegistered<aRotation>(ASV_rotLis.get(), "Rotation -> ",
                                   [&](aRotation& r) { return r.LoadSave(fp, mode); }))
        return false;
    if (!EachRegistered<aObject>(ASV_objLis.get(), "Object -> ",
                                 [&](aObject& o) { return o.LoadSave(fp, mode, pass); }))
        return false;
    if (ASV_var && !ASV_var->LoadSave(fp, mode, tick)) {
        Log("Var");
        return false;
    }
    if (AGV_bag) {
        if (!AGV_bag->LoadSave(fp, mode, tick)) {
            Log("Bag");
            return false;
        }
        // The held item comes back without its cursors unless they are made
        // again here.
        if (mode == 1 && AGV_bag->GetHeld() != 0 && GetObj(AGV_bag->GetHeld())) SetHandCursors(AGV_bag->GetHeld());
    }
    if (ASV_timer && !ASV_timer->LoadSave(fp, mode, tick, 1)) {
        Log("Timer");
        return false;
    }
    if (!userName_) {
        Log("User Name is NULL");
    } else if (!userName_->LoadSave(fp, mode)) {
        Log("User Name");
        return false;
    }
    return true;
}

bool aApplication::ReadSave(const std::string& path, aPostLoadSteps steps) {
    // A load still waiting for its disc is replaced by this one.
    pendingLoad_.Drop();
    pendingLoad_.SetMode(1);
    std::unique_ptr<aFileIo> fp(new (std::nothrow) aFileIo());
    if (!fp) {
        Log("fp == NULL ");
        return false;
    }
    if (!fp->Open(path.c_str(), GENERIC_READ)) {
        Log("Can not open file -> ", path);
        return false;
    }
    const std::uint32_t tick = plat::TickCount();
    const std::string program = GetInstallPath() + "Kestrin.exe";
    const ProgramStamp stamp = StampOf(program);

    std::uint8_t header[kHeaderSize] = {};
    if (!fp->Read(header, static_cast<std::int32_t>(kHeaderSize))) {
        Log("Pre Reading error -> ", program);
        return false;
    }
    // The code read is quoted as a text of at most its 12 bytes.
    const std::string code(reinterpret_cast<const char*>(header), strnlen(reinterpret_cast<const char*>(header), 12));
    if (code != kSaveCode) {
        Log("CODE is not the same -> ", code);
        return false;
    }
    std::uint32_t size = 0, mtime = 0;
    std::memcpy(&size, header + 12, 4);
    std::memcpy(&mtime, header + 16, 4);
    if (CHECKLOADSAVE && size != stamp.size) {
        Log("SIZE is not the same -> ", program);
        return false;
    }
    if (CHECKLOADSAVE && mtime != stamp.mtime) {
        Log("MTIME is not the same -> ", program);
        return false;
    }
    if (!LoadSaveSections(fp.get(), 1, tick)) return false;

    std::uint8_t record[aSaveState::kSize] = {};
    if (!fp->Read(record, static_cast<std::int32_t>(aSaveState::kSize))) {
        Log("Reading error -> ", program);
        return false;
    }
    const aSaveState state = aSaveState::Decode(std::span<const std::uint8_t, aSaveState::kSize>(record));
    SetMode(static_cast<std::int32_t>(state.mode));
    timersPaused_ = state.timersPaused;
    pendingLoad_.Hold(std::move(fp), 1, tick, state, std::move(steps));
    // The second stage runs now, or from the disc request's retry.
    SetEpizode(state.epizode, kSecondStage);
    return true;
}

void aApplication::FinishLoad() {
    if (!pendingLoad_.IsPending()) {
        Log("fp == NULL ");
        return;
    }
    const aSaveState state = pendingLoad_.State();
    SetSpace(state.space);
    if (state.puzzleActive) PuzSetAct(static_cast<std::int32_t>(state.puzzleId), 0, 1);
    if (state.rotationActive) {
        RotSetAct(static_cast<std::int32_t>(state.rotationId), 0, 1);
        if (actRot_) actRot_->SetFreeze(state.bagFreeze != 0 ? 1 : 0);
    }
    registrationRoot_ = state.registrationRoot;
    packedPanorama_ = static_cast<std::int32_t>(state.packedPanorama);
    readSource_ = static_cast<char>(state.readSource & 0xFF);

    std::unique_ptr<aFileIo> fp = pendingLoad_.TakeFile();
    aPostLoadSteps steps = pendingLoad_.TakeSteps();
    NoiceLoadSave::LoadSave(fp.get(), pendingLoad_.Mode(), static_cast<std::int32_t>(pendingLoad_.Tick()), false);
    fp->Close();
    fp.reset();
    if (pendingLoad_.Mode() == 1) {
        if (!AGV_preferences)
            Log("AGV_preferences == NULL");
        else if (!AGV_preferences->Load())
            Log("AGV_preferences->Load failed");
    }
    NoiceLoadSave::RestartSounds();
    // A record naming a close-up or node that is not there (a damaged save)
    // would leave a game with nothing on screen and nothing to click: the
    // player gets the main menu and the message instead, from the next
    // frame, since this may run inside a click on the world it replaces.
    if ((state.puzzleActive || state.rotationActive) && !actPuz_ && !actRot_) {
        Log("Nothing to show -> ", pendingLoad_.Name());
        GamJmp(kJumpLoadFailed);
        return;
    }
    // Last, once the world is whole: the caller's steps (resume, the menu
    // restore), in the order given.
    for (aPostLoadStep& step : steps)
        if (step) step(*this);
}

void aApplication::CancelPendingLoad() {
    pendingLoad_.Drop();
    StartMenu(0);
}
