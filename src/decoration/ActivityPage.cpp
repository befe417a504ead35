/*
 * Shows the activities as a two-column grid of tiles and keeps each tile in step with its
 * activity. Present rebuilds the grid and registers listeners on the activity's values; a change
 * in one of them calls Draw for that tile. Draw picks one of three looks, unopened, in progress or
 * finished, from the current values. Taps open the activity, offer an advert or offer the reward.
 */
#include "decoration/ActivityPage.h"

#include <algorithm>
#include <string>

#include "core/AdvertRouting.h"
#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/Stowlark.h"
#include "decoration/ActivityView.h"
#include "decoration/Building.h"
#include "decoration/RewardCard.h"
#include "engine/platform/Language.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Translation.h"
#include "engine/ui/Node.h"
#include "play/UIViewSystem.h"

namespace stowlark {

void ActivityPage::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  levels_ = &arch.GetSystem<FitmentLevelDataSystem>();
  pieces_ = &arch.GetSystem<FitmentDataSystem>();
  Bind(tilesHolder_, "activityBuildingPageGenerator");
  Bind(tileTemplate_, "activityBuildingPageExample");
}

// Counts the pieces of the outdoor and indoor buildings from their templates. Templates with 6 and
// 4 children give 5 + 3 = 8; an unknown id, a missing template or one without children adds 0.
int ActivityPage::RecordCount(const FitmentLevelDataSystem& levels, int id) {
  auto it = levels.FitmentActivityConfigDictionary.find(id);
  if (it == levels.FitmentActivityConfigDictionary.end()) return 0;
  auto pieces = [](const std::string& address) {
    auto made = UIViewSystem::Instance().GetTemplate(address);
    return made ? std::max(0, static_cast<int>(made->ChildCount()) - 1) : 0;
  };
  // Every child but the base of each building is a piece.
  return pieces(it->second.FitmentActivityBuildingAddress) + pieces(it->second.FitmentActivityIndoorBuildingAddress);
}

void ActivityPage::Present() {
  Show();
  // Unregistered before the tiles are cleared, because the listeners index into tiles_ and would
  // otherwise reach tiles that are gone.
  tileRegistrations_.UnRegisterAll();
  tiles_.clear();
  DropChildren(*tilesHolder_);
  for (const auto& config : levels_->FitmentActivityConfig) {
    const int id = config.FitmentActivityLevelID;
    auto* activity = levels_->Activity(id);
    if (!activity) continue;
    // A kill between the last piece's save and the activity's own leaves
    // every piece placed and the activity unfinished: finish it now.
    if (activity->FitmentActivityLocked.Value() && !activity->FitmentActivityFinished.Value()) {
      const auto [all, placed] = pieces_->GetFitmentActivityBuildingDataCount(id);
      // Without the test for all > 0, an activity with no records yet would count as complete,
      // since 0 equals 0.
      if (all > 0 && placed == all) activity->FitmentActivityFinished.SetValue(true);
    }
    // Counts tiles made so far, not configs, so a skipped activity leaves no gap in the grid.
    const size_t i = tiles_.size();
    Tile tile{tileTemplate_.Make(*tilesHolder_), id};
    // Even indexes go left and odd ones right, and the integer division gives the row: i = 3 lands
    // at x = 170, y = -220 - 420 = -640.
    tile.row.root->SetLocalPosition(
        {(i % 2 == 0 ? -170.0f : 170.0f), -220.0f - 420.0f * static_cast<float>(i / 2)});
    UIViewSystem::Instance().SetSprite(*tile.row.picture, config.FitmentActivityPageAddress);
    OnClick(tile.row.tap, [this, id] {
      auto* a = levels_->Activity(id);
      // A true FitmentActivityLocked means the activity is open, here and in Draw.
      if (a->FitmentActivityLocked.Value() || a->FitmentActivityFinished.Value())
        parts_.activity->Open(id);
      else
        AdvertRouting::Offer(AwardType::ActivityBuilding, id, 0);
    });
    OnClick(tile.row.box, [this, id] { parts_.reward->Offer({true, id}); });
    tiles_.push_back(std::move(tile));
    // Captures the index rather than a reference, since tiles_ may move its elements as it grows.
    auto redraw = [this, i](auto&&...) { Draw(tiles_[i]); };
    tileRegistrations_.Add(activity->FitmentActivityBuildingsUnlocked.Register([redraw](int) { redraw(); }));
    tileRegistrations_.Add(activity->FitmentActivityLocked.Register([redraw](bool) { redraw(); }));
    tileRegistrations_.Add(activity->FitmentActivityFinished.Register([redraw](bool) { redraw(); }));
    tileRegistrations_.Add(activity->FitmentActivityAwardGet.Register([redraw](bool) { redraw(); }));
    Draw(tiles_.back());
  }
}

