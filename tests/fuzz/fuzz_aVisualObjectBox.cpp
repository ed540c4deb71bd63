// Feeds arbitrary bytes to the keyword box's save record, and writes back
// what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file/aFileIo.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/screens/aVisualObjectBox.h"

// Loads one box record from a scratch copy of the input and, only if that succeeds, saves the box
// to a second file. The seeds are laid out by hand with the two helpers below, not saved from a
// box.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("kwbox");
    static const std::string out = path + "-out";
    FuzzQuietLog();
    FuzzWriteFile(path, data, size);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    aVisualObjectBox box;
    if (box.LoadSave(&io, 1, 0)) {
        aFileIo w;
        if (w.Open(out.c_str(), GENERIC_WRITE)) box.LoadSave(&w, 0, 0);
    }
    io.Close();
    return 0;
}

namespace {

// Appends v low byte first: 191 becomes BF 00 00 00.
void U32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Appends 66 bytes, four numbers and a 50-byte text field. Text is cut to 49 so a zero always ends
// it: sixty w's become 49 and one zero.
void Keyword(std::vector<std::uint8_t>& b, std::uint32_t id, const std::string& text) {
    U32(b, id);
    U32(b, 255);
    U32(b, 191);
    U32(b, 127);
    std::string field = text.substr(0, 49);
    field.resize(50, '\0');
    b.insert(b.end(), field.begin(), field.end());
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<std::uint8_t> empty;
    for (std::uint32_t v : {0u, 0u, 0u, 0u, 0u, 0u}) U32(empty, v);
    std::vector<std::uint8_t> full;
    // The closing 2 matches the two keywords appended next, as the 1 ending the remembered set
    // matches its single one.
    for (std::uint32_t v : {10u, 30u, 40u, 1u, 2u}) U32(full, v);
    Keyword(full, 13, " Weather");
    Keyword(full, 14, std::string(60, 'w'));
    U32(full, 1);  // one remembered set
    for (std::uint32_t v : {10u, 0u, 0u, 0u, 1u}) U32(full, v);
    Keyword(full, 12, " Hello");
    return {{"empty", empty}, {"full", full}};
}
