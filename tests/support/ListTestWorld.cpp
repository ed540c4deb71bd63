/*
 * Extends the script test world with save and load screens, their lists, an in-game menu and two
 * more objects for act 1, and runs an application on it. SystemSpace and Act1 call the script
 * world's definitions first and then add to what those made. ListWorld::SetUp writes the files,
 * builds the application, sets the definitions and only then calls InitContent. Tests then reach
 * the lists through List, read logged lines through Take, and prepare or inspect save files with
 * the last three helpers.
 */
#include "tests/support/ListTestWorld.h"

#include <filesystem>

#include "engine/sound/Noice.h"
#include "tools/lib/At3Writer.h"
#include "tests/support/ScriptTestWorld.h"
#include "world/app/aApplication.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectList.h"

namespace ListTestWorld {
namespace {

void SystemSpace(aApplication& app, bool keywordBox) {
    // Has to run first: the lines below add to the overlay and to kOverlayYes, which come from the
    // script world.
    ScriptTestWorld::ExtendedDefinitions().system(app);
    // The message box's two lines.
    for (int line = 0; line < 2; ++line)
        app.ObjPreAddTxtToPuz(ScriptTestWorld::kOverlayYes, 0, ScriptTestWorld::kOverlay, "", 200, 200, 1, 0, 0, 0, -1,
                              -1, -1);

    // Object 1 on the overlay: presentations 0 to 63, empty.
    app.AddObj(kOverlayObject, "overlay", "overlay", 1);
    for (int pre = 0; pre < 64; ++pre) app.ObjAddPre(kOverlayObject);

    app.AddPuz(kMainMenu);
    app.AddPuz(kSaveScreen);
    app.AddPuz(kLoadScreen);
    for (std::int32_t id : {kResumeButton, kSaveScreenButton}) {
        app.AddObj(id, "menu button", "", 1);
        app.ObjAddPuzAcc(id, kMainMenu, 0, 0, 10, 10, 0, 57, 0);
    }
    if (keywordBox) app.VisAddBoxToPuz(kKeywordBox, ScriptTestWorld::kOverlay, " ", 'e');

    // The in-game menu: one area and four presentations each.
    for (std::int32_t id = kMenuFirst; id <= kMenuFirst + 4; ++id) {
        app.AddObj(id, "menu", "menu", 1);
        app.ObjAddPuzAcc(id, ScriptTestWorld::kOverlay, 0, 100, 40, 140, 0, 57, 0);
        for (int pre = 0; pre < 4; ++pre) app.ObjAddPre(id);
    }

    app.AddObj(kLoadButton, "load", "load", 1);
    app.ObjAddPuzAcc(kLoadButton, kLoadScreen, 500, 420, 600, 460, 1, 57, 0);
    app.AddObj(kSaveButton, "save", "save", 1);
    app.ObjAddPuzAcc(kSaveButton, kSaveScreen, 500, 420, 600, 460, 1, 57, 0);

    // The save name: presentation 1 holds its two lines on both screens.
    app.AddObj(kNameCursor, "", "", 1);
    // These two calls make presentations 0 and 1. The texts go into presentation 1 and so must
    // come after both; the call after them adds an empty presentation 2.
    app.ObjAddPre(kNameCursor);
    app.ObjAddPre(kNameCursor);
    app.ObjPreAddTxtToPuz(kNameCursor, 1, kSaveScreen, "", 108, 291, 1, 248, 250, 36, -1, -1, -1);
    app.ObjPreAddTxtToPuz(kNameCursor, 1, kLoadScreen, "", 108, 291, 1, 248, 250, 36, -1, -1, -1);
    app.ObjAddPre(kNameCursor);

    // The save list comes from the shared helper. The load list is written out because its type
    // value, its picture names and the position of its lower button differ.
    AddSaveList(app, kSaveList, kSaveScreen);
    app.VisAddLisToPuz(kLoadList, kLoadScreen, 65, "", "", "", "", "", "", "up_h_l.bmp", "", "", "", "dn_h_l.bmp", "",
                       "", 1, 0, 0, 0, 0, 383, 89, 164, 16, 22, 0, 437, 45, 437, 45, 44, 40, 437, 409, 437, 409, 44,
                       40, 105, 114, 0, 1, 170, 300, 14, 248, 250, 36, 255, 255, 255, -1, -1, -1, 1, 'e');
    // Both lists start switched off, which can be done only once they have been added.
    app.VisLisSetOff(kSaveList, kSaveScreen);
    app.VisLisSetOff(kLoadList, kLoadScreen);

    // 98004 is missing from this row because it is defined as a word below.
    for (std::uint32_t id : {98000u, 98001u, 98002u, 98003u, 98005u, 98006u, 98007u, 99804u, 99805u, 99806u})
        app.VarDefByte(id, 0);
    app.VarDefWord(98004, 0);
}

void Act1(aApplication& app) {
    // As every act's definition does first: its sounds lie under its own
    // folder.
    app.SetSpaceSoft(1);
    ScriptTestWorld::Definitions().acts[0](app);
    app.AddObj(kBook, "Old#Book", "book", 1);
    app.AddObj(kCandle, "Candle", "candle", 1);
}

}  // namespace

// Only the visual and the close-up vary, so a test can put the same list on another close-up. The
// result is what VisAddLisToPuz reports.
bool AddSaveList(aApplication& app, std::int32_t visual, std::int32_t puzzle) {
    return app.VisAddLisToPuz(visual, puzzle, 129, "", "", "", "", "up_h.bmp", "", "", "", "dn_h.bmp", "", "", "", "",
                              1, 0, 0, 0, 0, 383, 89, 164, 16, 22, 0, 437, 45, 437, 45, 44, 40, 437, 408, 437, 408, 44,
                              40, 105, 114, 0, 1, 170, 300, 14, 248, 250, 36, 255, 255, 255, -1, -1, -1, 1, 'e');
}

aWorldDefinitions Definitions() {
    aWorldDefinitions d;
    d.system = [](aApplication& app) { SystemSpace(app, true); };
    d.acts[0] = Act1;
    return d;
}

// Has no acts and leaves out the keyword box, for tests that need only the system space.
aWorldDefinitions SystemOnly() {
    aWorldDefinitions d;
    d.system = [](aApplication& app) { SystemSpace(app, false); };
    return d;
}

}  // namespace ListTestWorld

