/*
 * Undoes the last step and replays it backwards on the screen. OnExecute lets BackPropUndo restore
 * the model first and then picks one View method by the kind of step undone. While a View method
 * runs, the model therefore holds the restored board and the tile nodes still show the board
 * before the undo; the UndoResult says which tiles bridge the two. Tiles on top of a box are the
 * last children of its container, which is why the methods count from the end.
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
#include "play/StoragePanel.h"
#include "play/commands/GetInitViewItemsImageAllCommand.h"
#include "play/commands/RefreshSubObjectIndexCommand.h"
#include "play/commands/SpawnNewItemsCommand.h"
#include "puzzle/BackPropUndo.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;

namespace {

// Pops the restored tiles of a box in one after another, face down where
// the board holds a barrier.
void PopInRestored(StoragePanel& panel, int box) {
  // tidyBoxTransform holds the tile nodes, StorageBoxTransformList the fixed slots that give their
  // positions. Both are needed, so the box is left alone if either is gone.
  Node* container = panel.tidyBoxTransform[box].Get();
  Node* normal = panel.StorageBoxTransformList[box].Get();
  if (!container || !normal) return;
  const auto items = panel.Model().TidyBox[box]->Items();
  const LevelConfig level = panel.CurrentLevelConfig();
  std::vector<Node*> tiles;
  for (size_t i = 0; i < items.size(); ++i) {
    Node* tile = panel.NewTile(*container);
    if (items[i].IsBarrier()) panel.SetBarrierItem(*tile, items[i], level);
    else panel.SetItem(*tile, items[i]);
    // Child i of the slot box is the place of item i. A tile without such a slot stays where
    // NewTile put it.
    if (Node* slot = normal->Child(i)) tile->SetWorldPosition(slot->WorldPosition());
    tiles.push_back(tile);
  }
  panel.PopIn(tiles);
}

// Whether the restored box is ten face-up tiles of the packed kind.
bool IsPackedKind(const StoragePlaySystem& model, int box, int backid) {
  // The range test on backid must come before the loop, which indexes CurrentLevelTidyItems with
  // it. One barrier, one other kind or a count other than ten is enough for a no.
  const auto& items = model.TidyBox[box]->Items();
  if (items.size() != 10 || backid < 0 || backid >= static_cast<int>(model.CurrentLevelTidyItems.size())) return false;
  for (const auto& t : items)
    if (t.IsBarrier() || t.ItemID != model.CurrentLevelTidyItems[backid].ItemID) return false;
  return true;
}

}  // namespace

void BackPropClickCommand::OnExecute() {
  auto& model = panel_.Model();
  // With no step stored there is nothing to restore, so neither the sound nor the prop count is
  // touched.
  if (model.TidyBoxStep.Value()->empty()) return;
  engine::AudioService::Instance().PlaySound("itemMove");
  auto& props = Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::BackProp);
  // The prop count is handed over by pointer, so the undo itself can charge it. If nothing was
  // performed, the views must stay as they are.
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

// from and to are those of the original move, so the tiles now lie in `to` and travel back to
// `from`.
void BackPropClickCommand::ViewMove(const UndoResult& undo) {
  const int from = undo.move.from, to = undo.move.to;
  if (from < 0 || to < 0) return;
  Node* fromBox = panel_.tidyBoxTransform[from].Get();
  Node* toBox = panel_.tidyBoxTransform[to].Get();
  if (!fromBox || !toBox) return;
  const auto tiles = StoragePanel::GetChildAll(*toBox);
  // Limited to the tiles really there, which keeps the index below from going under zero. With 5
  // tiles and a count of 2, tiles 3 and 4 go back, the lower one first, so their order is kept.
  const int count = std::min<int>(undo.move.count, static_cast<int>(tiles.size()));
  for (int r = 0; r < count; ++r) {
    Node* tile = tiles[tiles.size() - count + r];
    // Asked again for every tile, since each one put back changes what the box holds. With no slot
    // left, the remaining tiles stay where they are.
    Node* slot = panel_.GetTargetTransform(from);
    if (!slot) break;
    // The copy has to be taken before the tile is moved, because it starts the flight from the old
    // place.
    Node* flyer = StoragePanel::CopyAt(*tile, *panel_.storageItemsTempList);
    tile->SetParent(fromBox);
    tile->SetWorldPosition(slot->WorldPosition());
    panel_.ItemsAnimationToBox(*tile, *slot, r, flyer);
  }
  if (!undo.hiddenAgain.empty()) {
    const LevelConfig level = panel_.CurrentLevelConfig();
    // Read again after the moves, so the positions in hiddenAgain count the returned tiles too.
    const auto back = StoragePanel::GetChildAll(*fromBox);
    const auto& items = panel_.Model().TidyBox[from]->Items();
    for (int p : undo.hiddenAgain) {
      engine::Log::Info("要设置未解锁状态的收纳盒索引是" + std::to_string(from) + "收纳盒下子物体的数量是" +
                        std::to_string(back.size()));
      // Checked against the views and the model separately, as the loop above may have stopped
      // early and left fewer tiles than items.
      if (p >= 0 && p < static_cast<int>(back.size()) && p < static_cast<int>(items.size()))
        panel_.SetBarrierItem(*back[p], items[p], level);
    }
    engine::Log::Info("退回上一步进入了隐藏收纳物检测");
  }
}

void BackPropClickCommand::ViewCompound(const UndoResult& undo) {
  // A local reference lets the callbacks below capture the panel and not this command, which may
  // be gone when the tween ends.
  StoragePanel& panel = panel_;
  for (const auto& [box, id] : undo.compound) {
    if (box < 0 || box >= static_cast<int>(panel.tidyBoxTransform.size())) continue;
    Node* container = panel.tidyBoxTransform[box].Get();
    if (!container) continue;
    const int backid = panel.Model().GetCurrentIDIndex(id);
    const int key = box;
    // Decides when it is called, from the model's box at that time. Ten face-up tiles of the
    // packed kind go through the spawn command; any other content, such as a box with a barrier,
    // is rebuilt tile by tile.
    auto redraw = [&panel, key, backid] {
      if (IsPackedKind(panel.Model(), key, backid)) Stowlark::Interface().SendCommand(SpawnNewItemsCommand(panel, key, backid));
      else PopInRestored(panel, key);
    };
    const auto tiles = StoragePanel::GetChildAll(*container);
    // With nothing to shrink away there is no sequence to wait for, so the box is redrawn at once.
    if (tiles.empty()) {
      redraw();
      continue;
    }
    auto seq = engine::Tweens::NewSequence();
    // Appended tweens run one after another, so three tiles take 0.3 seconds to vanish before the
    // redraw.
    for (Node* tile : tiles) seq->Append(engine::Tweens::Scale(*tile, 0.0f, 0.1));
    // The tiles are held as refs because one may be destroyed before the sequence ends; the guard
    // does the same for the panel.
    std::vector<NodeRef> refs(tiles.begin(), tiles.end());
    auto guard = panel.AliveGuard();
    seq->OnComplete([&panel, refs, redraw, guard] {
      if (!guard()) return;
      engine::Log::Info("所有动画播放完成，销毁 Sequence");
      for (const auto& ref : refs) {
        Node* tile = ref.Get();
        if (!tile) continue;
        // Moved out of the container before being destroyed, so redraw does not find the old tiles
        // among the new ones.
        tile->SetParent(panel.storageItemsTempList);
        tile->Destroy();
      }
      redraw();
    });
  }
}

void BackPropClickCommand::ViewSort(const UndoResult& undo) {
  auto& arch = Stowlark::Interface();
  // The query empties the containers and returns the old tiles in holders, so it has to run before
  // any flight. The from indices of the flights refer to that old layout.
  BoxViewSync sync(panel_, arch.SendQuery(GetInitViewItemsImageAllCommand(panel_)));
  for (const auto& flight : undo.flights) {
    engine::Log::Info("目标收纳盒索引" + std::to_string(flight.toBox) + "目标收纳物索引" + std::to_string(flight.toPos));
    sync.Fly(flight.fromBox, flight.fromPos, flight.toBox, flight.toPos, flight.fromPos);
  }
  // All flights are set up by now, so each box is refreshed with its new tiles. The mismatch check
  // comes last and works on that result.
  for (int i = 0; i < static_cast<int>(panel_.tidyBoxTransform.size()); ++i)
    arch.SendCommand(RefreshSubObjectIndexCommand(panel_, i));
  sync.RebuildMismatched();
}

void BackPropClickCommand::ViewGenerate(const UndoResult& undo) {
  if (!panel_.btnLaundryBag) return;
  for (const auto& [box, n] : undo.generated) {
    if (box < 0 || box >= static_cast<int>(panel_.tidyBoxTransform.size()) || !panel_.tidyBoxTransform[box]) continue;
    // The model has already dropped the generated tiles, so the last n views are the surplus. With
    // 7 views and n = 3, tiles 4, 5 and 6 fly to the bag.
    const auto tiles = StoragePanel::GetChildAll(*panel_.tidyBoxTransform[box]);
    const int count = std::min<int>(n, static_cast<int>(tiles.size()));
    for (int r = 0; r < count; ++r) panel_.ItemsToDestory(*tiles[tiles.size() - count + r], *panel_.btnLaundryBag, r);
  }
}

void BackPropClickCommand::ViewBadCat(const UndoResult& undo) {
  if (undo.swapped.size() < 2) {
    engine::Log::Info("++++++++++++++》》》》》没有获取到要移动的收纳物");
    return;
  }
  const auto [b1, c1] = undo.swapped[0];
  const auto [b2, c2] = undo.swapped[1];
  Node* box1 = panel_.tidyBoxTransform[b1].Get();
  Node* box2 = panel_.tidyBoxTransform[b2].Get();
  if (!box1 || !box2) return;
  // Both lists are taken before either tile moves, since the first change of parent would shift
  // the positions c1 and c2 stand for.
  const auto tiles1 = StoragePanel::GetChildAll(*box1);
  const auto tiles2 = StoragePanel::GetChildAll(*box2);
  Node* slot1 = panel_.StorageBoxTransformList[b1]->Child(c1);
  Node* slot2 = panel_.StorageBoxTransformList[b2]->Child(c2);
  if (c1 >= static_cast<int>(tiles1.size()) || c2 >= static_cast<int>(tiles2.size()) || !slot1 || !slot2) return;
  Node* first = tiles1[c1];
  Node* second = tiles2[c2];
  const auto send = [this](Node& tile, Node& into, Node& slot, int order) {
    Node* flyer = StoragePanel::CopyAt(tile, *panel_.storageItemsTempList);
    tile.SetParent(&into);
    tile.SetWorldPosition(slot.WorldPosition());
    panel_.ItemsAnimationToBox(tile, slot, order, flyer);
  };
  // Each tile goes to the slot the other one held. Both have order 0, so neither waits its turn
  // behind the other.
  send(*first, *box2, *slot2, 0);
  send(*second, *box1, *slot1, 0);
  auto& arch = Stowlark::Interface();
  // Refreshed only after both tiles have changed boxes; a refresh between the two would see one
  // box with a tile too many.
  arch.SendCommand(RefreshSubObjectIndexCommand(panel_, b1));
  arch.SendCommand(RefreshSubObjectIndexCommand(panel_, b2));
}

}  // namespace stowlark
