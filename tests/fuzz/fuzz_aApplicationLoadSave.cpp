// Feeds arbitrary bytes to the save-game reader as a save file of a small
// world (two close-ups, a node with two levels, objects with presentations
// and a bag animation, variables, timers, the bag, two sounds): the first
// stage and, when it reads the file, the second; then the world must write
// a save again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/aAnimationImage.h"
#include "engine/sound/Noice.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aApplication.h"
#include "world/model/aObject.h"
#include "world/screens/aList.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"

namespace {

using Access = aApplicationTestAccess;

// The install folder, ending in "/", with DATA/SAVE and the sounds.
const std::string& Root() {
    static const std::string root = [] {
        const std::string r = FuzzPath("appsave", "/");
        std::filesystem::create_directories(r + "DATA/SAVE");
        std::filesystem::create_directories(r + "DATA/SY/SOUND");
        const std::vector<std::uint8_t> wave = WriteWav({}, std::vector<std::uint8_t>(400, 0x20));
        FuzzWriteFile(r + "DATA/SY/SOUND/tone.wav", wave.data(), wave.size());
        FuzzWriteFile(r + "Kestrin.exe", wave.data(), wave.size());
        return r;
    }();
    return root;
}

// The world, registered as start-up would and flagged as registered.
void Build(aApplication& app) {
    Access::InitWorldLists(app);
    Access::Var(app) = new aVar();
    Access::Timer(app) = new aTimer();
    Access::Bag(app) = new aList();
    Access::UserName(app) = std::make_unique<aString>();
    app.SetInstallPath(Root().c_str());
    app.SetCDPath(Root().c_str());
    app.AddPuz(101);
    app.AddPuz(102);
    app.AddRot(201, "hall", 0, 2);
    app.AddObj(301, "lamp", "lamp", 1);
    app.ObjAddPuzAcc(301, 101, 10, 20, 110, 120, 1, 60, 0);
    app.ObjAddRotAcc(301, 201, 100, -50, 300, 50, 1, 60, 1);
    app.ObjAddPre(301);
    app.ObjPreAddImgToPuz(301, 0, 101, "lamp.tga", 10, 20, 1, 1, 5);
    app.ObjPreAddAniToPuz(301, 0, 102, "lamp", 1, 0, 0, 1, 2, 3, 5.0f, 0);
    app.ObjPreAddTxtToPuz(301, 0, 101, "Lamp", 20, 130, 1, 255, 255, 255, -1, -1, -1);
    app.ObjAddPre(301);
    app.ObjPreAddImgToRot(301, 1, 201, 1);
    app.AddObj(302, "key", "key", 9);
    auto bag = std::make_unique<aAnimationImage>();
    bag->Init("key_bag", 1, 0, 0, 0, 1, 2, 8.0f, 1, 0, 0, 0, 4, 'e');
    app.GetObj(302)->SetBagAnimation(std::move(bag));
    NoiceRemoveAll();
    NoiceAdd(401, 2, "tone.wav", 2, 0, false, 0);
    NoiceAdd(402, 3, "tone.wav", 2, 0, true, -4000);
    app.VarDefByte(1001, 3);
    app.VarDefWord(1002, -3);
    app.VarDefDwrd(1003, 70000);
    app.VarDefFloa(1004, 0.5f);
    Access::Var(app)->VarDefStrg(1005, "north");
    app.MarkRegistered();
}

// A save of the world as Build leaves it, or after some play.
std::vector<std::uint8_t> Saved(bool played) {
    FuzzQuietLog();
    aApplication app;
    Build(app);
    if (played) {
        app.BagAdd(302);
        app.GetBagList()->SetHeld(302);
        app.VarSetByte(1001, 200);
        app.ObjPreHid(301, 0);
        app.TimSta(11, 1000);
        app.PuzSetAct(102, 0, 1);
    }
    if (!app.LoadSave("seed", 2)) return {};
    std::ifstream in(Root() + "DATA/SAVE/seed.ors", std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string file = Root() + "DATA/SAVE/input.ors";
    FuzzWriteFile(file, data, size);
    {
        aApplication app;
        Build(app);
        if (app.LoadSave("input", 1)) {
            // Whatever was read, the world must save whole again.
            if (app.IsLoadPending() || !app.LoadSave("output", 2)) __builtin_trap();
        }
        // The input is never written to.
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (after.size() != size || (size && std::memcmp(after.data(), data, size) != 0)) __builtin_trap();
    }
    NoiceRemoveAll();
    NoiceLoadSave::RestartSounds();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds = {{"fresh", Saved(false)}, {"played", Saved(true)}};
    NoiceRemoveAll();
    return seeds;
}
