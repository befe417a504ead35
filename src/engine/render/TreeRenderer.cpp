#include "engine/render/TreeRenderer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/render/MaskPainter.h"
#include "engine/render/Resampler.h"
#include "engine/render/SpriteEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Textures made ahead stay this long unused (the player may linger on a
// screen before opening the one they were made for).
constexpr uint64_t kPreparedKeepFrames = 60 * 60;
// Textures of pictures rasterised away from the frame are made, and layouts
// warmed up, while the frame, counted from its recording, is younger than
// this: a third of a 60 Hz frame leaves room for the frame's own work and
// for the item that overruns it.
constexpr double kFrameBudgetMs = 5.0;
// The texture cache holds at most this many screens' worth of pixels (the
// shown screen, those under it and the next ones made ahead), and at least
// kMinTextureBudget bytes.
constexpr double kScreensCached = 6.0;
constexpr size_t kMinTextureBudget = size_t(16) << 20;
// Sprites turned on the CPU are turned in steps (TurnedPictures keeps the
// poses): a frame between two steps draws what the last one did.
constexpr float kTurnStepDegrees = TurnedPictures::kStepDegrees;

// The view with the canvas's left edge on a whole pixel: a canvas a
// fraction of a pixel narrower than the window would otherwise have every
// picture land between pixels, each drawn stretched.
CanvasView Snapped(CanvasView view) {
  const float edge = -view.area.x * view.scale;
  view.area.x = -std::round(edge) / view.scale;
  return view;
}

Uint8 Channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Pixel sizes snap up to a grid of about 1/8 of their magnitude, so a scale
// tween re-rasterises a handful of sizes instead of one per frame.
int QuantisedSize(float px) {
  const int n = std::max(1, int(std::ceil(px - 0.01f)));
  if (n <= 32) return n;
  int step = 1;
  while (step * 16 < n) step <<= 1;
  return (n + step - 1) / step * step;
}

// Scale factors (with the sign of a mirror on x) and the rotation of a
// transform without shear.
struct Decomposed {
  float sx, sy, degrees;
};
Decomposed Decompose(const Affine& m) {
  const float det = m.a * m.d - m.b * m.c;
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  float degrees = std::atan2(m.b, m.a) * 180.0f / kPi;
  if (det < 0) {
    sx = -sx;
    degrees = std::atan2(-m.b, -m.a) * 180.0f / kPi;
  }
  return {sx, sy, degrees};
}

// Rect masks clip their own children to their rectangle.
bool IsRectMask(const Node& node) {
  for (auto& c : node.Components()) {
    if (!c->enabled) continue;
    const std::string_view t = c->TypeName();
    if (t == "RectMask2D" || t == "Mask") return true;
  }
  return false;
}

SurfacePtr WithEffect(SurfacePtr surface, const SpriteEffect& effect, int outlinePx) {
  if (!surface) return nullptr;
  if (effect.silhouette) PixelOps::FillShape(surface.get());
  else if (effect.gray) PixelOps::Desaturate(surface.get());
  if (outlinePx > 0) {
    const Color c = effect.outlineColor;
    surface = PixelOps::Outlined(surface.get(), {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}, outlinePx);
  }
  return surface;
}

// A copy of a streaming texture's pixels, where the renderer keeps them in
// memory; null elsewhere.
SurfacePtr PixelsOf(SDL_Texture* texture) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING)
    return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  SurfacePtr copy = PixelOps::NewSurface(w, h);
  if (copy)
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<uint8_t*>(copy->pixels) + size_t(y) * copy->pitch,
                  static_cast<const uint8_t*>(pixels) + size_t(y) * pitch, size_t(w) * 4);
  SDL_UnlockTexture(texture);
  return copy;
}

void AppendNumber(std::string& s, int v) {
  char digits[12];
  s.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

// Any scale at all: a node settling at the end of a tween may be within the
// tolerance of rest and still a pixel off its size there.
bool Scaled(float sx, float sy) { return std::abs(sx) != 1.0f || std::abs(sy) != 1.0f; }

}  // namespace

// Workers rasterising away from the frame: the cores beside the main
// thread's, at most three.
int Workers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;
#else
  return int(std::clamp(std::thread::hardware_concurrency(), 2u, 4u)) - 1;
#endif
}

