/*
 * Extends the script test world by wrapping it: the files and definitions of that world come first
 * and the bag's additions follow. Definitions() swaps in two functions that each call the
 * definition they replace before adding to it. The record helpers build the same keyword record
 * either as a struct or as the bytes of a bag file.
 */
#include "tests/support/BagTestWorld.h"

#include <memory>
#include <string>

#include "engine/animation/aAnimationImage.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aApplication.h"
#include "world/model/aObject.h"

namespace BagTestWorld {
namespace {

namespace W = ScriptTestWorld;

void WritePicture(const TestPlatform& platform, const std::string& path, std::int16_t width, std::int16_t height,
                  std::uint8_t shade) {
    // Four bytes a pixel, all set to the shade, the fourth channel included; the 20 by 10 lamp
    // takes 800 bytes. The cast makes the product a size_t from the start.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4, shade);
    const std::vector<std::uint8_t> tga = WriteTga(width, height, 32, rows);
    platform.WriteHostFile(path, std::string(tga.begin(), tga.end()));
}

void SystemSpace(aApplication& app) {
    // Definitions() puts this function in the place of the world's own system definition, so that
    // one has to be called here or its content would be lost.
    W::Definitions().system(app);
    app.VarDefByte(99901, 0);
    app.VarDefByte(99902, 0);
}

void Act1(aApplication& app) {
    W::Definitions().acts[0](app);
    app.AddObj(kCompass, "compass", "compass", 1);
    auto animation = std::make_unique<aAnimationImage>();
    animation->Init("compass", 1, 0, 0, 0, 3, 2, 10.0f, 1, 4, 0, 0, 4, 'e');
    // The object must have been added above for GetObj to find it; the animation then passes into
    // its ownership.
    if (aObject* compass = app.GetObj(kCompass)) compass->SetBagAnimation(std::move(animation));
    app.AddObj(kPebble, "", "", 1);
    app.SouAdd(kKeywordA, 5, "kwa.wav", 1, 1, 9);
    app.SouAdd(kKeywordB, 5, "kwb.wav", 1, 1, 9);
}

}  // namespace

void WriteData(const TestPlatform& platform) {
    W::WriteData(platform);
    WritePicture(platform, "LSTICON/lamp.tga", kLampIconWidth, kLampIconHeight, 0x40);
    WritePicture(platform, "LSTICON/dummy.tga", kDummyWidth, kDummyHeight, 0x80);
    for (const char* frame : {"LSTICON/compass/compass.0001.tga", "LSTICON/compass/compass.0002.tga"})
        WritePicture(platform, frame, kCompassWidth, kCompassHeight, 0xC0);
    // Dialogue sounds of half a second, their lines running a second.
    const std::vector<std::int16_t> samples(22050, 1000);
    const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, PcmBytes(samples));
    for (const char* base : {"kwa", "kwb"}) {
        platform.WriteHostFile(std::string("DATA/A01/SOUND/ENG/") + base + ".wav", std::string(wav.begin(), wav.end()));
        platform.WriteHostFile(std::string("DATA/A01/DIA/ENG/") + base + ".dia", "0 Hello\r\n1000 End\r\n");
    }
}

aWorldDefinitions Definitions() {
    // Starts from a full copy, so whatever is not replaced below stays as the script test world
    // defines it.
    aWorldDefinitions d = W::Definitions();
    d.system = SystemSpace;
    d.acts[0] = Act1;
    return d;
}

aKeywordRecord Record(std::int32_t place, std::array<std::int32_t, 4> ids, std::array<const char*, 4> names) {
    aKeywordRecord r;
    r.place = place;
    r.ids = ids;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A null name counts as empty. Only the characters are copied, without a terminator or a
        // length check, so each name must fit its field.
        const std::string name = names[i] ? names[i] : "";
        std::copy(name.begin(), name.end(), r.names[i].begin());
    }
    return r;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first: 303 is 0x12F and goes out as 2F 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutRecord(std::vector<std::uint8_t>& out, const aKeywordRecord& record) {
    // The order is the layout: place, the four ids, then the four names at their full field width.
    // The place and ids take 20 of the 1040 bytes, which leaves 255 for each name. The casts keep
    // the bits of a negative number, so -1 becomes four FF bytes.
    PutU32(out, static_cast<std::uint32_t>(record.place));
    for (std::int32_t id : record.ids) PutU32(out, static_cast<std::uint32_t>(id));
    for (const auto& name : record.names) out.insert(out.end(), name.begin(), name.end());
}

}  // namespace BagTestWorld
