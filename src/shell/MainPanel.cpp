/*
 * Runs the main menu. OnInit binds the layout, registers the anchors, wires the buttons and
 * subscribes to the player slots; from then on a changed slot redraws its own part of the menu
 * through a Refresh method. Those methods read the systems and hand the texts and pictures to
 * view_, while the animations and the taps are handled here. The subscriptions deliver the present
 * value on registering, so the system pointers and widgets must be in place before them.
 */
#include "shell/MainPanel.h"

#include <algorithm>
#include <string>

#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Language.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/CurrencyCounters.h"
#include "play/ScreenAnchors.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "shell/PopUpTip.h"

namespace stowlark {

namespace {

// The other screens open by name: each is registered by its own layer.
void Route(const char* screen) { engine::PanelService::Instance().Open(screen); }

}  // namespace

MainPanel* MainPanel::Open() { return engine::PanelService::Instance().Open<MainPanel>(nullptr, engine::Layer::Common); }

void MainPanel::OnInit(engine::PanelData*) {
  auto& architecture = Stowlark::Interface();
  m_LevelSystem = &architecture.GetSystem<LevelSystem>();
  m_PlayerDataSystem = &architecture.GetSystem<PlayerDataSystem>();
  m_StoragePlaySystem = &architecture.GetSystem<StoragePlaySystem>();
  BindAll(view_);
  Bind(characterAnimator_, "character");
  Bind(btnGetCoin_, "btnGetCoin");
  Bind(btnGetDecoration_, "btnGetDecoration");
  Bind(btnSet_, "btnSet");
  Bind(btnIllustrated_, "btnIllustrated");
  Bind(btnShop_, "btnShop");
  Bind(btnStart_, "btnStart");
  Bind(btnFitment_, "btnFitment");
  Bind(btnGift_, "mysteryBoxSpot");
  // With a widget missing nothing below runs, since anchors, clicks and subscriptions all use the
  // bound widgets.
  if (!MissingBindings().empty()) return;

  // What other screens point at: rewards fly to the counters, the tutorial
  // frames the play button.
  auto& anchors = UIViewSystem::Instance().Anchors();
  UnregisterWhenDestroyed(anchors.Register(Anchor::CoinCounter, view_.CoinCounter().Ref()));
  UnregisterWhenDestroyed(anchors.Register(Anchor::FragmentCounter, view_.FragmentCounter().Ref()));
  UnregisterWhenDestroyed(anchors.Register(Anchor::MenuPlayButton, btnStart_.Ref()));

  // Comes after the anchors, because the guide's first step points at the play button through
  // MenuPlayButton.
  if (m_PlayerDataSystem->IsNewPlayer.Value()) Route("GuidePanel");

  BindButtons();

  auto& players = *m_PlayerDataSystem;
  // Either currency refreshes both counters, as the two share one counting sequence.
  UnregisterWhenDestroyed(players.Price(PlayerType::Coin).RegisterWithInitValue([this](int) { RefreshCounters(); }));
  UnregisterWhenDestroyed(
      players.Price(PlayerType::Decoration).RegisterWithInitValue([this](int) { RefreshCounters(); }));
  UnregisterWhenDestroyed(
      players.Price(PlayerType::CurrentLevel).RegisterWithInitValue([this](int level) { RefreshLevelInfo(level); }));
  // The bar takes the small level from this call but reads CurrentLevel from its slot, so code
  // that moves to a new level has to set CurrentLevel first.
  UnregisterWhenDestroyed(players.Price(PlayerType::CurrentSmallLevel).RegisterWithInitValue([this](int smallLevel) {
    RefreshLevelBar(smallLevel);
  }));
  UnregisterWhenDestroyed(
      players.Price(PlayerType::CurrentLevel).RegisterWithInitValue([this](int level) { RefreshMysteryBox(level); }));

  characterAnimator_->Play(characterAnimator_->clip);
}

void MainPanel::OnShow() {
  opening_ = true;
  Later(kOpeningSec, [this] { opening_ = false; });
  PopDialog();
  // Play comes next: the play screen's pictures are made while the menu shows.
  StoragePanel::WarmUp();
}

bool MainPanel::OnBack() {
  engine::PanelService::Instance().Open("QuitConfirmPanel", nullptr, engine::Layer::Popup);
  return true;
}

// The flag is read at the tap, not at binding, so one wrapper covers each later showing as well.
void MainPanel::OnMenuClick(const engine::Widget<engine::Button>& button, std::function<void()> fn) {
  OnClick(button, [this, fn = std::move(fn)] {
    if (!opening_) fn();
  });
}

void MainPanel::BindButtons() {
  OnMenuClick(btnSet_, [] { Route("SetPanel"); });
  OnMenuClick(btnIllustrated_, [] { Route("IllustratedPanel"); });
  OnMenuClick(btnShop_, [] { Route("ShopPanel"); });
  OnMenuClick(btnStart_, [this] {
    // Raised before the route, so the play screen finds it set when it opens.
    m_StoragePlaySystem->refreshTarget = true;
    Route("StoragePanel");
  });
  OnMenuClick(btnFitment_, [] { Route("FitmentPanel"); });
  OnMenuClick(btnGetCoin_, [] { Route("GetCoinPanel"); });
  OnMenuClick(btnGetDecoration_, [] { Route("GetDecorationPanel"); });
  OnMenuClick(btnGift_, [this] { ShowGiftTip(); });
}

// The count picks the plural form and is cast to unsigned, so it must not be negative; ShowGiftTip
// passes at least 1.
std::string MainPanel::GiftTip(int smallLevelsLeft) {
  return engine::Fmt(engine::TrN("再过{0}小关，到图鉴里开盲盒", "再过{0}小关，到图鉴里开盲盒",
                                 uint64_t(smallLevelsLeft)),
                     {std::to_string(smallLevelsLeft)});
}

void MainPanel::ShowGiftTip() {
  // The small level being played counts: it is not cleared yet.
  const int smallLevels = static_cast<int>(m_StoragePlaySystem->GetCurrentLevelConfig().size());
  // CurrentSmallLevel counts from 1: with 5 small levels and the third being played, 2 are won and
  // the tip says 3. Past the last one the difference is 0, which the max below lifts to 1.
  const int won = m_PlayerDataSystem->Value(PlayerType::CurrentSmallLevel) - 1;
  PopUpTip::Show(GiftTip(std::max(1, smallLevels - won)));
}

void MainPanel::RefreshCounters() {
  CountCurrencies(Root(), view_.CoinCounter().Ref(), view_.FragmentCounter().Ref(),
                  m_PlayerDataSystem->Value(PlayerType::Coin), m_PlayerDataSystem->Value(PlayerType::Decoration),
                  kCounterSec, counterSequence_);
}

void MainPanel::RefreshLevelInfo(int level) {
  auto it = m_LevelSystem->LevelConfig.find(level);
  // A level without a row keeps the character and line already shown, and the bubble does not pop.
  if (it == m_LevelSystem->LevelConfig.end()) return;
  view_.ShowCharacter(it->second);
  PopDialog();
}

void MainPanel::PopDialog() {
  // A pop may still be running, for example when OnShow follows the first RefreshLevelInfo; two
  // tweens would both write the box's scale.
  if (dialogPop_) dialogPop_->Kill();
  engine::Node& box = view_.DialogBox().GetNode();
  box.localScale = {0, 0};
  dialogPop_ = engine::Tweens::Scale(box, 1.0f, kBubblePopSec)->SetEase(engine::Ease::OutElastic);
}

void MainPanel::RefreshLevelBar(int smallLevel) {
  view_.ShowLevelBar(mainmenu::LevelBarOf(*m_LevelSystem, *m_PlayerDataSystem, *m_StoragePlaySystem, smallLevel));
}

void MainPanel::RefreshMysteryBox(int level) {
  auto it = m_LevelSystem->LevelConfig.find(level);
  if (it != m_LevelSystem->LevelConfig.end()) view_.ShowMysteryBox(it->second);
}

}  // namespace stowlark
