/*
 * Puts the global shell and mixer into a known state around a test. The constructor joins the
 * media host and the fake application to one dialogue handler, and the destructor undoes the
 * global state. Sound files go straight into the test folder.
 */
#include "tests/support/SoundFixture.h"

#include "tools/lib/WavWriter.h"

SoundFixture::SoundFixture() {
    paths.install = "";
    paths.cd = "CD\\";
    paths.space = 3;
    host.dialogs = &dialogs;
    ResetShell();
    Shell.application = std::make_unique<FakeShellClient>(log);
    // The shell's report of a finished sound reaches the same scripts.
    App().onMediaEnd = [this](std::int32_t id, std::int32_t kind, std::int32_t code) {
        // Looked up at each call, so a handler set later still gets the report.
        if (host.onEnd) host.onEnd(id, kind, code);
    };
    App().dialogs = &dialogs;
    log.calls.clear();
}

SoundFixture::~SoundFixture() {
    NoiceRemoveAll();
    NoiceShutdown();
    NoiceSetGlobalVolume(1.0f);
    ResetShell();
}

void SoundFixture::OpenDevice() {
    NoiceInit(&p.window);
    p.sound.SetCapture(true);
}

void SoundFixture::WriteWave(const std::string& name, std::uint32_t ms, bool dialogue) {
    WavSpec spec;
    // The 2 is for both channels: 100 ms gives 100 * 2 * 22050 / 1000 = 4410 values.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(ms) * 2 * 22050 / 1000, 1000);
    const std::vector<std::uint8_t> bytes = WriteWav(spec, PcmBytes(samples));
    const std::string dir = dialogue ? "DATA/a03/SOUND/ENG/" : "DATA/a03/SOUND/";
    p.WriteHostFile(dir + name, std::string(bytes.begin(), bytes.end()));
}

void SoundFixture::WriteLyrics(const std::string& base, const std::string& text, const std::string& ending) {
    p.WriteHostFile("DATA/a03/DIA/ENG/" + base + ending, text);
}
