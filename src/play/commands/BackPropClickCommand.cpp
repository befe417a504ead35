/*
 * Takes back the player's last step and shows it on the board. OnExecute has BackPropUndo change
 * the model first, then picks one View method by the kind of step undone. Those methods therefore
 * find the model already restored while the board's nodes still show the later state, and they
 * move, remove or rebuild tiles until the two agree. Box indexes from the undo result are checked
 * against the board before its containers are used.
 */
#include "play/commands/BackPropClickCommand.h"

#include <memory>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/BoxViewSync.h"
#include "play/BoardView.h"
#include "play/commands/GetInitViewItemsImageAllCommand.h"
#include "play/commands/RefreshSubObjectIndexCommand.h"
#include "play/commands/SpawnNewItemsCommand.h"
#include "puzzle/BackPropUndo.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;

namespace {

// Pops the restored tiles of a box in one after another, face down where
// the board holds a barrier.
void PopInRestored(BoardView& board, const StoragePlaySystem& model, int box) {
  const auto items = model.TidyBox[box]->Items();
  std::vector<Node*> tiles;
  for (size_t i = 0; i < items.size(); ++i) {
    Node* tile = board.NewTile(board.Container(box));
    board.Faces().Draw(*tile, items[i], model);
    // A new tile has to be put on its slot by hand; without a slot it stays where NewTile left it.
    if (Node* slot = board.Slot(box, static_cast<int>(i))) tile->SetWorldPosition(slot->WorldPosition());
    tiles.push_back(tile);
  }
  board.Flights().PopIn(tiles);
}

// Whether the restored box is ten face-up tiles of the packed kind.
bool IsPackedKind(const StoragePlaySystem& model, int box, int backid) {
  // The index is checked before it is used on the level's item list. Nine tiles, a single barrier
  // or one foreign ItemID are enough to answer false, which sends the box to PopInRestored
  // instead.
  const auto& items = model.TidyBox[box]->Items();
  if (items.size() != 10 || backid < 0 || backid >= static_cast<int>(model.CurrentLevelTidyItems.size())) return false;
  for (const auto& t : items)
    if (t.IsBarrier() || t.ItemID != model.CurrentLevelTidyItems[backid].ItemID) return false;
  return true;
}

}  // namespace

void BackPropClickCommand::OnExecute() {
  auto& model = GetSystem<StoragePlaySystem>();
  // With no recorded step the press ends here, before the sound and before the prop's count is
  // touched.
  if (model.TidyBoxStep.Value()->empty()) return;
  engine::AudioService::Instance().PlaySound("itemMove");
  auto& props = Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::BackProp);
  // The prop's value is handed to the undo along with the model; nothing in this command changes
  // the count itself.
  const UndoResult undo = BackPropUndo::Undo(model, &props);
  if (!undo.performed) return;
  switch (undo.kind) {
    case ClickState::Move:
      engine::Log::Info("上一步操作是移动");
      ViewMove(undo);
      break;
    case ClickState::Compound:
      engine::Log::Info("上一步操作是合成");
      ViewCompound(undo);
      break;
    case ClickState::Sort:
      engine::Log::Info("上一步操作是排序");
      ViewSort(undo);
      break;
    case ClickState::Generate:
      engine::Log::Info("上一步操作是生成");
      ViewGenerate(undo);
      break;
    case ClickState::BadCat:
      engine::Log::Info("上一步操作是坏猫");
      ViewBadCat(undo);
      break;
    case ClickState::NoOperation:
      break;
  }
}

// The moved tiles are the last ones in the `to` box. With five tiles there and a count of 2,
// indexes 3 and 4 go back, in that order. The count is capped at the tiles present, so the index
// cannot fall below zero.
void BackPropClickCommand::ViewMove(const UndoResult& undo) {
  const int from = undo.move.from, to = undo.move.to;
  if (from < 0 || to < 0) return;
  if (from >= board_.BoxCount() || to >= board_.BoxCount()) return;
  Node& fromBox = board_.Container(from);
  const auto tiles = board_.Tiles(to);
  const int count = std::min<int>(undo.move.count, static_cast<int>(tiles.size()));
  for (int r = 0; r < count; ++r) {
    Node* tile = tiles[tiles.size() - count + r];
    // Asked again for each tile, after the one before has joined the `from` box. No slot left ends
    // the return early.
    Node* slot = board_.NextSlot(from);
    if (!slot) break;
    // The copy must be taken before the tile is moved, since it appears where its source stands;
    // taken later, it would start at its destination.
    Node* flyer = board_.Flights().CopyToFlyers(*tile);
    tile->SetParent(&fromBox);
    tile->SetWorldPosition(slot->WorldPosition());
    board_.Flights().FlyInto(*tile, *slot, r, flyer);
  }
  if (!undo.hiddenAgain.empty()) {
    // Read after the loop so that the returned tiles are included. Each position in hiddenAgain
    // indexes both this list and the model's items, hence the double bound check.
    const auto back = board_.Tiles(from);
    const auto& items = GetSystem<StoragePlaySystem>().TidyBox[from]->Items();
    for (int p : undo.hiddenAgain) {
      engine::Log::Info("要设置未解锁状态的收纳盒索引是" + std::to_string(from) + "收纳盒下子物体的数量是" +
                        std::to_string(back.size()));
      if (p >= 0 && p < static_cast<int>(back.size()) && p < static_cast<int>(items.size()))
        board_.Faces().DrawFaceDown(*back[p], items[p]);
    }
    engine::Log::Info("退回上一步进入了隐藏收纳物检测");
  }
}

