// Feeds arbitrary bytes to the save records of a small fixed world, as a
// saved game holds them: an object, a close-up and a node, in that order;
// then writes back what was read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/file/aFileIo.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

namespace {

// Two exits and an accessibility on the close-up, a layer, a level
// animation, an exit and an accessibility on the node of three levels; an
// object with two presentations of close-up images, an animation and a
// text.
struct World {
    World() {
        for (std::uint32_t target : {2u, 3u}) {
            auto* m = new aMovability(&puzzle, target, "", aMovability::kPuzzleToPuzzle);
            m->SetHotSpot(0, 0, 10, 10, 1, 53, 0);
            puzzle.addMovability(m);
        }
        auto* m = new aMovability(&node, 1, "walk", aMovability::kNodeToPuzzle);
        m->SetHotSpot(0, 0, 100, 100, 1, 53, 0);
        node.addMovability(m);
        object.addAccesibility(&puzzle, 0, 0, 10, 10, 1, 60, 0);
        object.addAccesibility(&node, 0, 0, 100, 100, 1, 60, 0);
        for (int i = 0; i < 2; ++i) {
            object.addPresentation();
            object.addObjectImageToPuz(i, &puzzle, "a.tga", i, i, 1, 1, i, 0, 2);
        }
        object.addAnimationToPuz(0, &puzzle, "walk", 1, 0, 0, 1, 0, 3, 10.0f, 16, 2);
        object.addImageToRot(1, &node, 2);
        object.addAnimationToRot(1, &node, 1, 4, 10.0f, 4);
        object.ObjPreAddTxtToPuz(0, &puzzle, "Gate", 1, 1, 1, 200, 200, 200, -1, -1, -1);
    }
    bool Save(aFileIo* io) { return object.LoadSave(io, 0, 0) && puzzle.LoadSave(io, 0, 0) && node.LoadSave(io, 0); }
    bool Load(aFileIo* io) { return object.LoadSave(io, 1, 0) && puzzle.LoadSave(io, 1, 0) && node.LoadSave(io, 1); }

    // Close-up and node before the object, as the application deletes them.
    aPuzzle puzzle{1};
    aRotation node{9, "room", aRotation::kLive, 2, 3, 1};
    aObject object{5, "key", "key", aObject::kClick};
};

World& TheWorld() {
    static World* world = new World;
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("worldmodel");
    static const std::string out = path + "-out";
    FuzzQuietLog();
    FuzzWriteFile(path, data, size);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    World& world = TheWorld();
    world.Load(&io);
    io.Close();
    aFileIo w;
    if (w.Open(out.c_str(), GENERIC_WRITE)) world.Save(&w);
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    return {{"world", FuzzRecordBytes("worldmodel", [](aFileIo* io) { TheWorld().Save(io); })}};
}
