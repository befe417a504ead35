#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/assets/SpriteEntry.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PixelOps.h"

namespace engine {

// Turns a catalogue sprite into pixels at the size it is drawn: SVG is
// rasterised at that size (sharp at any window size), PNG and emoji
// bitmaps are scaled to it. Emoji keep their aspect, centred.
class SpriteRasterizer {
 public:
  explicit SpriteRasterizer(FontLibrary& fonts) : fonts_(fonts) {}

  // Null when the file is missing or unreadable (logged once per sprite).
  SurfacePtr Rasterize(const SpriteEntry& sprite, int widthPx, int heightPx);

 private:
  SurfacePtr FromFile(const SpriteEntry& sprite, int widthPx, int heightPx);
  SurfacePtr FromEmoji(const SpriteEntry& sprite, int widthPx, int heightPx);
  void ReportOnce(const std::string& name, const std::string& what);

  FontLibrary& fonts_;
  std::map<std::string, bool> reported_;
};

}  // namespace engine
