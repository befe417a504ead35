#pragma once
// A pixel of a 32-bit software surface, to set up and read pictures.
#include <SDL.h>

#include <cstdint>

inline uint32_t& Px(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}
