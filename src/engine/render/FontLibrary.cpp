#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "engine/platform/Paths.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
const char* FileName(FontLibrary::Face face) {
  switch (face) {
    case FontLibrary::Face::Regular: return "fonts/LXGWWenKai-Regular.ttf";
    case FontLibrary::Face::Bold: return "fonts/LXGWWenKai-Bold.ttf";
    case FontLibrary::Face::Emoji: return "fonts/NotoColorEmoji.ttf";
  }
  return "";
}
// Libraries on threads of their own share SDL_ttf's one FreeType library,
// which opens and closes faces one at a time (drawing with distinct faces
// may run side by side).
std::mutex& FaceMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

FontLibrary::FontLibrary() {
  std::lock_guard lock(FaceMutex());
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  std::lock_guard lock(FaceMutex());
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Get(Face face, int pixelSize, int outlinePx) {
  if (face == Face::Emoji) pixelSize = kEmojiBitmapSize, outlinePx = 0;
  pixelSize = std::max(pixelSize, 1);
  const auto key = std::make_tuple(face, pixelSize, outlinePx);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // The font files are large (tens of MB of CJK glyphs): FreeType reads
  // them as a stream, glyph by glyph, instead of the whole file up front.
  TTF_Font* font = nullptr;
  const std::string path = (Paths::AssetsDir() / FileName(face)).string();
  if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
    std::lock_guard lock(FaceMutex());
    font = TTF_OpenFontRW(rw, 1, pixelSize);
    if (font && outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
  }
  if (!font && reportedMissing_.insert(face).second)
    Log::Warning(std::string("text: cannot open ") + path + ": " + TTF_GetError());
  fonts_[key] = font;
  return font;
}

}  // namespace engine
