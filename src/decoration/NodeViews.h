#pragma once
// One-line view changes the decoration screens share; each does nothing
// for a null node.
#include <string>

#include "engine/ui/Node.h"
#include "engine/ui/WidgetAccess.h"
#include "play/UIViewSystem.h"

namespace stowlark::decoration {

inline void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// The image's sprite, or none when the package lacks the name.
inline void SetSprite(engine::Node* node, const std::string& sprite) {
  if (auto* image = engine::ComponentIn<engine::Image>(node)) UIViewSystem::Instance().SetSprite(*image, sprite);
}

inline std::string SpriteOf(engine::Node* node) {
  auto* image = engine::ComponentIn<engine::Image>(node);
  return image ? image->sprite : std::string();
}

// Hides the holder's children at once (so no layout places them again) and
// destroys them at the end of the frame.
inline void DestroyChildren(const engine::NodeRef& holder) {
  if (!holder) return;
  for (const auto& child : holder->Children()) {
    child->SetActive(false);
    child->Destroy();
  }
}

}  // namespace stowlark::decoration
