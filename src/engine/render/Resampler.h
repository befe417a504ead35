#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// Turns and scales a picture in one bilinear pass. The software renderer's
// own turning scales into a temporary surface, turns into another and only
// then blits, on every draw; this writes the turned picture once, straight
// into the pixels it is drawn from.
class Resampler {
 public:
  // Where a picture lands: a `w` × `h` rectangle (target pixels, before
  // turning) centred on (cx, cy), turned clockwise by `degrees` about its
  // centre and mirrored by `flip` (SDL_RendererFlip bits) within it.
  struct Pose {
    float cx = 0, cy = 0, w = 0, h = 0, degrees = 0;
    int flip = SDL_FLIP_NONE;
  };
  // A picture ready for turning: premultiplied, with a transparent border
  // of one pixel so that samples off its edge need no test.
  struct Source {
    std::vector<uint32_t> pixels;  // (w + 2) × (h + 2)
    int w = 0, h = 0;
  };

  // The part `from` of a straight-alpha ARGB8888 surface; empty (w == 0)
  // when the surface has another format or `from` leaves it.
  static Source Prepare(const SDL_Surface& surface, const SDL_Rect& from);
  // The whole target pixels the pose touches.
  static SDL_Rect Bounds(const Pose& pose);
  // Writes the straight-alpha ARGB8888 pixels of `source` in `pose` over
  // the rectangle `box` = Bounds(pose): `out` is its top-left pixel, rows
  // `pitch` bytes apart. Pixels the picture does not touch become clear.
  static void Turn(const Source& source, const Pose& pose, const SDL_Rect& box, void* out, int pitch);
};

}  // namespace engine
