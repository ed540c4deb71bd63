// What the art handler needs of the game world: the two roots that archive
// paths start from and the directory names of the spaces. The application
// implements it; tests pass a small fake.
#pragma once

#include <cstdint>
#include <string>

class aArtPaths {
public:
    virtual ~aArtPaths() = default;
    // The game disc's root and the install directory's root, each ending in
    // a backslash.
    virtual std::string GetCDPath() = 0;
    virtual std::string GetInstallPath() = 0;
    // The directory of a space under DATA ("a01" ... "a10", "SY"); empty
    // when the space is unknown.
    virtual std::string GetSpaDirNam(std::int32_t space) = 0;
};
