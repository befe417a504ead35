// Tile views of the play screen: drawing a tile, flying tiles into and out
// of boxes, and the copies the props animate.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;

void StoragePanel::SetItem(Node& item, const StorageItemConfig& config) { ShowItem(item, config, *m_StoragePlaySystem); }

// Draws a tile face up. The kind's zero-based index is shifted by one for the colour tables, so
// index 0 takes entry 1. The number is activated because SetBarrierItem may have hidden it on the
// same tile.
void StoragePanel::ShowItem(Node& item, const StorageItemConfig& config, const StoragePlaySystem& model) {
  if (Node* image = item.FindChild("itemImage"))
    if (auto* img = image->GetComponent<engine::Image>()) img->sprite = config.ItemImgAddress;
  if (Node* number = item.FindChild("itemNumber")) {
    number->SetActive(true);
    const int k = model.GetCurrentIDIndex(config.ItemID);
    if (auto* text = number->GetComponent<engine::Text>()) {
      text->text = std::to_string(config.ItemID);
      text->color = UIViewSystem::GetIDColor(k + 1);
    }
    if (auto* outline = number->GetComponent<engine::Text2DOutline>()) outline->color = UIViewSystem::GetIDOutLineColor(k + 1);
  }
}

// Draws a tile face down. The id is still written into the hidden number, since ViewMismatch
// compares the text of face-down tiles too.
void StoragePanel::SetBarrierItem(Node& item, const StorageItemConfig& config, const LevelConfig& levelConfig) {
  if (Node* image = item.FindChild("itemImage"))
    if (auto* img = image->GetComponent<engine::Image>()) img->sprite = levelConfig.StumblingBlockAddress;
  if (Node* number = item.FindChild("itemNumber")) {
    if (auto* text = number->GetComponent<engine::Text>()) text->text = std::to_string(config.ItemID);
    number->SetActive(false);
  }
}

// The tile belongs to the parent and starts hidden; whoever asks for it has to activate it, as the
// animations here do when they end.
Node* StoragePanel::NewTile(Node& parent) {
  Node* tile = itemTemplate->Clone(&parent);
  tile->SetActive(false);
  return tile;
}

Node* StoragePanel::CopyAt(const Node& source, Node& parent) {
  // The position is carried over in world space, because the same local position under another
  // parent could lie elsewhere on the screen. The copy is shown even when its source is hidden,
  // which lets PopIn animate tiles that are not visible yet.
  const engine::Vec2 world = source.WorldPosition();
  Node* copy = source.Clone(&parent);
  copy->SetWorldPosition(world);
  copy->SetActive(true);
  return copy;
}

void StoragePanel::SetBoxButtonsInteractable(bool interactable) {
  for (auto& ref : storageBoxButtonList)
    if (Node* button = ref.Get())
      if (auto* b = button->GetComponent<engine::Button>()) b->interactable = interactable;
}

// Two nodes take part: the real tile waits hidden in its box while the flyer travels to the slot
// on the temporary layer. Landing swaps them.
void StoragePanel::ItemsAnimationToBox(Node& items, Node& targetTrans, int i, Node* viewItem) {
  SetBoxButtonsInteractable(false);
  items.SetActive(false);
  if (!viewItem) return;
  viewItem->SetParent(storageItemsTempList);
  // Read once up front, so landing needs no live slot node and the tile ends exactly where the
  // flyer was sent.
  const engine::Vec2 target = targetTrans.WorldPosition();
  auto seq = engine::Tweens::NewSequence();
  seq->Append(engine::Tweens::Move(*viewItem, target, duration));
  seq->Join(engine::Tweens::Scale(*viewItem, 1.0f, duration));
  // Tiles leave one after another: index 3 starts 0.15 seconds after index 0.
  seq->SetDelay(i * 0.05);
  // The flyer may be removed by another animation (a move's end clears the
  // temporary layer); the tile is shown in its slot whichever way the
  // flight ends, so no tile stays hidden.
  auto landed = std::make_shared<bool>(false);
  // Completion and kill each hold their own copy of this closure, so the flag is shared through a
  // pointer; a bool captured by value would not be seen by the other copy. The nodes are held as
  // references because either may be gone by then, and the guard is asked before the panel is
  // touched.
  auto land = [this, alive = AliveGuard(), landed, tile = NodeRef(&items), flyer = NodeRef(viewItem), target] {
    // The flag is set before the flyer is destroyed, since removing a node can end its sequence
    // and lead back here through the kill callback.
    if (*landed || !alive()) return;
    *landed = true;
    if (Node* t = tile.Get()) {
      t->SetWorldPosition(target);
      t->localScale = {1, 1};
      t->SetActive(true);
    }
    if (Node* f = flyer.Get()) f->Destroy();
    SetBoxButtonsInteractable(true);
  };
  seq->OnComplete(land);
  seq->OnKill(land);
}

