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

void BoardView::Tile::Bind(engine::Binder& b) {
  b.Self(root);
  b(image, "itemImage");
  b(number, "itemNumber");
  b(outline, "itemNumber");
}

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
  faceDown_ = level.StumblingBlockAddress;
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
  for (size_t i = 0; i < containers_.size(); ++i) containers_[i]->name = "items" + std::to_string(i);
}

std::vector<Node*> BoardView::TilesIn(const Node& container) {
  std::vector<Node*> out;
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

void BoardView::DrawFaceUp(const Tile& tile, const StorageItemConfig& config, const StoragePlaySystem& model) {
  tile.image->sprite = config.ItemImgAddress;
  tile.number.SetShown(true);
  const int k = model.GetCurrentIDIndex(config.ItemID);
  tile.number->text = std::to_string(config.ItemID);
  tile.number->color = UIViewSystem::GetIDColor(k + 1);
  tile.outline->color = UIViewSystem::GetIDOutLineColor(k + 1);
}

void BoardView::DrawFaceUp(Node& tile, const StorageItemConfig& config, const StoragePlaySystem& model) {
  DrawFaceUp(engine::Template<Tile>::BindRow(tile), config, model);
}

void BoardView::DrawFaceDown(Node& node, const StorageItemConfig& config) const {
  const Tile tile = engine::Template<Tile>::BindRow(node);
  tile.image->sprite = faceDown_;
  tile.number->text = std::to_string(config.ItemID);
  tile.number.SetShown(false);
}

void BoardView::Draw(Node& tile, const StorageItemConfig& config, const StoragePlaySystem& model) const {
  if (config.IsBarrier()) DrawFaceDown(tile, config);
  else DrawFaceUp(tile, config, model);
}

void BoardView::DrawFromModel(int box, int index, const StoragePlaySystem& model) const {
  if (box < 0 || box >= static_cast<int>(containers_.size()) || box >= static_cast<int>(model.TidyBox.size())) return;
  const auto tiles = Tiles(box);
  const auto& items = model.TidyBox[box]->Items();
  if (index < 0 || index >= static_cast<int>(tiles.size()) || index >= static_cast<int>(items.size())) return;
  Draw(*tiles[index], items[index], model);
}

void BoardView::Redraw(int box, const StoragePlaySystem& model) const {
  for (Node* tile : Tiles(box)) tile->Destroy();
  const auto& items = model.TidyBox[box]->Items();
  for (size_t i = 0; i < items.size(); ++i) {
    Node* tile = NewTile(Container(box));
    Draw(*tile, items[i], model);
    if (Node* slot = Slot(box, static_cast<int>(i))) tile->SetWorldPosition(slot->WorldPosition());
    tile->SetActive(true);
  }
}

Node* BoardView::NewTile(Node& parent) const {
  Node* tile = tileTemplate_.Make(parent).root.Get();
  tile->SetActive(false);
  return tile;
}

Node* BoardView::CopyAt(const Node& source, Node& parent) {
  const engine::Vec2 world = source.WorldPosition();
  const engine::Vec2 size = source.Size();
  const engine::Vec2 from = source.Parent() ? source.Parent()->WorldScale() : engine::Vec2{1, 1};
  const engine::Vec2 to = parent.WorldScale();
  Node* copy = source.Clone(&parent);
  // A source stretched over its box would take the size of its new parent
  // (the flyers' layer spans the canvas): the copy keeps the source's size.
  copy->anchorMin = copy->anchorMax = {0.5f, 0.5f};
  if (to.x != 0.0f && to.y != 0.0f) copy->sizeDelta = {size.x * from.x / to.x, size.y * from.y / to.y};
  copy->SetWorldPosition(world);
  copy->SetActive(true);
  return copy;
}

Node* BoardView::CopyToFlyers(const Node& source) const { return CopyAt(source, Flyers()); }

void BoardView::ClearFlyers() const { Flyers().DestroyAllChildren(); }

void BoardView::SetBoxesInteractable(bool interactable) const {
  for (const Box& box : boxes_) box.button->interactable = interactable;
}

void BoardView::DropFromBag(int box, int order, const StorageItemConfig& tile, const StoragePlaySystem& model) {
  Node* slot = NextSlot(box);
  if (!slot) return;
  Node* view = NewTile(Bag());
  Draw(*view, tile, model);
  Node* flyer = CopyToFlyers(*view);
  flyer->SetWorldPosition(Bag().WorldPosition());
  view->SetParent(&Container(box));
  view->SetWorldPosition(slot->WorldPosition());
  FlyInto(*view, *slot, order, flyer);
}

void BoardView::FlyInto(Node& tile, Node& slot, int order, Node* flyer) {
  SetBoxesInteractable(false);
  tile.SetActive(false);
  if (!flyer) return;
  flyer->SetParent(&Flyers());
  const engine::Vec2 target = slot.WorldPosition();
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Move(*flyer, target, kFlightSec));
  seq->Join(Tweens::Scale(*flyer, 1.0f, kFlightSec));
  seq->SetDelay(order * 0.05);
  // The flyer may be removed by another animation (a move's end clears the
  // flyers); the tile is shown in its slot whichever way the flight ends,
  // so no tile stays hidden.
  auto landed = std::make_shared<bool>(false);
  auto land = [this, alive = owner_.AliveGuard(), landed, view = NodeRef(&tile), copy = NodeRef(flyer), target] {
    if (*landed || !alive()) return;
    *landed = true;
    if (Node* t = view.Get()) {
      t->SetWorldPosition(target);
      t->localScale = {1, 1};
      t->SetActive(true);
    }
    if (Node* f = copy.Get()) f->Destroy();
    SetBoxesInteractable(true);
  };
  seq->OnComplete(land);
  seq->OnKill(land);
}

