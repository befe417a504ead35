#include "shell/MainPanel.h"

#include <string>

#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/panels/PanelService.h"
#include "engine/tween/Tweens.h"
#include "engine/assets/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/WidgetAccess.h"
#include "play/StoragePanel.h"
#include "shell/MainMenuView.h"
#include "play/CurrencyCounters.h"
#include "puzzle/StoragePlaySystem.h"
#include "play/ButtonExtensions.h"

namespace stowlark {

namespace {

template <typename T>
T* Get(const engine::NodeRef& node) {
  return engine::ComponentIn<T>(node.Get());
}

// The other screens open by name: each is registered by its own layer.
void Route(const char* screen) { engine::PanelService::Instance().Open(screen); }

}  // namespace

MainPanel* MainPanel::Open() { return engine::PanelService::Instance().Open<MainPanel>(nullptr, engine::Layer::Common); }

void MainPanel::OnInit(engine::PanelData*) {
  auto& architecture = Stowlark::Interface();
  m_LevelSystem = &architecture.GetSystem<LevelSystem>();
  m_PlayerDataSystem = &architecture.GetSystem<PlayerDataSystem>();
  m_StoragePlaySystem = &architecture.GetSystem<StoragePlaySystem>();
  FindWidgets();

  // The tutorial's first step points at btnStart; the guide screen's route
  // finds it on this panel.
  if (m_PlayerDataSystem->IsNewPlayer.Value()) Route("GuidePanel");

  BindButtons();

  auto& players = *m_PlayerDataSystem;
  UnregisterWhenDestroyed(players.Price(PlayerType::Coin).RegisterWithInitValue([this](int) { RefreshCounters(); }));
  UnregisterWhenDestroyed(
      players.Price(PlayerType::Decoration).RegisterWithInitValue([this](int) { RefreshCounters(); }));
  UnregisterWhenDestroyed(
      players.Price(PlayerType::CurrentLevel).RegisterWithInitValue([this](int level) { RefreshLevelInfo(level); }));
  UnregisterWhenDestroyed(players.Price(PlayerType::CurrentSmallLevel).RegisterWithInitValue([this](int smallLevel) {
    RefreshLevelBar(smallLevel);
  }));
  UnregisterWhenDestroyed(
      players.Price(PlayerType::CurrentLevel).RegisterWithInitValue([this](int level) { RefreshMysteryBox(level); }));

  if (auto* animator = Get<engine::Animator>(character)) animator->Play(animator->clip);

}

void MainPanel::OnShow() {
  PopDialog();
  // Play comes next: the play screen's pictures are made while the menu shows.
  StoragePanel::WarmUp();
}

bool MainPanel::OnBack() {
  engine::PanelService::Instance().Open("QuitConfirmPanel", nullptr, engine::Layer::Popup);
  return true;
}

void MainPanel::FindWidgets() {
  Bind(character, "character");
  Bind(characterName, "characterName");
  Bind(dialogBox, "dialogBox");
  Bind(dialogText, "dialogText");
  Bind(textCoinNumber, "textCoinNumber");
  Bind(textDecorationFragmentsNumber, "textDecorationFragmentsNumber");
  Bind(btnGetCoin, "btnGetCoin");
  Bind(btnGetDecoration, "btnGetDecoration");
  Bind(btnSet, "btnSet");
  Bind(btnIllustrated, "btnIllustrated");
  Bind(btnShop, "btnShop");
  Bind(btnStart, "btnStart");
  Bind(btnFitment, "btnFitment");
  Bind(Slider, "Slider");
  Bind(mysteryBox, "mysteryBox");
  Bind(levelTemplate, "levelTemplate");
  Bind(levelGenerator, "levelGenerator");
}

void MainPanel::BindButtons() {
  OnClick(btnSet.Get(), [] { Route("SetPanel"); });
  OnClick(btnIllustrated.Get(), [] { Route("IllustratedPanel"); });
  OnClick(btnShop.Get(), [] { Route("ShopPanel"); });
  OnClick(btnStart.Get(), [this] {
    m_StoragePlaySystem->refreshTarget = true;
    Route("StoragePanel");
  });
  OnClick(btnFitment.Get(), [] { Route("FitmentPanel"); });
  OnClick(btnGetCoin.Get(), [] { Route("GetCoinPanel"); }, engine::ClickSound::None);
  OnClick(btnGetDecoration.Get(), [] { Route("GetDecorationPanel"); }, engine::ClickSound::None);
}

void MainPanel::RefreshCounters() {
  CountCurrencies(Root(), textCoinNumber, textDecorationFragmentsNumber, m_PlayerDataSystem->Value(PlayerType::Coin),
                  m_PlayerDataSystem->Value(PlayerType::Decoration), kCounterSec, counterSequence_);
}

void MainPanel::RefreshLevelInfo(int level) {
  auto it = m_LevelSystem->LevelConfig.find(level);
  if (it == m_LevelSystem->LevelConfig.end()) return;
  mainmenu::ShowCharacter(Root(), it->second);
  PopDialog();
}

void MainPanel::PopDialog() {
  if (!dialogBox) return;
  if (dialogPop_) dialogPop_->Kill();
  dialogBox->localScale = {0, 0};
  dialogPop_ = engine::Tweens::Scale(*dialogBox, 1.0f, kBubblePopSec)->SetEase(engine::Ease::OutElastic);
}

void MainPanel::RefreshLevelBar(int smallLevel) {
  mainmenu::LevelBar bar = mainmenu::LevelBarOf(*m_LevelSystem, *m_PlayerDataSystem, *m_StoragePlaySystem, smallLevel);
  CurrentLevelConfigs = bar.smallLevels;
  mainmenu::ShowLevelBar(Root(), bar);
}

void MainPanel::RefreshMysteryBox(int level) {
  auto it = m_LevelSystem->LevelConfig.find(level);
  if (it != m_LevelSystem->LevelConfig.end()) mainmenu::ShowMysteryBox(Root(), it->second);
}

}  // namespace stowlark
