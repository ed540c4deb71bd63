#include "app/GameMain.h"

#include <cstdio>
#include <cstring>

int GameMain(const DisplayProfile& profile, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: %s [--help]\n", argv[0]);
            return 0;
        }
    }
    std::printf("%s (%d-bit colour): the game shell is not built yet.\n", profile.title, profile.bitsPerPixel);
    return 0;
}
