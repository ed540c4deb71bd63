// The entry shared by the two programs; they differ only in the profile.
#pragma once

struct DisplayProfile {
    int bitsPerPixel;
    const char* title;
};

int GameMain(const DisplayProfile& profile, int argc, char** argv);
