// The ids of the system space that its handlers name: close-ups, objects,
// variables and sounds of the menus, as the system space's definition
// registers them.
#pragma once

#include <cstdint>

namespace sysids {

// Close-ups.
constexpr std::int32_t kOverlay = 1;
constexpr std::int32_t kMainMenu = 90000;
constexpr std::int32_t kLoadScreen = 90001;
constexpr std::int32_t kSaveScreen = 90002;
constexpr std::int32_t kPreferences = 90003;
constexpr std::int32_t kStatus = 90004;
constexpr std::int32_t kDiscRequest = 90006;
constexpr std::int32_t kVisit = 90007;
constexpr std::int32_t kEncyclopedia = 90008;
constexpr std::int32_t kDiary = 97000;
constexpr std::int32_t kTitle = 99912;

// Visual objects.
constexpr std::int32_t kSaveList = 1;
constexpr std::int32_t kLoadList = 4;
constexpr std::int32_t kKeywordBox = 6;
constexpr std::int32_t kEncyclopediaPage = 5;

// Objects.
constexpr std::int32_t kOverlayObject = 1;
constexpr std::int32_t kQuitBox = 2;
constexpr std::int32_t kMessageBox = 3;
constexpr std::int32_t kQuestionBox = 4;
constexpr std::int32_t kPlayBox = 5;
constexpr std::int32_t kDiscBox = 21;
constexpr std::int32_t kSaveNameCursor = 99601;
constexpr std::int32_t kSaveOk = 99025;
constexpr std::int32_t kLoadOk = 99023;
constexpr std::int32_t kMusicSlider = 90103;
constexpr std::int32_t kVolumeSlider = 90104;
constexpr std::int32_t kStereoToggle = 90105;
constexpr std::int32_t kSubtitleToggle = 90106;
constexpr std::int32_t kStatusObject = 90401;

// Keys.
constexpr std::int32_t kBackspace = 8;
constexpr std::int32_t kEnter = 13;
constexpr std::int32_t kEscape = 27;
constexpr std::int32_t kDelete = 46;
constexpr std::int32_t kF4 = 115;

}  // namespace sysids
