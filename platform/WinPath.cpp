/*
 * Turns a Windows-style path into a host path: the text is split into a root folder and cleaned
 * components, which are then matched against cached, sorted directory listings. The three
 * resolving methods differ in what a component without a match means: failure, a new last name, or
 * a name kept as given. They and the two Note methods hold the lock for the whole call, because
 * the private helpers take no lock themselves and hand out pointers into the cache. The Note
 * methods patch a cached listing after a change on disk, which saves reading the folder again.
 */
#include "platform/WinPath.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace plat {

namespace {

// Changes A to Z alone, whatever the locale; bytes of accented or multi-byte characters pass
// through and so must match exactly.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string FoldAsciiString(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = FoldAscii(c);
    return out;
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Nanoseconds as one number, so 2 s and 5 ns give 2000000005. A failed stat gives -1, which
// GetListing takes to mean that the folder is gone.
std::int64_t DirMtimeNs(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::pair<std::string, std::string> ParentAndName(const std::string& hostPath) {
    auto slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) return {".", hostPath};
    if (slash == 0) return {"/", hostPath.substr(1)};
    return {hostPath.substr(0, slash), hostPath.substr(slash + 1)};
}

}  // namespace

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

// An empty base becomes ".", since stat on an empty path fails and no listing could be had for it.
PathResolver::PathResolver(std::string baseDir) : base_(baseDir.empty() ? std::string(".") : std::move(baseDir)) {}

void PathResolver::MapDrive(char letter, std::string hostDir) {
    std::lock_guard<std::mutex> hold(lock_);
    // The letter is folded here and again at lookup, so C: and c: share one entry. Mapping a
    // letter again replaces its folder; the listings are keyed by host folder and stay valid.
    drives_[FoldAscii(letter)] = std::move(hostDir);
}

// Works on the text alone, without touching the disk. With base /game, "Data\.\Sub\..\A.txt" gives
// the root /game and the parts Data and A.txt. A ".." with nothing left to pop is dropped, and
// "c:x" means the same as "c:\x". An unmapped drive letter gives nullopt.
std::optional<PathResolver::Split> PathResolver::SplitPath(std::string_view p) const {
    Split s;
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
        auto it = drives_.find(FoldAscii(p[0]));
        if (it == drives_.end()) return std::nullopt;
        s.root = it->second;
        p.remove_prefix(2);
    } else if (!p.empty() && (p[0] == '\\' || p[0] == '/')) {
        s.root = "/";
    } else {
        s.root = base_;
    }
    std::size_t i = 0;
    while (i < p.size()) {
        std::size_t j = i;
        while (j < p.size() && p[j] != '\\' && p[j] != '/') ++j;
        std::string part(p.substr(i, j - i));
        if (part == "..") {
            if (!s.parts.empty()) s.parts.pop_back();
        } else if (!part.empty() && part != ".") {
            s.parts.push_back(std::move(part));
        }
        i = j + 1;
    }
    return s;
}

// Returns a pointer into cache_, good until that folder's entry is erased; adding other folders
// does not move it. Null means the folder could not be examined.
PathResolver::Listing* PathResolver::GetListing(const std::string& dir, bool refresh) {
    auto it = cache_.find(dir);
    std::int64_t mtime = DirMtimeNs(dir);
    if (mtime < 0) {
        if (it != cache_.end()) cache_.erase(it);
        return nullptr;
    }
    if (it != cache_.end() && !refresh && it->second.mtimeNs == mtime) return &it->second;
    // The time was taken before the names are read, so a change during the reading can still show
    // as a different time at the next call.
    Listing l;
    l.mtimeNs = mtime;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty listing instead of an
    // exception. A plain file used as a folder ends up here too, and nothing matches inside it.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        l.names.push_back(e.path().filename().string());
    std::sort(l.names.begin(), l.names.end());
    l.Fold();
    auto& slot = cache_[dir];
    slot = std::move(l);
    return &slot;
}

// Has to run after every change to names, or the two lists disagree. Pairs sort by folded name,
// then by spelling, so README comes before Readme under the key "readme".
void PathResolver::Listing::Fold() {
    folded.clear();
    folded.reserve(names.size());
    for (const std::string& n : names) folded.emplace_back(FoldAsciiString(n), n);
    std::sort(folded.begin(), folded.end());
}

std::optional<std::string> PathResolver::Match(const std::string& dir, const std::string& name) {
    Listing* l = GetListing(dir, false);
    if (!l) return std::nullopt;
    return MatchIn(*l, name);
}

