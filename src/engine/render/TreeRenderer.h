#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/CanvasView.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RasterQueue.h"
#include "engine/render/SoftCompositor.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TurnedPictures.h"
#include "engine/geometry/Geometry.h"

namespace engine {

class Node;
class Image;
class Text;
class ScrollView;
struct SpriteEffect;

// Draws a node tree onto an SDL renderer: depth first, children in sibling
// order (later siblings on top), each Image and Text with its colour and
// alpha, rotation and scale; children of scroll views and rect masks are
// clipped to their rectangle. Sprites and texts are rasterised at the size
// they are drawn and cached by (sprite, pixel size, effect). A frame is
// first recorded as a draw list, then submitted: what lies under a
// full-screen backdrop is not drawn, opaque quads are copied unblended, a
// host may skip a frame whose list equals the last one, and on a target that
// keeps its pixels only what changed is drawn again (SubmitChanges). On a
// software renderer turned sprites are turned here (TurnedPictures).
class TreeRenderer {
 public:
  // A worker's own rasterisers: fonts serve one thread each.
  struct Rasterizers {
    FontLibrary fonts;
    SpriteRasterizer sprites{fonts};
    TextRasterizer texts{fonts};
  };

  explicit TreeRenderer(SDL_Renderer* renderer);

  // Draws `root` and its active subtree; does not clear or present.
  void Draw(const Node& root, const CanvasView& view) {
    Record(root, view);
    Submit();
  }
  // Records the frame of `root`; true when it differs from the last one.
  bool Record(const Node& root, const CanvasView& view);
  // Draws the recorded frame.
  void Submit();
  // Draws the recorded frame on a `widthPx` × `heightPx` target that still
  // shows the frame drawn by the last SubmitChanges: only where the two
  // differ, or, when that is not cheaper or the target's content is not
  // known, all of it over black.
  void SubmitChanges(int widthPx, int heightPx);
  // A software renderer draws on `target` (null: unknown): the commonest
  // draws then go straight into its pixels. Naming the same surface again
  // keeps what was set up for it.
  void SetTargetSurface(SDL_Surface* target);
  // The target no longer shows the last frame drawn (new, resized, lost).
  void ForgetDrawn() { drawnValid_ = false; }
  // The pixel rectangles the last SubmitChanges drew, for a host that shows
  // only those; null when it drew the whole target.
  const std::vector<SDL_Rect>* ChangedAreas() const { return changedAll_ ? nullptr : &changed_; }
  // What the last Submit drew, and the recorded frame.
  const DrawList::Stats& LastStats() const { return stats_; }
  const DrawList& Recorded() const { return list_; }
  // Call once per presented frame: makes textures of prepared and deferred
  // pictures for a few milliseconds, drops textures that went unused.
  void EndFrame();

  // With background rasterising on, a picture whose texture at its size is
  // not made yet is made by the workers, and drawn from the same picture at
  // another size meanwhile, or left out (Missing); prepared trees are
  // rasterised. Off: every texture is made when first drawn.
  void SetBackgroundRaster(bool on) { background_ = on; }
  bool BackgroundRaster() const { return background_; }
  // Records as Record does, with every texture at its exact size, made now
  // if need be (shots).
  bool RecordExact(const Node& root, const CanvasView& view);
  // Queues the textures `node` itself (active or not; its subtree aside)
  // would draw with at rest; with background rasterising on they are made
  // over the next frames, off, not at all.
  void PrepareNode(const Node& node, const CanvasView& view);
  // PrepareNode for `root` (a tree not shown yet) and its active subtree,
  // then, with `hidden`, for the rest of it.
  void Prepare(const Node& root, const CanvasView& view, bool hidden = false);
  // Pictures of the frame recorded last that are being made and were left
  // out (with background rasterising on; a same picture of another size
  // standing in is not counted).
  size_t Missing() const { return missing_; }
  // Whether the frame, counted from its recording, has time left for work
  // done ahead.
  bool FrameHasTime() const;
  // Nothing is being rasterised away from the frame.
  bool RasterIdle() const { return worker_.Queued() == 0; }
  // Makes every queued texture now (tests).
  void FinishPrepared();
  // Pictures rasterised while drawing a frame (not ahead), since the start.
  size_t RasterisedWhileDrawing() const { return rasterisedWhileDrawing_; }
  // Best-fit sizes worked out since the start (each text and rectangle once).
  size_t TextFitsMeasured() const { return texts_.FitsMeasured(); }
  size_t CachedTextureBytes() const { return textures_.Bytes(); }
  // Releases every cached texture (the system is low on memory); each is
  // rasterised again when next drawn. The recorded frames name textures, so
  // they go too: the next frame counts as changed.
  void PurgeTextures() {
    textures_.Clear();
    turned_.Clear();
    list_.Clear();
    previous_.Clear();
    drawnValid_ = false;
  }

