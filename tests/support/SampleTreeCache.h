// The placeholder tree for tests that start the game on it. The generator
// takes seconds under the sanitizers and many tests start on the same tree,
// so it is written once per build, archive option and language, in the
// system's temporary folder, and each test gets a copy with the fl.ini and
// data/cd.ini of its own options (the disc check and the disc change
// nothing else). A rebuilt generator or world writes it again.
#pragma once

#include <filesystem>
#include <string>

#include "tools/lib/SampleOptions.h"

// The written tree of `options` (written first when missing or stale);
// false with the reason when it cannot be written.
bool SampleTreeCached(const SampleOptions& options, std::filesystem::path& tree, std::string& error);

// Copies the tree of `options` into `dir`; false with the reason when it
// cannot be written or copied.
bool CopySampleTree(const std::filesystem::path& dir, const SampleOptions& options, std::string& error);
