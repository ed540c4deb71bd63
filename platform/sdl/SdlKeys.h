// SDL's keys as the virtual-key codes the game compares against.
#pragma once

#include <SDL.h>

namespace plat {

// 0 for a key the game has no code for. The layout's meaning of a key
// decides (a French 'A' is 'A'), its position only where the layout gives a
// character that has no code.
int VirtualKeyOf(SDL_Keycode key, SDL_Scancode scancode);

// Which of a left and right pair the key is (1 left or single, 2 right), so
// that a shared code stays held while either key is.
int KeySideOf(SDL_Scancode scancode);

}  // namespace plat
