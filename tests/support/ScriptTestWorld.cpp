/*
 * Registers a small fixed world through the application's own registration calls. The builders for
 * the system space and act 1 are packed as callbacks in a definitions list; Run hands that list to
 * the application and then calls them itself, system space first. Exits and presentations are
 * later named by index, so the order of the add calls matters.
 */
#include "tests/support/ScriptTestWorld.h"

#include <string>
#include <vector>

#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"

namespace ScriptTestWorld {
namespace {

void SystemSpace(aApplication& app) {
    app.AddPuz(kOverlay);
    app.AddObj(kOverlayButton, "button", "button", 1);
    app.ObjAddPuzAcc(kOverlayButton, kOverlay, 0, 0, 40, 16, 1, 50, 0);
    app.ObjAddPre(kOverlayButton);
    app.ObjPreAddImgToPuz(kOverlayButton, 0, kOverlay, "button.tga", 0, 0, 1, 1, 0);
    app.VarDefByte(90904, 16);
}

void SystemSpaceExtended(aApplication& app) {
    SystemSpace(app);
    // Two more buttons on the overlay.
    for (std::int32_t id : {kOverlayYes, kOverlayNo}) {
        app.AddObj(id, "button", "button", 1);
        // The id sets the left edge: 3 spans x 300 to 340 and 4 spans 400 to 440, clear of the
        // first button at 0 to 40.
        app.ObjAddPuzAcc(id, kOverlay, 100 * id, 0, 100 * id + 40, 16, 1, 50, 0);
        app.ObjAddPre(id);
    }

    // The disc request: area 0 cancels, area n retries episode n; its first
    // presentation carries the two message lines.
    app.AddPuz(kDiscRequest);
    app.AddObj(kDiscRequestBox, "cd", "cd", 1);
    app.ObjAddPuzAcc(kDiscRequestBox, kDiscRequest, 200, 300, 300, 330, 0, 50, 0);
    // The twelve retry areas share one rectangle, so only the index in the last argument tells the
    // episodes apart.
    for (std::int32_t episode = 1; episode <= 12; ++episode)
        app.ObjAddPuzAcc(kDiscRequestBox, kDiscRequest, 340, 300, 440, 330, 0, 50, episode);
    app.ObjAddPre(kDiscRequestBox);
    app.ObjPreAddTxtToPuz(kDiscRequestBox, 0, kDiscRequest, "", 0, 0, 1, 255, 255, 255, -1, -1, -1);
    app.ObjPreAddTxtToPuz(kDiscRequestBox, 0, kDiscRequest, "", 0, 0, 1, 255, 255, 255, -1, -1, -1);
}

// Close-ups and nodes are added before the exits, areas and pictures that refer to them, so later
// calls name only places already registered.
void Act1(aApplication& app) {
    app.AddPuz(kDesk);
    app.PuzAddBgrImg(kDesk, "desk.tga", 0, 16, 1);
    app.AddPuz(kDrawer);
    app.PuzAddBgrImg(kDrawer, "drawer.tga", 0, 16, 1);
    app.AddRot(kHall, "hall", 0, 2);
    app.SetComBufLen(kHall, 1010000);
    app.AddRot(kRoom, "room", 0, 0);

    // Exits in add order: the hall's 0 (to the room) and 1 (to the desk).
    app.RotAddMovToRot(kHall, kRoom, "hall_room", 1000, -100, 1400, 100, 1, 51, 0);
    // Index 0 is the exit added just above; another hall exit put before it would shift the
    // indexes used here and below.
    app.RotSetMovToRot(kHall, 0, 83.0f, 0.3f, 87.0f, 0, 1, 83.0f, 0.3f, 87.0f);
    app.RotAddMovToPuz(kHall, kDesk, "hall_desk", 2000, -50, 2300, 50, 1, 52, 1);
    app.RotSetMovToPuz(kHall, 1, 10.0f, -5.0f, 80.0f, 0, 0);
    app.PuzAddMovToRot(kDesk, kRoom, "", 0, 400, 640, 464, 1, 53, 0);
    app.PuzSetMovToRot(kDesk, 0, 100.0f, 2.0f, 75.0f);
    app.PuzAddMovToPuz(kDesk, kDrawer, "", 300, 300, 400, 380, 1, 54, 2);
    app.RotAddMovToRot(kRoom, kHall, "room_hall", 0, -100, 300, 100, 1, 51, 0);

    app.AddObj(kLamp, "lamp", "lamp", 1);
    app.ObjAddPuzAcc(kLamp, kDesk, 10, 20, 110, 120, 1, 60, 0);
    app.ObjAddPuzAcc(kLamp, kDesk, 200, 20, 260, 80, 0, 60, 1);
    app.ObjAddRotAcc(kLamp, kHall, 100, -50, 300, 50, 1, 60, 2);
    app.ObjAddPre(kLamp);
    app.ObjPreAddImgToPuz(kLamp, 0, kDesk, "lamp_on.tga", 10, 20, 1, 1, 5);
    app.ObjPreAddImgToRot(kLamp, 0, kHall, 1);
    // Adds a second presentation, index 1, for the text below; index 0 holds the lamp's two
    // images.
    app.ObjAddPre(kLamp);
    app.ObjPreAddTxtToPuz(kLamp, 1, kDesk, "Lamp", 20, 130, 1, 255, 255, 255, -1, -1, -1);

    app.AddObj(kKey, "key", "key", 1 | 4 | 8);
    app.ObjAddPuzAcc(kKey, kDrawer, 300, 200, 340, 240, 1, 61, 0);
    app.ObjSetPasDraCur(kKey, 5, 5, 0, 3, 0, 0, 3);
    app.ObjAddPre(kKey);
    app.ObjPreAddImgToPuz(kKey, 0, kDrawer, "key.tga", 300, 200, 1, 1, 0);

    app.SouAdd(kAmbient, 2, "amb.wav", 1, 2, 9);
    app.PuzAddAmbSou(kDesk, kAmbient, 80, 0, 1, 1, 10);
    app.RotAddAmbSou(kHall, kAmbient, 80, 0, 1, 1, 10);

    app.VarDefByte(1001, 0);
    app.VarDefWord(1002, -3);
}

}  // namespace

// Writes 8820 zero bytes as the wave's samples. Folder and file name must match the A01 that Run
// gives act 1 and the amb.wav that Act1 registers.
void WriteData(const TestPlatform& platform) {
    const std::vector<std::uint8_t> samples(2205 * 4, 0);
    const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, samples);
    platform.WriteHostFile("DATA/A01/SOUND/amb.wav", std::string(wav.begin(), wav.end()));
}

