// With the files: the paths that files and archives are opened under.
// What the engine asks of the game world to build file paths: the two roots
// and the space directories (as the art handler takes them) and the space
// that is current. The application implements it; tests pass a small fake.
#pragma once

#include <cstdint>

#include "engine/file/aArtPaths.h"

class aAppPaths : public aArtPaths {
public:
    ~aAppPaths() override = default;
    // The id of the current space (1..10, 100 for the system space).
    virtual std::int32_t GetSpace() = 0;
};

// The application's paths; null before it exists, when the roots are empty
// and the space is 0. The application sets it when it is made and clears it
// before it goes.
aAppPaths* GetAppPaths();
void SetAppPaths(aAppPaths* paths);
