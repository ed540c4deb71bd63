// An application started on the generated install with the save test world
// registered through InitContent, the headless sound device open, the
// error log captured and cleared after registration.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/Noice.h"
#include "platform/Platform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SaveTestWorld.h"
#include "tests/support/ScriptTestWorld.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"

using Lines = std::vector<std::string>;
using Access = aApplicationTestAccess;
namespace S = SaveTestWorld;
namespace W = ScriptTestWorld;

class SaveWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.WriteGood();
        S::WriteData(p);
        if (!flIni.empty()) world.WriteFlIni(flIni);
        ASSERT_TRUE(app->Init(p.window));
        NoiceInit(&p.window);
        app->InitSpacesAndCursors();
        app->SetWorldDefinitions(S::Definitions());
        app->InitContent();
        for (int g = 1; g <= aHandlerTable::kGroups; ++g)
            Access::Handlers(*app).start[static_cast<std::size_t>(g - 1)] =
                [this](aApplication&, std::int32_t group, std::int32_t index) { started.push_back(group * 100 + index); };
        errors.Clear();
    }
    void TearDown() override {
        app.reset();
        NoiceRemoveAll();
        NoiceShutdown();
        NoiceSetGlobalVolume(1.0f);
    }
    // The lines since the last call, then forgets them.
    Lines Take() {
        Lines lines = errors.Lines();
        errors.Clear();
        return lines;
    }
    // The save routine's own lines since the last call (the art archive and
    // pictures the test install lacks log theirs too), then forgets all.
    Lines SaveLines() {
        Lines mine;
        for (const std::string& l : Take())
            if (l.find("aApplication::LoadSave") != std::string::npos) mine.push_back(l);
        return mine;
    }
    // The host file of a save, "<missing>" when there is none.
    std::string SaveBytes(const std::string& name) const {
        const std::string host = p.HostPath("DATA/SAVE/" + name + ".ors");
        return std::filesystem::exists(host) ? p.ReadHostFile("DATA/SAVE/" + name + ".ors") : "<missing>";
    }
    void WriteSave(const std::string& name, const std::string& bytes) const {
        p.WriteHostFile("DATA/SAVE/" + name + ".ors", bytes);
    }
    // As the game jumps load: the world reset, the content again, the load;
    // with a seed the random generator starts from it just before the load.
    bool Reload(const char* name, aPostLoadSteps steps = {}, std::uint32_t seed = 0) {
        app->ClearWorld();
        app->InitContent();
        if (seed) plat::Srand(seed);
        return app->LoadSave(name, 1, std::move(steps));
    }
    // "Error 10000: aApplication::LoadSave -> " and the rest.
    static std::string Line(const std::string& rest) { return "Error 10000: aApplication::LoadSave -> " + rest; }
    std::string Program() const { return app->GetInstallPath() + "Kestrin.exe"; }

    std::string flIni;  // set before SetUp to replace TestWorld's fl.ini
    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
    std::vector<std::int32_t> started;
};
