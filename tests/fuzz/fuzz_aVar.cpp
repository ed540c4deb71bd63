// Feeds arbitrary bytes to the variable store's section reader (first byte
// 0) or to the string record reader (first byte 1). What a section read
// keeps must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file/aFileIo.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/script/aVar.h"

namespace {

// Loads the input as a variable section or as a run of string records, chosen by the first byte: 1
// means strings, and any other value the section. A section is saved from one store and loaded
// into a second, and SameStore then compares how many variables of each of the five kinds they
// hold. It does not compare ids or values.
bool SameStore(const aVar& a, const aVar& b) {
    return a.Bytes().size() == b.Bytes().size() && a.Words().size() == b.Words().size() &&
           a.DoubleWords().size() == b.DoubleWords().size() && a.Floats().size() == b.Floats().size() &&
           a.Strings().size() == b.Strings().size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("avar");
    static const std::string again = FuzzPath("avar", "-again");
    if (size < 1) return 0;
    FuzzQuietLog();
    FuzzWriteFile(path, data + 1, size - 1);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    if (data[0] == 1) {
        aVarString s(0, "");
        while (s.LoadSave(&io, 1)) {
        }
        return 0;
    }
    aVar v;
    // The result is ignored, so a section that breaks off part way goes through the round trip
    // with whatever the store kept.
    v.LoadSave(&io, 1, 0);
    io.Close();

    aFileIo out;
    if (!out.Open(again.c_str(), GENERIC_WRITE)) return 0;
    if (!v.LoadSave(&out, 0, 0)) __builtin_trap();
    // Closed before the file is opened again for reading, so that the whole section is there to
    // load.
    out.Close();
    aFileIo in;
    if (!in.Open(again.c_str(), GENERIC_READ)) return 0;
    aVar back;
    // The load is tested first, so counts are compared only after it succeeds.
    if (!back.LoadSave(&in, 1, 0) || !SameStore(v, back)) __builtin_trap();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto section = FuzzRecordBytes("avar", [](aFileIo* io) {
        aVar v;
        v.VarDefByte(30001, 1);
        v.VarDefByte(30002, 0);
        // Id 30001 is also defined as a byte above, so the seed has one id under two kinds.
        v.VarDefWord(30001, -5);
        v.VarDefDwrd(99001, 123456);
        v.VarDefFloa(7, 0.25f);
        v.VarDefStrg(9, "Gate");
        v.LoadSave(io, 0, 0);
    });
    auto strings = FuzzRecordBytes("avar", [](aFileIo* io) {
        aVarString(1, "a").LoadSave(io, 0);
        aVarString(2, "The gate opens").LoadSave(io, 0);
    });
    return {{"section", FuzzFramed({0}, section)}, {"empty", FuzzFramed({0}, std::vector<std::uint8_t>(20, 0))},
            {"string", FuzzFramed({1}, strings)}};
}