std::optional<std::string> PathResolver::MatchIn(const Listing& l, const std::string& name) {
    // With both Data and data in the folder, asking for data gives data, while DATA has no exact
    // match and gives Data, the first spelling under the folded key.
    if (std::binary_search(l.names.begin(), l.names.end(), name)) return name;
    // A folder of thousands of files is asked after once for each of them.
    const std::string key = FoldAsciiString(name);
    const auto it = std::lower_bound(l.folded.begin(), l.folded.end(), key,
                                     [](const auto& entry, const std::string& k) { return entry.first < k; });
    if (it != l.folded.end() && it->first == key) return it->second;
    return std::nullopt;
}

std::optional<std::string> PathResolver::Resolve(std::string_view winPath) {
    std::lock_guard<std::mutex> hold(lock_);
    auto s = SplitPath(winPath);
    if (!s) return std::nullopt;
    // Match takes the name as written wherever a folder holds it, so a path
    // whose folder exists as written resolves in that folder's listing: one
    // look at the folder (is its listing still right?) instead of one for
    // every folder on the way, for the file as well (the game asks after
    // thousands of files at start-up, most of them under three endings).
    if (!s->parts.empty()) {
        std::string parent = s->root;
        for (std::size_t i = 0; i + 1 < s->parts.size(); ++i) parent = Join(parent, s->parts[i]);
        if (const Listing* l = GetListing(parent, false)) {
            // Once the parent exists as written, a miss here is final and the walk below is not
            // tried. If the disk has Data and the path says data, GetListing returns null and the
            // walk finds the folder.
            auto m = MatchIn(*l, s->parts.back());
            if (!m) return std::nullopt;
            return Join(parent, *m);
        }
    }
    // A path without components, such as a bare drive, comes out as its root with no check that
    // the root exists.
    std::string cur = s->root;
    for (const auto& part : s->parts) {
        auto m = Match(cur, part);
        if (!m) return std::nullopt;
        cur = Join(cur, *m);
    }
    return cur;
}

std::optional<std::string> PathResolver::ResolveForCreate(std::string_view winPath) {
    std::lock_guard<std::mutex> hold(lock_);
    auto s = SplitPath(winPath);
    // Without components only the root is named, which leaves nothing to create.
    if (!s || s->parts.empty()) return std::nullopt;
    std::string cur = s->root;
    for (std::size_t i = 0; i + 1 < s->parts.size(); ++i) {
        auto m = Match(cur, s->parts[i]);
        if (!m) return std::nullopt;
        cur = Join(cur, *m);
    }
    auto last = Match(cur, s->parts.back());
    return Join(cur, last ? *last : s->parts.back());
}

std::optional<std::string> PathResolver::ResolveLoose(std::string_view winPath) {
    std::lock_guard<std::mutex> hold(lock_);
    auto s = SplitPath(winPath);
    if (!s) return std::nullopt;
    std::string cur = s->root;
    bool existing = true;
    for (const auto& part : s->parts) {
        std::optional<std::string> m;
        // After the first missing component there is no folder to list, so the rest is taken as
        // written: Save\New\a with only save on disk gives save/New/a below the root.
        if (existing) m = Match(cur, part);
        existing = m.has_value();
        cur = Join(cur, m ? *m : part);
    }
    return cur;
}

void PathResolver::NoteCreated(const std::string& hostPath) {
    std::lock_guard<std::mutex> hold(lock_);
    auto [dir, name] = ParentAndName(hostPath);
    auto it = cache_.find(dir);
    // A folder that was never listed needs no patch; its first lookup reads the disk.
    if (it == cache_.end()) return;
    auto& names = it->second.names;
    auto pos = std::lower_bound(names.begin(), names.end(), name);
    if (pos == names.end() || *pos != name) {
        // Inserting at the lower bound keeps names sorted, which the binary searches depend on.
        names.insert(pos, name);
        it->second.Fold();
    }
    // The creation itself changed the folder's time. Without the new stamp the next lookup would
    // read the whole folder again.
    it->second.mtimeNs = DirMtimeNs(dir);
}

void PathResolver::NoteRemoved(const std::string& hostPath) {
    std::lock_guard<std::mutex> hold(lock_);
    auto [dir, name] = ParentAndName(hostPath);
    auto it = cache_.find(dir);
    if (it != cache_.end()) {
        auto& names = it->second.names;
        auto pos = std::lower_bound(names.begin(), names.end(), name);
        if (pos != names.end() && *pos == name) {
            names.erase(pos);
            it->second.Fold();
        }
        it->second.mtimeNs = DirMtimeNs(dir);
    }
    cache_.erase(hostPath);  // it may have been a folder
}

}  // namespace plat
