// Feeds arbitrary bytes to the ames.ini reader as the whole file, then
// fills the found line 2 with a value and with a text: the lines must stay
// within the game's buffers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/app/MesFormat.h"
#include "world/app/MultiLanMes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    multilanmes::Message message;
    const auto outcome = multilanmes::Find({data, size}, "Key", "ENG", message);
    if (outcome != multilanmes::Outcome::Found && (!message.line1.empty() || !message.line2.empty())) __builtin_trap();
    if (message.line1.size() > multilanmes::kMaxLine || message.line2.size() > multilanmes::kMaxLine) __builtin_trap();
    // Spread the last byte over the whole signed range; unsigned, so it wraps.
    const std::int32_t value =
        size > 0 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(data[size - 1]) * 16777259u) : 0;
    if (mesformat::FormatInt(message.line2, value).size() > mesformat::kMaxResult) __builtin_trap();
    if (mesformat::FormatStr(message.line2, message.line1.c_str()).size() > mesformat::kMaxResult) __builtin_trap();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    return {
        {"found", text("Other\nENG#a#b\nKey\nFRA#Un#Deux %d\nENG#One#Two %5.2d and %s\n")},
        {"crlf", text("Key\r\nGER#x#y\r\nENG#Insert disc#number %x%%\r\n")},
        {"text", text("Key ENG#Gar\xFFon#%-8.3s|%d\n")},
    };
}
