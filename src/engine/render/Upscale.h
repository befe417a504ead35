#pragma once
#include <SDL.h>

namespace engine {

// The 32-bit pixels of `area` of `from` written `factor` times larger (each
// pixel a factor × factor block) at factor × area's place in `to`, cut to
// `to`; both surfaces of the same 4-byte format. The window of a software
// renderer too large to draw at its own resolution shows a picture drawn
// smaller this way.
void UpscaleNearest(const SDL_Surface& from, SDL_Rect area, SDL_Surface& to, int factor);

// The integer factor a picture of w × h pixels is drawn smaller by so that
// it has at most `maxPixels` pixels (1: drawn at its size).
int DownscaleFactor(int w, int h, long long maxPixels);

}  // namespace engine