std::vector<std::unique_ptr<TreeRenderer::Rasterizers>> MakeRasterizers(int n) {
  std::vector<std::unique_ptr<TreeRenderer::Rasterizers>> away;
  for (int i = 0; i < n; ++i) away.push_back(std::make_unique<TreeRenderer::Rasterizers>());
  return away;
}

TreeRenderer::TreeRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      sprites_(fonts_),
      texts_(fonts_),
      textures_(renderer),
      turned_(renderer),
      away_(MakeRasterizers(Workers())),
      worker_(true, int(away_.size())) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
  textures_.SetStreaming(software_);
}

void TreeRenderer::SetTargetSurface(SDL_Surface* target) {
  if (direct_ && direct_->Target() == target) return;
  direct_.reset();
  if (software_ && target) direct_ = std::make_unique<SoftCompositor>(renderer_, target);
}


bool TreeRenderer::Record(const Node& root, const CanvasView& view) {
  // Recording runs no game code: an edit of the tree meanwhile is a fault.
  Node::TraversalGuard guard;
  frameStart_ = SDL_GetPerformanceCounter();
  missing_ = 0;
  view_ = Snapped(view);
  const double screenBytes = double(view_.area.w * view_.scale) * double(view_.area.h * view_.scale) * 4.0;
  textures_.SetBudget(std::max(kMinTextureBudget, size_t(screenBytes * kScreensCached)));
  viewports_.clear();
  std::swap(list_, previous_);
  list_.Clear();
  clipped_ = false;
  Affine parent;  // the root's parent is the canvas itself
  if (const Node* p = root.Parent()) parent = p->LocalToWorld();
  DrawNode(root, parent, Clip{});
  return !(list_ == previous_);
}

void TreeRenderer::Submit() {
  stats_ = list_.Submit(renderer_, nullptr, direct_.get());
  drawnValid_ = false;
}

void TreeRenderer::SubmitChanges(int widthPx, int heightPx) {
  const SDL_Rect target{0, 0, widthPx, heightPx};
  DrawList::Changes changes;
  changes.all = true;
  if (drawnValid_) changes = list_.ChangesFrom(drawn_, target, !software_);
  changedAll_ = changes.all;
  changed_ = changes.areas;
  if (changes.all) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    stats_ = list_.Submit(renderer_, nullptr, direct_.get());
    stats_.pixels = (long long)widthPx * heightPx;
  } else {
    stats_ = {};
    stats_.recorded = list_.Commands().size();
    for (const SDL_Rect& area : changes.areas) {
      // What the full draw starts from: black.
      SDL_RenderSetClipRect(renderer_, &area);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &area);
      const DrawList::Stats s = list_.Submit(renderer_, &area, direct_.get());
      stats_.drawn += s.drawn;
      stats_.blended += s.blended;
      stats_.pixels += (long long)area.w * area.h;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  drawn_ = list_;
  drawnValid_ = true;
}

bool TreeRenderer::RecordExact(const Node& root, const CanvasView& view) {
  exact_ = true;
  const bool changed = Record(root, view);
  exact_ = false;
  return changed;
}

void TreeRenderer::Prepare(const Node& root, const CanvasView& view, bool hidden) {
  // What shows first is queued first; hidden parts (later popups) after.
  std::vector<const Node*> shown, later;
  const std::function<void(const Node&, bool)> collect = [&](const Node& node, bool active) {
    (active ? shown : later).push_back(&node);
    for (auto& child : node.Children()) collect(*child, active && child->ActiveSelf());
  };
  collect(root, true);
  for (const Node* node : shown) PrepareNode(*node, view);
  if (hidden)
    for (const Node* node : later) PrepareNode(*node, view);
}

void TreeRenderer::PrepareNode(const Node& node, const CanvasView& view) {
  if (!background_) return;
  Node::TraversalGuard guard;
  // Looks up the node's pictures as a frame records them, into a list of
  // its own.
  const CanvasView drawn = view_;
  DrawList kept = std::move(list_);
  list_.Clear();
  const bool keptClipped = clipped_;
  view_ = Snapped(view);
  clipped_ = false;
  preparing_ = true;
  const Affine toWorld = node.LocalToWorld();
  for (auto& component : node.Components()) {
    if (!component->enabled) continue;
    if (auto* image = dynamic_cast<const Image*>(component.get())) DrawImage(node, *image, toWorld);
    if (auto* text = dynamic_cast<const Text*>(component.get())) DrawText(node, *text, toWorld);
  }
  preparing_ = false;
  view_ = drawn;
  list_ = std::move(kept);
  clipped_ = keptClipped;
}

