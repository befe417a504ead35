/*
 * Plays the board's tile animations, mostly on copies in the flyers' layer while the real tiles
 * stay hidden or already sit in their box. CopyAt makes such a copy with the source's place and
 * size on screen. Callbacks hold node references and test them, since nodes can vanish during a
 * flight. Where the board must end up right, one closing step is bound to both completion and kill
 * and guarded to take effect once.
 */
#include "play/TileFlights.h"

#include <memory>
#include <utility>

#include "engine/panels/Panel.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "play/BoardView.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;
using engine::Tweens;

Node& TileFlights::Flyers() const { return board_.Flyers(); }

Node* TileFlights::CopyAt(const Node& source, Node& parent) {
  const engine::Vec2 world = source.WorldPosition();
  const engine::Vec2 size = source.Size();
  const engine::Vec2 from = source.Parent() ? source.Parent()->WorldScale() : engine::Vec2{1, 1};
  const engine::Vec2 to = parent.WorldScale();
  Node* copy = source.Clone(&parent);
  // A source stretched over its box would take the size of its new parent
  // (the flyers' layer spans the canvas): the copy keeps the source's size.
  copy->anchorMin = copy->anchorMax = {0.5f, 0.5f};
  // Converts the size between the two parents' scales so that it looks the same on screen: a width
  // of 100 under scale 0.5 becomes 50 under scale 1. A target scale of zero is left out to avoid
  // dividing by it.
  if (to.x != 0.0f && to.y != 0.0f) copy->sizeDelta = {size.x * from.x / to.x, size.y * from.y / to.y};
  copy->SetWorldPosition(world);
  copy->SetActive(true);
  return copy;
}

Node* TileFlights::CopyToFlyers(const Node& source) const { return CopyAt(source, Flyers()); }

void TileFlights::ClearFlyers() const { Flyers().DestroyAllChildren(); }

void TileFlights::DropFromBag(int box, int order, const StorageItemConfig& tile, const StoragePlaySystem& model) {
  Node* slot = board_.NextSlot(box);
  if (!slot) return;
  Node* view = board_.NewTile(board_.Bag());
  board_.Faces().Draw(*view, tile, model);
  // Copied after drawing, so the flyer carries the tile's face, and before the tile moves on to
  // its box.
  Node* flyer = CopyToFlyers(*view);
  flyer->SetWorldPosition(board_.Bag().WorldPosition());
  view->SetParent(&board_.Container(box));
  view->SetWorldPosition(slot->WorldPosition());
  FlyInto(*view, *slot, order, flyer);
}

void TileFlights::FlyInto(Node& tile, Node& slot, int order, Node* flyer) {
  board_.SetBoxesInteractable(false);
  tile.SetActive(false);
  if (!flyer) return;
  flyer->SetParent(&Flyers());
  const engine::Vec2 target = slot.WorldPosition();
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Move(*flyer, target, kFlightSec));
  seq->Join(Tweens::Scale(*flyer, 1.0f, kFlightSec));
  // Staggers tiles dropped together: order 0 leaves at once, order 2 after 0.1.
  seq->SetDelay(order * 0.05);
  // The flyer may be removed by another animation (a move's end clears the
  // flyers); the tile is shown in its slot whichever way the flight ends,
  // so no tile stays hidden.
  auto landed = std::make_shared<bool>(false);
  auto land = [this, alive = owner_.AliveGuard(), landed, view = NodeRef(&tile), copy = NodeRef(flyer), target] {
    // Both callbacks hold their own copy of this lambda, so the flag sits behind a shared pointer
    // and the second call stops here. So does a call after the owner is gone, before the board is
    // touched.
    if (*landed || !alive()) return;
    *landed = true;
    if (Node* t = view.Get()) {
      t->SetWorldPosition(target);
      t->localScale = {1, 1};
      t->SetActive(true);
    }
    if (Node* f = copy.Get()) f->Destroy();
    board_.SetBoxesInteractable(true);
  };
  seq->OnComplete(land);
  seq->OnKill(land);
}

// Moves the tile itself, not a copy: it leaves its box for the flyers' layer and is destroyed on
// arrival.
void TileFlights::FlyAway(Node& tile, Node& target, int order) const {
  tile.SetParent(&Flyers());
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Move(tile, target.WorldPosition(), 0.3));
  seq->Join(Tweens::Scale(tile, 1.2f, 0.15));
  seq->SetDelay(order * 0.05);
  seq->OnComplete([view = NodeRef(&tile)] {
    if (Node* t = view.Get()) t->Destroy();
  });
}

// Tiles appear one after another because each step is appended: five tiles take 5 x 0.04 = 0.2.
void TileFlights::PopIn(const std::vector<Node*>& tiles) const {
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
    // An emptied list leaves nothing to do if the other callback runs as well.
    pairs->clear();
  };
  seq->OnComplete(end);
  seq->OnKill(end);
}

// Folds the box up tile by tile: each one shrinks, then the next moves to its place. The targets
// are read while the sequence is being built, so they are the resting positions. Three tiles take
// 3 x 0.02 + 2 x 0.01 = 0.08. `model` is held by reference and must outlive the sequence.
engine::SequencePtr TileFlights::ShowPacked(int box, const StoragePlaySystem& model, std::function<void()> rebuilt) {
  const auto tiles = board_.Tiles(box);
  auto seq = Tweens::NewSequence();
  for (size_t j = 0; j < tiles.size(); ++j) {
    seq->Append(Tweens::Scale(*tiles[j], 0.0f, 0.02));
    if (j + 1 < tiles.size()) seq->Append(Tweens::Move(*tiles[j + 1], tiles[j]->WorldPosition(), 0.01));
  }
  auto rebuild = [this, box, &model, rebuilt = std::move(rebuilt), alive = owner_.AliveGuard(),
                  done = std::make_shared<bool>(false)] {
    if (*done || !alive()) return;
    *done = true;
    board_.Redraw(box, model);
    for (Node* tile : board_.Tiles(box)) {
      Tweens::Scale(*tile, 1.2f, 0.05);
      Tweens::Scale(*tile, 1.0f, 0.05);
    }
    if (rebuilt) rebuilt();
  };
  // With no tiles the redraw and `rebuilt` happen before this returns, so null tells the caller
  // there is nothing to wait for.
  if (tiles.empty()) {
    seq->Kill();
    rebuild();
    return nullptr;
  }
  seq->OnComplete(rebuild);
  seq->OnKill(rebuild);
  return seq;
}

// The badge stays as it is; a copy rises by 300 while it fades, then is destroyed.
void TileFlights::ShowOpening(const Node& badge) const {
  Node* copy = CopyToFlyers(badge);
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::LocalMoveY(*copy, copy->anchoredPosition.y + 300.0f, 0.25)->SetEase(engine::Ease::OutQuad));
  if (auto* image = copy->GetComponent<engine::Image>()) seq->Join(Tweens::Fade(*image, 0.0f, 0.25));
  seq->OnComplete([ref = NodeRef(copy)] {
    if (Node* c = ref.Get()) c->Destroy();
  });
}

}  // namespace stowlark
