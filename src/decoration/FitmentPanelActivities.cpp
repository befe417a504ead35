// The activity page of the decoration screen (one tile per activity: locked,
// in progress, finished with its treasure box), the completion panel of an
// activity and its reward.
#include <algorithm>
#include <string>

#include "core/AdvertRouting.h"
#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "decoration/FitmentPanel.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/WidgetAccess.h"
#include "decoration/NodeViews.h"
#include "play/UIViewSystem.h"

namespace stowlark {
namespace {

using decoration::SetShown;
using decoration::SetSprite;
using decoration::DestroyChildren;

using engine::Node;

// Makes a whole instance of the template just to count its children, and drops it on return. An
// unknown template counts as 0.
int ChildCountOf(const std::string& templateName) {
  auto made = UIViewSystem::Instance().GetTemplate(templateName);
  return made ? static_cast<int>(made->ChildCount()) : 0;
}

}  // namespace

// The count comes from the building templates, not from saved records, so it can be used before
// any record exists. An ID that is not in the configuration gives 0.
int FitmentPanel::ActivityRecordCount(int activityLevelID) const {
  auto it = m_FitmentLevelDataSystem->FitmentActivityConfigDictionary.find(activityLevelID);
  if (it == m_FitmentLevelDataSystem->FitmentActivityConfigDictionary.end()) return 0;
  // Every child but the base of each building is a piece: N + M records.
  const int outdoor = ChildCountOf(it->second.FitmentActivityBuildingAddress);
  const int indoor = ChildCountOf(it->second.FitmentActivityIndoorBuildingAddress);
  // The two bases are taken off separately: 9 outdoor and 6 indoor children give 8 + 5 = 13
  // pieces. The clamp matters for an absent building, which would otherwise count as -1 and take a
  // piece from the other one.
  return std::max(0, outdoor - 1) + std::max(0, indoor - 1);
}

void FitmentPanel::BindActivityWidgets() {
  Bind(activityBuildingPageExample, "activityBuildingPageExample");
  Bind(activityBuildingPageGenerator, "activityBuildingPageGenerator");
  Bind(fitmentActivityBackGround, "fitmentActivityBackGround");
  Bind(buildingActivityGenerator, "buildingActivityGenerator");
  Bind(btnActivityTips, "btnActivityTips");
  Bind(btnActivityBack, "btnActivityBack");
  Bind(btnActivityGeneratorBuilding, "btnActivityGeneratorBuilding");
  Bind(textActivityTitleName, "textActivityTitleName");
  Bind(generatorActivityNumber, "generatorActivityNumber");
  Bind(textActivityGeneratorNumber, "textActivityGeneratorNumber");
  Bind(imageActivityGenerator, "imageActivityGenerator");
  // The tile template is hidden here, so ActivityBuildingPageInit has to activate each clone
  // itself.
  SetShown(activityBuildingPageExample.Get(), false);
}

// Rebuilds the page from nothing. Subscriptions are dropped before the tiles they redraw are
// destroyed; otherwise each visit would add another set of callbacks to activities that outlive
// the tiles.
void FitmentPanel::ActivityBuildingPageInit() {
  tileRegistrations_.UnRegisterAll();
  DestroyChildren(activityBuildingPageGenerator);
  if (!activityBuildingPageExample || !activityBuildingPageGenerator) return;
  int i = 0;
  for (const auto& row : m_FitmentLevelDataSystem->FitmentActivityConfig) {
    const int id = row.FitmentActivityLevelID;
    auto* activity = m_FitmentLevelDataSystem->Activity(id);
    if (!activity) continue;
    // A kill between the last piece's save and the activity's own leaves
    // every piece placed and the activity unfinished: finish it now.
    if (activity->FitmentActivityLocked.Value() && !activity->FitmentActivityFinished.Value()) {
      const auto [all, placed] = m_FitmentDataSystem->GetFitmentActivityBuildingDataCount(id);
      // The test for all > 0 keeps an activity without any records from passing as complete, since
      // 0 placed of 0 would match. This happens before the tile subscribes, so the change causes
      // no extra redraw of this tile.
      if (all > 0 && placed == all) activity->FitmentActivityFinished.SetValue(true);
    }
    Node* tile = activityBuildingPageExample->Clone(activityBuildingPageGenerator.Get());
    tile->SetActive(true);
    // Two columns, filled row by row: tiles 0 and 1 at (-170, -220) and (170, -220), tile 2 at
    // (-170, -640). The index counts tiles made, not configuration rows, so a skipped activity
    // leaves no gap.
    tile->SetLocalPosition({(i % 2 == 0 ? -170.0f : 170.0f), -220.0f - 420.0f * static_cast<float>(i / 2)});
    ++i;
    SetSprite(tile->FindChild("activityBuildingPageImage"), row.FitmentActivityPageAddress);
    engine::NodeRef tileRef(tile);
    // Holds the tile by reference and checks it at each call, because an activity can change after
    // its tile has been destroyed.
    auto refresh = [this, id, tileRef](auto&&...) {
      if (Node* t = tileRef.Get()) RefreshActivityBuildingPage(id, *t);
    };
    tileRegistrations_.Add(activity->FitmentActivityBuildingsUnlocked.Register([refresh](int) { refresh(); }));
    tileRegistrations_.Add(activity->FitmentActivityLocked.Register([refresh](bool) { refresh(); }));
    tileRegistrations_.Add(activity->FitmentActivityFinished.Register([refresh](bool) { refresh(); }));
    tileRegistrations_.Add(activity->FitmentActivityAwardGet.Register([refresh](bool) { refresh(); }));
    // Register alone reports only later changes, so the first drawing has to be asked for.
    refresh();
  }
}

// Draws a tile in one of three states: locked, in progress or finished. FitmentActivityLocked is
// true for an activity that is open, which is why it is read into a variable named open.
void FitmentPanel::RefreshActivityBuildingPage(int activityLevelID, Node& tile) {
  auto* activity = m_FitmentLevelDataSystem->Activity(activityLevelID);
  Node* image = tile.FindChild("activityBuildingPageImage");
  Node* text = tile.FindChild("trextActivityBuildingNumber");
  Node* lockedCover = tile.FindChild("lockedCover");
  Node* awardCover = tile.FindChild("awardCover");
  if (!activity || !image) return;
  const bool open = activity->FitmentActivityLocked.Value();
  const bool finished = activity->FitmentActivityFinished.Value();
  const bool collected = activity->FitmentActivityAwardGet.Value();
  // Has to be read before the cover is hidden on the next line. It tells the end of this method
  // whether the treasure box is already animated.
  const bool rewardWasShown = awardCover && awardCover->ActiveSelf();
  SetShown(awardCover, false);
  // An activity that is finished counts as reachable even if its open flag is not set. For a
  // locked one, a tap offers an advert that names the activity instead of opening the view.
  if (!open && !finished) {
    engine::SetText(text, "未解锁");
    SetShown(lockedCover, true);
    OnClick(image, [activityLevelID] { AdvertRouting::Offer(AwardType::ActivityBuilding, activityLevelID, 0); },
            engine::ClickSound::None);
    return;
  }
  SetShown(lockedCover, false);
  OnClick(image, [this, activityLevelID] { FitmentActivityPlayBuildingInit(activityLevelID); },
          engine::ClickSound::None);
  if (!finished) {
    // An open activity's records exist before it is counted, so it never
    // reads 0/0.
    m_FitmentDataSystem->GetFitmentActivityData(activityLevelID, ActivityRecordCount(activityLevelID) + 1);
    const auto [all, placed] = m_FitmentDataSystem->GetFitmentActivityBuildingDataCount(activityLevelID);
    activity->FitmentActivityBuildingsNumber = all;
    // Written without an event because this property's own subscription calls this method; a
    // normal SetValue here could start another refresh from inside the current one.
    activity->FitmentActivityBuildingsUnlocked.SetValueWithoutEvent(placed);
    engine::SetText(text, std::to_string(placed) + "/" + std::to_string(all));
    return;
  }
  engine::SetText(text, "已完成");
  auto it = m_FitmentLevelDataSystem->FitmentActivityConfigDictionary.find(activityLevelID);
  if (it != m_FitmentLevelDataSystem->FitmentActivityConfigDictionary.end())
    SetSprite(image, it->second.FitmentActivityPageCompletedAddress);
  // With the reward collected, the tile keeps the completed picture and its tap into the view, but
  // no box.
  if (collected || !awardCover) return;
  SetShown(awardCover, true);
  Node* box = awardCover->FindChild("activityTreasureBox");
  Node* fx = awardCover->FindChild("activityTreasureBoxFX");
  OnClick(box, [this, activityLevelID] { FitmentActivityAwardGetPanel(activityLevelID); }, engine::ClickSound::None);
  // One endless pulse per tile, bound to its nodes.
  if (rewardWasShown) return;
  if (box) {
    auto pulse = engine::Tweens::NewSequence();
    pulse->Append(engine::Tweens::Scale(*box, 1.1f, 1.5)->SetEase(engine::Ease::OutElastic));
    pulse->SetLoops(-1, engine::LoopType::Restart);
  }
  if (fx)
    engine::Tweens::RotateZ(*fx, 360.0f, 2.0, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
}

// --- Completion and reward. ---

void FitmentPanel::WinFitmentActivityInit() {
  SetShown(FitmentWinPanel.Get(), true);
  OnClick(FitmentWinDarkBG.Get(), [this] { SetShown(FitmentWinPanel.Get(), false); }, engine::ClickSound::None);
  // Saved as soon as the panel appears, not when the reward is taken. The activity's tile is
  // subscribed to this flag, so it changes to its finished look behind the view.
  if (auto* activity = m_FitmentLevelDataSystem->Activity(currentFitmentID))
    activity->FitmentActivityFinished.SetValue(true);
  auto it = m_FitmentLevelDataSystem->FitmentActivityConfigDictionary.find(currentFitmentID);
  if (it != m_FitmentLevelDataSystem->FitmentActivityConfigDictionary.end() && fitmentGenerator) {
    // Clears the building left by an earlier completion, which would otherwise lie under the new
    // one.
    DestroyChildren(fitmentGenerator);
    if (auto made = UIViewSystem::Instance().GetTemplate(it->second.FitmentActivityBuildingAddress)) {
      Node* building = fitmentGenerator->AddChild(std::move(made));
      building->SetLocalPosition({0, 0});
      building->localScale = {0.45f, 0.45f};
      // _build now points at the copy in this panel instead of a building in a view. The copy is
      // of the outdoor building only.
      _build = building;
    }
  }
  // Leaves without paying. The reward flag stays unset, so the tile's treasure box still offers
  // the reward later.
  OnClick(btnFitmentWinBack.Get(), [this] {
    ClearFitmentActivityPlayPanel();
    HideRewardPanels();
  }, engine::ClickSound::None);
  OnClick(btnFitmentWinGetAward.Get(), [this] { FitmentActivityAwardGetPanel(currentFitmentID); },
          engine::ClickSound::None);
}

// Reached from the completion panel and from a tile's treasure box. It puts an activity ID into
// fitmentID, the member that FitmentAwardGet uses for set numbers, so each handler must look it up
// in the matching table.
void FitmentPanel::FitmentActivityAwardGetPanel(int activityID) {
  SetShown(ReceiveAwardPanel.Get(), true);
  fitmentID = activityID;
  if (!FillAwardRows(kActivityCoinAward, kActivityDecorationAward)) return;
  OnClick(btnGetAward.Get(), [this] {
    auto* activity = m_FitmentLevelDataSystem->Activity(this->fitmentID);
    // Collected once: a second tap of a stale panel pays nothing.
    if (!activity || !activity->FitmentActivityFinished.Value() || activity->FitmentActivityAwardGet.Value()) {
      SetShown(ReceiveAwardPanel.Get(), false);
      return;
    }
    // Set before the payment, and the tile's subscription hides the box at once. A player with 350
    // coins then has 550, and 20 more fragments.
    activity->FitmentActivityAwardGet.SetValue(true);
    auto& coins = m_PlayerDataSystem->Price(PlayerType::Coin);
    auto& fragments = m_PlayerDataSystem->Price(PlayerType::Decoration);
    coins.SetValue(coins.Value() + kActivityCoinAward);
    fragments.SetValue(fragments.Value() + kActivityDecorationAward);
    // The rows are remembered before the panels are put away, and the flights start from them
    // afterwards.
    engine::NodeRef from1 = award1, from2 = award2;
    ClearFitmentActivityPlayPanel();
    HideRewardPanels();
    auto& view = UIViewSystem::Instance();
    if (from1 && coinTarget) view.CurrencyPlayAnimation(*from1, *coinTarget, CurrencyType::Coin);
    if (from2 && decorationTarget) view.CurrencyPlayAnimation(*from2, *decorationTarget, CurrencyType::Decoration);
  });
  OnClick(btnGetDoubleAward.Get(), [this] {
    // Makes OnWinDoubleReward pass the advert's answer to OnActivityWinDoubleReward instead of
    // treating the ID as a set number.
    isActivity = true;
    // The advert reports no ID: the offer names the activity now.
    m_FitmentLevelDataSystem->OfferWinDouble(true, this->fitmentID);
    AdvertRouting::Offer(AwardType::FitmentWinDouble, 0, 0);
  });
}

// Ignores the ID and adds no currency; it closes the panels and plays the flights. It does not
// redraw the tiles, as each is subscribed to its activity's reward flag.
void FitmentPanel::OnActivityWinDoubleReward(int) {
  engine::NodeRef from1 = award1, from2 = award2;
  ClearFitmentActivityPlayPanel();
  HideRewardPanels();
  auto& view = UIViewSystem::Instance();
  if (from1 && coinTarget) view.CurrencyPlayAnimation(*from1, *coinTarget, CurrencyType::Coin);
  if (from2 && decorationTarget) view.CurrencyPlayAnimation(*from2, *decorationTarget, CurrencyType::Decoration);
}

}  // namespace stowlark