bool TreeRenderer::FrameHasTime() const {
  return SDL_GetPerformanceCounter() < frameStart_ + uint64_t(kFrameBudgetMs / 1000.0 * double(SDL_GetPerformanceFrequency()));
}

void TreeRenderer::FinishPrepared() {
  worker_.Wait();
  TakeFinished(INT_MAX);
}

void TreeRenderer::EndFrame() {
  // Textures of finished jobs are made while the frame has time left, one
  // at least so that a busy screen still gets its pictures.
  if (background_) TakeFinished(1);
  textures_.EndFrame();
  turned_.EndFrame();
  // Families whose last member was released are forgotten now and then.
  if (++framesEnded_ % 256 == 0)
    std::erase_if(families_, [&](const auto& f) { return !textures_.Contains(f.second.key); });
}

void TreeRenderer::TakeFinished(int least) {
  for (int taken = 0; taken < least || FrameHasTime(); ++taken) {
    std::optional<RasterQueue::Done> done = worker_.Take();
    if (!done) return;
    // A failed job leaves the picture to be made (and reported) when drawn.
    if (!done->surface) failed_.insert(done->request.key);
    if (!done->surface || textures_.Contains(done->request.key)) continue;
    const RasterQueue::Request& r = done->request;
    textures_.Put(r.key, std::move(done->surface), done->opaque, r.keepFrames);
    Remember(r.family, r.key, r.nominal);
  }
}

void TreeRenderer::Remember(const std::string& family, const std::string& key, float nominal) {
  Member& member = families_[family];
  member.key = key;
  member.nominal = nominal;
}

TreeRenderer::Found TreeRenderer::Texture(const Wanted& wanted, const std::function<SurfacePtr()>& make,
                                          const std::function<void(RasterQueue::Request)>& queue) {
  std::optional<std::string> familyKey;
  const auto family = [&]() -> const std::string& {
    if (!familyKey) familyKey = wanted.family();
    return *familyKey;
  };
  const auto request = [&](bool replaces, uint64_t keep) {
    if (worker_.Pending(wanted.key)) return;
    RasterQueue::Request r{wanted.key, family(), wanted.nominal, replaces, keep};
    r.now = !preparing_;
    queue(std::move(r));
  };
  if (preparing_) {
    if (!textures_.Keep(wanted.key, kPreparedKeepFrames)) request(false, kPreparedKeepFrames);
    return {};
  }
  if (const TextureCache::Entry* cached = textures_.Find(wanted.key)) return {cached, 1.0f, true, &wanted.key};
  // Without worker threads only a picture drawn scaled (a tween) waits for
  // its turn; the others are made now.
  if (background_ && !exact_ && (worker_.Threaded() || wanted.scaled) && !failed_.count(wanted.key)) {
    // Not made yet: the workers make it, ahead of what is made for later,
    // while the same picture at another size stands in, or nothing.
    request(wanted.scaled, 0);
    auto member = families_.find(family());
    if (member != families_.end()) {
      const TextureCache::Entry* other = textures_.Find(member->second.key);
      if (other && other->texture) return {other, wanted.nominal / member->second.nominal, false, &member->second.key};
    }
    ++missing_;
    return {};
  }
  // Made now: shots, a renderer without workers, or a picture the workers
  // could not make (so that it is reported).
  ++rasterisedWhileDrawing_;
  const TextureCache::Entry& made = textures_.Get(wanted.key, make);
  if (background_) Remember(family(), wanted.key, wanted.nominal);
  return {&made, 1.0f, true, &wanted.key};
}

void TreeRenderer::QueueSprite(RasterQueue::Request request, const std::string& sprite, int pxW, int pxH,
                               const SpriteEffect& effect, int outlinePx) {
  std::optional<SpriteEntry> entry = Resources::Sprite(sprite);
  if (!entry) return;
  worker_.Add(std::move(request), [away = &away_, e = std::move(*entry), pxW, pxH, effect, outlinePx] {
    return WithEffect((*away)[size_t(RasterQueue::Worker())]->sprites.Rasterize(e, pxW, pxH), effect, outlinePx);
  });
}

