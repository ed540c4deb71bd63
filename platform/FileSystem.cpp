/*
 * Turns callers' paths into host paths and carries out the file work there with POSIX and standard
 * library calls. Each HostFileSystem operation first asks the resolver for a host path and gives
 * up without one; after a successful change it notes what was created or removed, so the resolver
 * keeps in step with the disc. Open hands the descriptor to a HostFile, which owns it from then
 * on. Copy, ReadAll and AtomicReplace are built on the overridable calls alone, so they also work
 * through a file system that wraps another.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace plat {

namespace {

class HostFile final : public File {
public:
    explicit HostFile(int fd) : fd_(fd) {}
    ~HostFile() override {
        if (fd_ >= 0) ::close(fd_);
    }

    std::int64_t Read(void* dst, std::size_t n) override {
        std::size_t done = 0;
        auto* out = static_cast<std::uint8_t*>(dst);
        // A single read may return fewer bytes than asked, so the loop runs until n are in or the
        // file ends; a result below n therefore means the end was reached. An error after some
        // bytes still gives -1, with the position already moved past them.
        while (done < n) {
            ssize_t r = ::read(fd_, out + done, n - done);
            if (r < 0) {
                if (errno == EINTR) continue;
                return -1;
            }
            if (r == 0) break;
            done += static_cast<std::size_t>(r);
        }
        return static_cast<std::int64_t>(done);
    }

    std::int64_t Write(const void* src, std::size_t n) override {
        std::size_t done = 0;
        const auto* in = static_cast<const std::uint8_t*>(src);
        while (done < n) {
            ssize_t w = ::write(fd_, in + done, n - done);
            if (w < 0) {
                // A signal arrived before any byte was written; the same remainder is tried again.
                if (errno == EINTR) continue;
                return -1;
            }
            done += static_cast<std::size_t>(w);
        }
        return static_cast<std::int64_t>(done);
    }

    std::int64_t Seek(std::int64_t offset, SeekFrom from) override {
        int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
        off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
        return r < 0 ? -1 : static_cast<std::int64_t>(r);
    }

    std::int64_t Tell() override { return Seek(0, SeekFrom::Current); }

    std::int64_t Size() override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return -1;
        return static_cast<std::int64_t>(st.st_size);
    }

    bool Close() override {
        if (fd_ < 0) return false;
        // The descriptor is gone whatever close says, even after EINTR.
        const int result = ::close(fd_);
        // Marks the descriptor as given up, so the destructor does not close a number the system
        // may since have handed to another file. A second Close returns false.
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

std::string ParentOf(std::string_view path) {
    // Either separator counts, whichever comes last: "a\b/c.dat" gives "a\b", while "c.dat" gives
    // an empty string, for which Copy makes no directory.
    auto cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos) return {};
    return std::string(path.substr(0, cut));
}

}  // namespace

bool FileSystem::Copy(std::string_view from, std::string_view to) {
    // The source is read whole before the target is truncated, so an unreadable source leaves the
    // target alone and a file can be copied onto itself.
    auto bytes = ReadAll(from);
    if (!bytes) return false;
    std::string parent = ParentOf(to);
    if (!parent.empty() && !MakeDirs(parent)) return false;
    auto out = Open(to, OpenMode::CreateTruncate);
    if (!out) return false;
    const bool written = out->Write(bytes->data(), bytes->size()) == static_cast<std::int64_t>(bytes->size());
    // Close stands first so that it runs even after a failed write.
    return out->Close() && written;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAll(std::string_view path) {
    auto f = Open(path, OpenMode::Read);
    if (!f) return std::nullopt;
    std::int64_t size = f->Size();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank after Size was taken counts as a failure. An empty file gives an empty
    // vector, not nullopt.
    if (f->Read(bytes.data(), bytes.size()) != size) return std::nullopt;
    return bytes;
}

bool FileSystem::AtomicReplace(std::string_view path, std::span<const std::uint8_t> bytes) {
    return AtomicReplace(path, [&](File& f) {
        return f.Write(bytes.data(), bytes.size()) == static_cast<std::int64_t>(bytes.size());
    });
}

bool FileSystem::AtomicReplace(std::string_view path, const std::function<bool(File&)>& write) {
    // The temporary lies beside the target, so the rename normally stays within one host file
    // system, where it swaps the new file in as one step. A leftover from an earlier run is
    // truncated and used again.
    std::string temp = std::string(path) + ".tmp";
    {
        auto f = Open(temp, OpenMode::CreateTruncate);
        if (!f) return false;
        // A close that fails may have lost the last bytes: the old file
        // must stay.
        const bool written = write(*f);
        if (!f->Close() || !written) {
            const int error = errno;
            f.reset();
            Delete(temp);
            errno = error;  // the reason of the failure, not of the clean-up
            return false;
        }
    }
    if (!Rename(temp, path)) {
        const int error = errno;
        Delete(temp);
        errno = error;
        return false;
    }
    return true;
}

HostFileSystem::HostFileSystem(std::string baseDir) : resolver_(std::move(baseDir)) {}

std::unique_ptr<File> HostFileSystem::Open(std::string_view path, OpenMode mode) {
    // Every mode but Read may create the file, so those ask for a path that need not exist yet.
    std::optional<std::string> host =
        mode == OpenMode::Read ? resolver_.Resolve(path) : resolver_.ResolveForCreate(path);
    if (!host) return nullptr;
    int flags = O_CLOEXEC;
    switch (mode) {
        case OpenMode::Read: flags |= O_RDONLY; break;
        case OpenMode::CreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
        // Without O_TRUNC the existing contents stay, and writing starts at offset 0.
        case OpenMode::ReadWrite: flags |= O_RDWR | O_CREAT; break;
        case OpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    }
    int fd = ::open(host->c_str(), flags, 0644);
    if (fd < 0) return nullptr;
    struct stat st {};
    // Opening a directory for reading succeeds on POSIX systems, so the type is checked here.
    // Asking the descriptor, not the path, makes sure the answer is about what was opened.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    if (mode != OpenMode::Read) resolver_.NoteCreated(*host);
    return std::make_unique<HostFile>(fd);
}

std::optional<FileStat> HostFileSystem::Stat(std::string_view path) {
    auto host = resolver_.Resolve(path);
    if (!host) return std::nullopt;
    struct stat st {};
    if (::stat(host->c_str(), &st) != 0) return std::nullopt;
    FileStat fs;
    fs.size = static_cast<std::int64_t>(st.st_size);
    fs.mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    fs.directory = S_ISDIR(st.st_mode);
    return fs;
}

bool HostFileSystem::Delete(std::string_view path) {
    auto host = resolver_.Resolve(path);
    if (!host) return false;
    // unlink does not take away directories, so rmdir gets the second try; it removes only an
    // empty one.
    if (::unlink(host->c_str()) != 0 && ::rmdir(host->c_str()) != 0) return false;
    resolver_.NoteRemoved(*host);
    return true;
}

bool HostFileSystem::MakeDirs(std::string_view path) {
    auto host = resolver_.ResolveLoose(path);
    if (!host) return false;
    std::error_code ec;
    std::filesystem::create_directories(*host, ec);
    // The result of create_directories is ignored because it is also false when the directory was
    // there already; what counts is that one exists now.
    if (ec || !std::filesystem::is_directory(*host, ec)) return false;
    // Note every level, since any of them may be new.
    std::string cur = *host;
    // For "/data/save/one" this notes that path, then "/data/save", then "/data", and stops at the
    // leading slash.
    while (!cur.empty() && cur != "/" && cur != ".") {
        resolver_.NoteCreated(cur);
        auto cut = cur.find_last_of('/');
        if (cut == std::string::npos || cut == 0) break;
        cur.resize(cut);
    }
    return true;
}

bool HostFileSystem::Rename(std::string_view from, std::string_view to) {
    auto src = resolver_.Resolve(from);
    auto dst = resolver_.ResolveForCreate(to);
    if (!src || !dst) return false;
    if (std::rename(src->c_str(), dst->c_str()) != 0) return false;
    // Noted only after the rename worked. The creation comes last, so if both paths are the same
    // the final note says that the file exists.
    resolver_.NoteRemoved(*src);
    resolver_.NoteCreated(*dst);
    return true;
}

std::vector<std::string> HostFileSystem::List(std::string_view dir) {
    std::vector<std::string> names;
    auto host = resolver_.Resolve(dir);
    if (!host) return names;
    std::error_code ec;
    // With ec given, a directory that cannot be opened yields an end iterator instead of an
    // exception, and the list stays empty.
    for (const auto& e : std::filesystem::directory_iterator(*host, ec))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting by byte value gives callers the same order each
    // time, with "B" before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> HostFileSystem::HostPath(std::string_view path) {
    return resolver_.Resolve(path);
}

}  // namespace plat
