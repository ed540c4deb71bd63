// An application on the test platform with its error log captured and only
// the members a test gives it, for the script interface's rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/aPtrArray.h"
#include "engine/sound/Noice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tests/world/ErrorLine.h"
#include "world/app/aApplication.h"
#include "world/app/aLanguageHandler.h"
#include "world/app/aZoneHandler.h"
#include "world/model/aObject.h"

namespace script_rows {

using Lines = std::vector<std::string>;
using Access = aApplicationTestAccess;

using ::Line;
// The "%s %s" form: one blank between the text and the value.
inline std::string Line(const std::string& text, const std::string& s) { return Line(text) + " " + s; }

class ScriptRows : public ::testing::Test {
protected:
    ~ScriptRows() override {
        // The mixer's table outlives the application.
        NoiceRemoveAll();
        NoiceShutdown();
    }
    // Registers an object in the application's object list.
    void AddObject(std::int32_t id) {
        if (!Access::ObjLis(*app)) ASSERT_TRUE(Access::InitWorldLists(*app));
        Access::ObjLis(*app)->Add(new aObject(static_cast<std::uint32_t>(id), "thing", "thing", aObject::kClick));
    }

    // Space 3 ("a03") current and English active, the install root the test
    // folder and the disc root `disc` in it.
    void UseSpace3InEnglish(const std::string& disc) {
        app->SetInstallPath(p.Dir().c_str());
        app->SetCDPath((p.Dir() + disc).c_str());
        Access::ZoneHandler(*app) = std::make_unique<aZoneHandler>();
        Access::LanHan(*app) = std::make_unique<aLanguageHandler>();
        app->AddSpace(3, "A03", "a03", 102, 1);
        app->SetSpaceSoft(3);
        app->AddLanguage(1, "ENG", "ENG", 1);
        app->SetActLanguage("ENG");
    }

    TestPlatform p;
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
};

}  // namespace script_rows
