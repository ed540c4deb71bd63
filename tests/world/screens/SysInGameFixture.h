// The system space over a running act: the compact system space with its
// sounds, acts 3, 5 and 10 with a close-up (3001) and a node (3100) of
// their own, and a handler table that records every act's handler and the
// start points while the system space's own handlers run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/support/SystemTestDefinition.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"

class SysInGame : public ::testing::Test {
protected:
    using Lines = std::vector<std::string>;
    using Access = aApplicationTestAccess;
    static constexpr std::int32_t kActCloseUp = 3001;
    static constexpr std::int32_t kActNode = 3100;

    void SetUp() override {
        world.WriteGood();
        const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, std::vector<std::uint8_t>(22050 * 4, 0));
        p.WriteHostFile("DATA/SY/SOUND/menu.wav", std::string(wav.begin(), wav.end()));
        ASSERT_TRUE(app->Init(p.window));
        NoiceInit(&p.window);
        app->SetWorldDefinitions(SystemTestDefinition::Definitions());
        app->InitContent();
        app->SetSpaceSoft(100);
        // The dialogue kind's sound (99001) lies in the language's folder.
        p.WriteHostFile("DATA/SY/SOUND/" + app->GetLanDirNam() + "/menu.wav", std::string(wav.begin(), wav.end()));
        p.WriteHostFile("DATA/SY/DIA/" + app->GetLanDirNam() + "/menu.dia", "0 Hello\r\n1000 End\r\n");
        errors.Clear();
        SystemTestDefinition::Sounds(*app);
        for (const std::string& line : errors.Lines()) ADD_FAILURE() << line;
        for (std::int32_t space : {3, 5, 10}) {
            const std::string name = "A" + std::string(space < 10 ? "0" : "") + std::to_string(space);
            app->AddSpace(space, name.c_str(), name.c_str(), 101, 1);
        }
        app->AddPuz(kActCloseUp);
        app->AddRot(kActNode, "n3100", 0, 0);
        recorder.Install(*app);
        Access::Handlers(*app).system = aApplication::SystemHandlers();
        EnterAct(3, false);
        errors.Clear();
    }
    void TearDown() override {
        app.reset();
        NoiceRemoveAll();
        NoiceShutdown();
        Shell.displayBits = 0;
    }

    // The act's space with its close-up or node active.
    void EnterAct(std::int32_t space, bool node) {
        app->SetSpaceSoft(space);
        if (node)
            ASSERT_TRUE(app->RotSetAct(kActNode, 1, 1));
        else
            ASSERT_TRUE(app->PuzSetAct(kActCloseUp, 1, 1));
    }

    bool AreaOn(std::int32_t object, std::int32_t index) {
        return app->GetObj(object)->GetAccesibility(index)->GetHotSpot()->GetActive() != 0;
    }
    bool Shown(std::int32_t object, std::int32_t pre) { return app->GetObj(object)->GetPresentation(pre)->IsShown(); }
    // The shown presentations of an object.
    std::vector<std::int32_t> ShownOf(std::int32_t object) {
        std::vector<std::int32_t> shown;
        aObject* o = app->GetObj(object);
        for (std::int32_t i = 0; i < o->PresentationCount(); ++i)
            if (o->GetPresentation(i)->IsShown()) shown.push_back(i);
        return shown;
    }
    void Click(std::int32_t object, std::int32_t area) { app->SysObjClick(object, area, 0, 1, 0, 0); }
    // The sounds of ids that play now.
    std::vector<std::uint32_t> Playing(std::uint32_t from, std::uint32_t to) {
        std::vector<std::uint32_t> playing;
        for (std::uint32_t id = from; id <= to; ++id)
            if (CNoice* s = NoiceIdFind(id); s && s->IsPlaying()) playing.push_back(id);
        return playing;
    }
    // The log without the lines of what this small world leaves out: the
    // act's node has no picture and the hand no cursor.
    Lines Logged() {
        Lines kept;
        for (const std::string& line : errors.Lines())
            if (line.find("n3100") == std::string::npos && line.find("CLumorixStream::InitFull") == std::string::npos &&
                line.find("aCursorHandler::Set -> ID does not exist ->  50") == std::string::npos)
                kept.push_back(line);
        return kept;
    }
    // The recorded calls of one kind.
    std::vector<HandlerCall> Calls(const std::string& kind) {
        std::vector<HandlerCall> found;
        for (const HandlerCall& c : recorder.calls)
            if (c.kind == kind) found.push_back(c);
        return found;
    }

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    RecordingHandlerTable recorder;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
};
