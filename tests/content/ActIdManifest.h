// The elements that the scripts of acts 1 and 2, the start points of episode
// 2 and the act-1 state fix-up name, written down from what those scripts do
// and not from the definitions, with what each script uses of them. A
// script that names an element the definitions never registered (or a
// presentation, hot spot or exit past the registered ones) only writes a log
// line when the player gets there; checking this list against the
// registered world finds it at start-up.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class aApplication;

enum class ActElement : std::uint8_t { CloseUp, Node, Object, Sound, ByteVariable, AnimationId };

enum class ActUse : std::uint8_t {
    Exists,          // only that it is registered
    Presentation,    // object: presentation `first`
    HotSpots,        // object: hot spots `first` to `last`
    Area,            // object: a hot spot with area number `first`
    Exits,           // node: exits `first` to `last`
    SoundKind,       // sound: registered with kind `first`
    OnPresentation,  // animation id: on presentation `first` of `object`
};

struct ActIdRow {
    ActElement element;
    std::int32_t id;
    ActUse use;
    std::int32_t first;
    std::int32_t last;
    std::int32_t object;
    // The script and the case in it that uses the element.
    const char* usedBy;
};

// The rows of the elements one space's definition registers.
struct ActIdManifestPart {
    std::int32_t space;
    std::span<const ActIdRow> rows;
};

// Acts 1 and 2 first, then what the same scripts use of the system space
// (100) and of act 9.
std::span<const ActIdManifestPart> ActIdManifest();

// "object 10032 presentation 3 (A01ObjClick slot 10023)".
std::string DescribeActIdRow(const ActIdRow& row);

// One line for each row the registered world does not satisfy, beginning
// with the row's description; empty when every row holds.
std::vector<std::string> CheckActIds(aApplication& app, std::span<const ActIdRow> rows);
