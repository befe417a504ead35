/*
 * Sizes nodes from their sprites and separates shared materials on demand.
 */
#include "engine/ui/Image.h"

#include "engine/assets/Resources.h"
#include "engine/ui/Node.h"

namespace engine {

void Image::SetNativeSize() {
  if (auto entry = Resources::Sprite(sprite)) GetNode().SetSize({entry->w, entry->h});
}

Material& Image::OwnMaterial() {
  if (!material) {
    material = std::make_shared<Material>();
  } else if (material.use_count() > 1) {
    // The image holds one reference itself; more means another owner would see changes.
    material = std::make_shared<Material>(*material);
  }
  return *material;
}

}  // namespace engine
