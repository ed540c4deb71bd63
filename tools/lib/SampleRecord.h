// What the game would read from a placeholder tree, found by running its
// own start-up and world definitions on a recording file layer and asking
// the registered world for its paths: every close-up background, still
// image and animation frame, node, sound and hand or drag cursor, with the
// element it belongs to. The paths are the ones the game's own objects
// build, so a definition that changes a name changes what is generated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/SampleOptions.h"

struct SampleFile {
    std::string path;  // relative to the tree, '/' between folders
    std::vector<std::uint8_t> bytes;
};

struct SampleRect {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string label;
};

// A picture the game reads: a loose file, or a record of an art archive.
struct SamplePicture {
    enum class Kind { Background, Image, Frame, Cursor, Icon };
    Kind kind = Kind::Image;
    std::string path;    // the loose file, or the archive holding the record
    std::string record;  // the record's name in the archive; empty for a loose file
    std::vector<std::string> labels;
    std::int32_t width = 0, height = 0;
    std::int32_t frame = 0;  // a frame's number, from 1
    // Where a loose picture lies instead when ART_SY is set (an archive and
    // its record); empty for a picture that stays where it is.
    std::string artSyPath, artSyRecord;
    // A close-up background's hot spots and exits, in screen pixels, each
    // named by its object and hot-spot index, or by where the exit leads.
    std::vector<SampleRect> spots;
};

struct SampleNode {
    std::int32_t id = 0;
    std::string path;  // the packed container
    std::int32_t levels = 0;
    std::vector<std::int32_t> states;    // per level, at least 1
    std::vector<SampleRect> levelRects;  // per level, where its pictures lie
    std::vector<SampleRect> spots;       // exits and hot spots, in tenths of a degree
};

struct SampleSound {
    std::uint32_t id = 0;
    std::uint32_t kind = 0;
    std::int32_t space = 0;
    std::string path;    // the wave file the stem rule takes
    std::string lyrics;  // the lyrics file of a dialogue; empty for other kinds
};

struct SampleRecord {
    std::vector<SamplePicture> pictures;
    std::vector<SampleNode> nodes;
    std::vector<SampleSound> sounds;
    // Files the start-up asked for that the fixed files did not hold.
    std::vector<std::string> missing;
    // Lines the start-up wrote to the error log.
    std::vector<std::string> log;
};

// A file of a kind the screens read that no registration names (a list's
// button, the encyclopedia's words), labelled with its name; empty for a
// kind the generator does not know.
std::vector<std::uint8_t> SampleStandIn(const std::string& path, std::int32_t width = 120, std::int32_t height = 32);

// Runs the game's start-up and every world definition over `fixed` (the
// configuration and the files no registration names) and records what the
// registered world would read. False with the reason when the start-up
// cannot run. The run builds an application of its own and empties the
// mixer's table before and after: call it while no other application lives.
bool RecordSample(const SampleOptions& options, const std::vector<SampleFile>& fixed, SampleRecord& record,
                  std::string& error);
