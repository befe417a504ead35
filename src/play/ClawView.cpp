/*
 * Plays a tile swap as one sequence of four claw moves: to the source tile, to the target tile,
 * back to the source and home. Callbacks between the moves redraw the two tiles from the model and
 * change what the claw carries. One end handler, used for both completion and kill, puts the views
 * in their final state and calls done.
 */
#include "play/ClawView.h"

#include <memory>

#include "engine/panels/Panel.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/BoardView.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;
using engine::Tweens;

void ClawView::Bind(engine::Binder& b) {
  b(left_, "BadCatClawLeft");
  b(right_, "BadCatClawRight");
  b(leftCarried_, "BadCatClawLeft/itemCarried");
  b(rightCarried_, "BadCatClawRight/itemCarried");
}

void ClawView::Run(const BadCatSwap& swap, std::function<void()> done) {
  const auto takeTiles = board_.Tiles(swap.take);
  const auto placeTiles = board_.Tiles(swap.place);
  const bool viewed = swap.sourceChildIndex < static_cast<int>(takeTiles.size()) &&
                      swap.targetChildIndex < static_cast<int>(placeTiles.size());
  // Both boxes are redrawn whole here, as a missing view means the tile indices cannot be relied
  // on.
  if (!viewed) {
    board_.Redraw(swap.take, model_);
    board_.Redraw(swap.place, model_);
    if (done) done();
    return;
  }
  Node& claw = swap.leftClaw ? left_.GetNode() : right_.GetNode();
  // Refs rather than pointers, since the callbacks run later and a node may be gone by then.
  const NodeRef clawRef(&claw);
  const NodeRef carried = (swap.leftClaw ? leftCarried_ : rightCarried_).Ref();
  const NodeRef source(takeTiles[swap.sourceChildIndex]);
  claw.SetActive(true);
  const engine::Vec2 home = claw.WorldPosition();
  const engine::Vec2 sourcePos = source->WorldPosition();
  const engine::Vec2 targetPos = placeTiles[swap.targetChildIndex]->WorldPosition();
  const auto ease = engine::Ease::InOutQuad;
  auto carry = [this, carried](const StorageItemConfig& tile) {
    if (Node* c = carried.Get()) TileFaces::DrawFaceUp(*c, tile, model_);
  };

  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Move(claw, sourcePos, kMoveSec)->SetEase(ease));
  seq->AppendCallback([this, swap, source, carried, carry] {
    // The source tile goes up in the claw; its slot shows what it holds now.
    board_.DrawFromModel(swap.take, swap.sourceChildIndex, model_);
    // The source already has its new face but stays hidden until the claw brings the other tile
    // back.
    if (Node* s = source.Get()) s->SetActive(false);
    carry(swap.sourceConfig);
    if (Node* c = carried.Get()) c->SetActive(true);
  });
  seq->Append(Tweens::Move(claw, targetPos, kMoveSec)->SetEase(ease));
  seq->AppendCallback([this, swap, carry] {
    board_.DrawFromModel(swap.place, swap.targetChildIndex, model_);
    carry(swap.targetConfig);
  });
  seq->Append(Tweens::Move(claw, sourcePos, kMoveSec)->SetEase(ease));
  seq->AppendCallback([source, carried] {
    if (Node* s = source.Get()) s->SetActive(true);
    if (Node* c = carried.Get()) c->SetActive(false);
  });
  seq->Append(Tweens::Move(claw, home, kMoveSec));
  // However the run ends, the claw goes, the source shows again and both
  // tiles show what the model holds.
  auto end = [this, swap, source, carried, clawRef, done = std::move(done), alive = owner_.AliveGuard(),
              ended = std::make_shared<bool>(false)] {
    // The flag is shared by both copies of the handler, so done runs once even if a kill follows
    // completion. Once the screen is closing, the views are left alone and done is not called.
    if (*ended || !alive()) return;
    *ended = true;
    if (Node* c = clawRef.Get()) c->SetActive(false);
    if (Node* c = carried.Get()) c->SetActive(false);
    if (Node* s = source.Get()) s->SetActive(true);
    board_.DrawFromModel(swap.take, swap.sourceChildIndex, model_);
    board_.DrawFromModel(swap.place, swap.targetChildIndex, model_);
    if (done) done();
  };
  seq->OnComplete(end);
  seq->OnKill(end);
}

}  // namespace stowlark