void StoragePanel::ItemsToDestory(Node& items, Node& targetTrans, int i) {
  items.SetParent(storageItemsTempList);
  auto seq = engine::Tweens::NewSequence();
  seq->Append(engine::Tweens::Move(items, targetTrans.WorldPosition(), 0.3));
  // Growth takes half as long as the move, so the tile is at full size midway. With index 2 the
  // flight starts at 0.1 seconds and ends at 0.4.
  seq->Join(engine::Tweens::Scale(items, 1.2f, 0.15));
  seq->SetDelay(i * 0.05);
  seq->OnComplete([tile = NodeRef(&items)] {
    if (Node* t = tile.Get()) t->Destroy();
  });
}

// Shows tiles one by one, each through a copy growing from nothing in 0.04 seconds, so ten tiles
// take 0.4 seconds. A tile is activated when its own copy is full size.
void StoragePanel::PopIn(const std::vector<Node*>& tiles) {
  auto seq = engine::Tweens::NewSequence();
  auto pairs = std::make_shared<std::vector<std::pair<NodeRef, NodeRef>>>();
  for (Node* tile : tiles) {
    Node* copy = CopyAt(*tile, *storageItemsTempList);
    copy->localScale = {0, 0};
    pairs->emplace_back(tile, copy);
    // Copies are only hidden on the way: removing a node the sequence works
    // on would end it early.
    seq->Append(engine::Tweens::Scale(*copy, 1.0f, 0.04)->OnComplete([tile = NodeRef(tile), copy = NodeRef(copy)] {
      if (Node* t = tile.Get()) t->SetActive(true);
      if (Node* c = copy.Get()) c->SetActive(false);
    }));
  }
  // Activates every tile again, so a sequence stopped halfway still leaves them all visible, and
  // only now removes the copies. The emptied list is shared by both callbacks, so a second call
  // finds nothing to do.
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

// Compares the drawn tiles with the model and describes the first difference; an empty result
// means none was found. Counts, numbers and faces are compared in any state, visibility and
// position only at rest, because tiles in flight are hidden or away from their slots.
std::string StoragePanel::ViewMismatch(bool atRest) const {
  const auto& model = *m_StoragePlaySystem;
  const std::string barrier = CurrentLevelConfig().StumblingBlockAddress;
  const auto isSelected = [this](const Node* tile) {
    if (!LastClickSelectItem) return false;
    return std::any_of(LastClickSelectItem->begin(), LastClickSelectItem->end(),
                       [tile](const NodeRef& ref) { return ref.Get() == tile; });
  };
  for (size_t b = 0; b < model.TidyBox.size() && b < tidyBoxTransform.size(); ++b) {
    const Node* container = tidyBoxTransform[b].Get();
    const Node* normal = b < StorageBoxTransformList.size() ? StorageBoxTransformList[b].Get() : nullptr;
    if (!container || !normal) continue;
    const auto& items = model.TidyBox[b]->Items();
    const auto tiles = GetChildAll(*container);
    const std::string where = "box " + std::to_string(b);
    if (tiles.size() != items.size())
      return where + " shows " + std::to_string(tiles.size()) + " tiles for " + std::to_string(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const Node& tile = *tiles[i];
      const std::string at = where + " tile " + std::to_string(i);
      const Node* number = tile.FindChild("itemNumber");
      const Node* image = tile.FindChild("itemImage");
      const auto* text = number ? number->GetComponent<engine::Text>() : nullptr;
      const auto* picture = image ? image->GetComponent<engine::Image>() : nullptr;
      if (!text || !picture) return at + " has no number or picture";
      const bool faceDown = items[i].IsBarrier();
      if (text->text != std::to_string(items[i].ItemID)) return at + " shows " + text->text + " for " + std::to_string(items[i].ItemID);
      // The number must be active exactly when the tile is face up, so equality with faceDown is
      // the error: a face-down tile with an active number compares true with true.
      if (number->ActiveSelf() == faceDown || picture->sprite != (faceDown ? barrier : items[i].ItemImgAddress))
        return at + (faceDown ? " shows face up a face-down tile" : " shows face down a face-up tile");
      // Selected tiles are excused from the visibility and position checks, but their number and
      // face have already been compared.
      if (!atRest || isSelected(&tile)) continue;
      const Node* slot = normal->Child(i);
      if (!tile.ActiveSelf()) return at + " is hidden";
      if (slot) {
        const auto p = tile.WorldPosition(), q = slot->WorldPosition();
        // Half a unit of slack on each axis keeps small rounding differences from counting as a
        // misplaced tile.
        if (std::abs(p.x - q.x) > 0.5f || std::abs(p.y - q.y) > 0.5f) return at + " is not in its slot";
      }
    }
  }
  return {};
}

// Destroyed children can stay in the list until their removal is carried out, so they are filtered
// out. The result keeps child order, which is what ties tile i to slot i; the pointers own
// nothing.
std::vector<Node*> StoragePanel::GetChildAll(const Node& parent) {
  std::vector<Node*> out;
  for (auto& child : parent.Children())
    if (!child->IsDestroyQueued()) out.push_back(child.get());
  return out;
}

Node* StoragePanel::GetTargetTransform(int index) const {
  if (index < 0 || index >= static_cast<int>(StorageBoxTransformList.size())) return nullptr;
  Node* normal = StorageBoxTransformList[index].Get();
  Node* container = tidyBoxTransform[index].Get();
  if (!normal || !container) return nullptr;
  // The count of live tiles is also the index of the first free slot: with three tiles in the box,
  // Child(3) is the fourth slot.
  return normal->Child(GetChildAll(*container).size());
}

// Moves the current picture onto the temporary layer as copies, one holder per box, and replaces
// the box containers with empty ones. The copies have to be made before the old containers are
// destroyed. The returned holders are in box order and belong to the temporary layer.
std::vector<Node*> StoragePanel::GetInitViewItemsImageAll() {
  for (auto& child : storageItemsTempList->Children()) child->Destroy();
  std::vector<Node*> holders;
  for (size_t b = 0; b < storageBoxButtonList.size(); ++b) {
    Node* holder = storageBoxTransformTemplate->Clone(storageItemsTempList);
    holder->SetActive(true);
    holders.push_back(holder);
  }
  for (size_t b = 0; b < holders.size() && b < tidyBoxTransform.size(); ++b) {
    if (Node* container = tidyBoxTransform[b].Get())
      for (Node* tile : GetChildAll(*container)) CopyAt(*tile, *holders[b]);
  }
  for (auto& child : storageItemsGenerator->Children()) child->Destroy();
  tidyBoxTransform.clear();
  for (size_t b = 0; b < storageBoxButtonList.size(); ++b) {
    Node* container = storageBoxTransformTemplate->Clone(storageItemsGenerator);
    container->SetActive(true);
    tidyBoxTransform.emplace_back(container);
  }
  // After the reversal box 0 uses the container created last. Names are given afterwards so that
  // "items0" matches index 0 of the list.
  std::reverse(tidyBoxTransform.begin(), tidyBoxTransform.end());
  for (size_t i = 0; i < tidyBoxTransform.size(); ++i) tidyBoxTransform[i]->name = "items" + std::to_string(i);
  return holders;
}

}  // namespace stowlark
