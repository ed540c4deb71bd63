// A file layer for tests that passes everything to another one and injects
// faults into the files whose path contains a given text.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/FileSystem.h"

namespace plat {

struct FileFault {
    std::string pathContains;        // empty: every file
    std::int64_t shortReadAt = -1;   // a read that would cross this offset stops there
    std::int64_t readErrorAt = -1;   // a read covering this offset fails
    std::uint32_t slowReadMs = 0;    // every read first sleeps on the clock
    std::int64_t writeErrorAt = -1;  // a write reaching past this offset fails
    std::int64_t shortWriteAt = -1;  // a write crossing this offset stops there (a full disc)
    bool denyOpen = false;           // opening fails in every mode
    bool denyWrite = false;          // opening for writing fails
    bool closeError = false;         // closing reports failure (the file is closed all the same)
};

class FaultyFileSystem final : public FileSystem {
public:
    FaultyFileSystem(FileSystem& inner, Clock& clock) : inner_(inner), clock_(clock) {}

    void Add(FileFault fault);
    void Clear();

    std::unique_ptr<File> Open(std::string_view path, OpenMode mode) override;
    std::optional<FileStat> Stat(std::string_view path) override { return inner_.Stat(path); }
    bool Delete(std::string_view path) override { return inner_.Delete(path); }
    bool MakeDirs(std::string_view path) override { return inner_.MakeDirs(path); }
    bool Rename(std::string_view from, std::string_view to) override { return inner_.Rename(from, to); }
    std::vector<std::string> List(std::string_view dir) override { return inner_.List(dir); }
    std::optional<std::string> HostPath(std::string_view path) override { return inner_.HostPath(path); }

private:
    FileSystem& inner_;
    Clock& clock_;
    std::mutex lock_;
    std::vector<FileFault> faults_;
};

}  // namespace plat
