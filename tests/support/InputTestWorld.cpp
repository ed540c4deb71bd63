/*
 * Builds a small world for input tests and the files it needs. Definitions hands over SystemSpace
 * and Act1, which fill the application when it runs them, and WriteData must have written the
 * pictures and sounds before they are used. The index constants in the header, such as
 * kDeskToHall, rely on the order in which the definitions add exits and areas. The recording
 * object at the end is separate from this world: it logs each input and then answers with a value
 * the test chose.
 */
#include "tests/support/InputTestWorld.h"

#include "tests/support/ScriptTestWorld.h"
#include "tools/lib/PanoramaEncoder.h"
#include "tools/lib/TgaWriter.h"
#include "world/app/aApplication.h"

namespace InputTestWorld {
namespace {

constexpr std::int32_t kWhole = 1000000;  // a node rectangle every view point falls in

// Grey pictures; cursors must carry alpha (32 bits).
std::string Tga(std::int16_t width, std::int16_t height, std::uint8_t bits = 24) {
    // Every byte is 0x80, alpha included when there are 32 bits. A 640 by 448 picture at 24 bits
    // takes 640 * 448 * 3 = 860160 bytes; the cast makes the product a size_t from the start.
    const std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * (bits / 8), 0x80);
    const std::vector<std::uint8_t> file = WriteTga(width, height, bits, rows);
    return std::string(file.begin(), file.end());
}

// Objects are named after their icons; their hand and drag cursors are
// pictures of those names.
const char* const kObjectNames[] = {"button", "modal", "menu", "clicker", "taker", "clicktaker", "dragger", "keyed",
                                    "thing"};

void SystemSpace(aApplication& app) {
    app.AddPuz(kOverlay);
    app.AddObj(kOverlayButton, "button", "button", 1);
    app.ObjAddPuzAcc(kOverlayButton, kOverlay, 0, 0, 40, 16, 1, 51, 0);
    app.AddObj(kModal, "modal", "modal", 1);
    app.ObjAddPuzAcc(kModal, kOverlay, 101, 201, 150, 250, 0, 55, 0);
    app.ObjSetPuzAccKey(kModal, 0, 27);

    app.AddPuz(kMenu);
    app.AddObj(kMenuButtons, "menu", "menu", 1);
    for (std::int32_t i = 0; i < 5; ++i) {
        const Rect r = MenuButton(i);
        // The areas must be added in this order, since the key below is given to area 3 by its
        // index.
        app.ObjAddPuzAcc(kMenuButtons, kMenu, r.left, r.top, r.right, r.bottom, i < 4 ? 1 : 0, 57, i == 1 ? 1 : 0);
    }
    app.ObjSetPuzAccKey(kMenuButtons, 3, 13);

    app.VarDefByte(99901, 0);
    app.VarDefByte(99902, 0);
}

void Act1(aApplication& app) {
    app.AddPuz(kDesk);
    app.PuzAddBgrImg(kDesk, "desk.tga", 0, 16, 1);
    app.AddPuz(kDrawer);
    app.PuzAddBgrImg(kDrawer, "drawer.tga", 0, 16, 1);
    app.AddRot(kHall, "hall", 0, 2);
    app.AddRot(kRoom, "room", 0, 0);

    // The desk's exit to the hall is added before the one to the drawer, which makes them exits 0
    // and 1; swapping them would make kDeskToHall and kDeskToDrawer name the wrong exits. The
    // hall's two exits depend on their order in the same way.
    app.PuzAddMovToRot(kDesk, kHall, "", 0, 400, 640, 464, 1, 53, 7);
    app.PuzSetMovToRot(kDesk, kDeskToHall, 100.0f, 2.0f, 75.0f);
    app.PuzAddMovToPuz(kDesk, kDrawer, "", 500, 20, 600, 120, 1, 54, 8);
    app.PuzAddMovToPuz(kDrawer, kDesk, "", 0, 400, 640, 464, 1, 54, 9);
    app.RotAddMovToRot(kHall, kRoom, "hall_room", -kWhole, -kWhole, kWhole, kWhole, 1, 53, 5);
    app.RotSetMovToRot(kHall, kHallToRoom, 83.0f, 0.3f, 87.0f, 0, 1, 10.0f, 2.0f, 80.0f);
    app.RotAddMovToPuz(kHall, kDesk, "hall_desk", -kWhole, -kWhole, kWhole, kWhole, 0, 52, 6);
    app.RotSetMovToPuz(kHall, kHallToDesk, 140.0f, -5.0f, 80.0f, 0, 2);
    app.RotAddMovToRot(kRoom, kHall, "room_hall", -kWhole, -kWhole, kWhole, kWhole, 1, 53, 4);

    // In flags, 1 is click, 2 press, 4 drag and 8 take, so clicktaker has 1 + 8 = 9. The
    // rectangles do not overlap, so a point on the desk hits at most one of these objects.
    struct Thing {
        std::int32_t id;
        const char* name;
        std::uint8_t flags;
        Rect r;
        std::int32_t cursor;
    } things[] = {
        {kClicker, "clicker", 1, {10, 20, 110, 120}, 60},
        {kTaker, "taker", 8, {120, 20, 220, 120}, 61},
        {kClickTaker, "clicktaker", 9, {230, 20, 330, 120}, 62},
        {kDragger, "dragger", 2 | 4, {10, 200, 210, 300}, 63},
        {kKeyed, "keyed", 1, {400, 201, 451, 250}, 60},
    };
    for (const Thing& t : things) {
        app.AddObj(t.id, t.name, t.name, t.flags);
        // The last value is the last digit of the id, which differs for each object here: 310
        // gives 0 and 313 gives 3.
        app.ObjAddPuzAcc(t.id, kDesk, t.r.left, t.r.top, t.r.right, t.r.bottom, 1, t.cursor, t.id % 10);
    }
    app.ObjSetPuzAccKey(kKeyed, 0, 'k');
    app.AddObj(kNodeThing, "thing", "thing", 1 | 4 | 8);
    app.ObjAddRotAcc(kNodeThing, kHall, -kWhole, -kWhole, kWhole, kWhole, 0, 60, 3);

    app.SouAdd(kAmbient, 2, "amb.wav", 1, 2, 9);
    app.PuzAddAmbSou(kDesk, kAmbient, 80, 0, 1, 1, 10);
    app.RotAddAmbSou(kHall, kAmbient, 80, 0, 1, 1, 10);
    app.SouAdd(kTalk, 5, "talk.wav", 1, 1, 9);
}

}  // namespace

