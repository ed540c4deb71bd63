/*
 * Writes a file in two steps, first under a temporary name in the same folder, then by renaming it
 * to the final one.
 */
#include "tools/lib/HostFileWrite.h"

#include <fstream>
#include <system_error>

namespace host_file {

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot make " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Written beside and renamed over, so that an interrupted run never
    // leaves a cut file behind.
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors still hidden in the buffer; a failed open also ends up here.
        // The block then closes the file before the rename.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built first because remove overwrites ec.
        error = "cannot write " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace host_file
