// How long what the generated install plays lasts, read from its files with
// the engine's own readers, so that a walkthrough waits for a sound or a
// cinema to end rather than guessing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class aApplication;

// Lengths in milliseconds of what the install plays: a dialogue lasts until
// the last time of its lyrics file (the dialogue handler ends it there,
// whatever the length of its wave), other sounds their wave's data, a
// cinema its frame count at its rate. `app` is an application registered on
// that install (its sounds are found by id as the registration made them).
// nullopt when the sound is not registered or its file is missing or
// unreadable.
std::optional<std::uint32_t> SoundLengthMs(aApplication& app, std::int32_t soundId);
// The cinema as the scripts name it, looked for as the player does (the
// disc path, then the install path) in the current space's folder first,
// then in every other space's.
std::optional<std::uint32_t> CinemaLengthMs(aApplication& app, const std::string& cinemaName);
