/*
 * Stands in for the disc with two maps in memory: files_ holds what Add supplied and is where
 * reads, Stat and List look, while written_ collects what is opened for writing. Both are found by
 * Key, so slash style, letter case and the root prefix make no difference to a lookup. Reads and
 * Stat calls that find nothing go through NoteMissing, except for sound queries in Stat, and
 * Missing later leaves out the paths that were written.
 */
#include "tools/lib/SampleFileSystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Reads a file held in memory, or collects what is written to one.
class MemoryFile final : public plat::File {
public:
    explicit MemoryFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes) : bytes_(std::move(bytes)) {}
    // The sink is shared with written_, so the text outlives this object.
    explicit MemoryFile(std::shared_ptr<std::string> sink) : sink_(std::move(sink)) {}

    std::int64_t Read(void* dst, std::size_t n) override {
        if (!bytes_) return 0;
        const std::int64_t size = static_cast<std::int64_t>(bytes_->size());
        // A position past the end leaves nothing to read instead of a negative count.
        const std::int64_t left = pos_ < size ? size - pos_ : 0;
        const std::int64_t got = std::min<std::int64_t>(left, static_cast<std::int64_t>(n));
        if (got > 0) std::memcpy(dst, bytes_->data() + pos_, static_cast<std::size_t>(got));
        pos_ += got;
        return got;
    }
    std::int64_t Write(const void* src, std::size_t n) override {
        if (!sink_) return -1;
        sink_->append(static_cast<const char*>(src), n);
        return static_cast<std::int64_t>(n);
    }
    std::int64_t Seek(std::int64_t offset, plat::SeekFrom from) override {
        const std::int64_t base = from == plat::SeekFrom::Begin ? 0 : from == plat::SeekFrom::Current ? pos_ : Size();
        if (base + offset < 0) return -1;
        pos_ = base + offset;
        return pos_;
    }
    std::int64_t Tell() override { return pos_; }
    std::int64_t Size() override { return bytes_ ? static_cast<std::int64_t>(bytes_->size()) : 0; }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::shared_ptr<std::string> sink_;
    std::int64_t pos_ = 0;
};

// Only s is lowered, so end must be given in lower case.
bool EndsWithNoCase(const std::string& s, const char* end) {
    const std::size_t n = std::strlen(end);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != end[i]) return false;
    return true;
}

}  // namespace

// Turns "/kestrin-sample\DATA//SY.at3" into "DATA/SY.at3". The root without a slash after it fails
// the prefix test and comes back empty, as other absolute paths do.
std::string SampleFileSystem::Relative(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    const std::string root = std::string(kRoot) + "/";
    if (p.rfind(root, 0) == 0)
        p.erase(0, root.size());
    else if (!p.empty() && p.front() == '/')
        return {};
    while (p.rfind("./", 0) == 0) p.erase(0, 2);
    std::string out;
    for (char c : p)
        if (c != '/' || (!out.empty() && out.back() != '/')) out += c;
    return out;
}

std::string SampleFileSystem::Key(std::string_view path) {
    std::string k = Relative(path);
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

void SampleFileSystem::Add(const std::string& relative, std::vector<std::uint8_t> bytes) {
    files_[Key(relative)] = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// noted_ goes by key while missing_ keeps the spelling of the first request, so asking for
// DATA/a.bmp and then data/A.BMP gives one entry.
void SampleFileSystem::NoteMissing(std::string_view path) {
    const std::string relative = Relative(path);
    if (relative.empty() || !noted_.insert(Key(path)).second) return;
    missing_.push_back(relative);
}

std::unique_ptr<plat::File> SampleFileSystem::Open(std::string_view path, plat::OpenMode mode) {
    if (mode != plat::OpenMode::Read) {
        // A reference to the map's slot, so that a new sink lands in the map. Without
        // CreateTruncate an existing sink is kept and later writes extend its text.
        std::shared_ptr<std::string>& sink = written_[Key(path)];
        if (!sink || mode == plat::OpenMode::CreateTruncate) sink = std::make_shared<std::string>();
        return std::make_unique<MemoryFile>(sink);
    }
    const auto it = files_.find(Key(path));
    if (it != files_.end()) return std::make_unique<MemoryFile>(it->second);
    NoteMissing(path);
    return nullptr;
}

bool SampleFileSystem::Rename(std::string_view from, std::string_view to) {
    const auto it = written_.find(Key(from));
    if (it == written_.end()) return false;
    // Held before the erase, which ends the iterator; text already under the new name is replaced.
    std::shared_ptr<std::string> bytes = it->second;
    written_.erase(it);
    written_[Key(to)] = std::move(bytes);
    return true;
}

std::vector<std::string> SampleFileSystem::Missing() const {
    std::vector<std::string> out;
    for (const std::string& path : missing_)
        if (!written_.count(Key(path))) out.push_back(path);
    return out;
}

std::string SampleFileSystem::Written(const std::string& relative) const {
    const auto it = written_.find(Key(relative));
    return it == written_.end() || !it->second ? std::string() : *it->second;
}

std::optional<plat::FileStat> SampleFileSystem::Stat(std::string_view path) {
    const std::string key = Key(path);
    if (key.empty()) return plat::FileStat{0, 0, true};
    const auto it = files_.find(key);
    if (it != files_.end()) return plat::FileStat{static_cast<std::int64_t>(it->second->size()), 0, false};
    // Any folder that holds a file exists.
    const std::string folder = key + "/";
    // Keys are sorted, so the first one not below "data/" lies in that folder if any does.
    const auto next = files_.lower_bound(folder);
    if (next != files_.end() && next->first.rfind(folder, 0) == 0) return plat::FileStat{0, 0, true};
    // A sound's stem: its wave file is the one the generator writes.
    if (key.find("/sound/") != std::string::npos)
        return EndsWithNoCase(key, ".wav") ? std::optional<plat::FileStat>(plat::FileStat{}) : std::nullopt;
    NoteMissing(path);
    return std::nullopt;
}

std::vector<std::string> SampleFileSystem::List(std::string_view dir) {
    std::string folder = Key(dir);
    if (!folder.empty()) folder += "/";
    std::set<std::string> names;
    // Walks the sorted run of keys under the folder and cuts each at its next slash:
    // "data/image/a.tga" and "data/image/b.tga" both give "image", which the set keeps once. Names
    // come out in lower case, as the keys are.
    for (auto it = files_.lower_bound(folder); it != files_.end() && it->first.rfind(folder, 0) == 0; ++it) {
        const std::string rest = it->first.substr(folder.size());
        names.insert(rest.substr(0, rest.find('/')));
    }
    return {names.begin(), names.end()};
}

std::optional<std::string> SampleFileSystem::HostPath(std::string_view path) {
    const std::string relative = Relative(path);
    if (relative.empty()) return std::string(kRoot);
    return std::string(kRoot) + "/" + relative;
}
