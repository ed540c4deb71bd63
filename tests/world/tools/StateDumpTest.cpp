// The state dump: its whole text on a small hand-built world (members and
// their order, floats, NaN, code page 1252 text), without an application,
// and a path that cannot be written.
#include "world/tools/StateDump.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"

namespace {

using Access = aApplicationTestAccess;

// Builds a small world by hand inside an application and compares the JSON text of its state dump.
// The constructor prepares the world lists that AddPuz and AddObj then fill; the remaining state
// is set through the test access or the world's own methods. StateDumpText gives the text and
// WriteStateDump puts it in a host file, while the captured log shows whether anything was
// reported on the way.
class StateDump : public ::testing::Test {
protected:
    StateDump() { EXPECT_TRUE(Access::InitWorldLists(*app)); }

    aPuzzle* AddPuz(std::int32_t id) {
        auto* puzzle = new aPuzzle(id);
        Access::PuzLis(*app)->Add(puzzle);
        return puzzle;
    }
    aObject* AddObj(std::uint32_t id, std::int32_t presentations) {
        auto* object = new aObject(id, "thing", "thing", aObject::kClick);
        Access::ObjLis(*app)->Add(object);
        for (std::int32_t i = 0; i < presentations; ++i) object->addPresentation();
        return object;
    }

    // Members are destroyed in reverse order, so the application goes first, while the platform
    // and the log capture still exist. Keep app last.
    TestPlatform p;
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
};

}  // namespace

TEST(StateDumpText, WithoutAnApplication) { EXPECT_EQ(StateDumpText(nullptr), "{\n  \"application\": false\n}\n"); }

