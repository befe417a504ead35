#include "engine/render/SpriteEffect.h"

namespace engine {

SpriteEffect SpriteEffect::From(const Material* material) {
  SpriteEffect e;
  if (!material) return e;
  e.gray = material->GetFloat("_Gray") >= 0.5f;
  if (material->shader == "ART/Shader/UnlitOutline") {
    e.outline = true;
    e.outlineColor = material->GetColor("_OutlineColor", Color::White());
    e.outlineWidth = material->GetFloat("_OutlineWidth", 1.0f);
  }
  // The two tutorial masks carry their hole's extents: a circle its
  // radius "_Slider", a rectangle its half sizes "_SliderX" / "_SliderY".
  if (material->HasFloat("_SliderX") || material->HasFloat("_SliderY")) {
    e.mask = Mask::Rect;
  } else if (material->HasFloat("_Slider")) {
    e.mask = Mask::Circle;
  }
  return e;
}

SpriteEffect SpriteEffect::Of(const Image& image) {
  SpriteEffect e = From(image.material.get());
  e.silhouette = image.silhouette;
  return e;
}

std::string SpriteEffect::Key(int outlinePx) const {
  std::string key;
  if (silhouette) key += "shape";
  else if (gray) key += "gray";
  if (outline && outlinePx > 0) key += "|outline" + outlineColor.ToHex() + std::to_string(outlinePx);
  return key;
}

}  // namespace engine
