#include "tests/support/SampleTreeCache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <vector>

#include "tools/lib/SampleTree.h"

namespace fs = std::filesystem;

namespace {

// Holds an exclusive lock on a file while it lives: test programs run side
// by side, and only one of them may write a tree the others then copy.
class FileLock {
public:
    explicit FileLock(const fs::path& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock() {
        if (fd_ < 0) return;
        flock(fd_, LOCK_UN);
        close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The path of `relative` under `dir` as the tree spells its folders, which
// the generator may have written in another letter case.
fs::path SpelledAsInTree(const fs::path& dir, const fs::path& relative) {
    fs::path at = dir;
    for (const fs::path& part : relative) {
        fs::path next = at / part;
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(at, ec))
            if (Lower(e.path().filename().string()) == Lower(part.string())) next = e.path();
        at = next;
    }
    return at;
}

// The disc check and the disc are only in fl.ini and data/cd.ini, so trees
// that differ in them share one written tree and get their own two files.
bool WriteConfiguration(const fs::path& dir, const SampleOptions& options, std::string& error) {
    std::vector<SampleFile> fixed;
    if (!SampleFixedFiles(options, fixed, error)) return false;
    for (const SampleFile& f : fixed) {
        if (Lower(f.path) != "fl.ini" && Lower(f.path) != "data/cd.ini") continue;
        const fs::path target = SpelledAsInTree(dir, f.path);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        if (!out) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    return true;
}

// The libraries the generator's output comes from (KESTRIN_SAMPLE_TREE_INPUTS,
// a '|'-separated list set by the build): their sizes and times tell a
// rebuilt generator or world, whichever test program asks.
std::string InputsStamp() {
    std::ostringstream stamp;
    std::istringstream inputs(KESTRIN_SAMPLE_TREE_INPUTS);
    std::error_code ec;
    for (std::string path; std::getline(inputs, path, '|');)
        if (!path.empty())
            stamp << path << ' ' << fs::file_size(path, ec) << ' '
                  << fs::last_write_time(path, ec).time_since_epoch().count() << '\n';
    return stamp.str();
}

}  // namespace

bool SampleTreeCached(const SampleOptions& options, fs::path& tree, std::string& error) {
    std::ostringstream stamp;
    stamp << InputsStamp() << kSampleTreeVersion << ' ' << int(options.artSy) << ' ' << options.language;
    // One tree per build folder, archive option and language, shared by the
    // test programs of that build.
    std::ostringstream name;
    name << "tree-" << std::hex << std::hash<std::string>{}(KESTRIN_SAMPLE_TREE_INPUTS) << '-' << std::dec
         << int(options.artSy) << '-' << options.language;

    std::error_code ec;
    const fs::path root = fs::temp_directory_path() / "kestrin-sample-trees";
    fs::create_directories(root, ec);
    tree = root / name.str();
    const fs::path done = root / (name.str() + ".stamp");
    const FileLock lock(root / (name.str() + ".lock"));
    if (!lock.Held()) {
        error = "cannot lock the sample tree in " + root.string();
        return false;
    }
    if (fs::exists(done) && ReadAll(done) == stamp.str()) return true;
    fs::remove(done, ec);
    fs::remove_all(tree, ec);
    SampleWriteStats stats;
    SampleOptions shared = options;
    shared.checkCd = SampleOptions{}.checkCd;
    shared.disc = SampleOptions{}.disc;
    if (!WriteSampleTree(tree, shared, stats, error)) return false;
    std::ofstream(done, std::ios::binary) << stamp.str();
    return true;
}

bool CopySampleTree(const fs::path& dir, const SampleOptions& options, std::string& error) {
    fs::path tree;
    if (!SampleTreeCached(options, tree, error)) return false;
    std::error_code ec;
    // As the generator does, a preference file already there is kept.
    // Each error stops the copy at once: the iterator's next step would
    // clear it, and a tree missing its top files only shows later as a
    // program that cannot start.
    const fs::path preferences = fs::path("DATA") / "SAVE" / "aPre.ini";
    const auto fail = [&](const fs::path& what, const std::error_code& e) {
        error = "cannot copy the sample tree into " + dir.string() + ": " + what.string() + ": " + e.message();
        return false;
    };
    if (fs::create_directories(dir, ec); ec) return fail(dir, ec);
    fs::recursive_directory_iterator it(tree, ec);
    if (ec) return fail(tree, ec);
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return fail(tree, ec);
        const fs::path relative = fs::relative(it->path(), tree, ec);
        if (ec) return fail(it->path(), ec);
        const fs::path target = dir / relative;
        if (it->is_directory()) {
            if (fs::create_directories(target, ec); ec) return fail(target, ec);
        } else if (relative != preferences || !fs::exists(target)) {
            // A file may be listed before its folder's own entry.
            if (fs::create_directories(target.parent_path(), ec); ec) return fail(target.parent_path(), ec);
            if (fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec); ec)
                return fail(target, ec);
        }
    }
    if (ec) return fail(tree, ec);
    return WriteConfiguration(dir, options, error);
}
