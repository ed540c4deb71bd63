// Resolution of Windows-style paths against the host file system.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

// Paths arrive as the game writes them: backslashes or slashes, repeated
// separators, drive roots and any letter case. A drive letter maps to a
// configured host folder, a leading separator is a host absolute path (tools
// and tests pass those), anything else is relative to the base folder (the
// install directory). Each component is matched against the directory
// listing: an exact match wins, otherwise the first entry equal in ASCII
// letter case. Listings are cached and kept right by the file layer's own
// creations and deletions; a directory changed from outside is noticed by
// its modification time.
class PathResolver {
public:
    explicit PathResolver(std::string baseDir);

    void MapDrive(char letter, std::string hostDir);
    const std::string& BaseDir() const { return base_; }

    // The host path of an existing file or folder.
    std::optional<std::string> Resolve(std::string_view winPath);
    // The host path to create: every folder on the way must exist; the last
    // component takes the case of an existing entry, else the case given.
    std::optional<std::string> ResolveForCreate(std::string_view winPath);
    // Existing components matched, missing ones kept as given, for MakeDirs.
    std::optional<std::string> ResolveLoose(std::string_view winPath);

    void NoteCreated(const std::string& hostPath);
    void NoteRemoved(const std::string& hostPath);

private:
    struct Split {
        std::string root;
        std::vector<std::string> parts;
    };
    struct Listing {
        std::vector<std::string> names;  // sorted, so matches are stable
        // The names folded to lower case with their own, sorted: the first
        // of a folded name is the first of its spellings in `names`.
        std::vector<std::pair<std::string, std::string>> folded;
        std::int64_t mtimeNs = 0;

        void Fold();
    };

    std::optional<Split> SplitPath(std::string_view winPath) const;
    // The entry of dir matching name, or nullopt. Caller holds lock_.
    std::optional<std::string> Match(const std::string& dir, const std::string& name);
    Listing* GetListing(const std::string& dir, bool refresh);
    static std::optional<std::string> MatchIn(const Listing& l, const std::string& name);

    std::string base_;
    std::map<char, std::string> drives_;
    std::mutex lock_;
    std::unordered_map<std::string, Listing> cache_;
};

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

}  // namespace plat