void TreeRenderer::ApplyClip(const Clip& clip) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Clip;
  clipped_ = clip.rect.has_value();
  if (clip.rect) {
    const SDL_FRect& r = *clip.rect;
    c.clipped = true;
    c.clip = {int(std::floor(r.x)), int(std::floor(r.y)), 0, 0};
    c.clip.w = std::max(0, int(std::ceil(r.x + r.w)) - c.clip.x);
    c.clip.h = std::max(0, int(std::ceil(r.y + r.h)) - c.clip.y);
  }
  list_.Add(c);
}

bool TreeRenderer::CoversCanvas(const SDL_FRect& dst) const {
  // Within a pixel of each edge: what a fraction of a pixel leaves beside it
  // does not show.
  const Vec2 a = view_.ToPixels(view_.area.Min()), b = view_.ToPixels(view_.area.Max());
  const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return dst.x < x0 + 1.0f && dst.y < y0 + 1.0f && dst.x + dst.w > x1 - 1.0f && dst.y + dst.h > y1 - 1.0f;
}

void TreeRenderer::DrawNode(const Node& node, const Affine& parentToWorld, const Clip& clip) {
  if (!node.ActiveSelf()) return;
  const Affine toWorld = parentToWorld * node.LocalToParent();
  for (auto& component : node.Components()) {
    if (!component->enabled) continue;
    if (auto* image = dynamic_cast<const Image*>(component.get())) {
      DrawImage(node, *image, toWorld);
    } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
      DrawText(node, *text, toWorld);
    }
  }
  // A scroll view clips the subtree of its viewport (often a child of it).
  if (auto* scroll = node.GetComponent<ScrollView>(); scroll && scroll->enabled) {
    if (Node* viewport = scroll->Viewport()) viewports_.emplace_back(viewport, scroll);
  }
  std::optional<Rect> clipCanvas;
  if (!node.Children().empty()) {
    auto it = std::find_if(viewports_.begin(), viewports_.end(), [&](auto& v) { return v.first == &node; });
    if (it != viewports_.end()) {
      clipCanvas = it->second->ViewportClipRect();
    } else if (IsRectMask(node)) {
      clipCanvas = node.WorldRect();
    }
  }
  Clip inner = clip;
  if (clipCanvas) {
    const Vec2 a = view_.ToPixels(clipCanvas->Min()), b = view_.ToPixels(clipCanvas->Max());
    SDL_FRect own{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    if (clip.rect) {
      SDL_FRect both;
      if (!SDL_IntersectFRect(&own, &*clip.rect, &both)) both = {own.x, own.y, 0, 0};
      own = both;
    }
    inner.rect = own;
    ApplyClip(inner);
  }
  for (auto& child : node.Children()) DrawNode(*child, toWorld, inner);
  if (clipCanvas) ApplyClip(clip);
}

