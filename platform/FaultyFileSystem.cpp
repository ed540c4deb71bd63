/*
 * Wraps files opened by another file system so that chosen ones fail, stop short or run slowly.
 * Open takes the first fault whose text occurs in the path and copies it into the wrapper, so a
 * later Add or Clear affects only files opened afterwards. The wrapper keeps no position of its
 * own: it asks the inner file before it decides whether an offset is hit.
 */
#include "platform/FaultyFileSystem.h"

#include <cerrno>

namespace plat {

// Each fault sets errno as the system would for it, so that a caller's
// line can give the reason.
namespace {

class FaultyFile final : public File {
public:
    FaultyFile(std::unique_ptr<File> inner, FileFault fault, Clock& clock)
        : inner_(std::move(inner)), fault_(std::move(fault)), clock_(clock) {}

    std::int64_t Read(void* dst, std::size_t n) override {
        if (fault_.slowReadMs) clock_.Sleep(fault_.slowReadMs);
        std::int64_t pos = inner_->Tell();
        if (pos < 0) return -1;
        std::int64_t end = pos + static_cast<std::int64_t>(n);
        // The range is half open: with readErrorAt 100, 50 bytes from 60 fail, but 40 from 60 end
        // at 100 and pass. The position stays put, so the same read fails again.
        if (fault_.readErrorAt >= 0 && pos <= fault_.readErrorAt && fault_.readErrorAt < end) {
            errno = EIO;
            return -1;
        }
        // Only a read that starts before the offset is cut. With shortReadAt 100, 50 bytes from 80
        // become 20, and the next read, from 100, runs in full.
        if (fault_.shortReadAt >= 0 && pos < fault_.shortReadAt && fault_.shortReadAt < end)
            n = static_cast<std::size_t>(fault_.shortReadAt - pos);
        return inner_->Read(dst, n);
    }

    std::int64_t Write(const void* src, std::size_t n) override {
        if (fault_.writeErrorAt >= 0) {
            std::int64_t pos = inner_->Tell();
            if (pos < 0 || pos + static_cast<std::int64_t>(n) > fault_.writeErrorAt) {
                errno = EIO;
                return -1;
            }
        }
        if (fault_.shortWriteAt >= 0) {
            std::int64_t pos = inner_->Tell();
            if (pos < 0) return -1;
            std::int64_t end = pos + static_cast<std::int64_t>(n);
            if (fault_.shortWriteAt < end) {
                // With shortWriteAt 100, 50 bytes from 80 become 20. From 100 on nothing is
                // written, so unlike a short read this fault lasts.
                n = pos < fault_.shortWriteAt ? static_cast<std::size_t>(fault_.shortWriteAt - pos) : 0;
                // As a full disc tells the writer that stops short.
                errno = ENOSPC;
            }
        }
        return inner_->Write(src, n);
    }

    std::int64_t Seek(std::int64_t offset, SeekFrom from) override { return inner_->Seek(offset, from); }
    std::int64_t Tell() override { return inner_->Tell(); }
    std::int64_t Size() override { return inner_->Size(); }
    bool Close() override {
        const bool closed = inner_->Close();
        if (closed && fault_.closeError) errno = EIO;
        return closed && !fault_.closeError;
    }

private:
    std::unique_ptr<File> inner_;
    FileFault fault_;
    Clock& clock_;
};

}  // namespace

void FaultyFileSystem::Add(FileFault fault) {
    std::lock_guard<std::mutex> hold(lock_);
    faults_.push_back(std::move(fault));
}

void FaultyFileSystem::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    faults_.clear();
}

std::unique_ptr<File> FaultyFileSystem::Open(std::string_view path, OpenMode mode) {
    std::optional<FileFault> hit;
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (const auto& f : faults_)
            if (f.pathContains.empty() || path.find(f.pathContains) != std::string_view::npos) {
                hit = f;
                break;
            }
    }
    // Refusing before the inner open matters for CreateTruncate, which would otherwise empty the
    // file first.
    if (hit && (hit->denyOpen || (hit->denyWrite && mode != OpenMode::Read))) {
        errno = EACCES;
        return nullptr;
    }
    auto file = inner_.Open(path, mode);
    if (!file || !hit) return file;
    return std::make_unique<FaultyFile>(std::move(file), *hit, clock_);
}

}  // namespace plat