  size_t CachedTextures() const { return textures_.Size(); }
  // Turned pictures written so far (software renderers turn sprites here).
  uint64_t PicturesTurned() const { return turned_.Turns(); }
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
  // The pixels a texture was made from, for turning them ourselves.
  struct Source {
    const std::string* key;  // the texture's cache key; null: none
    const std::function<SurfacePtr()>* make;
  };
  // A texture to draw: `key` names it exactly; `family` names the same
  // picture at any size (made only when the texture is not cached) and
  // `nominal` its size within the family (a text's pixel size), `scaled`
  // says the node is drawn scaled.
  struct Wanted {
    std::string key;
    std::function<std::string()> family;
    float nominal = 1.0f;
    bool scaled = false;
  };
  struct Found {
    const TextureCache::Entry* entry = nullptr;  // null: nothing to draw
    float ratio = 1.0f;  // the wanted nominal size / the found one's
    bool exact = false;  // the wanted texture itself, not one of its family
    const std::string* key = nullptr;  // the found texture's cache key
  };
  // What a turned copy of `found` is turned from; `make` makes the wanted
  // picture again.
  Source TurnSource(const Found& found, const std::function<SurfacePtr()>& make);
  // The cached texture, else (background on, scaled or already queued) one
  // of the family while `queue` queues the exact one, else made now by
  // `make`; while preparing, queues what is missing and finds nothing.
  Found Texture(const Wanted& wanted, const std::function<SurfacePtr()>& make,
                const std::function<void(RasterQueue::Request)>& queue);
  void Remember(const std::string& family, const std::string& key, float nominal);
  void QueueSprite(RasterQueue::Request request, const std::string& sprite, int pxW, int pxH,
                   const SpriteEffect& effect, int outlinePx);
  // Makes textures of finished jobs while the frame has time, at least
  // `least` of them.
  void TakeFinished(int least);
  // Records `texture` (or a plain colour when null) over the local rectangle
  // `local` transformed by `toWorld`; `src` is the part of the texture used,
  // `opaque` says the source has no transparent pixel, `hidesBelow` that the
  // image may hide what lies under it. With `source`, a turned or mirrored
  // texture on a software renderer is recorded as its turned picture.
  void DrawQuad(SDL_Texture* texture, const SDL_Rect* src, Rect local, const Affine& toWorld, Color color,
                bool opaque, bool hidesBelow = false, Source source = {});
  // Replaces the turned copy `c` by a plain copy of its turned picture;
  // false leaves `c` to the renderer's own turning.
  bool UseTurnedPicture(DrawCommand& c, const Source& source);
  void ApplyClip(const Clip& clip);
  // Whether the pixel rectangle `dst` contains the whole canvas.
  bool CoversCanvas(const SDL_FRect& dst) const;

  SDL_Renderer* renderer_;
  FontLibrary fonts_;
  SpriteRasterizer sprites_;
  TextRasterizer texts_;
  TextureCache textures_;
  // A software renderer turns a sprite through two temporary surfaces on
  // every draw, so sprites are turned here, each pose once; and its scaled
  // blits sample differently when cut by a clip rectangle.
  bool software_ = false;
  TurnedPictures turned_;
  std::unique_ptr<SoftCompositor> direct_;  // with a known software target
  std::function<SurfacePtr()> readBack_;  // the source of the copy being recorded
  CanvasView view_;
  DrawList list_, previous_;
  DrawList drawn_;  // what the last SubmitChanges left on its target
  bool drawnValid_ = false;
  std::vector<SDL_Rect> changed_;  // what the last SubmitChanges drew
  bool changedAll_ = true;
  DrawList::Stats stats_;
  bool clipped_ = false;  // a clip is in force at the recording point
  std::vector<std::unique_ptr<Rasterizers>> away_;  // one per worker
  RasterQueue worker_;  // after away_: stops before it goes
  std::unordered_set<std::string> failed_;  // keys the workers could not make
  size_t missing_ = 0;  // pictures of the frame recorded not drawn yet
  struct Member {
    std::string key;
    float nominal;
  };
  std::unordered_map<std::string, Member> families_;  // the last made of each family
  bool background_ = false;
  bool exact_ = false;
  bool preparing_ = false;
  size_t rasterisedWhileDrawing_ = 0;
  uint64_t frameStart_ = 0;  // performance counter when the frame's recording began
  uint64_t framesEnded_ = 0;
  // Viewports met during this draw, with the scroll view that clips them.
  std::vector<std::pair<const Node*, const ScrollView*>> viewports_;
};

}  // namespace engine
