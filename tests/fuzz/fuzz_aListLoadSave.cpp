// Feeds arbitrary bytes to the bag's save record, read into a fresh bag of
// an application that knows three objects; then what was read must write
// out, read back and write out again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/file/aFileIo.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/screens/aList.h"

namespace {

// Checks the bag's record by comparing saved bytes, not fields: the input is loaded into one bag,
// saved, loaded into a second bag and saved again. One application, built on first use, serves
// both the runs and the seed builder. The first load may fail, but from the first save on a failed
// load or save traps.
constexpr std::int32_t kObjects[] = {301, 302, 303};

// The lists are set up before the objects are added to them.
struct World {
    World() {
        aApplicationTestAccess::InitWorldLists(app);
        for (std::int32_t id : kObjects) app.AddObj(id, "thing", "thing", 1);
    }
    aApplication app;
};

// The application is made on the first call and never deleted, so its destructor does not run at
// process exit.
World& TheWorld() {
    static World* world = new World;
    return *world;
}

// Saves the bag to path and returns the file's bytes. The inner block ends the writer's life
// before the stream reads the file. An empty result also stands for a file that would not open,
// while a failed save traps.
std::vector<std::uint8_t> Written(aList& bag, const std::string& path) {
    {
        aFileIo io;
        if (!io.Open(path.c_str(), GENERIC_WRITE)) return {};
        if (!bag.LoadSave(&io, 0, 0)) __builtin_trap();
    }
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("alist");
    static const std::string again = FuzzPath("alist", "-again");
    FuzzQuietLog();
    TheWorld();
    FuzzWriteFile(path, data, size);
    aList bag;
    {
        aFileIo io;
        if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
        // The result is ignored on purpose: whatever a broken record leaves in the bag must still
        // survive the round trip.
        bag.LoadSave(&io, 1, 0);
    }
    const std::vector<std::uint8_t> first = Written(bag, again);
    if (first.empty()) return 0;
    aList back;
    {
        aFileIo io;
        if (!io.Open(again.c_str(), GENERIC_READ) || !back.LoadSave(&io, 1, 0)) __builtin_trap();
    }
    // This overwrites the file just read, which is fine because first holds its bytes in memory.
    if (Written(back, again) != first) __builtin_trap();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto bagRecord = FuzzRecordBytes("alist", [](aFileIo* io) {
        TheWorld();
        aList bag;
        bag.add(303);
        bag.add(301);
        bag.addII(302, 2);
        aKeywordRecord record;
        record.place = 201;
        // Ids and names share an index, so 501 goes with Gate at 0 and 502 with Tower at 2,
        // leaving gaps at 1 and 3.
        record.ids = {501, 0, 502, 0};
        std::strcpy(record.names[0].data(), "Gate");
        std::strcpy(record.names[2].data(), "Tower");
        bag.SetKeywordRecord(1, record);
        bag.SetHeld(301);
        bag.LoadSave(io, 0, 0);
    });
    std::vector<std::uint8_t> empty(16, 0);
    return {{"bag", bagRecord}, {"empty", empty}};
}