TEST_F(StateDump, AnEmptyApplicationGivesEveryMemberItsEmptyValue) {
    EXPECT_EQ(StateDumpText(app.get()),
              R"({
  "application": true,
  "mode": 0,
  "space": -1,
  "episode": 0,
  "closeup": null,
  "overlay": false,
  "node": null,
  "bag": {
    "open": false,
    "items": [],
    "held": 0
  },
  "variables": {
    "byte": {},
    "word": {},
    "dword": {},
    "float": {},
    "string": {}
  },
  "timers": [],
  "sounds": [],
  "dialogue": null,
  "objects": [],
  "exits": [],
  "cinemas": []
}
)");
    // An application with no node, zone or variables set up is a normal state to dump, not an
    // error to log.
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(StateDump, ASmallWorldWholeText) {
    auto& zones = Access::ZoneHandler(*app);
    zones = std::make_unique<aZoneHandler>();
    ASSERT_TRUE(zones->AddZone(3, "Act3", "A03", 'e', 1));
    ASSERT_TRUE(zones->SetZone(3));
    ASSERT_TRUE(zones->AddEpizode(2, "Second", 1));
    ASSERT_TRUE(zones->SetEpizode(2));
    app->SetMode(1);

    // A box is up on the overlay close-up.
    aPuzzle* overlay = AddPuz(1);
    // This mode is what turns "overlay" to true; "closeup" stays null because no puzzle has been
    // made the active one.
    overlay->SetMode(aPuzzle::kRestricted, 3);
    aPuzzle* room = AddPuz(40);

    auto* node = new aRotation(7, "hall", aRotation::kLive, 2, 2, 1);
    ASSERT_TRUE(app->AppendRot(node));
    Access::ActRot(*app) = node;
    // The dump divides the camera's yaw by four, 300 / 4 = 75, but writes the pitch as it is.
    node->Camera().yaw = 300.0f;  // 75 degrees as the scripts give it
    node->Camera().pitch = -12.5f;
    // The dump lists exits by their position in the node, counted from 0, and only those switched
    // on: 1, 0, 1 gives 0 and 2. All three share the same target, so the target could not tell
    // them apart.
    for (std::uint8_t on : {1, 0, 1}) {
        auto* exit = new aMovability(node, 8, "door", aMovability::kNodeToNode);
        exit->SetHotSpot(0, 0, 100, 100, on, 5, 0);
        node->addMovability(exit);
    }

    aObject* shown = AddObj(5, 3);
    ASSERT_TRUE(shown->ShowPresentation(1));
    ASSERT_TRUE(shown->ShowPresentation(2));
    aObject* usable = AddObj(6, 1);
    // The first area is off and the second on, so "areas" holds only position 1.
    ASSERT_TRUE(usable->addAccesibility(room, 0, 0, 10, 10, 0, 5, 0));
    ASSERT_TRUE(usable->addAccesibility(room, 20, 20, 30, 30, 1, 5, 0));
    AddObj(4, 2);  // nothing shown, nothing on: left out

    auto* vars = new aVar;
    Access::Var(*app) = vars;
    // Defined with the larger number first, to show that the dump keeps the order of definition
    // and does not sort.
    vars->VarDefByte(90904, 16);
    vars->VarDefByte(12, 255);
    vars->VarDefWord(2, -3);
    vars->VarDefDwrd(3, 70000);
    // Nine significant digits are enough to get the same float back, hence 0.100000001 and not
    // 0.1.
    vars->VarDefFloa(4, 0.1f);
    // JSON has no way to write NaN or infinity, so both come out as null.
    vars->VarDefFloa(5, std::numeric_limits<float>::quiet_NaN());
    vars->VarDefFloa(6, -std::numeric_limits<float>::infinity());
    vars->VarDefFloa(7, 1.5f);
    // In code page 1252 the byte E9 is é and 80 is the euro sign; the dump turns them into UTF-8.
    // The blank between them also ends the first hex escape.
    vars->VarDefStrg(8, "caf\xe9 \x80");

    auto* timers = new aTimer(p.window);
    Access::Timer(*app) = timers;
    ASSERT_TRUE(timers->StartTimer(11, 250));
    // The lower number starts second, so a dump sorted by number would fail here.
    ASSERT_TRUE(timers->StartTimer(9, 1000));

    app->AddStartedCinema("intro");
    app->AddStartedCinema("d\xe9part");

    EXPECT_EQ(StateDumpText(app.get()),
              R"({
  "application": true,
  "mode": 1,
  "space": 3,
  "episode": 2,
  "closeup": null,
  "overlay": true,
  "node": {
    "id": 7,
    "yaw": 75.0,
    "pitch": -12.5
  },
  "bag": {
    "open": false,
    "items": [],
    "held": 0
  },
  "variables": {
    "byte": {
      "90904": 16,
      "12": 255
    },
    "word": {
      "2": -3
    },
    "dword": {
      "3": 70000
    },
    "float": {
      "4": 0.100000001,
      "5": null,
      "6": null,
      "7": 1.5
    },
    "string": {
      "8": "café €"
    }
  },
  "timers": [
    {
      "id": 11,
      "interval": 250
    },
    {
      "id": 9,
      "interval": 1000
    }
  ],
  "sounds": [],
  "dialogue": null,
  "objects": [
    {
      "id": 5,
      "shown": [
        1,
        2
      ],
      "areas": []
    },
    {
      "id": 6,
      "shown": [],
      "areas": [
        1
      ]
    }
  ],
  "exits": [
    0,
    2
  ],
  "cinemas": [
    "intro",
    "départ"
  ]
}
)");

    // A close-up on the screen instead; the overlay's box taken down.
    Access::ActRot(*app) = nullptr;
    Access::ActPuz(*app) = room;
    overlay->SetMode(aPuzzle::kFree, 0);
    const std::string text = StateDumpText(app.get());
    // Searching for the three members as one piece of text also fixes that they follow each other
    // in this order.
    EXPECT_NE(text.find("\"closeup\": 40,\n  \"overlay\": false,\n  \"node\": null,"), std::string::npos) << text;
    // Exits belong to the active node, so with none active the list is empty, although the node is
    // still in the application.
    EXPECT_NE(text.find("\"exits\": [],"), std::string::npos) << text;
    Access::ActPuz(*app) = nullptr;
}

TEST_F(StateDump, APathThatCannotBeWrittenIsLoggedAndRefused) {
    // The parent folder does not exist, so the file cannot be created.
    const std::string path = p.HostPath("no-such-folder/state.json");
    EXPECT_FALSE(WriteStateDump(path, app.get()));
    EXPECT_EQ(errors.Lines(), (std::vector<std::string>{"Error 5: WriteStateDump -> Can not write -> " + path}));

    // Cleared so that the last check sees only what the second write logs.
    errors.Clear();
    // A null application is still written, as the short text, so the refusal above came from the
    // path.
    EXPECT_TRUE(WriteStateDump(p.HostPath("state.json"), nullptr));
    EXPECT_EQ(p.ReadHostFile("state.json"), "{\n  \"application\": false\n}\n");
    EXPECT_TRUE(errors.Lines().empty());
}