aWorldDefinitions Definitions() {
    aWorldDefinitions d;
    d.system = SystemSpace;
    d.acts[0] = Act1;
    return d;
}

aWorldDefinitions ExtendedDefinitions() {
    aWorldDefinitions d = Definitions();
    d.system = SystemSpaceExtended;
    return d;
}

void Run(aApplication& app, const aWorldDefinitions& definitions) {
    app.SetWorldDefinitions(definitions);
    aApplicationTestAccess::RegistrationRoot(app) = 2;
    if (definitions.system) definitions.system(app);
    aApplicationTestAccess::RegistrationRoot(app) = 1;
    // Acts count from 1 and the array from 0, so act 1 is acts[0]; an act without a definition
    // gets no space.
    for (int act = 1; act <= aWorldDefinitions::kActs; ++act) {
        const aWorldDefinition& define = definitions.acts[static_cast<std::size_t>(act - 1)];
        if (!define) continue;
        // A space already registered is kept as it is; a missing one is created, after episode 2
        // if that is missing too.
        if (!FindFirstById(app.GetZoneHandler()->Zones(), act)) {
            if (!FindFirstById(app.GetZoneHandler()->Epizodes(), 2)) app.AddEpizode(2, "Act", 1);
            app.AddSpace(act, "Act", act == 1 ? "A01" : "AXX", 101, 1);
        }
        app.SetSpaceSoft(act);
        define(app);
    }
}

}  // namespace ScriptTestWorld
