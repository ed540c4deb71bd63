// kestrin-install DIR: writes the smallest install the game starts on, for
// players without the game's data and for trying the program out.
#include <cstdio>
#include <string>

#include "tools/lib/MinimalInstall.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).empty() || std::string(argv[1]) == "--help") {
        std::fprintf(stderr,
                     "usage: kestrin-install DIR\n"
                     "  writes a minimal install into DIR: fl.ini, aObj.ini, DATA/SAVE/aPre.ini,\n"
                     "  the cursors, the bag's pictures and the font; start the game on it with\n"
                     "  Kestrin --dir DIR. A preference file already in DIR is kept.\n");
        return 2;
    }
    std::string error;
    if (!minimal_install::Write(argv[1], error)) {
        std::fprintf(stderr, "kestrin-install: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