// Areas are 30 high with gaps of 20 between them: index 1 gives (100, 150, 200, 180) and index 4
// gives (100, 300, 200, 330). The index is not checked.
Rect MenuButton(std::int32_t index) { return {100, 100 + 50 * index, 200, 130 + 50 * index}; }

void WriteData(const TestPlatform& platform) {
    // The ambient music as the script world has it; the dialogue is a copy.
    ScriptTestWorld::WriteData(platform);
    platform.WriteHostFile("DATA/A01/SOUND/ENG/talk.wav", platform.ReadHostFile("DATA/A01/SOUND/amb.wav"));
    platform.WriteHostFile("DATA/A01/DIA/ENG/talk.dia", "0 Hello\r\n60000 End\r\n");
    platform.WriteHostFile("DATA/A01/IMAGE/desk.tga", Tga(640, 448));
    platform.WriteHostFile("DATA/A01/IMAGE/drawer.tga", Tga(640, 448));
    const std::string cursor = Tga(32, 32, 32);
    // Nine names with four endings make 36 files, all with the same picture. An object added to
    // the world with a new icon name needs an entry in kObjectNames.
    for (const char* name : kObjectNames)
        for (const char* ending : {"_p", "_a", "_dp", "_da"})
            platform.WriteHostFile(std::string("CURSOR/") + name + ending + ".tga", cursor);
    platform.WriteHostFile("CURSOR/input.tga", cursor);
    // Through the platform's files, which resolve against the test folder.
    WritePanoramaPacked(MakePanoramaPicture(1024, 2, 3), "DATA\\A01\\NODE\\hall");
    WritePanoramaPacked(MakePanoramaPicture(1024, 0, 1), "DATA\\A01\\NODE\\room");
}

aWorldDefinitions Definitions() {
    aWorldDefinitions d;
    d.system = SystemSpace;
    d.acts[0] = Act1;
    return d;
}

void AddCursors(aApplication& app) {
    // All twelve cursors share the picture input.tga from WriteData, so tests must tell them apart
    // by id. Ids 58 and 59 are not defined.
    for (std::int32_t id : {50, 51, 52, 53, 54, 55, 56, 57, 60, 61, 62, 63}) app.CurAdd(id, "input", 3, 1, 3, 'e');
}

}  // namespace InputTestWorld

std::uint32_t RecordingVisualObject::KeyEvent(std::int32_t k) {
    log_.push_back(name_ + " key " + std::to_string(k));
    if (onInput) onInput("key");
    // Read after onInput has run, so a hook that changes key changes this very answer.
    return key;
}

// The result is passed in by value before onInput runs, so a hook that changes release, move or
// press affects the next input and not this one.
std::uint32_t RecordingVisualObject::Answer(const char* slot, std::int32_t x, std::int32_t y, std::uint32_t result) {
    log_.push_back(name_ + " " + slot + " " + std::to_string(x) + " " + std::to_string(y));
    if (onInput) onInput(slot);
    return result;
}