void TreeRenderer::DrawQuad(SDL_Texture* texture, const SDL_Rect* src, Rect local, const Affine& toWorld,
                            Color color, bool opaque, bool hidesBelow, Source source) {
  const Decomposed d = Decompose(toWorld);
  const float pxW = std::abs(local.w * d.sx) * view_.scale, pxH = std::abs(local.h * d.sy) * view_.scale;
  if (pxW <= 0.0f || pxH <= 0.0f) return;
  const Vec2 centre = view_.ToPixels(toWorld.Apply(local.Center()));
  DrawCommand c;
  c.dst = {centre.x - pxW * 0.5f, centre.y - pxH * 0.5f, pxW, pxH};
  c.color = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  // Copying an opaque source gives the same pixels as blending it, faster.
  c.blend = !(opaque && c.color.a == 255);
  const bool turned = std::abs(d.degrees) >= 0.01f;
  if (!texture) {
    c.kind = DrawCommand::Kind::Fill;
    if (turned) {
      c.rotatedFill = true;
      const Vec2 corners[4] = {local.Min(), {local.x + local.w, local.y}, local.Max(), {local.x, local.y + local.h}};
      for (int i = 0; i < 4; ++i) c.corners[i] = view_.ToPixels(toWorld.Apply(corners[i]));
    }
  } else {
    c.kind = DrawCommand::Kind::Copy;
    c.texture = texture;
    if (src) {
      c.hasSrc = true;
      c.src = *src;
    }
    // Canvas y points up and pixel y down: a mirror on x shows as a horizontal
    // flip and counter-clockwise degrees turn into SDL's clockwise ones.
    c.flip = (d.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.sy < 0 ? SDL_FLIP_VERTICAL : 0);
    c.degrees = turned ? -d.degrees : 0.0f;
    // A picture made at its drawn size within a pixel is copied at that
    // size on whole pixels (where the renderer puts it), not stretched by a
    // fraction of a pixel.
    int srcW = src ? src->w : 0, srcH = src ? src->h : 0;
    if (!src) SDL_QueryTexture(texture, nullptr, nullptr, &srcW, &srcH);
    if (!turned && srcW > 0 && srcH > 0 && std::abs(c.dst.w - float(srcW)) < 1.0f && std::abs(c.dst.h - float(srcH)) < 1.0f)
      c.dst = {float(int(c.dst.x)), float(int(c.dst.y)), float(srcW), float(srcH)};
  }
  c.hidesBelow = hidesBelow && !c.blend && !turned && c.flip == SDL_FLIP_NONE && !clipped_ && CoversCanvas(c.dst);
  // Right angles and plain mirrors the renderer copies pixel for pixel.
  if (c.kind == DrawCommand::Kind::Copy && std::fmod(c.degrees, 90.0f) != 0.0f && software_ && source.key &&
      source.make) {
    c.degrees = std::round(c.degrees / kTurnStepDegrees) * kTurnStepDegrees;
    UseTurnedPicture(c, source);
  }
  list_.Add(c);
}

TreeRenderer::Source TreeRenderer::TurnSource(const Found& found, const std::function<SurfacePtr()>& make) {
  if (!found.key) return {};
  // Where the texture's pixels can be read, they are turned as they are
  // (also those of a stand-in of another size); otherwise they are made
  // again, for the exact texture only.
  if (software_) {
    SDL_Texture* texture = found.entry->texture;
    readBack_ = [texture] { return PixelsOf(texture); };
    return {found.key, &readBack_};
  }
  return found.exact ? Source{found.key, &make} : Source{};
}

bool TreeRenderer::UseTurnedPicture(DrawCommand& c, const Source& source) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0) return false;
  const SDL_Rect from = c.hasSrc ? c.src : SDL_Rect{0, 0, tw, th};
  const auto picture = turned_.Get(*source.key, *source.make, from, c.dst, c.degrees, c.flip);
  if (!picture) return false;
  c.texture = picture->texture;
  c.hasSrc = true;
  c.src = picture->src;
  c.dst = picture->dst;
  c.degrees = 0.0f;
  c.flip = SDL_FLIP_NONE;
  c.blend = true;
  c.picture = picture->version;
  return true;
}

