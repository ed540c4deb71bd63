// Writing a generated file into a tree on the host disc, for the tools that
// lay out an install.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace host_file {

// Makes the folders above path and writes bytes there whole; false with a
// line in error when it cannot.
bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace host_file