// Each box empties by its own sequence, one tile after another at 0.1 s each, so ten tiles take a
// second. Only then is the box redrawn; a box without tiles is redrawn at once.
void BackPropClickCommand::ViewCompound(const UndoResult& undo) {
  BoardView& board = board_;
  auto& model = GetSystem<StoragePlaySystem>();
  for (const auto& [box, id] : undo.compound) {
    if (box < 0 || box >= board.BoxCount()) continue;
    const int backid = model.GetCurrentIDIndex(id);
    const int key = box;
    // Usually runs after this loop pass has ended, so the box and item index are held by value.
    // Which way to redraw is decided when it runs, from the model as it is then.
    auto redraw = [&board, &model, key, backid] {
      if (IsPackedKind(model, key, backid)) Stowlark::Interface().SendCommand(SpawnNewItemsCommand(board, key, backid));
      else PopInRestored(board, model, key);
    };
    const auto tiles = board.Tiles(box);
    if (tiles.empty()) {
      redraw();
      continue;
    }
    auto seq = engine::Tweens::NewSequence();
    for (Node* tile : tiles) seq->Append(engine::Tweens::Scale(*tile, 0.0f, 0.1));
    std::vector<NodeRef> refs(tiles.begin(), tiles.end());
    // The board may be gone by the time the shrink ends, so the guard is asked before `board` is
    // touched. The tiles are held as refs because one may have been destroyed meanwhile.
    seq->OnComplete([&board, refs, redraw, alive = board.AliveGuard()] {
      if (!alive()) return;
      engine::Log::Info("所有动画播放完成，销毁 Sequence");
      for (const auto& ref : refs) {
        Node* tile = ref.Get();
        if (!tile) continue;
        // Destruction can be queued rather than immediate, so the old tile leaves the box first;
        // otherwise the redraw below could still find it among the box's children.
        tile->SetParent(&board.Flyers());
        tile->Destroy();
      }
      redraw();
    });
  }
}

// The order matters: the query's result is taken before any tile flies, indexes are refreshed in
// every box once the flights are started, and RebuildMismatched comes last to deal with boxes that
// still differ.
void BackPropClickCommand::ViewSort(const UndoResult& undo) {
  auto& arch = Stowlark::Interface();
  BoxViewSync sync(board_, arch.GetSystem<StoragePlaySystem>(), arch.SendQuery(GetInitViewItemsImageAllCommand(board_)));
  for (const auto& flight : undo.flights) {
    engine::Log::Info("目标收纳盒索引" + std::to_string(flight.toBox) + "目标收纳物索引" + std::to_string(flight.toPos));
    sync.Fly(flight.fromBox, flight.fromPos, flight.toBox, flight.toPos, flight.fromPos);
  }
  for (int i = 0; i < board_.BoxCount(); ++i) arch.SendCommand(RefreshSubObjectIndexCommand(board_, i));
  sync.RebuildMismatched();
}

// Generated tiles are the last n of their box: with six tiles and n = 2, indexes 4 and 5 fly to
// the bag, the second with the later order.
void BackPropClickCommand::ViewGenerate(const UndoResult& undo) {
  for (const auto& [box, n] : undo.generated) {
    if (box < 0 || box >= board_.BoxCount()) continue;
    const auto tiles = board_.Tiles(box);
    const int count = std::min<int>(n, static_cast<int>(tiles.size()));
    for (int r = 0; r < count; ++r) board_.Flights().FlyAway(*tiles[tiles.size() - count + r], board_.Bag(), r);
  }
}

void BackPropClickCommand::ViewBadCat(const UndoResult& undo) {
  if (undo.swapped.size() < 2) {
    engine::Log::Info("++++++++++++++》》》》》没有获取到要移动的收纳物");
    return;
  }
  const auto [b1, c1] = undo.swapped[0];
  const auto [b2, c2] = undo.swapped[1];
  if (b1 < 0 || b2 < 0 || b1 >= board_.BoxCount() || b2 >= board_.BoxCount()) return;
  Node& box1 = board_.Container(b1);
  Node& box2 = board_.Container(b2);
  // Both tile lists and both slots are read before either tile moves, because the first send puts
  // a tile into the second box and would change what is found there.
  const auto tiles1 = board_.Tiles(b1);
  const auto tiles2 = board_.Tiles(b2);
  Node* slot1 = board_.Slot(b1, c1);
  Node* slot2 = board_.Slot(b2, c2);
  if (c1 >= static_cast<int>(tiles1.size()) || c2 >= static_cast<int>(tiles2.size()) || !slot1 || !slot2) return;
  Node* first = tiles1[c1];
  Node* second = tiles2[c2];
  const auto send = [this](Node& tile, Node& into, Node& slot, int order) {
    Node* flyer = board_.Flights().CopyToFlyers(tile);
    tile.SetParent(&into);
    tile.SetWorldPosition(slot.WorldPosition());
    board_.Flights().FlyInto(tile, slot, order, flyer);
  };
  // Both go with order 0, so the two tiles cross at the same time.
  send(*first, box2, *slot2, 0);
  send(*second, box1, *slot1, 0);
  auto& arch = Stowlark::Interface();
  // Refreshed only after both tiles have changed parents, so each box is seen with its new tile.
  arch.SendCommand(RefreshSubObjectIndexCommand(board_, b1));
  arch.SendCommand(RefreshSubObjectIndexCommand(board_, b2));
}

}  // namespace stowlark
