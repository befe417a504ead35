/*
 * Moves held tile copies into the play screen's box containers and marks each as used, so a copy
 * lands in one slot at most. Fly handles single tiles; RebuildMismatched compares tile counts with
 * the model and redraws the boxes that differ.
 */
#include "play/BoxViewSync.h"

#include "engine/ui/Node.h"
#include "play/StoragePanel.h"

namespace stowlark {

using engine::Node;

BoxViewSync::BoxViewSync(StoragePanel& panel, std::vector<Node*> holders) : panel_(panel) {
  for (Node* holder : holders) {
    // A null holder still adds an empty list, so box indices stay aligned with the holders passed
    // in.
    held_.push_back(holder ? StoragePanel::GetChildAll(*holder) : std::vector<Node*>{});
    used_.emplace_back(held_.back().size(), false);
  }
}

int BoxViewSync::HeldCount(int box) const {
  return box >= 0 && box < BoxCount() ? static_cast<int>(held_[box].size()) : 0;
}

bool BoxViewSync::Fly(int fromBox, int fromPos, int toBox, int toPos, int order) {
  // The checks all come before the first change, so a false return leaves the copy unmarked and
  // free for another call.
  if (fromPos < 0 || fromPos >= HeldCount(fromBox) || used_[fromBox][fromPos]) return false;
  if (toBox < 0 || toBox >= static_cast<int>(panel_.tidyBoxTransform.size())) return false;
  Node* container = panel_.tidyBoxTransform[toBox].Get();
  Node* normal = panel_.StorageBoxTransformList[toBox].Get();
  Node* slot = normal ? normal->Child(toPos) : nullptr;
  if (!container || !slot) return false;
  Node* copy = held_[fromBox][fromPos];
  used_[fromBox][fromPos] = true;
  // Taken before the copy is moved and redrawn, so the flyer does not pick up the new place or
  // look.
  Node* flyer = StoragePanel::CopyAt(*copy, *panel_.storageItemsTempList);
  copy->SetParent(container);
  copy->SetWorldPosition(slot->WorldPosition());
  const auto& items = panel_.Model().TidyBox[toBox]->Items();
  if (toPos < static_cast<int>(items.size())) {
    if (items[toPos].IsBarrier()) panel_.SetBarrierItem(*copy, items[toPos], panel_.CurrentLevelConfig());
    else panel_.SetItem(*copy, items[toPos]);
  }
  panel_.ItemsAnimationToBox(*copy, *slot, order, flyer);
  return true;
}

void BoxViewSync::RebuildMismatched() {
  auto& model = panel_.Model();
  const LevelConfig level = panel_.CurrentLevelConfig();
  for (size_t b = 0; b < model.TidyBox.size() && b < panel_.tidyBoxTransform.size(); ++b) {
    Node* container = panel_.tidyBoxTransform[b].Get();
    Node* normal = panel_.StorageBoxTransformList[b].Get();
    if (!container || !normal) continue;
    const auto& items = model.TidyBox[b]->Items();
    auto tiles = StoragePanel::GetChildAll(*container);
    // Only counts are compared: 3 tiles against 4 items redraws the box, while equal counts leave
    // it alone whatever the tiles show.
    if (tiles.size() == items.size()) continue;
    for (Node* t : tiles) t->Destroy();
    for (size_t i = 0; i < items.size(); ++i) {
      Node* tile = panel_.NewTile(*container);
      if (items[i].IsBarrier()) panel_.SetBarrierItem(*tile, items[i], level);
      else panel_.SetItem(*tile, items[i]);
      if (Node* slot = normal->Child(i)) tile->SetWorldPosition(slot->WorldPosition());
      tile->SetActive(true);
    }
  }
}

}  // namespace stowlark
