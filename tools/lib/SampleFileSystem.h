// The file layer the sample-data generator runs the game's start-up on: the
// files written so far are served from memory, every other file the game
// asks for is noted with the question asked, and nothing reaches the disc.
// A sound's registration only asks whether its file exists; the layer
// answers yes for the wave file of the stem, so that every sound registers
// and names the file the generator must write.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

class SampleFileSystem final : public plat::FileSystem {
public:
    // The folder the game takes for its working directory; every path it
    // builds starts with it.
    static constexpr const char* kRoot = "/kestrin-sample";

    // A path as the game builds it, made relative to the root, with '/'
    // between folders and the letter case kept; empty for a path outside
    // the root.
    static std::string Relative(std::string_view path);
    // The key files are found by: relative, in lower case.
    static std::string Key(std::string_view path);

    void Add(const std::string& relative, std::vector<std::uint8_t> bytes);

    // Files asked for that were not there and that the game did not write
    // itself, relative, in the order first asked.
    std::vector<std::string> Missing() const;
    // What the game wrote to a file (its error log), relative path in any
    // case; the writes stay here.
    std::string Written(const std::string& relative) const;

    std::unique_ptr<plat::File> Open(std::string_view path, plat::OpenMode mode) override;
    std::optional<plat::FileStat> Stat(std::string_view path) override;
    bool Delete(std::string_view) override { return false; }
    bool MakeDirs(std::string_view) override { return true; }
    bool Rename(std::string_view from, std::string_view to) override;
    std::vector<std::string> List(std::string_view dir) override;
    std::optional<std::string> HostPath(std::string_view path) override;

private:
    void NoteMissing(std::string_view path);

    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> files_;
    std::vector<std::string> missing_;
    std::map<std::string, std::shared_ptr<std::string>> written_;
    std::set<std::string> noted_;
};
