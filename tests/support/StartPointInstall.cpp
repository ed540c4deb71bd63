#include "tests/support/StartPointInstall.h"

#include <set>
#include <span>

#include "content/aDefinitionTables.h"
#include "content/GameWorldDefinitions.h"
#include "platform/Platform.h"
#include "scripts/GameHandlerTable.h"
#include "tests/support/ListTestWorld.h"
#include "tools/lib/At3Writer.h"
#include "tools/lib/BmpWriter.h"
#include "tools/lib/SampleMovie.h"
#include "tools/lib/TgaWriter.h"
#include "world/app/aApplication.h"

namespace {

// A 4 x 4 picture in the file's format: the readers check the format, not
// the size.
std::vector<std::uint8_t> Picture(const std::string& name) {
    const bool tga = name.size() > 4 && (name.ends_with(".tga") || name.ends_with(".TGA"));
    if (tga) {
        const std::vector<std::uint8_t> rows(4 * 4 * 4, 0x80);
        return WriteTga(4, 4, 32, rows);
    }
    const std::vector<std::uint8_t> rows(4 * 4 * 3, 0x40);
    return WriteBmp24(4, 4, rows);
}

// Every background and still image an act's table registers, once.
At3Writer ActArchive(aDefinitionTable table) {
    At3Writer archive;
    std::set<std::string> names;
    for (const aDefinitionRow& row : table) {
        if (row.op != Op::PuzAddBgrImg && row.op != Op::ObjPreAddImgToPuz) continue;
        const std::string name = row.name ? row.name : "";
        if (name.empty() || !names.insert(name).second) continue;
        archive.Add("\\IMAGE\\" + name, Picture(name));
    }
    return archive;
}

}  // namespace

const char* const StartPointInstall::kCinemas[][2] = {
    {"a01", "A01S01_AN001"},
    {"a02", "a02s02_an016"},
};

void StartPointInstall::Start(const std::string& flIni) {
    const ActsSpaceTable tables[] = {
        {100, SysDefinitionTable()}, {1, A01DefinitionTable()}, {2, A02DefinitionTable()}};
    std::string error;
    ASSERT_TRUE(Prepare(tables, error, flIni)) << error;
    ASSERT_TRUE(ActArchive(A01DefinitionTable()).WriteFile(p.HostPath("DATA/a01.at3")));
    ASSERT_TRUE(ActArchive(A02DefinitionTable()).WriteFile(p.HostPath("DATA/a02.at3")));
    SampleMovieOptions movie;
    movie.width = 64;
    movie.height = 48;
    movie.frames = 2;
    movie.tracks = 0;
    const std::vector<std::uint8_t> bytes = SampleMovieBytes(movie);
    ASSERT_FALSE(bytes.empty());
    for (const auto& [dir, name] : kCinemas)
        p.WriteHostFile(std::string("DATA/") + dir + "/PLA/ENG/" + name + ".ci2",
                        std::string(bytes.begin(), bytes.end()));

    aWorldDefinitions definitions = GameWorldDefinitions();
    definitions.system = ListTestWorld::SystemOnly().system;
    app->SetWorldDefinitions(definitions);
    app->InitContent();
    app->SetHandlers(GameHandlerTable());
    app->SetTrace(&trace);
    errors.Clear();
    trace.Clear();
}

void StartPointInstall::Fresh() {
    app->ClearWorld();
    app->InitContent();
    errors.Clear();
    trace.Clear();
}

std::vector<std::string> StartPointInstall::Take() {
    std::vector<std::string> lines = errors.Lines();
    errors.Clear();
    return lines;
}

std::vector<std::string> StartPointInstall::Calls() {
    std::vector<std::string> lines = trace.Lines();
    trace.Clear();
    return lines;
}