void ListWorld::SetUp() {
    world.WriteGood();
    ScriptTestWorld::WriteData(p);
    // Act 1 reads an art archive once a load makes it the current space.
    At3Writer archive;
    // One entry of a single zero byte is enough to make an archive that can be opened.
    archive.Add("none", {0});
    archive.WriteFile(p.HostPath("DATA/a01.at3"));
    p.WriteHostFile("ames.ini",
                    "CanNotSaveGame\nENG#Can not save#%s\nCanNotLoadGame\nENG#Can not load#%s\n");
    app = std::make_unique<aApplication>();
    // A failed ASSERT here ends SetUp early, and GoogleTest then skips the test body but still
    // calls TearDown, where resetting an empty app does nothing.
    ASSERT_TRUE(app->Init(p.window));
    app->InitSpacesAndCursors();
    app->SetWorldDefinitions(ListTestWorld::Definitions());
    app->InitContent();
    handlers.Install(*app);
    // Cleared last, so that the first Take returns only lines logged after the set-up.
    errors.Clear();
}

void ListWorld::TearDown() {
    // The application is destroyed while its sounds are still registered; whatever sounds remain
    // are removed afterwards, so none reach the next test.
    app.reset();
    NoiceRemoveAll();
}

std::vector<std::string> ListWorld::Take() {
    std::vector<std::string> lines = errors.Lines();
    errors.Clear();
    return lines;
}

aVisualObjectList* ListWorld::List(std::int32_t visual, std::int32_t puzzle) {
    // Here p is the close-up and hides the platform member of the same name. The result is null
    // when the close-up or the visual does not exist, or when the visual is not a list.
    aPuzzle* p = app->GetPuz(puzzle);
    return p ? dynamic_cast<aVisualObjectList*>(p->GetVisualObject(static_cast<std::uint32_t>(visual))) : nullptr;
}

void ListWorld::WriteUserAba(const std::string& bytes) {
    // Does nothing if the folder is already there, so a test may call this more than once to
    // replace the bytes.
    std::filesystem::create_directories(p.HostPath("DATA/SAVE"));
    p.WriteHostFile("DATA/SAVE/user.aba", bytes);
}

// Short known texts take the place of a real game and picture, so a test can tell by comparing
// bytes where each one was copied.
void ListWorld::WriteAGameToSave() {
    p.WriteHostFile("DATA/SAVE/SaveGame.ors", "game 1");
    std::filesystem::create_directories(p.HostPath("DATA/SY/Image"));
    p.WriteHostFile("DATA/SY/Image/osc.bmp", "shot 1");
}

// The name is relative to the save folder: "user.aba" reads back what WriteUserAba wrote.
std::string ListWorld::ReadSaveFile(const std::string& name) const { return p.ReadHostFile("DATA/SAVE/" + name); }
