// Writes a generated panorama node, for looking at the renderer and for
// sample data:
//   kestrin-panorama picture|probe NODE [--packed] [--height H] [--levels N] [--states S]
// picture: sky, ground, poles every 30 degrees and doors as levels; probe:
// every pixel tells the code and column it was read from. NODE is the path
// without extension; loose files ("NODE.lxi", "NODE_000.lxc", ...) unless
// --packed ("NODE.lxc").
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/lib/PanoramaEncoder.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: kestrin-panorama picture|probe NODE [--packed] [--height H] [--levels N] [--states S]\n");
    return 2;
}

bool ParseInt(const char* s, long low, long high, long& out) {
    char* end = nullptr;
    out = std::strtol(s, &end, 10);
    return *s && *end == '\0' && out >= low && out <= high;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string kind = argv[1];
    if (kind != "picture" && kind != "probe") return Usage();
    const std::string node = argv[2];
    bool packed = false;
    long height = 1024, levels = 2, states = 3;
    for (int i = 3; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--packed") {
            packed = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        bool ok = false;
        if (opt == "--height")
            ok = ParseInt(value, 16, 4096, height);
        else if (opt == "--levels")
            ok = ParseInt(value, 0, kind == "probe" ? 32 : 8, levels);
        else if (opt == "--states")
            ok = ParseInt(value, 1, 8, states);
        if (!ok) return Usage();
    }
    const PanoramaNode made = kind == "picture"
                                  ? MakePanoramaPicture(static_cast<std::uint32_t>(height), static_cast<int>(levels),
                                                        static_cast<int>(states))
                                  : MakePanoramaProbe(static_cast<std::uint32_t>(height), static_cast<int>(levels),
                                                      static_cast<int>(states));
    const bool written = packed ? WritePanoramaPacked(made, node) : WritePanoramaLoose(made, node);
    if (!written) {
        std::fprintf(stderr, "kestrin-panorama: cannot write %s\n", node.c_str());
        return 1;
    }
    return 0;
}