void BoardView::FlyAway(Node& tile, Node& target, int order) const {
  tile.SetParent(&Flyers());
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Move(tile, target.WorldPosition(), 0.3));
  seq->Join(Tweens::Scale(tile, 1.2f, 0.15));
  seq->SetDelay(order * 0.05);
  seq->OnComplete([view = NodeRef(&tile)] {
    if (Node* t = view.Get()) t->Destroy();
  });
}

void BoardView::PopIn(const std::vector<Node*>& tiles) const {
  auto seq = Tweens::NewSequence();
  auto pairs = std::make_shared<std::vector<std::pair<NodeRef, NodeRef>>>();
  for (Node* tile : tiles) {
    Node* copy = CopyToFlyers(*tile);
    copy->localScale = {0, 0};
    pairs->emplace_back(tile, copy);
    // Copies are only hidden on the way: removing a node the sequence works
    // on would end it early.
    seq->Append(Tweens::Scale(*copy, 1.0f, 0.04)->OnComplete([view = NodeRef(tile), c = NodeRef(copy)] {
      if (Node* t = view.Get()) t->SetActive(true);
      if (Node* n = c.Get()) n->SetActive(false);
    }));
  }
  auto end = [pairs] {
    for (auto& [tile, copy] : *pairs) {
      if (Node* t = tile.Get()) t->SetActive(true);
      if (Node* c = copy.Get()) c->Destroy();
    }
    pairs->clear();
  };
  seq->OnComplete(end);
  seq->OnKill(end);
}

engine::SequencePtr BoardView::ShowPacked(int box, const StoragePlaySystem& model, std::function<void()> rebuilt) {
  const auto tiles = Tiles(box);
  auto seq = Tweens::NewSequence();
  for (size_t j = 0; j < tiles.size(); ++j) {
    seq->Append(Tweens::Scale(*tiles[j], 0.0f, 0.02));
    if (j + 1 < tiles.size()) seq->Append(Tweens::Move(*tiles[j + 1], tiles[j]->WorldPosition(), 0.01));
  }
  auto rebuild = [this, box, &model, rebuilt = std::move(rebuilt), alive = owner_.AliveGuard(),
                  done = std::make_shared<bool>(false)] {
    if (*done || !alive()) return;
    *done = true;
    Redraw(box, model);
    for (Node* tile : Tiles(box)) {
      Tweens::Scale(*tile, 1.2f, 0.05);
      Tweens::Scale(*tile, 1.0f, 0.05);
    }
    if (rebuilt) rebuilt();
  };
  if (tiles.empty()) {
    seq->Kill();
    rebuild();
    return nullptr;
  }
  seq->OnComplete(rebuild);
  seq->OnKill(rebuild);
  return seq;
}

std::vector<Node*> BoardView::TakeHolders() {
  ClearFlyers();
  std::vector<Node*> holders;
  for (int b = 0; b < BoxCount(); ++b) holders.push_back(holderTemplate_.Make(Flyers()).root.Get());
  for (size_t b = 0; b < holders.size() && b < containers_.size(); ++b)
    for (Node* tile : Tiles(static_cast<int>(b))) CopyAt(*tile, *holders[b]);
  MakeContainers();
  return holders;
}

void BoardView::SortByHeight(int box) const {
  if (box < 0 || box >= static_cast<int>(containers_.size())) return;
  auto tiles = Tiles(box);
  // Slot 0 is the lowest marker of a box, so sibling order follows height.
  std::stable_sort(tiles.begin(), tiles.end(), [](Node* a, Node* b) { return a->anchoredPosition.y < b->anchoredPosition.y; });
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetSiblingIndex(i);
}

void BoardView::PulseBadge(const Box& box) {
  if (badgePulse_) badgePulse_->Kill();
  Node& badge = box.unlockedBadge.GetNode();
  badge.localScale = {1, 1};
  badgePulse_ = Tweens::Scale(badge, 1.1f, 2.5)->SetEase(engine::Ease::OutElastic)->SetLoops(-1, engine::LoopType::Restart);
}

void BoardView::ShowState(int index, BoxState state, bool waiting) {
  const Box& box = boxes_.at(index);
  switch (state) {
    case BoxState::Locked:
      box.toBeUnlocked.SetShown(true);
      box.locked.SetShown(true);
      break;
    case BoxState::ToUnLocked:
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

void BoardView::ShowOpening(const Node& badge) const {
  Node* copy = CopyToFlyers(badge);
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::LocalMoveY(*copy, copy->anchoredPosition.y + 300.0f, 0.25)->SetEase(engine::Ease::OutQuad));
  if (auto* image = copy->GetComponent<engine::Image>()) seq->Join(Tweens::Fade(*image, 0.0f, 0.25));
  seq->OnComplete([ref = NodeRef(copy)] {
    if (Node* c = ref.Get()) c->Destroy();
  });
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
      if (tile.number.IsShown() == faceDown || tile.image->sprite != (faceDown ? faceDown_ : items[i].ItemImgAddress))
        return at + (faceDown ? " shows face up a face-down tile" : " shows face down a face-up tile");
      if (!atRest || (moving && moving(&node))) continue;
      if (!node.ActiveSelf()) return at + " is hidden";
      if (const Node* slot = Slot(static_cast<int>(b), static_cast<int>(i))) {
        const auto p = node.WorldPosition(), q = slot->WorldPosition();
        if (std::abs(p.x - q.x) > 0.5f || std::abs(p.y - q.y) > 0.5f) return at + " is not in its slot";
      }
    }
  }
  return {};
}

}  // namespace stowlark
