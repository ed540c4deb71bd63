// The smallest install the game starts on without a line in errlog.txt:
// fl.ini, aObj.ini, DATA\SAVE\aPre.ini, the named cursors' pictures and
// the frames of the animated ones in CURSOR, the bag's pictures in LIST, a
// TrueType font under the game's font file name, a short silent wave file
// for every sound the world definitions register, and the pictures of the
// main menu that start-up opens, with the keyword box above it. The pictures
// are drawn here: plain shapes in the sizes and hot spots the game uses.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace minimal_install {

// The languages in the order the game registers them; aObj.ini holds one
// line of each per object.
inline constexpr std::array<const char*, 7> kLanguages = {"ENG", "FRA", "GER", "ITA", "SPA", "HOL", "SWE"};

// Where Debian's fonts-dejavu-core puts the face the game's font maps to.
inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// An aObj.ini entry with the same display and icon name in every language:
// "<id>\nENG#<name>#<icon>\nFRA#...".
std::string ObjEntry(int id, const std::string& name, const std::string& icon);

// fl.ini: the disc is the working directory (the program runs in the
// install folder), English, every key start-up reads, nothing from art
// archives and no disc check.
std::string FlIni();

struct File {
    std::string path;  // relative to the install folder, '/' between folders
    std::vector<std::uint8_t> bytes;
};

// Every file of the install in the order it is written: fl.ini comes last,
// so a folder holding fl.ini holds the rest. The font is read from `font`;
// false with the reason when it cannot be.
bool Files(std::vector<File>& files, std::string& error, const std::filesystem::path& font = kDejaVuSans);

// Writes the install into `dir` (made when missing), replacing the files of
// an earlier run; a preference file already there is the player's and is
// kept. False with the reason when a file cannot be written.
bool Write(const std::filesystem::path& dir, std::string& error,
           const std::filesystem::path& font = kDejaVuSans);

}  // namespace minimal_install
