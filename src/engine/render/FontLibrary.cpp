#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include "engine/assets/AssetPackage.h"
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
}  // namespace

FontLibrary::FontLibrary() {
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

const std::string* FontLibrary::FileBytes(Face face) {
  auto it = files_.find(face);
  if (it == files_.end()) {
    std::unique_ptr<std::string> bytes;
    if (auto data = AssetPackage::DefaultPackage().Read(FileName(face))) {
      bytes = std::make_unique<std::string>(std::move(*data));
    } else {
      Log::Warning(std::string("text: missing font ") + FileName(face));
    }
    it = files_.emplace(face, std::move(bytes)).first;
  }
  return it->second.get();
}

TTF_Font* FontLibrary::Get(Face face, int pixelSize, int outlinePx) {
  if (face == Face::Emoji) pixelSize = kEmojiBitmapSize, outlinePx = 0;
  pixelSize = std::max(pixelSize, 1);
  const auto key = std::make_tuple(face, pixelSize, outlinePx);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (const std::string* bytes = FileBytes(face)) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    font = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!font) {
      Log::Warning(std::string("text: cannot open ") + FileName(face) + ": " + TTF_GetError());
    } else if (outlinePx > 0) {
      TTF_SetFontOutline(font, outlinePx);
    }
  }
  fonts_[key] = font;
  return font;
}

}  // namespace engine
