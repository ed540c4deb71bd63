/*
 * Swaps the process's platform services for this object's own and puts the old ones back at the
 * end. Objects that overlap must therefore end in reverse order of creation.
 */
#include "tests/support/TestPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TestPlatform::TestPlatform() {
    std::string templ = (std::filesystem::temp_directory_path() / "kestrin-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so templ holds the real folder name afterwards.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = templ;
    host = std::make_unique<plat::HostFileSystem>(dir_);
    files = std::make_unique<plat::FaultyFileSystem>(*host, clock);
    previous_ = plat::Install(
        plat::Services{&clock, files.get(), &registry, &random, &window, &display, &sound, &fonts});
}

TestPlatform::~TestPlatform() {
    // Restored while the members still exist, since the installed services point at them.
    plat::Install(previous_);
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
}

void TestPlatform::WriteHostFile(const std::string& name, const std::string& bytes) const {
    auto path = std::filesystem::path(HostPath(name));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestPlatform::ReadHostFile(const std::string& name) const {
    std::ifstream in(HostPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
