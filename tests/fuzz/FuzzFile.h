// What the fuzz targets share: the readers open paths, not buffers, so the
// input goes to a file of this process first; and malformed input logs by
// design, so the error log is silenced.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/aErrorLog.h"

// "/tmp/kestrin-fuzz-<name>-<pid><ending>": one per target and process, so
// parallel fuzzing jobs do not overwrite each other's input.
inline std::string FuzzPath(const char* name, const char* ending = "") {
    return "/tmp/kestrin-fuzz-" + std::string(name) + "-" + std::to_string(getpid()) + ending;
}

// Replaces the file at path with the bytes.
inline void FuzzWriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

// Sends the error log nowhere, once per process.
inline void FuzzQuietLog() {
    static const bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
}
