/*
 * Gives an image a material it can change without altering others that share it.
 */
#include "engine/ui/Image.h"

namespace engine {

Material& Image::OwnMaterial() {
  if (!material) {
    material = std::make_shared<Material>();
  } else if (material.use_count() > 1) {
    material = std::make_shared<Material>(*material);
  }
  return *material;
}

}  // namespace engine
