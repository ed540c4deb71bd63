// Files with Windows path semantics: the one door through which the game
// touches the disc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinPath.h"

namespace plat {

enum class OpenMode {
    Read,            // an existing file
    CreateTruncate,  // created anew, an existing file emptied
    ReadWrite,       // opened, or created when missing
    Append,          // opened or created, every write at the end
};

enum class SeekFrom { Begin = 0, Current = 1, End = 2 };

class File {
public:
    virtual ~File() = default;
    // Bytes delivered (0 at the end of the file), -1 on a read error.
    virtual std::int64_t Read(void* dst, std::size_t n) = 0;
    // Bytes written, -1 on failure.
    virtual std::int64_t Write(const void* src, std::size_t n) = 0;
    // The new position, -1 on failure (a negative target is a failure).
    virtual std::int64_t Seek(std::int64_t offset, SeekFrom from) = 0;
    virtual std::int64_t Tell() = 0;
    virtual std::int64_t Size() = 0;
    // Closes the file now; false when the system reports that what was
    // written may not have reached the disc (a full disc, a network share).
    // Every call after the first fails. A file closes itself when it is
    // destroyed, silently.
    virtual bool Close() { return true; }
};

struct FileStat {
    std::int64_t size = 0;
    std::int64_t mtime = 0;  // seconds since 1970
    bool directory = false;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual std::unique_ptr<File> Open(std::string_view path, OpenMode mode) = 0;
    virtual std::optional<FileStat> Stat(std::string_view path) = 0;
    virtual bool Delete(std::string_view path) = 0;
    virtual bool MakeDirs(std::string_view path) = 0;
    // Moves a file over another, replacing it in one step.
    virtual bool Rename(std::string_view from, std::string_view to) = 0;
    // Names of the entries of a folder, sorted; empty when it does not exist.
    virtual std::vector<std::string> List(std::string_view dir) = 0;
    // The host path a Windows path stands for, when it exists.
    virtual std::optional<std::string> HostPath(std::string_view path) = 0;

    bool Exists(std::string_view path) { return Stat(path).has_value(); }
    // Overwrites the target and creates its folders.
    bool Copy(std::string_view from, std::string_view to);
    std::optional<std::vector<std::uint8_t>> ReadAll(std::string_view path);
    // Writes a temporary file beside the target, then renames it over the
    // target: a failed write leaves the old file as it was.
    bool AtomicReplace(std::string_view path, std::span<const std::uint8_t> bytes);
    bool AtomicReplace(std::string_view path, const std::function<bool(File&)>& write);
};

// The real file system, paths resolved by a PathResolver.
class HostFileSystem final : public FileSystem {
public:
    explicit HostFileSystem(std::string baseDir);

    PathResolver& Resolver() { return resolver_; }

    std::unique_ptr<File> Open(std::string_view path, OpenMode mode) override;
    std::optional<FileStat> Stat(std::string_view path) override;
    bool Delete(std::string_view path) override;
    bool MakeDirs(std::string_view path) override;
    bool Rename(std::string_view from, std::string_view to) override;
    std::vector<std::string> List(std::string_view dir) override;
    std::optional<std::string> HostPath(std::string_view path) override;

private:
    PathResolver resolver_;
};

}  // namespace plat