void ActivityPage::Draw(Tile& tile) {
  auto* activity = levels_->Activity(tile.id);
  const ActivityTileRow& row = tile.row;
  const bool open = activity->FitmentActivityLocked.Value();
  const bool finished = activity->FitmentActivityFinished.Value();
  const bool collected = activity->FitmentActivityAwardGet.Value();
  // Read before the cover is hidden, because it tells whether the pulse was already started for
  // this tile.
  const bool rewardWasShown = row.rewardCover.IsShown();
  // Hidden up front so that the early returns below leave no reward showing.
  row.rewardCover.SetShown(false);
  row.lockedCover.SetShown(!open && !finished);
  if (!open && !finished) {
    // Named, with the way it opens (a tap offers the advert).
    auto it = levels_->FitmentActivityConfigDictionary.find(tile.id);
    const std::string name = it == levels_->FitmentActivityConfigDictionary.end() ? std::string()
                                                                                  : it->second.FitmentActivityBuildingName;
    // The name is captured by value, as the text source outlives this call.
    engine::SetTextSource(&row.count.GetNode(),
                          [name] { return engine::Fmt(engine::Tr("{0} · 看广告解锁"), {engine::Tr(name)}); });
    return;
  }
  if (!finished) {
    // An open activity's records exist before it is counted, so it never
    // reads 0/0.
    pieces_->GetFitmentActivityData(tile.id, RecordCount(*levels_, tile.id) + 1);
    const auto [all, placed] = pieces_->GetFitmentActivityBuildingDataCount(tile.id);
    activity->FitmentActivityBuildingsNumber = all;
    // Set without an event: a listener on this value calls Draw, so an event would lead back into
    // this method.
    activity->FitmentActivityBuildingsUnlocked.SetValueWithoutEvent(placed);
    row.count->text = std::to_string(placed) + "/" + std::to_string(all);
    return;
  }
  engine::SetTranslatedText(*row.count, "已完成");
  auto it = levels_->FitmentActivityConfigDictionary.find(tile.id);
  if (it != levels_->FitmentActivityConfigDictionary.end())
    UIViewSystem::Instance().SetSprite(*row.picture, it->second.FitmentActivityPageCompletedAddress);
  // A collected activity keeps the finished text and picture but shows no reward.
  if (collected) return;
  row.rewardCover.SetShown(true);
  // One endless pulse per tile, bound to its nodes.
  if (rewardWasShown) return;
  // Started only when the cover goes from hidden to shown; otherwise each redraw of a waiting
  // reward would add another endless tween to the same nodes.
  auto pulse = engine::Tweens::NewSequence();
  pulse->Append(engine::Tweens::Scale(row.box.GetNode(), 1.1f, 1.5)->SetEase(engine::Ease::OutElastic));
  pulse->SetLoops(-1, engine::LoopType::Restart);
  engine::Tweens::RotateZ(row.boxFX.GetNode(), 360.0f, 2.0, engine::RotateMode::FastBeyond360)
      ->SetEase(engine::Ease::Linear)
      ->SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace stowlark
