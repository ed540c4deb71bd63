// A file layer for tests that passes everything on and counts the reads
// that reach the files, the files still open and the opens that failed.
#pragma once

#include <atomic>
#include <memory>

#include "platform/Platform.h"
#include "tests/support/TestPlatform.h"

// Wraps another file layer: Open hands each file the inner layer returns to a Counted, which
// updates the shared counters and forwards the real work, while the path calls go straight
// through. A Counted raises open when it is built and lowers it when it is destroyed, so open back
// at 0 means every handle was released. The inner layer must outlive this object, and this object
// must outlive the files it opened, because both are held by reference.
class CountingFileSystem final : public plat::FileSystem {
public:
    explicit CountingFileSystem(plat::FileSystem& inner) : inner_(inner) {}

    std::atomic<int> reads{0};
    std::atomic<int> open{0};
    std::atomic<int> failed{0};

    std::unique_ptr<plat::File> Open(std::string_view path, plat::OpenMode mode) override {
        auto f = inner_.Open(path, mode);
        // A failed open gets no wrapper, so it raises failed and leaves open as it was.
        if (!f) {
            ++failed;
            return nullptr;
        }
        return std::make_unique<Counted>(std::move(f), *this);
    }
    std::optional<plat::FileStat> Stat(std::string_view p) override { return inner_.Stat(p); }
    bool Delete(std::string_view p) override { return inner_.Delete(p); }
    bool MakeDirs(std::string_view p) override { return inner_.MakeDirs(p); }
    bool Rename(std::string_view a, std::string_view b) override { return inner_.Rename(a, b); }
    std::vector<std::string> List(std::string_view d) override { return inner_.List(d); }
    std::optional<std::string> HostPath(std::string_view p) override { return inner_.HostPath(p); }

private:
    class Counted final : public plat::File {
    public:
        Counted(std::unique_ptr<plat::File> f, CountingFileSystem& owner) : f_(std::move(f)), owner_(owner) {
            ++owner_.open;
        }
        ~Counted() override { --owner_.open; }
        std::int64_t Read(void* d, std::size_t n) override {
            // Raised before the inner read, so a read that fails still counts, and one call counts
            // once whatever n is.
            ++owner_.reads;
            return f_->Read(d, n);
        }
        std::int64_t Write(const void* s, std::size_t n) override { return f_->Write(s, n); }
        std::int64_t Seek(std::int64_t o, plat::SeekFrom w) override { return f_->Seek(o, w); }
        std::int64_t Tell() override { return f_->Tell(); }
        std::int64_t Size() override { return f_->Size(); }

    private:
        std::unique_ptr<plat::File> f_;
        CountingFileSystem& owner_;
    };

    plat::FileSystem& inner_;
};

// A test platform whose installed file layer counts, over the fault layer.
struct CountingPlatform {
    // The order of these members matters: files wraps the layer p owns, and previous installs
    // files, so each needs the one above it already built.
    TestPlatform p;
    CountingFileSystem files{*p.files};
    plat::Services previous = plat::Install(plat::Services{&p.clock, &files, &p.registry, &p.random});
    ~CountingPlatform() { plat::Install(previous); }
};
