// The mixer: the sound device, the one table of registered sounds by id and
// kind, plays and stops that report to the game world (4097: the sound ended
// by itself; 32: cut off by a new play or not playable; other codes the
// caller's), the volumes, the poll of finished sounds after each frame, and
// the mixer's section of the save file.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/sound/CNoice.h"
#include "engine/core/aPtrArray.h"
#include "platform/Sound.h"
#include "platform/Window.h"

class aFileIo;

// Opens the device with its primary buffer; without one the game is silent
// for the rest of the run (NoiceIsDevice tells).
void NoiceInit(plat::Window* window);
bool NoiceCreatePrimary();
void NoiceShutdown();
bool NoiceIsDevice();
// The device, null when there is none.
plat::SoundDevice* NoiceDevice();

// False when the id is registered already.
bool NoiceAdd(std::uint32_t id, std::uint32_t kind, const char* name, std::uint8_t loadFrom, std::uint32_t type,
              bool streamed, std::int32_t chunk);
CNoice* NoiceIdFind(std::uint32_t id);
void NoiceIdPlay(std::uint32_t id, std::uint32_t loop);
void NoiceIdStop(std::uint32_t id, std::int32_t code);
void NoiceIdPreload(std::uint32_t id);
void NoiceIdSetVolume(std::uint32_t id, std::int32_t volume);
void NoiceKindSetVolume(std::uint32_t kind, std::int32_t volume);
void NoiceOtherKindsSetVolume(std::uint32_t kind, std::int32_t volume);
void NoiceKindStop(std::uint32_t kind, std::int32_t code);
void NoiceStopAll(std::int32_t code);
bool NoiceKindIsPlaying(std::uint32_t kind);
void NoiceRemoveAll();
// Flags every sound now in the table as registered (CNoice::registered).
void NoiceMarkRegistered();
void NoicePoll();

// The table in registration order, and the global volume (1.0 until a saved
// game sets it).
const aPtrArray& NoiceTable();
float NoiceGlobalVolume();
// Only loading a saved game changes it.
void NoiceSetGlobalVolume(float volume);

namespace NoiceLoadSave {
struct PlayEntry {
    std::uint32_t id = 0;
    std::uint32_t loop = 0;
};
// mode 1 reads, any other writes; with writePending set the play list
// written is the pending restart list. Only registered sounds have records
// and enter the preloaded and playing lists.
bool LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t unused, bool writePending);
// Plays the sounds a load listed as playing, then forgets them.
void RestartSounds();
// The pending restart list; null when there is none.
const std::vector<PlayEntry>* Pending();
}  // namespace NoiceLoadSave
