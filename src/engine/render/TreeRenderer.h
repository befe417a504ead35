#pragma once
#include <SDL.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/render/CanvasView.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Node;
class Image;
class Text;
class ScrollView;

// Draws a node tree onto an SDL renderer: depth first, children in sibling
// order (later siblings on top), each Image and Text with its colour and
// alpha, rotation and scale; children of scroll views and rect masks are
// clipped to their rectangle. Sprites and texts are rasterised at the size
// they are drawn and cached by (sprite, pixel size, effect).
class TreeRenderer {
 public:
  explicit TreeRenderer(SDL_Renderer* renderer);

  // Draws `root` and its active subtree; does not clear or present.
  void Draw(const Node& root, const CanvasView& view);
  // Call once per presented frame: drops textures that went unused.
  void EndFrame() { textures_.EndFrame(); }
  // Releases every cached texture (the system is low on memory); each is
  // rasterised again when next drawn.
  void PurgeTextures() { textures_.Clear(); }

  size_t CachedTextures() const { return textures_.Size(); }
  SDL_Renderer* Sdl() const { return renderer_; }

 private:
  struct Clip {
    std::optional<SDL_FRect> rect;  // pixels; none = unclipped
  };

  void DrawNode(const Node& node, const Affine& parentToWorld, const Clip& clip);
  void DrawImage(const Node& node, const Image& image, const Affine& toWorld);
  // A node spanning the whole canvas, widened to the window's edges.
  Rect BleedToWindow(const Node& node, Rect local, const Affine& toWorld, bool keepsAspect) const;
  void DrawMask(const Node& node, const Image& image, const Affine& toWorld);
  void DrawText(const Node& node, const Text& text, const Affine& toWorld);
  // Draws `texture` (or a plain colour when null) over the local rectangle
  // `local` transformed by `toWorld`; `src` is the part of the texture used.
  void DrawQuad(SDL_Texture* texture, const SDL_Rect* src, Rect local, const Affine& toWorld, Color color);
  void ApplyClip(const Clip& clip);

  SDL_Renderer* renderer_;
  FontLibrary fonts_;
  SpriteRasterizer sprites_;
  TextRasterizer texts_;
  TextureCache textures_;
  CanvasView view_;
  // Viewports met during this draw, with the scroll view that clips them.
  std::vector<std::pair<const Node*, const ScrollView*>> viewports_;
};

}  // namespace engine
