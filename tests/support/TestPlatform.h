// A deterministic platform for tests: a virtual clock, a fresh temporary
// folder as the install directory, a memory registry, its own random
// generator, the headless window, display and fonts and a headless sound
// device on the virtual clock, installed for the lifetime of the object.
#pragma once

#include <memory>
#include <string>

#include "platform/FaultyFileSystem.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessFonts.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/VirtualClock.h"

class TestPlatform {
public:
    TestPlatform();
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    // Host path of a file in the temporary folder.
    std::string HostPath(const std::string& name) const { return dir_ + "/" + name; }
    const std::string& Dir() const { return dir_; }

    // Writes or reads a host file directly, bypassing the file layer.
    void WriteHostFile(const std::string& name, const std::string& bytes) const;
    std::string ReadHostFile(const std::string& name) const;

    plat::VirtualClock clock;
    std::unique_ptr<plat::HostFileSystem> host;
    std::unique_ptr<plat::FaultyFileSystem> files;  // installed; no faults until added
    plat::MemoryRegistry registry;
    plat::HeadlessFontService fonts;
    plat::CrtRandom random;
    plat::HeadlessWindow window;
    plat::HeadlessDisplay display;
    plat::HeadlessSound sound{clock};  // installed, not opened

private:
    std::string dir_;
    plat::Services previous_;
};
