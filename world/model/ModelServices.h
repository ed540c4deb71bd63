// What the world model asks of the application while it builds: the space
// whose directory new pictures are read from, the read source that
// registrations take, and whether the bag's pictures come from archives.
// Defined with the application's model operations; without an application
// they give the space of the engine's paths, 'e' and 0.
#pragma once

#include <cstdint>

std::uint8_t ModelSpaceId();
char ModelReadSource();
// The read source of the current space: 'e' while the application reads
// loose files, else the one the space was registered with.
char ModelSpaceReadSource();
std::uint8_t ModelArtBag();
// The close-up's mode steps: freeze the active node and remember it,
// unfreeze the one remembered; close an open bag and release the item held
// (nothing while there is no bag).
void ModelFreezeRot();
void ModelUnfreezeRot();
void ModelReleaseBag();
