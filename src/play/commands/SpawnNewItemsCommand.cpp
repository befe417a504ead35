/*
 * Picks one tile kind, fills up to ten free slots of the box with new face-up tiles of it, and
 * hands them to the flight animations as one batch.
 */
#include "play/commands/SpawnNewItemsCommand.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/BoardView.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;

void SpawnNewItemsCommand::OnExecute() {
  auto& model = GetSystem<StoragePlaySystem>();
  if (key_ < 0 || key_ >= board_.BoxCount()) return;
  // The packed kind; a restored box of another kind draws its own tiles.
  StorageItemConfig kind;
  // An index outside the list, such as -1, falls back to the box's top tile; if the box is empty
  // too, there is no kind to draw and nothing is shown.
  if (backid_ >= 0 && backid_ < static_cast<int>(model.CurrentLevelTidyItems.size())) {
    kind = model.CurrentLevelTidyItems[backid_];
  } else if (!model.TidyBox[key_]->Empty()) {
    kind = model.TidyBox[key_]->Top();
  } else {
    return;
  }
  std::vector<Node*> tiles;
  for (int n = 0; n < 10; ++n) {
    Node* slot = board_.NextSlot(key_);
    if (!slot) break;
    Node* tile = board_.NewTile(board_.Container(key_));
    TileFaces::DrawFaceUp(*tile, kind, model);
    tile->SetWorldPosition(slot->WorldPosition());
    tiles.push_back(tile);
  }
  board_.Flights().PopIn(tiles);
}

}  // namespace stowlark
