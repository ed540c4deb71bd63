// What the fuzz targets share: the readers open paths, not buffers, so the
// input goes to a file of this process first; and malformed input logs by
// design, so the error log is silenced.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/aErrorLog.h"
#include "engine/file/aAppPaths.h"
#include "engine/file/aFileIo.h"

// The files and folders handed out by FuzzPath, removed when the process
// ends normally (libFuzzer's end, the seed runner's end).
inline std::vector<std::string>& FuzzPaths() {
    static std::vector<std::string> paths;
    return paths;
}

inline void FuzzRemovePaths() {
    for (std::string path : FuzzPaths()) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
}

// "/tmp/kestrin-fuzz-<name>-<pid><ending>": one per target and process, so
// parallel fuzzing jobs do not overwrite each other's input; removed at exit.
inline std::string FuzzPath(const char* name, const char* ending = "") {
    std::string path = "/tmp/kestrin-fuzz-" + std::string(name) + "-" + std::to_string(getpid()) + ending;
    std::vector<std::string>& paths = FuzzPaths();
    // Registered after the list exists, so it runs before the list goes.
    static const bool registered = (std::atexit(FuzzRemovePaths), true);
    (void)registered;
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    return path;
}

// Replaces the file at path with the bytes.
inline void FuzzWriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

// Both roots at one folder (ending in "/"), every space's folder "SY", the
// current space the system space.
class FuzzAppPaths final : public aAppPaths {
public:
    explicit FuzzAppPaths(std::string root) : root_(std::move(root)) {}
    std::string GetCDPath() override { return root_; }
    std::string GetInstallPath() override { return root_; }
    std::string GetSpaDirNam(std::int32_t) override { return "SY"; }
    std::int32_t GetSpace() override { return 100; }

private:
    std::string root_;
};

// Sends the error log nowhere, once per process.
inline void FuzzQuietLog() {
    static const bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
}

// The bytes that write() puts into a file through aFileIo: a save record
// made by the engine's own writer, for a seed.
template <class Write>
std::vector<std::uint8_t> FuzzRecordBytes(const char* name, Write write) {
    const std::string path = FuzzPath(name, "-seed");
    {
        aFileIo io;
        if (!io.Open(path.c_str(), GENERIC_WRITE)) return {};
        write(&io);
        io.Close();
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}
