#pragma once
#include <memory>
#include <string>

#include "engine/ui/Component.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/Material.h"

namespace engine {

// Draws a sprite of the catalogue (assets/sprites.json) stretched to the
// node's rectangle, modulated by `color` (its alpha included). An empty
// sprite name draws a plain rectangle of `color`.
class Image : public ComponentOf<Image> {
 public:
  std::string_view TypeName() const override { return "Image"; }

  std::string sprite;
  Color color = Color::White();
  // Whether pointer hit tests stop at this image.
  bool raycastTarget = true;
  // Null draws the plain sprite.
  std::shared_ptr<Material> material;
  // Filled images: the share 0..1 drawn from the left (1 = whole sprite).
  float fillAmount = 1.0f;
  // Keep the sprite's aspect inside the rectangle instead of stretching.
  bool preserveAspect = false;
  // A screen's backdrop: while it covers the whole canvas, opaque and
  // unturned, nothing drawn before it shows, so the renderer skips that.
  bool hidesBelow = false;
  // Draws only the sprite's shape, filled with `color` (its alpha kept):
  // a thing the player sees coming before it is revealed.
  bool silhouette = false;

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  // The material, made the image's own copy first if it is shared or none.
  Material& OwnMaterial();
};

}  // namespace engine
