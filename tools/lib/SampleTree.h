// The sample-data generator: a complete placeholder install tree written
// from the world definitions, so that the game starts and plays without
// original data. Labelled pictures and panoramas, short tones, lyrics
// files, cinemas and the configuration, the same bytes on every run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/lib/SampleOptions.h"
#include "tools/lib/SampleRecord.h"

// The files no registration names: configuration, the font, the named
// cursors and the bag's pictures, keywords and messages. False with the
// reason when the font cannot be read.
bool SampleFixedFiles(const SampleOptions& options, std::vector<SampleFile>& files, std::string& error);

// What the tree of `options` is made from, as SampleTreeFiles gives it,
// without making the files: the world's every read, with the pictures
// where the options put them.
bool SampleTreeRecord(const SampleOptions& options, SampleRecord& record, std::string& error);

// Told after each piece of the tree (a picture, a panorama, a sound, a
// cinema) is made, with how many are made and how many there are.
using SampleMakeProgress = std::function<void(std::size_t made, std::size_t total)>;

// Every file of the tree, fl.ini last, with the record they were made from.
bool SampleTreeFiles(const SampleOptions& options, std::vector<SampleFile>& files, SampleRecord& record,
                     std::string& error, const SampleMakeProgress& progress = {});

struct SampleWriteStats {
    std::size_t files = 0;
    std::size_t written = 0;  // files whose bytes were not there already
    std::uint64_t bytes = 0;
};

// Told after each file of a write, with the files and bytes done so far.
using SampleWriteProgress = std::function<void(std::size_t files, std::uint64_t bytes)>;

// Writes `files` into `dir` (made when missing): a file already holding
// the right bytes is left alone, a preference file already there is the
// player's and is kept. False with the reason when a file cannot be written.
bool WriteSampleFiles(const std::filesystem::path& dir, const std::vector<SampleFile>& files,
                      SampleWriteStats& stats, std::string& error, const SampleWriteProgress& progress = {});

// The tree of `options` made and written into `dir` as above. `record`,
// when given, receives what the tree was made from.
bool WriteSampleTree(const std::filesystem::path& dir, const SampleOptions& options, SampleWriteStats& stats,
                     std::string& error, SampleRecord* record = nullptr);
