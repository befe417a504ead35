/*
 * Builds the box buttons and tile containers of the board, fills the containers with tiles drawn
 * from the model, and can compare the two. The same index names one box in boxes_ (buttons and
 * slot markers) and in containers_ (parents of the tiles), and a tile's place among its
 * container's children is its item index. Build fills boxes_ at once but containers_ only from a
 * deferred callback, so work on tiles has to wait for ready.
 */
#include "play/BoardView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/panels/Panel.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;
using engine::Tweens;

void BoardView::Box::Bind(engine::Binder& b) {
  b.Self(button);
  b(normal, "storageBoxNormal");
  for (int i = 0; i < kSlots; ++i) b(slots[i], "slot" + std::to_string(i));
  b(toBeUnlocked, "storageBoxTobeUnlocked");
  b(unlockedBadge, "UnlockedImage");
  b(locked, "storageBoxLocked");
  b(payLocked, "payStorageBoxLocked");
  b(payToBeUnlocked, "payStorageBoxTobeUnlocked");
}

void BoardView::Bind(engine::Binder& b) {
  b(boxArea_, "storageBoxGenerator");
  b(containerArea_, "storageItemsGenerator");
  b(flyers_, "storageItemsTempList");
  b(bag_, "btnLaundryBag");
  b(boxTemplate_, "storageBoxTemplate");
  b(holderTemplate_, "storageBoxTransformTemplate");
  b(tileTemplate_, "itemTemplate");
}

std::function<bool()> BoardView::AliveGuard() const { return owner_.AliveGuard(); }

void BoardView::Build(size_t boxes, const LevelConfig& level, std::function<void()> ready) {
  // Mismatch expects this picture on every barrier item, so it has to be in place before tiles are
  // drawn.
  faces_.faceDown = level.StumblingBlockAddress;
  // The pulse scales a badge inside one of the buttons destroyed next, so it stops first.
  if (badgePulse_) badgePulse_->Kill();
  BoxArea().DestroyAllChildren();
  boxes_.clear();
  for (size_t i = 0; i < boxes; ++i) {
    Box box = boxTemplate_.Make(BoxArea());
    box.button->GetNode().name = "storageBox" + std::to_string(i);
    boxes_.push_back(std::move(box));
  }
  PlaceBoxes();
  // World positions of the slots are known from the next frame on.
  owner_.Later(0, [this, ready = std::move(ready)] {
    MakeContainers();
    if (ready) ready();
  });
}

void BoardView::PlaceBoxes() {
  // Three columns, rows from the top, the block centred in the board area.
  const engine::Vec2 cell = boxTemplate_.Prototype().Size();
  const float gapX = 12.0f, gapY = 6.0f;
  const int rows = (BoxCount() + 2) / 3;
  // Half the block's height, with the row count rounded up: 7 boxes give 3 rows, and with cells
  // 100 high top is (300 + 12) / 2 = 156. Row centres then lie at 106, 0 and -106. A short last
  // row fills from the left.
  const float top = (rows * cell.y + (rows - 1) * gapY) * 0.5f;
  for (int index = 0; index < BoxCount(); ++index) {
    const int col = index % 3, row = index / 3;
    BoxButton(index).anchoredPosition = {(col - 1) * (cell.x + gapX), top - cell.y * 0.5f - row * (cell.y + gapY)};
  }
}

void BoardView::MakeContainers() {
  containerArea_->DestroyAllChildren();
  containers_.clear();
  for (int b = 0; b < BoxCount(); ++b) containers_.push_back(holderTemplate_.Make(*containerArea_).root.Ref());
  // Lower box indices use later containers, so their tiles draw on top.
  std::reverse(containers_.begin(), containers_.end());
  // Named after the reversal, so items0 belongs to box 0 although it was made last.
  for (size_t i = 0; i < containers_.size(); ++i) containers_[i]->name = "items" + std::to_string(i);
}

std::vector<Node*> BoardView::TilesIn(const Node& container) {
  std::vector<Node*> out;
  // A destroyed tile can still be listed as a child for a time; counting it would shift the index
  // of every tile above it.
  for (auto& child : container.Children())
    if (!child->IsDestroyQueued()) out.push_back(child.get());
  return out;
}

std::vector<Node*> BoardView::Tiles(int box) const { return TilesIn(Container(box)); }

Node* BoardView::Slot(int box, int i) const {
  if (box < 0 || box >= BoxCount() || i < 0 || i >= kSlots) return nullptr;
  return &boxes_[box].slots[i].GetNode();
}

Node* BoardView::NextSlot(int box) const {
  if (box < 0 || box >= static_cast<int>(containers_.size())) return nullptr;
  return Slot(box, static_cast<int>(Tiles(box).size()));
}

void BoardView::DrawFromModel(int box, int index, const StoragePlaySystem& model) const {
  if (box < 0 || box >= static_cast<int>(containers_.size()) || box >= static_cast<int>(model.TidyBox.size())) return;
  const auto tiles = Tiles(box);
  const auto& items = model.TidyBox[box]->Items();
  if (index < 0 || index >= static_cast<int>(tiles.size()) || index >= static_cast<int>(items.size())) return;
  faces_.Draw(*tiles[index], items[index], model);
}

// Tests no index, unlike DrawFromModel, so the box must exist on the board and in the model. New
// tiles stay hidden until drawn and placed; an item past the tenth has no slot to be moved to.
void BoardView::Redraw(int box, const StoragePlaySystem& model) const {
  for (Node* tile : Tiles(box)) tile->Destroy();
  const auto& items = model.TidyBox[box]->Items();
  for (size_t i = 0; i < items.size(); ++i) {
    Node* tile = NewTile(Container(box));
    faces_.Draw(*tile, items[i], model);
    if (Node* slot = Slot(box, static_cast<int>(i))) tile->SetWorldPosition(slot->WorldPosition());
    tile->SetActive(true);
  }
}

