#include "tests/support/StartPointInstall.h"

#include <cstdio>
#include <set>
#include <span>

#include "content/GameWorldDefinitions.h"
#include "content/aDefinitionTables.h"
#include "engine/shell/Shell.h"
#include "platform/Platform.h"
#include "scripts/GameHandlerTable.h"
#include "tools/lib/At3Writer.h"
#include "tools/lib/BmpWriter.h"
#include "tools/lib/Ci2Writer.h"
#include "tools/lib/CinemaFrameEncoder.h"
#include "tools/lib/CinemaPicture.h"
#include "tools/lib/PanoramaEncoder.h"
#include "tools/lib/SampleMovie.h"
#include "tests/support/SampleTreeCache.h"
#include "tools/lib/SampleTree.h"
#include "world/app/aApplication.h"

namespace {

// A 4 x 4 grey still: every picture of an art archive goes through the
// cinema reader, whatever its name says, and the readers check the format,
// not the size.
std::vector<std::uint8_t> Still() {
    const std::vector<std::uint32_t> pixels(16, 0xFF808080u);
    CinemaPictureCode code;
    if (!CinemaPictureToCodebook(pixels, 4, 4, 4, false, code)) return {};
    Ci2Header header;
    header.width = 4;
    header.height = 4;
    Ci2Writer writer(header, {});
    writer.AddFrame(BuildCinemaFrame(4, 4, 4, false, code.grid, &code.codebook, 0));
    return writer.Bytes();
}

// A 4 x 4 grey bitmap for the system space's pictures, read loose.
const std::vector<std::uint8_t>& Bmp() {
    static const std::vector<std::uint8_t> bytes = WriteBmp24(4, 4, std::vector<std::uint8_t>(4 * 4 * 3, 0x80));
    return bytes;
}

// Every picture an act's table registers on its close-ups, once: the
// backgrounds, the still images and each frame of each animation
// ("\ANI\name\name.0001.bmp", the extension by the animation's format).
At3Writer ActArchive(aDefinitionTable table) {
    const std::vector<std::uint8_t> still = Still();
    At3Writer archive;
    std::set<std::string> names;
    auto add = [&](const std::string& name) {
        if (names.insert(name).second) archive.Add(name, still);
    };
    for (const aDefinitionRow& row : table) {
        const std::string name = row.name ? row.name : "";
        if (name.empty()) continue;
        if (row.op == Op::PuzAddBgrImg || row.op == Op::ObjPreAddImgToPuz) add("\\IMAGE\\" + name);
        if (row.op == Op::GenPreImgToPuz)
            for (std::int32_t k = 0; k < row.count; ++k) {
                char formatted[256];
                std::snprintf(formatted, sizeof formatted, row.name, row.first + k * row.step);
                add(std::string("\\IMAGE\\") + formatted);
            }
        if (row.op == Op::ObjPreAddAniToPuz) {
            const char* ext = row.format == 1 ? "tga" : "bmp";
            for (std::int32_t k = 1; k <= row.frames; ++k) {
                char number[16];
                std::snprintf(number, sizeof number, "%04d", static_cast<int>(k));
                add("\\ANI\\" + name + "\\" + name + "." + number + "." + ext);
            }
        }
    }
    return archive;
}

// A small grey packed node for every node an act's table registers (none
// of act 5's carries levels), where the registration looks for it.
void WriteNodes(TestPlatform& p, const char* dir, aDefinitionTable table) {
    PanoramaNode node;
    node.base.height = 16;
    node.base.codes.assign(static_cast<std::size_t>(node.base.Rows()) * node.base.CodesPerRow(), 0);
    node.codebook.assign(node.codebook.size(), 0x8410);
    const std::vector<std::uint8_t> bytes = EncodePanoramaPacked(node).value_or(std::vector<std::uint8_t>{});
    std::set<std::string> names;
    for (const aDefinitionRow& row : table)
        if (row.op == Op::AddRot && names.insert(row.name).second)
            p.WriteHostFile(std::string("DATA/") + dir + "/NODE/" + row.name + ".lxc",
                            std::string(bytes.begin(), bytes.end()));
}

// A lyrics file of one line for every dialogue of an act, where the
// dialogue's wave file looks for it.
void WriteLyrics(TestPlatform& p, const char* dir, aDefinitionTable table) {
    for (const aDefinitionRow& row : table) {
        const std::string name = row.name ? row.name : "";
        if (row.op != Op::SouAdd || row.kind != 5 || name.size() < 4) continue;
        p.WriteHostFile(std::string("DATA/") + dir + "/DIA/ENG/" + name.substr(0, name.size() - 3) + "dia",
                        "0 ...\r\n");
    }
}

}  // namespace

