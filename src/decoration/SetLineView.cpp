/*
 * Fills one column with collection titles and, under each, staggered rows of set cells, then keeps
 * those cells in step with the state of their sets. OnOpen builds everything from top to bottom:
 * LayCollection works out the positions, MakeCell creates a cell with its taps and looping tweens,
 * and Draw applies the set's state. Set IDs follow the order of creation, so Refresh can redraw
 * each cell from its index alone. Taps pass the set ID on to the building view or the reward card.
 */
#include "decoration/SetLineView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/Stowlark.h"
#include "decoration/RewardCard.h"
#include "decoration/SetBuildView.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/UIViewSystem.h"
#include "engine/ui/Translation.h"

namespace stowlark {

using engine::Node;

void SetLineView::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  levels_ = &arch.GetSystem<FitmentLevelDataSystem>();
  pieces_ = &arch.GetSystem<FitmentDataSystem>();
  Bind(column_, "buildingGenerator");
  Bind(titles_, "collectionTitleExample");
  Bind(cellTemplate_, "buildingExample");
}

void SetLineView::OnOpen(engine::PanelData*) {
  // Finished sets with none open after them (a kill between the two saves
  // of a completion): the next one opens before any cell is drawn.
  Repair();
  float top = 0;
  // Passed by reference, so IDs run on: collections of 5 and 7 sets take 1 to 5 and 6 to 12.
  int next = 1;
  for (const auto& collection : levels_->FitmentCollectionConfig) {
    CollectionTitleRow title = titles_.Make(*column_);
    title.root->SetLocalPosition({0, top});
    engine::SetTranslatedText(*title.name, collection.FitmentCollectionName);
    top = LayCollection(collection.CollectionNumber, title.root->Size().y, top, next);
  }
}

float SetLineView::LayCollection(int count, float titleHeight, float top, int& setID) {
  // Binds the prototype itself just to measure its frame; no cell is made here.
  const SetCellRow probe = engine::Template<SetCellRow>::BindRow(cellTemplate_.Prototype());
  const float W = probe.dark->Size().x;
  const float H = probe.dark->Size().y + 6;
  float bottom = 0;
  int placed = 0;
  // Rows of three and two cells in turn, each row tucked a quarter of a
  // cell into the one above.
  for (int r = 0; placed < count; ++r) {
    const int wide = r % 2 == 0 ? 3 : 2;
    const int n = std::min(wide, count - placed);
    // With top 0, a title 60 high and H = 100, the first row sits at -85 and the second at -160.
    const float y = top - titleHeight - H / 4 - 0.75f * H * static_cast<float>(r);
    for (int i = 0; i < n; ++i) {
      // A short last row keeps the left edge of a full one: seven cells make rows of 3, 2 and 2,
      // the last at x = -W and 0.
      MakeCell({W * static_cast<float>(1 - wide) / 2 + W * static_cast<float>(i), y}, setID);
      ++setID;
      ++placed;
    }
    bottom = std::max(bottom, std::fabs(y) + H);
  }
  // The column only grows, so a later collection extends it and a taller layout is kept.
  column_->sizeDelta.y = std::max(column_->sizeDelta.y, bottom);
  // In the example above two rows give bottom = 260, so the next title starts at 25 - 260 = -235.
  return H / 4 - bottom;
}

void SetLineView::MakeCell(engine::Vec2 at, int setID) {
  Cell cell{cellTemplate_.Make(*column_), {}, {}};
  Node& root = *cell.row.root;
  root.SetLocalPosition(at);
  root.localScale = {1, 1};
  if (auto* set = levels_->Set(setID)) {
    // Drawn below the cell's frames and texts.
    cell.building = Building::Make(set->FitmentBuildingAddress, root, 0);
    if (cell.building) {
      cell.building.Root().localScale = {0.3f, 0.3f};
      cell.tap = cell.building.AsButton();
      OnClick(cell.tap, [this, setID] { parts_.build->Open(setID); });
    }
  }
  OnClick(cell.row.box, [this, setID] { parts_.reward->Offer({false, setID}); });
  auto pulse = engine::Tweens::NewSequence();
  pulse->Append(engine::Tweens::Scale(cell.row.box.GetNode(), 1.1f, 1.5)->SetEase(engine::Ease::OutElastic));
  pulse->SetLoops(-1, engine::LoopType::Restart);
  // A full turn ends at the angle it began with, so restarting the loop shows no jump.
  engine::Tweens::RotateZ(cell.row.boxFX.GetNode(), 360.0f, 2.0, engine::RotateMode::FastBeyond360)
      ->SetEase(engine::Ease::Linear)
      ->SetLoops(-1, engine::LoopType::Restart);
  // Added even when the set or its building is absent; skipping one would shift the index of every
  // later cell. The handlers hold the ID, not the cell, so moving it is harmless.
  cells_.push_back(std::move(cell));
  Draw(cells_.back(), setID);
}

void SetLineView::Repair() {
  if (levels_->AllFinished() && levels_->HaveUnLocked()) levels_->SetUnlocked();
}

void SetLineView::Refresh() {
  // Runs before the redraw so that a newly opened set already shows as open.
  Repair();
  for (size_t i = 0; i < cells_.size(); ++i) Draw(cells_[i], static_cast<int>(i) + 1);
}

void SetLineView::Draw(Cell& cell, int setID) {
  auto* set = levels_->Set(setID);
  // A set the tables lack or whose building is missing keeps an empty cell.
  if (!set || !cell.building) return;
  const SetCellRow& row = cell.row;
  const Building& building = cell.building;
  const FitmentLevelState state = set->FitmentLevelLocked.Value();
  // An open set's piece records exist before it is counted, so it never
  // reads 0/0.
  FitmentDataSystem::Pieces pieces;
  if (state == FitmentLevelState::Unlocked) pieces = pieces_->GetFitmentData(setID, building.PieceCount() + 1);
  const auto [all, finished] = pieces_->GetFitmentDataCount(setID);
  row.count->text = std::to_string(finished) + "/" + std::to_string(all);
  engine::SetTranslatedText(*row.name, set->FitmentBuildingName);
  const bool locked = state == FitmentLevelState::Locked;
  const bool rewardWaits = state == FitmentLevelState::Finished && !set->FitmentAwardGet.Value();
  row.normal.SetShown(!locked);
  row.current.SetShown(state != FitmentLevelState::Finished);
  row.boxFX.SetShown(rewardWaits);
  row.box.SetShown(rewardWaits);
  // A locked set is its silhouette only.
  row.dark.SetShown(locked);
  row.lockedTips.SetShown(locked);
  row.outline.SetShown(locked);
  if (locked) UIViewSystem::Instance().SetSprite(*row.outline, set->FitmentBuildingLine);
  building.Root().SetActive(!locked);
  cell.tap->interactable = !locked;
  // Records were fetched for an open set only: a finished set shows every piece without them, and
  // a locked one finds none.
  building.ShowPieces([&](int k) {
    if (state == FitmentLevelState::Finished) return true;
    auto it = pieces.find(k);
    return it != pieces.end() && it->second->State.Value() == FitmentState::Finished;
  });
}

}  // namespace stowlark
