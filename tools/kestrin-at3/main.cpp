// Packs files into an .at3 art archive:
//   kestrin-at3 OUT.at3 [NAME=]FILE ...
// Each FILE becomes one record, named NAME or else the file's own name, in
// the order given; names are kept as written (letter case, duplicates). No
// FILE gives an empty archive.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/lib/At3Writer.h"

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
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "kestrin-at3: cannot read %s\n", path.c_str());
            return 1;
        }
        std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
