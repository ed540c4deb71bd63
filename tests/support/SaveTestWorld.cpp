/*
 * Builds a small game world, in code and on the test disk, for tests that save and load a game.
 * The system space and act 1 run ScriptTestWorld's definitions first and then add their own
 * screens, objects, sounds and variables to them; the data writer extends that world's files in
 * the same way. The visual object carries a single value through a save file, and a test finds it
 * again in the application by looking it up on the shelf.
 */
#include "tests/support/SaveTestWorld.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/animation/aAnimationImage.h"
#include "engine/file/aFileIo.h"
#include "tests/support/ScriptTestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aApplication.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/script/aVar.h"

namespace SaveTestWorld {
namespace {

namespace W = ScriptTestWorld;

void SystemSpace(aApplication& app) {
    W::ExtendedDefinitions().system(app);
    app.AddObj(kOverlayObject, "overlay", "overlay", 1);
    for (std::int32_t pre = 0; pre < 64; ++pre) app.ObjAddPre(kOverlayObject);
    app.AddPuz(kMainMenu);
    for (std::int32_t id : {kResume, kSave}) {
        app.AddObj(id, "button", "button", 1);
        // The id gives both limits and the last argument: 99002 yields 102, 132 and 0, while 99003
        // yields 103, 133 and 1.
        app.ObjAddPuzAcc(id, kMainMenu, 10, id - 98900, 100, id - 98870, 1, 57, id - kResume);
    }
    for (std::int32_t id = kCounterFirst; id < kCounterFirst + 4; ++id) {
        app.AddObj(id, "counter", "counter", 4);
        app.ObjAddPuzAcc(id, W::kOverlay, 32, 309, 82, 359, 0, 63, 0);
        for (std::int32_t pre = 0; pre < 40; ++pre) app.ObjAddPre(id);
    }
    app.AddObj(kCounterArrows, "arrows", "arrows", 1);
    app.ObjAddPuzAcc(kCounterArrows, W::kOverlay, 20, 300, 60, 340, 0, 62, 0);
    // What the start menu reads: the in-game menu's state and the counters.
    for (std::uint32_t id : {98000u, 98001u, 98002u, 98003u, 98005u, 98007u, 99804u, 99805u, 99806u})
        app.VarDefByte(id, 0);
}

void Act1(aApplication& app) {
    // As every act's definition does, so that its files are looked for
    // under its own folder.
    app.SetSpaceSoft(1);
    // Runs before the additions, which put the clock's animation on W::kDesk and the coin in
    // W::kDrawer.
    W::Definitions().acts[0](app);
    app.AddPuz(kShelf);
    app.PuzAddBgrImg(kShelf, "shelf.tga", 0, 16, 1);
    auto visual = std::make_unique<Visual>();
    visual->id = kVisual;
    visual->on = 1;
    // The close-up owns the object once it has accepted it, so the pointer lets go only then; a
    // refused object is freed at the end of this function.
    if (app.GetPuz(kShelf)->AddVisualObject(visual.get())) visual.release();
    app.AddRot(kTower, "tower", 0, 3);

    app.AddObj(kClock, "clock", "clock", 1);
    app.ObjAddPuzAcc(kClock, kShelf, 50, 50, 150, 150, 1, 60, 0);
    // Presentations count from 0 in the order they are added, and the calls after each one name
    // that index. The clock's are 0 on the desk, 1 and 2 in the tower, so a new one belongs at the
    // end.
    app.ObjAddPre(kClock);
    app.ObjPreAddAniToPuz(kClock, 0, W::kDesk, "clock", 1, 300, 40, 1, 7, 4, 10.0f, 0);
    app.ObjAddPre(kClock);
    app.ObjPreAddAniToRot(kClock, 1, kTower, 0, 3, 5.0f, 0);
    app.ObjAddPre(kClock);
    app.ObjPreAddImgToRot(kClock, 2, kTower, 2);
    auto bag = std::make_unique<aAnimationImage>();
    bag->Init("clock_bag", 1, 0, 0, 0, 1, 4, 8.0f, 1, 0, 0, 0, 4, 'e');
    app.GetObj(kClock)->SetBagAnimation(std::move(bag));

    app.AddObj(kCoin, "coin", "coin", 1 | 8);
    app.ObjAddPuzAcc(kCoin, W::kDrawer, 100, 100, 140, 140, 1, 60, 0);
    app.ObjAddPre(kCoin);
    app.ObjPreAddImgToPuz(kCoin, 0, W::kDrawer, "coin.tga", 100, 100, 1, 1, 3);

    app.SouAdd(kBell, 3, "bell.wav", 1, 1, 9);
    app.SouAdd(kChime, 3, "chime.wav", 1, 1, 9);

    app.VarDefByte(kVarByte, 7);
    app.VarDefWord(kVarWord, -300);
    app.VarDefDwrd(kVarDwrd, 70000);
    app.VarDefFloa(kVarFloa, 1.5f);
    // Without a variable store just the string is left undefined; the four above go through the
    // application.
    if (aVar* store = aApplicationTestAccess::Var(app)) store->VarDefStrg(kVarStrg, "north");
}

}  // namespace

// Mode 1 reads the value and other modes write it; the result is the file's own, and a null file
// gives false.
bool Visual::LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t) {
    if (!fp) return false;
    return mode == 1 ? fp->ReadI32(value) : fp->WriteI32(value);
}

void WriteData(const TestPlatform& platform, std::size_t programSize) {
    W::WriteData(platform);
    // 8820 zero bytes, written as the content of both effects.
    const std::vector<std::uint8_t> samples(2205 * 4, 0);
    const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, samples);
    for (const char* name : {"bell.wav", "chime.wav"})
        platform.WriteHostFile(std::string("DATA/A01/SOUND/") + name, std::string(wav.begin(), wav.end()));
    platform.WriteHostFile("Kestrin.exe", std::string(programSize, 'x'));
    std::filesystem::create_directories(platform.HostPath("DATA/SAVE"));
}

aWorldDefinitions Definitions() {
    aWorldDefinitions d;
    d.system = SystemSpace;
    d.acts[0] = Act1;
    return d;
}

Visual* GetVisual(aApplication& app) {
    aPuzzle* shelf = app.GetPuz(kShelf);
    return shelf ? dynamic_cast<Visual*>(shelf->GetVisualObject(kVisual)) : nullptr;
}

}  // namespace SaveTestWorld