const char* const StartPointInstall::kCinemas[][2] = {
    {"a01", "A01S01_AN001"},
    {"a02", "a02s02_an016"},
    {"a04", "A04S01_AN040"},
    {"a04", "a04s01_an041a"},
    {"a04", "A04S01_AN076"},
};

StartPointInstall::StartPointInstall() {
    ResetShell();
    InitDirectDraw();
    InitDisplayMode(640, 480, 16);
}

StartPointInstall::~StartPointInstall() {
    app.reset();
    ResetShell();
}

void StartPointInstall::Start(const std::string& flIni) {
    const ActsSpaceTable tables[] = {
        {100, SysDefinitionTable()}, {1, A01DefinitionTable()}, {2, A02DefinitionTable()}, {3, A03DefinitionTable()},
        {4, A04DefinitionTable()}, {5, A05DefinitionTable()}, {9, A09DefinitionTable()}};
    std::string error;
    ASSERT_TRUE(Prepare(tables, error, flIni)) << error;
    ASSERT_TRUE(ActArchive(A01DefinitionTable()).WriteFile(p.HostPath("DATA/a01.at3")));
    ASSERT_TRUE(ActArchive(A02DefinitionTable()).WriteFile(p.HostPath("DATA/a02.at3")));
    ASSERT_TRUE(ActArchive(A04DefinitionTable()).WriteFile(p.HostPath("DATA/a04.at3")));
    ASSERT_TRUE(ActArchive(A05DefinitionTable()).WriteFile(p.HostPath("DATA/a05.at3")));
    ASSERT_TRUE(ActArchive(A09DefinitionTable()).WriteFile(p.HostPath("DATA/a09.at3")));
    // The disc request: its message and its picture, read from the install.
    p.WriteHostFile("ames.ini", "InsertCD\nENG#Please insert disc#Disc %d\n");
    p.WriteHostFile("DATA/SY/IMAGE/insertcd.bmp", std::string(Bmp().begin(), Bmp().end()));
    WriteLyrics(p, "a01", A01DefinitionTable());
    WriteLyrics(p, "a02", A02DefinitionTable());
    WriteLyrics(p, "a03", A03DefinitionTable());
    WriteLyrics(p, "a04", A04DefinitionTable());
    WriteLyrics(p, "a05", A05DefinitionTable());
    WriteLyrics(p, "a09", A09DefinitionTable());
    WriteNodes(p, "a05", A05DefinitionTable());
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

    Register();
}

void StartPointInstall::StartOnSampleTree() {
    SampleOptions options;
    options.checkCd = 0;
    StartOnSampleTree(options);
}

void StartPointInstall::StartOnSampleTree(const SampleOptions& options) {
    std::string error;
    ASSERT_TRUE(CopySampleTree(p.Dir(), options, error)) << error;
    // The generator may have run an application of its own in this process,
    // which took the engine's paths with it: ours starts afresh after it, as
    // a program would.
    app = std::make_unique<aApplication>();
    ASSERT_TRUE(app->Init(p.window));
    app->InitSpacesAndCursors();
    Register();
}

void StartPointInstall::Register() {
    app->SetWorldDefinitions(GameWorldDefinitions());
    app->InitContent();
    app->SetHandlers(GameHandlerTable());
    app->SetTrace(&trace);
    errors.Clear();
    trace.Clear();
}

void StartPointInstall::Fresh() {
    // The sounds the reset stops reach no act: a handler that went on with
    // its story there would start the next sound into the fresh world.
    app->VarSetByte(99901, 1);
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