void TreeRenderer::DrawImage(const Node& node, const Image& image, const Affine& toWorld) {
  if (image.color.a <= 0.0f) return;
  const SpriteEffect effect = SpriteEffect::Of(image);
  if (effect.mask != SpriteEffect::Mask::None) {
    DrawMask(node, image, toWorld);
    return;
  }
  Rect local = BleedToWindow(node, node.LocalRect(), toWorld, image.preserveAspect);
  if (image.sprite.empty()) {
    DrawQuad(nullptr, nullptr, local, toWorld, image.color, true, image.hidesBelow);
    return;
  }
  std::optional<SpriteEntry> entry;
  if (image.preserveAspect) {
    entry = Resources::Sprite(image.sprite);
    if (entry && entry->w > 0 && entry->h > 0 && local.w > 0 && local.h > 0) {
      const float fit = std::min(local.w / entry->w, local.h / entry->h);
      const float w = entry->w * fit, h = entry->h * fit;
      local = {local.x + (local.w - w) * 0.5f, local.y + (local.h - h) * 0.5f, w, h};
    }
  }
  const Decomposed d = Decompose(toWorld);
  // At rest (no scale on the way down from the root) the texture has the
  // exact drawn size: crisp, and a plain copy for the software renderer.
  // Scaled nodes are usually tweening, so their sizes snap to a coarser grid.
  const bool atRest = std::abs(std::abs(d.sx) - 1.0f) < 1e-3f && std::abs(std::abs(d.sy) - 1.0f) < 1e-3f;
  const float exactW = std::abs(local.w * d.sx) * view_.scale, exactH = std::abs(local.h * d.sy) * view_.scale;
  const int pxW = atRest ? std::max(1, int(std::lround(exactW))) : QuantisedSize(exactW);
  const int pxH = atRest ? std::max(1, int(std::lround(exactH))) : QuantisedSize(exactH);
  if (pxW > 8192 || pxH > 8192) return;
  const int outlinePx = effect.outline ? std::max(1, int(std::lround(effect.outlineWidth * view_.scale))) : 0;
  const std::string effectKey = effect.Key(outlinePx);
  Wanted wanted{{}, [&] { return image.sprite + "||" + effectKey; }, 1.0f, Scaled(d.sx, d.sy)};
  // sprite|WxH|effect, without printf or temporaries: this runs for every
  // image of every recorded frame.
  wanted.key.reserve(image.sprite.size() + 24 + effectKey.size());
  wanted.key.append(image.sprite).push_back('|');
  AppendNumber(wanted.key, pxW);
  wanted.key.push_back('x');
  AppendNumber(wanted.key, pxH);
  wanted.key.append(1, '|').append(effectKey);
  const std::function<SurfacePtr()> make = [&]() -> SurfacePtr {
    if (!entry) entry = Resources::Sprite(image.sprite);
    if (!entry) return nullptr;
    return WithEffect(sprites_.Rasterize(*entry, pxW, pxH), effect, outlinePx);
  };
  const Found found = Texture(wanted, make, [&](RasterQueue::Request r) {
    QueueSprite(std::move(r), image.sprite, pxW, pxH, effect, outlinePx);
  });
  const TextureCache::Entry* texture = found.entry;
  if (!texture || !texture->texture) return;
  SDL_Rect src{0, 0, texture->w, texture->h};
  if (outlinePx > 0) {
    // The outline grows the picture beyond the node by its width.
    const float grow = float(outlinePx) / view_.scale;
    const float gx = grow / std::max(std::abs(d.sx), 1e-6f), gy = grow / std::max(std::abs(d.sy), 1e-6f);
    local = {local.x - gx, local.y - gy, local.w + 2 * gx, local.h + 2 * gy};
  }
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill < 1.0f) {
    src.w = int(std::lround(src.w * fill));
    local.w *= fill;
    if (src.w <= 0) return;
  }
  DrawQuad(texture->texture, &src, local, toWorld, image.color, texture->opaque, image.hidesBelow,
           TurnSource(found, make));
}

Rect TreeRenderer::BleedToWindow(const Node& node, Rect local, const Affine& toWorld, bool keepsAspect) const {
  if (!view_.HasSides() || keepsAspect) return local;
  const Decomposed d = Decompose(toWorld);
  if (std::abs(std::abs(d.sx) - 1.0f) > 1e-3f) return local;  // scaled or turned: not a backdrop
  const Rect world = node.WorldRect();
  if (world.x > 0.5f || world.x + world.w < view_.canvasWidth - 0.5f) return local;
  // Spans the whole canvas: a backdrop or a dark layer, drawn out to the
  // window's edges so a wide window shows the screen's own background.
  const float left = world.x - view_.area.x, right = view_.area.x + view_.area.w - (world.x + world.w);
  return {local.x - left, local.y, local.w + left + right, local.h};
}

