/*
 * Chooses one tile kind, creates up to ten tiles of it at the free slots of the box's view and
 * hands them to the panel's PopIn together.
 */
#include "play/commands/SpawnNewItemsCommand.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"

namespace stowlark {

using engine::Node;

void SpawnNewItemsCommand::OnExecute() {
  auto& model = panel_.Model();
  if (key_ < 0 || key_ >= static_cast<int>(panel_.tidyBoxTransform.size())) return;
  Node* container = panel_.tidyBoxTransform[key_].Get();
  Node* normal = panel_.StorageBoxTransformList[key_].Get();
  if (!container || !normal) return;
  // The packed kind; a restored box of another kind draws its own tiles.
  StorageItemConfig kind;
  // A backid of -1, or one past the end of the list, falls back to the kind of the box's top tile;
  // with an empty box as well, nothing is spawned.
  if (backid_ >= 0 && backid_ < static_cast<int>(model.CurrentLevelTidyItems.size())) {
    kind = model.CurrentLevelTidyItems[backid_];
  } else if (!model.TidyBox[key_]->Empty()) {
    kind = model.TidyBox[key_]->Top();
  } else {
    return;
  }
  std::vector<Node*> tiles;
  for (int n = 0; n < 10; ++n) {
    // The slot is asked for again for each tile, and a null slot ends the loop with fewer than
    // ten.
    Node* slot = panel_.GetTargetTransform(key_);
    if (!slot) break;
    Node* tile = panel_.NewTile(*container);
    panel_.SetItem(*tile, kind);
    tile->SetWorldPosition(slot->WorldPosition());
    tiles.push_back(tile);
  }
  panel_.PopIn(tiles);
}

}  // namespace stowlark
