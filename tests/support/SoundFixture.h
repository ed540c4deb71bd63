// The mixer against the game world's recording fakes on the headless
// platform: paths under the test folder (the install root is the folder,
// the disc root its "CD" directory, space 3 is "a03"), a media host and a
// fake shell application writing to one log, and the application's dialogue
// handler. Sounds and the device are gone when the fixture goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/Noice.h"
#include "engine/shell/Shell.h"
#include "engine/sound/aDialogHandler.h"
#include "tests/support/FakeAppPaths.h"
#include "tests/support/FakeShellClient.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMediaHost.h"
#include "tests/support/TestPlatform.h"

class SoundFixture {
public:
    SoundFixture();
    ~SoundFixture();

    // Opens the headless device through the mixer.
    void OpenDevice();
    // A 16-bit stereo 22050 Hz RIFF wave of ms milliseconds of a steady
    // tone, in the space's SOUND directory (the language's for dialogue).
    void WriteWave(const std::string& name, std::uint32_t ms, bool dialogue = false);
    // A lyrics file in the space's DIA directory of the language.
    void WriteLyrics(const std::string& base, const std::string& text, const std::string& ending = "dia");
    FakeShellClient& App() { return *static_cast<FakeShellClient*>(Shell.application.get()); }

    TestPlatform p;
    LogCapture errors;
    ShellCallLog log;
    FakeAppPaths paths;
    RecordingMediaHost host{log};
    aDialogHandler dialogs;
};