void TreeRenderer::DrawMask(const Node& node, const Image& image, const Affine& toWorld) {
  const Material& m = *image.material;
  const SpriteEffect effect = SpriteEffect::From(&m);
  const Rect local = BleedToWindow(node, node.LocalRect(), toWorld, false);
  const Vec2 a = view_.ToPixels(toWorld.Apply(local.Min())), b = view_.ToPixels(toWorld.Apply(local.Max()));
  const SDL_FRect area{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  // "_Center" is a vector; materials hold it as a colour (x = r, y = g),
  // in the mask's own units around its pivot.
  const Color c = m.GetColor("_Center", Color::Clear());
  const Decomposed d = Decompose(toWorld);
  MaskPainter::Hole hole;
  hole.shape = effect.mask;
  hole.center = view_.ToPixels(toWorld.Apply({c.r, c.g}));
  hole.halfW = m.GetFloat("_SliderX") * std::abs(d.sx) * view_.scale;
  hole.halfH = m.GetFloat("_SliderY") * std::abs(d.sy) * view_.scale;
  hole.radius = m.GetFloat("_Slider") * std::abs(d.sx) * view_.scale;
  const Color k = image.color;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Mask;
  cmd.dst = area;
  cmd.color = {Channel(k.r), Channel(k.g), Channel(k.b), Channel(k.a)};
  cmd.hole = hole;
  list_.Add(cmd);
}

void TreeRenderer::DrawText(const Node& node, const Text& text, const Affine& toWorld) {
  if (text.text.empty() || text.color.a <= 0.0f) return;
  const Decomposed d = Decompose(toWorld);
  const float unitsToPx = std::abs(d.sy) * view_.scale;
  if (unitsToPx <= 0.0f) return;
  const Rect local = node.LocalRect();
  TextStyle style;
  style.markup = text.text;
  style.richText = text.richText;
  // Sizes are worked out at rest and scaled with the node: a text tweening
  // in keeps one size (and one fit) rather than being measured at every step.
  const TextPixelSizes rest = PixelSizes(text, view_.scale);
  const float sy = std::abs(d.sy);
  const auto scaled = [sy](int px) { return std::abs(sy - 1.0f) < 1e-3f ? px : std::max(1, int(std::lround(float(px) * sy))); };
  style.pixelSize = scaled(rest.size);
  style.color = {text.color.r, text.color.g, text.color.b, 1.0f};
  style.bold = text.bold;
  style.alignment = text.alignment;
  style.wrapWidthPx = text.wrap ? std::max(1, int(local.w * std::abs(d.sx) * view_.scale)) : 0;
  style.lineSpacing = text.lineSpacing;
  if (auto* outline = node.GetComponent<Text2DOutline>(); outline && outline->enabled) {
    style.outline = true;
    style.outlineColor = outline->color;
    style.outlinePx = std::max(1, int(std::lround(outline->width * unitsToPx)));
  }
  if (text.bestFit) {
    const float restPx = view_.scale;
    TextStyle atRest = style;
    atRest.pixelSize = rest.size;
    atRest.wrapWidthPx = text.wrap ? std::max(1, int(local.w * restPx)) : 0;
    if (atRest.outline) atRest.outlinePx = std::max(1, int(std::lround(node.GetComponent<Text2DOutline>()->width * restPx)));
    const int boxW = int(std::lround(local.w * restPx)), boxH = int(std::lround(local.h * restPx));
    style.pixelSize = scaled(texts_.FitPixelSize(atRest, boxW, boxH, rest.minSize));
  }
  const auto family = [&] {
    TextStyle anySize = style;
    anySize.pixelSize = anySize.wrapWidthPx = anySize.outlinePx = 0;
    return "text|" + anySize.Key();
  };
  const Wanted wanted{"text|" + style.Key(), family, float(style.pixelSize), Scaled(d.sx, d.sy)};
  const std::function<SurfacePtr()> make = [&] { return texts_.Rasterize(style); };
  const Found found = Texture(wanted, make, [&](RasterQueue::Request r) {
    worker_.Add(std::move(r), [away = &away_, style] { return (*away)[size_t(RasterQueue::Worker())]->texts.Rasterize(style); });
  });
  const TextureCache::Entry* texture = found.entry;
  if (!texture || !texture->texture) return;
  const float ratio = found.ratio;
  // Place the block inside the rectangle by the alignment, in local units.
  const float w = texture->w * ratio / (std::abs(d.sx) * view_.scale), h = texture->h * ratio / unitsToPx;
  const int a = int(text.alignment);
  const int col = a % 3, row = a / 3;  // row 0 = upper
  const float x = col == 0 ? local.x : col == 1 ? local.x + (local.w - w) * 0.5f : local.x + local.w - w;
  const float y = row == 0 ? local.y + local.h - h : row == 1 ? local.y + (local.h - h) * 0.5f : local.y;
  DrawQuad(texture->texture, nullptr, {x, y, w, h}, toWorld, {1, 1, 1, text.color.a}, texture->opaque, false,
           TurnSource(found, make));
}

}  // namespace engine
