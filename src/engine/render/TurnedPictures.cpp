#include "engine/render/TurnedPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TurnSymmetry.h"

namespace engine {
namespace {

constexpr int kMaxSide = 4096;
// Frames a texture or the pixels it is turned from outlive their last use:
// a sprite that turns again soon (the next shuffle, the next coin, the next
// lap of a spin) finds them still there.
constexpr uint64_t kKeepSlotFrames = 150, kKeepSourceFrames = 150;
// A picture keeps each pose it was drawn in while its poses take at most
// this many bytes (and all pictures' poses at most kRingBytesTotal): a
// sprite spinning in steps turns each step once, not once a lap. Larger
// pictures have one pose turned again as it changes.
constexpr size_t kRingBytes = size_t(2) << 20, kRingBytesTotal = size_t(12) << 20;
// A picture that repeats within a fraction of a lap (a burst of rays) has
// few poses: it keeps them all while they take at most this many bytes,
// however large it is drawn.
constexpr size_t kPeriodRingBytes = size_t(8) << 20;

size_t BytesOf(int w, int h) { return size_t(w) * size_t(h) * 4; }

// Appends the value's raw bytes, so T must be trivially copyable and without padding, or equal
// values could give different keys.
template <typename T>
void AppendBytes(std::string& s, const T& value) {
  s.append(reinterpret_cast<const char*>(&value), sizeof value);
}

int RoomFor(int n) { return std::min(kMaxSide, (n + n / 4 + 15) / 16 * 16); }
int Exactly(int n) { return std::min(kMaxSide, (n + 15) / 16 * 16); }

}  // namespace

std::optional<TurnedPictures::Picture> TurnedPictures::Get(const std::string& key,
                                                           const std::function<SurfacePtr()>& make,
                                                           const SDL_Rect& from, const SDL_FRect& dst, float degrees,
                                                           int flip) {
  std::string part = key;
  part.push_back('\0');
  AppendBytes(part, from);
  // The pixels are needed to know the picture's period before its pose.
  Kept& kept = sources_[part];
  kept.lastUsedFrame = frame_;
  if (kept.source.pixels.empty()) {
    if (kept.failed) return std::nullopt;
    SurfacePtr surface = make();
    if (surface) kept.source = Resampler::Prepare(*surface, from);
    if (kept.source.pixels.empty()) {
      kept.failed = true;
      return std::nullopt;
    }
    kept.period = TurnPeriod(kept.source, kStepDegrees);
  }
  // Turned by whole periods it looks as it is: drawn at the rest.
  if (kept.period < 360.0f) {
    degrees = std::fmod(degrees, kept.period);
    if (degrees < 0.0f) degrees += kept.period;
  }
  // The picture depends on the pose within a pixel; whole pixels only move it.
  // Places and sizes count to a 32nd of a pixel: a sprite spinning about its
  // centre lands there and keeps its size only to within rounding errors,
  // which would otherwise make each frame's pose a new one.
  const auto fine = [](float v) { return std::round(v * 32.0f) / 32.0f; };
  const float cx = fine(dst.x + dst.w * 0.5f), cy = fine(dst.y + dst.h * 0.5f);
  const float ix = std::floor(cx), iy = std::floor(cy);
  const Resampler::Pose pose{cx - ix, cy - iy, fine(dst.w), fine(dst.h), degrees, flip};
  if (!(pose.w > 0 && pose.h > 0) || !std::isfinite(cx) || !std::isfinite(cy)) return std::nullopt;
  const SDL_Rect box = Resampler::Bounds(pose);
  if (box.w <= 0 || box.h <= 0 || box.w > kMaxSide || box.h > kMaxSide) return std::nullopt;
  std::string poseKey;
  AppendBytes(poseKey, pose.cx);
  AppendBytes(poseKey, pose.cy);
  AppendBytes(poseKey, pose.w);
  AppendBytes(poseKey, pose.h);
  AppendBytes(poseKey, pose.degrees);
  AppendBytes(poseKey, pose.flip);

  std::vector<Slot>& slots = slots_[part];
  Slot* slot = nullptr;
  Slot* spare = nullptr;  // the least recently used that fits
  size_t partBytes = 0;
  for (Slot& s : slots) {
    partBytes += BytesOf(s.capW, s.capH);
    if (s.lastUsedFrame == frame_) continue;  // drawn elsewhere this frame
    if (s.pose == poseKey) {
      slot = &s;
      break;
    }
    if (s.capW >= box.w && s.capH >= box.h && (!spare || s.lastUsedFrame < spare->lastUsedFrame)) spare = &s;
  }
  // Room for one more pose in the ring: a new slot rather than a rewrite.
  // The few poses of a period are kept at their own sizes, none rewritten.
  const int poses = int(std::lround(kept.period / kStepDegrees));
  const bool wholePeriod = kept.period < 360.0f && size_t(poses) * BytesOf(box.w, box.h) <= kPeriodRingBytes;
  const auto room = wholePeriod ? Exactly : RoomFor;
  const size_t freshBytes = BytesOf(room(box.w), room(box.h));
  const size_t partLimit = wholePeriod ? kPeriodRingBytes : kRingBytes;
  if (!slot && spare && partBytes + freshBytes <= partLimit && ringBytes_ + freshBytes <= kRingBytesTotal) spare = nullptr;
  if (!slot) {
    if (!spare) {
      Slot fresh;
      fresh.capW = room(box.w);
      fresh.capH = room(box.h);
      fresh.texture =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, fresh.capW, fresh.capH);
      if (!fresh.texture) return std::nullopt;
      SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
      ringBytes_ += BytesOf(fresh.capW, fresh.capH);
      slots.push_back(std::move(fresh));
      spare = &slots.back();
    }
    const SDL_Rect area{0, 0, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(spare->texture, &area, &pixels, &pitch) != 0) return std::nullopt;
    Resampler::Turn(kept.source, pose, box, pixels, pitch);
    SDL_UnlockTexture(spare->texture);
    spare->pose = std::move(poseKey);
    spare->box = box;
    spare->version = ++versions_;
    ++turns_;
    slot = spare;
  }
  slot->lastUsedFrame = frame_;
  Picture p;
  p.texture = slot->texture;
  p.src = {0, 0, box.w, box.h};
  p.dst = {ix + float(box.x), iy + float(box.y), float(box.w), float(box.h)};
  p.version = slot->version;
  return p;
}

void TurnedPictures::EndFrame() {
  for (auto it = slots_.begin(); it != slots_.end();) {
    auto& slots = it->second;
    for (size_t i = slots.size(); i-- > 0;) {
      if (frame_ - slots[i].lastUsedFrame <= kKeepSlotFrames) continue;
      ringBytes_ -= BytesOf(slots[i].capW, slots[i].capH);
      SDL_DestroyTexture(slots[i].texture);
      slots.erase(slots.begin() + std::ptrdiff_t(i));
    }
    it = slots.empty() ? slots_.erase(it) : std::next(it);
  }
  for (auto it = sources_.begin(); it != sources_.end();)
    it = frame_ - it->second.lastUsedFrame > kKeepSourceFrames ? sources_.erase(it) : std::next(it);
  ++frame_;
}

void TurnedPictures::Clear() {
  for (auto& [part, slots] : slots_)
    for (Slot& s : slots) SDL_DestroyTexture(s.texture);
  slots_.clear();
  sources_.clear();
  ringBytes_ = 0;
}

size_t TurnedPictures::Textures() const {
  size_t n = 0;
  for (auto& [part, slots] : slots_) n += slots.size();
  return n;
}

}  // namespace engine
