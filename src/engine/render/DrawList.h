#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/MaskPainter.h"
#include "engine/geometry/Geometry.h"

namespace engine {

class SoftCompositor;

// One drawing step of a frame, in render-target pixels.
struct DrawCommand {
  enum class Kind { Copy, Fill, Mask, Clip };
  Kind kind = Kind::Copy;
  // Copy: the texture and the part of it used (whole when `hasSrc` is false).
  SDL_Texture* texture = nullptr;
  SDL_Rect src{};
  bool hasSrc = false;
  // Copy: changes when the texture's pixels are rewritten in place.
  uint64_t picture = 0;
  // Copy, Fill: the target rectangle before rotation; Mask: its area.
  SDL_FRect dst{};
  float degrees = 0.0f;  // clockwise, about the centre of `dst`
  int flip = SDL_FLIP_NONE;
  SDL_Color color{255, 255, 255, 255};
  // Unblended: the source is opaque, so copying equals blending.
  bool blend = true;
  // Fill turned by `degrees`: its corners.
  bool rotatedFill = false;
  Vec2 corners[4];
  MaskPainter::Hole hole;  // Mask
  // Clip: the clip rectangle from here on; none when `clipped` is false.
  bool clipped = false;
  SDL_Rect clip{};
  // An opaque, unclipped, unturned quad over the whole canvas whose image
  // asks to hide what lies under it: nothing before it needs drawing.
  bool hidesBelow = false;

  bool operator==(const DrawCommand& o) const;
};

// The commands of one frame. Kept from frame to frame, so a host can tell
// that a frame would draw exactly what the last one drew and skip it.
class DrawList {
 public:
  struct Stats {
    size_t recorded = 0;  // commands of the frame
    size_t drawn = 0;     // commands submitted (those under a backdrop are not)
    size_t blended = 0;   // submitted quads drawn with blending
    long long pixels = 0;  // target pixels redrawn, when known
  };

  void Clear() { commands_.clear(); }
  void Add(const DrawCommand& command) { commands_.push_back(command); }
  const std::vector<DrawCommand>& Commands() const { return commands_; }
  bool operator==(const DrawList& o) const { return commands_ == o.commands_; }

  // Where drawing starts: the last backdrop, or 0.
  size_t FirstShown() const;
  // Draws the commands from FirstShown() on; leaves the renderer unclipped.
  // With `within`, only the commands touching that pixel rectangle, cut to
  // it (what lies outside is left as it was).
  // With `direct`, the commands it can draw go straight into the target's
  // pixels (software renderers).
  Stats Submit(SDL_Renderer* renderer, const SDL_Rect* within = nullptr, SoftCompositor* direct = nullptr) const;

  // Where this frame's pixels may differ from those of `drawn`, the frame
  // last drawn on the same `target` rectangle: pixel rectangles to redraw
  // with Submit(renderer, &area), or the whole target (`all`). Renderers
  // that cut every draw exactly at a clip rectangle (GPU scissors) say so
  // with `exactCuts`; otherwise scaled and turned copies are redrawn whole.
  struct Changes {
    bool all = false;
    std::vector<SDL_Rect> areas;  // none when the frames are equal
  };
  Changes ChangesFrom(const DrawList& drawn, const SDL_Rect& target, bool exactCuts) const;

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace engine
