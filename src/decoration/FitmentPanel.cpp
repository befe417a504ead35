/*
 * Assembles the decoration screen from seven attached sub-panels and steers between them. OnInit
 * binds the screen's own widgets, attaches the parts and, only when nothing is missing, gives each
 * part the full set of pointers, so that parts can call one another directly. After that the
 * screen handles the two tabs, the currency counters and the back key, whose press goes to the
 * part that is showing.
 */
#include "decoration/FitmentPanel.h"

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "decoration/ActivityPage.h"
#include "decoration/ActivityView.h"
#include "decoration/CompletionCard.h"
#include "decoration/FragmentPrompt.h"
#include "decoration/RewardCard.h"
#include "decoration/SetBuildView.h"
#include "decoration/SetLineView.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "play/CurrencyCounters.h"
#include "play/UIViewSystem.h"

namespace stowlark {

namespace {

// The flag picks only the label and outline colours; the caller must pass the sprite that goes
// with it.
void Select(DecorationTabRow& tab, bool selected, const char* sprite) {
  UIViewSystem::Instance().SetSprite(*tab.picture, sprite);
  tab.label->color = UIViewSystem::GetColor(selected ? "#fff1ab" : "#ffffff");
  tab.outline->color = UIViewSystem::GetColor(selected ? "#7c5751" : "#696564");
}

}  // namespace

template <typename T>
T* FitmentPanel::AttachPart(const char* name) {
  engine::Widget<engine::Node> root;
  Bind(root, name);
  return root ? engine::PanelService::Instance().Attach<T>(*this, root.Get()) : nullptr;
}

void FitmentPanel::OnInit(engine::PanelData*) {
  players_ = &Stowlark::Interface().GetSystem<PlayerDataSystem>();
  Bind(back_, "btnfitmentBack");
  Bind(coins_, "textCoinNumber");
  Bind(getCoins_, "btnGetCoin");
  Bind(fragments_, "textDecorationFragmentsNumber");
  Bind(getFragments_, "btnGetDecoration");
  BindRow(mainTab_, "btnMainThread");
  BindRow(activityTab_, "btnActivities");
  parts_.screen = this;
  parts_.line = AttachPart<SetLineView>("scrollView");
  parts_.build = AttachPart<SetBuildView>("FitmentPlayPanel");
  parts_.prompt = AttachPart<FragmentPrompt>("SelectObtainDTPanel");
  parts_.page = AttachPart<ActivityPage>("ActivityPagePanel");
  parts_.activity = AttachPart<ActivityView>("FitmentActivityPlayPanel");
  parts_.completion = AttachPart<CompletionCard>("FitmentWinPanel");
  parts_.reward = AttachPart<RewardCard>("ReceiveAwardPanel");
  // A part that cannot bind fails the screen's opening (named there).
  if (!MissingBindings().empty()) return;
  // Joined only now because CompletionCard and FragmentPrompt copy the struct: a part attached
  // after their Join would stay null in their copies.
  parts_.line->Join(parts_);
  parts_.build->Join(parts_);
  parts_.prompt->Join(parts_);
  parts_.page->Join(parts_);
  parts_.activity->Join(parts_);
  parts_.completion->Join(parts_);
  parts_.reward->Join(parts_);

  // The counters others fly rewards to while this screen is up.
  auto& anchors = UIViewSystem::Instance().Anchors();
  UnregisterWhenDestroyed(anchors.Register(Anchor::CoinCounter, coins_.Ref()));
  UnregisterWhenDestroyed(anchors.Register(Anchor::FragmentCounter, fragments_.Ref()));
  // Counters follow coins and fragments for the life of the screen.
  UnregisterWhenDestroyed(players_->Price(PlayerType::Coin).RegisterWithInitValue([this](int) { RefreshCounters(); }));
  UnregisterWhenDestroyed(
      players_->Price(PlayerType::Decoration).RegisterWithInitValue([this](int) { RefreshCounters(); }));

  // This button closes the screen whatever is showing, while OnBack undoes one layer per press.
  OnClick(back_, [this] {
    Close();
    parts_.line->Refresh();
    parts_.build->Clear();
  });
  OnClick(mainTab_.button, [this] { ShowMainLine(); });
  OnClick(activityTab_.button, [this] { ShowActivities(); });
  auto& panels = engine::PanelService::Instance();
  OnClick(getCoins_, [&panels] { panels.Open("GetCoinPanel", nullptr, engine::Layer::Common); });
  OnClick(getFragments_, [&panels] { panels.Open("GetDecorationPanel", nullptr, engine::Layer::Common); });
  ShowMainLine();
}

// Tests the layers in order and handles the first one shown. With the reward card up over a
// finished activity, one press hides the reward card and the next leaves the activity. The result
// is true in every case, even when the press closes the screen.
bool FitmentPanel::OnBack() {
  if (parts_.prompt->IsShown()) {
    parts_.prompt->Hide();
  } else if (parts_.reward->IsShown()) {
    parts_.reward->Hide();
  } else if (parts_.activity->IsShown()) {
    if (parts_.completion->IsShown())
      parts_.activity->Leave();
    else
      parts_.activity->Back();
  } else if (parts_.build->IsShown() || parts_.completion->IsShown()) {
    // A completion card without the activity view belongs to a set, so the set view leaves for
    // both.
    parts_.build->Leave();
  } else {
    Close();
    parts_.build->Clear();
  }
  return true;
}

void FitmentPanel::ShowMainLine() {
  parts_.page->Hide();
  Select(mainTab_, true, "btnMainThreadSelect");
  Select(activityTab_, false, "btnActivities");
}

void FitmentPanel::ShowActivities() {
  parts_.page->Present();
  Select(mainTab_, false, "btnMainThread");
  Select(activityTab_, true, "btnActivitiesSelect");
}

// A change of either currency counts both again, from the values held by the player system.
void FitmentPanel::RefreshCounters() {
  CountCurrencies(Root(), coins_.Ref(), fragments_.Ref(), players_->Value(PlayerType::Coin),
                  players_->Value(PlayerType::Decoration), 0.4, counterSequence_,
                  [] { engine::Log::Info("装修界面货币刷新完成"); });
}

}  // namespace stowlark