Node* BoardView::NewTile(Node& parent) const {
  Node* tile = tileTemplate_.Make(parent).root.Get();
  tile->SetActive(false);
  return tile;
}

void BoardView::SetBoxesInteractable(bool interactable) const {
  for (const Box& box : boxes_) box.button->interactable = interactable;
}

std::vector<Node*> BoardView::TakeHolders() {
  // Order matters: old flyers go before the holders join the same layer, and the tiles are copied
  // before MakeContainers destroys the originals.
  flights_.ClearFlyers();
  std::vector<Node*> holders;
  for (int b = 0; b < BoxCount(); ++b) holders.push_back(holderTemplate_.Make(Flyers()).root.Get());
  for (size_t b = 0; b < holders.size() && b < containers_.size(); ++b)
    for (Node* tile : Tiles(static_cast<int>(b))) TileFlights::CopyAt(*tile, *holders[b]);
  MakeContainers();
  return holders;
}

// Restores the rule that child order is item order. Tiles at heights 40, 0 and 20 end up as 0, 20,
// 40; equal heights keep their order.
void BoardView::SortByHeight(int box) const {
  if (box < 0 || box >= static_cast<int>(containers_.size())) return;
  auto tiles = Tiles(box);
  // Slot 0 is the lowest marker of a box, so sibling order follows height.
  std::stable_sort(tiles.begin(), tiles.end(), [](Node* a, Node* b) { return a->anchoredPosition.y < b->anchoredPosition.y; });
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetSiblingIndex(i);
}

void BoardView::PulseBadge(const Box& box) {
  // One pulse serves the whole board. It loops without end, so the old one is killed, and the
  // scale goes back to 1 because a killed pulse can stop part way.
  if (badgePulse_) badgePulse_->Kill();
  Node& badge = box.unlockedBadge.GetNode();
  badge.localScale = {1, 1};
  badgePulse_ = Tweens::Scale(badge, 1.1f, 2.5)->SetEase(engine::Ease::OutElastic)->SetLoops(-1, engine::LoopType::Restart);
}

// Each case sets only the parts it names, and the rest keep what earlier calls left. The paid
// picture, for one, stays until Build makes new boxes.
void BoardView::ShowState(int index, BoxState state, bool waiting) {
  const Box& box = boxes_.at(index);
  switch (state) {
    case BoxState::Locked:
      box.toBeUnlocked.SetShown(true);
      box.locked.SetShown(true);
      break;
    case BoxState::ToUnLocked:
      // A box queued behind the waiting one keeps its lock, and the single pulse is left where it
      // is.
      if (!waiting) {
        box.locked.SetShown(true);
        break;
      }
      PulseBadge(box);
      box.toBeUnlocked.SetShown(true);
      box.locked.SetShown(false);
      break;
    case BoxState::Unlocked:
      box.toBeUnlocked.SetShown(false);
      box.locked.SetShown(false);
      break;
    case BoxState::PayLocked:
      box.payLocked.SetShown(true);
      box.payToBeUnlocked.SetShown(false);
      break;
    case BoxState::PayToUnLocked:
      box.payLocked.SetShown(true);
      box.payToBeUnlocked.SetShown(true);
      break;
    case BoxState::PayUnlocked:
      box.payLocked.SetShown(false);
      box.payToBeUnlocked.SetShown(false);
      box.normal->sprite = "storageBoxPayNormal";
      break;
  }
}

std::string BoardView::Mismatch(const StoragePlaySystem& model, bool atRest,
                                const std::function<bool(const Node*)>& moving) const {
  for (size_t b = 0; b < model.TidyBox.size() && b < containers_.size(); ++b) {
    const auto& items = model.TidyBox[b]->Items();
    const auto tiles = Tiles(static_cast<int>(b));
    const std::string where = "box " + std::to_string(b);
    if (tiles.size() != items.size())
      return where + " shows " + std::to_string(tiles.size()) + " tiles for " + std::to_string(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const Node& node = *tiles[i];
      const std::string at = where + " tile " + std::to_string(i);
      const Tile tile = engine::Template<Tile>::BindRow(const_cast<Node&>(node));
      if (!tile.number || !tile.image) return at + " has no number or picture";
      const bool faceDown = items[i].IsBarrier();
      if (tile.number->text != std::to_string(items[i].ItemID))
        return at + " shows " + tile.number->text + " for " + std::to_string(items[i].ItemID);
      // A barrier item must hide its number and show the face-down picture; any other must show
      // its number and its own picture. The number's text is checked above even when hidden.
      if (tile.number.IsShown() == faceDown || tile.image->sprite != (faceDown ? faces_.faceDown : items[i].ItemImgAddress))
        return at + (faceDown ? " shows face up a face-down tile" : " shows face down a face-up tile");
      if (!atRest || (moving && moving(&node))) continue;
      if (!node.ActiveSelf()) return at + " is hidden";
      if (const Node* slot = Slot(static_cast<int>(b), static_cast<int>(i))) {
        const auto p = node.WorldPosition(), q = slot->WorldPosition();
        // Half a unit of slack per axis: 0.3 off passes, 0.6 is reported.
        if (std::abs(p.x - q.x) > 0.5f || std::abs(p.y - q.y) > 0.5f) return at + " is not in its slot";
      }
    }
  }
  return {};
}

}  // namespace stowlark
