/*
 * Animates a throwaway copy placed under storageItemsTempList, so the original badge element is
 * free to change meanwhile. Without that parent node nothing plays.
 */
#include "play/commands/UnLockedAnimationCommand.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;

void UnLockedAnimationCommand::OnExecute() {
  if (!panel_.storageItemsTempList) return;
  Node* copy = StoragePanel::CopyAt(toUnlocked_, *panel_.storageItemsTempList);
  auto seq = engine::Tweens::NewSequence();
  // The target is relative to the copy's start: from y 40 it rises to 340.
  seq->Append(engine::Tweens::LocalMoveY(*copy, copy->anchoredPosition.y + 300.0f, 0.25)->SetEase(engine::Ease::OutQuad));
  // Join runs the fade alongside the rise; a copy without an Image only rises.
  if (auto* image = copy->GetComponent<engine::Image>()) seq->Join(engine::Tweens::Fade(*image, 0.0f, 0.25));
  seq->OnComplete([ref = NodeRef(copy)] {
    if (Node* c = ref.Get()) c->Destroy();
  });
}

}  // namespace stowlark
