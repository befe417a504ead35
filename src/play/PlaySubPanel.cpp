/*
 * Gives the play screen's popups access to their owning screen and animates their card on opening.
 */
#include "play/PlaySubPanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"

namespace stowlark {

// The cast is unchecked, so the owner must be a StoragePanel.
StoragePanel& PlaySubPanel::Play() const { return static_cast<StoragePanel&>(*Owner()); }

void PlaySubPanel::PopIn(engine::Node* subPanelRoot) {
  if (!subPanelRoot) return;
  for (auto& child : subPanelRoot->Children()) {
    if (!child->name.ends_with("Frame")) continue;
    child->localScale = {0.9f, 0.9f};
    engine::Tweens::Scale(*child, 1.0f, 0.2)->SetEase(engine::Ease::OutQuad);
    return;
  }
}

}  // namespace stowlark
