// The save and load screens' pictures, which the minimal install leaves out:
// without their backgrounds the screens would not draw their lists. Made
// from the install's own menu pictures.
#pragma once

#include <filesystem>

void AddScreenPictures(const std::filesystem::path& dir);
