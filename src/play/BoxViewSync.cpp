/*
 * Moves tile copies, listed per box at construction, into slots of the new containers. The caller
 * asks Fly for one copy at a time, and used_, shaped like held_, lets each copy go only once.
 * RebuildMismatched belongs after the last Fly, to redraw boxes left with a wrong count.
 */
#include "play/BoxViewSync.h"

#include "engine/ui/Node.h"
#include "play/BoardView.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;

BoxViewSync::BoxViewSync(BoardView& board, const StoragePlaySystem& model, std::vector<Node*> holders)
    : board_(board), model_(model) {
  for (Node* holder : holders) {
    held_.push_back(holder ? BoardView::TilesIn(*holder) : std::vector<Node*>{});
    used_.emplace_back(held_.back().size(), false);
  }
}

int BoxViewSync::HeldCount(int box) const {
  return box >= 0 && box < BoxCount() ? static_cast<int>(held_[box].size()) : 0;
}

bool BoxViewSync::Fly(int fromBox, int fromPos, int toBox, int toPos, int order) {
  if (fromPos < 0 || fromPos >= HeldCount(fromBox) || used_[fromBox][fromPos]) return false;
  if (toBox < 0 || toBox >= board_.BoxCount()) return false;
  Node* slot = board_.Slot(toBox, toPos);
  if (!slot) return false;
  Node* copy = held_[fromBox][fromPos];
  used_[fromBox][fromPos] = true;
  // Taken while the copy is still at its old place; the copy itself then becomes the tile of the
  // new box.
  Node* flyer = board_.Flights().CopyToFlyers(*copy);
  copy->SetParent(&board_.Container(toBox));
  copy->SetWorldPosition(slot->WorldPosition());
  const auto& items = model_.TidyBox[toBox]->Items();
  if (toPos < static_cast<int>(items.size())) board_.Faces().Draw(*copy, items[toPos], model_);
  board_.Flights().FlyInto(*copy, *slot, order, flyer);
  return true;
}

// Only counts are compared: a box with 5 items and 4 tiles is redrawn, one with 5 and 5 is left
// alone.
void BoxViewSync::RebuildMismatched() {
  for (int b = 0; b < static_cast<int>(model_.TidyBox.size()) && b < board_.BoxCount(); ++b)
    if (board_.Tiles(b).size() != model_.TidyBox[b]->Items().size()) board_.Redraw(b, model_);
}

}  // namespace stowlark
