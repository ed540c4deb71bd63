// Packs files into an .at3 art archive:
//   kestrin-at3 OUT.at3 [NAME=]FILE ...
// Each FILE becomes one record, named NAME or else the file's own name, in
// the order given; names are kept as written (letter case, duplicates). No
// FILE gives an empty archive.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/file/aArt.h"
#include "tools/lib/At3Writer.h"

namespace {

// The whole of a regular host file; false for anything that cannot be read
// to its end (a missing file, a folder, a read error).
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: kestrin-at3 OUT.at3 [NAME=]FILE ...\n");
        return 2;
    }
    At3Writer writer;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        std::string name, path = arg;
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            path = arg.substr(eq + 1);
        } else {
            auto slash = arg.find_last_of('/');
            name = slash == std::string::npos ? arg : arg.substr(slash + 1);
        }
        std::vector<std::uint8_t> data;
        if (!ReadWhole(path, data)) {
            std::fprintf(stderr, "kestrin-at3: cannot read %s\n", path.c_str());
            return 1;
        }
        // The game fetches a record into a block of its size and 64 spare
        // bytes, and refuses blocks above its limit.
        if (static_cast<std::int64_t>(data.size()) + aArt::kSlack > aArt::kMaxBlock) {
            std::fprintf(stderr, "kestrin-at3: %s is larger than the %lld bytes a record may hold\n", path.c_str(),
                         static_cast<long long>(aArt::kMaxBlock - aArt::kSlack));
            return 1;
        }
        if (name.size() > 243) {
            std::fprintf(stderr, "kestrin-at3: name longer than 243 bytes: %s\n", name.c_str());
            return 1;
        }
        writer.Add(std::move(name), std::move(data));
    }
    if (!writer.WriteFile(argv[1])) {
        std::fprintf(stderr, "kestrin-at3: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
