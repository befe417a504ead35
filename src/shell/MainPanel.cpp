#include "shell/MainPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/panels/PanelService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "engine/ui/WidgetAccess.h"
#include "play/StoragePanel.h"
#include "play/CurrencyCounters.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "play/ButtonExtensions.h"

namespace stowlark {

namespace {

constexpr const char* kLockedText = "#473f3b";
constexpr const char* kLockedOutline = "#645c57";
// Won levels read at least as clearly as the ones ahead: a dark brown with
// a warm outline of the same weight as the locked one (a light outline on
// the cream bar washed the label out).
constexpr const char* kWonText = "#5a2e14";
constexpr const char* kWonOutline = "#c98a4b";

template <typename T>
T* Get(const engine::NodeRef& node) {
  return engine::ComponentIn<T>(node.Get());
}

void SetText(const engine::NodeRef& node, const std::string& text) { engine::SetText(node.Get(), text); }


void SetSprite(engine::Node* node, const std::string& sprite) {
  if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr)
    UIViewSystem::Instance().SetSprite(*image, sprite);
}

void SetTextColours(engine::Node* node, const char* text, const char* outline) {
  if (!node) return;
  if (auto* label = node->GetComponent<engine::Text>()) label->color = UIViewSystem::GetColor(text);
  if (auto* border = node->GetComponent<engine::Text2DOutline>()) border->color = UIViewSystem::GetColor(outline);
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
  const LevelConfig& row = it->second;
  SetText(characterName, row.LevelName);
  SetSprite(character.Get(), row.CharacterImageAddress);
  SetText(dialogText, row.CharacterTalkInfo);
  PopDialog();
}

void MainPanel::PopDialog() {
  if (!dialogBox) return;
  if (dialogPop_) dialogPop_->Kill();
  dialogBox->localScale = {0, 0};
  dialogPop_ = engine::Tweens::Scale(*dialogBox, 1.0f, kBubblePopSec)->SetEase(engine::Ease::OutElastic);
}

std::vector<engine::Node*> MainPanel::LevelEntries() const {
  std::vector<engine::Node*> entries;
  if (!levelGenerator) return entries;
  for (auto& child : levelGenerator->Children())
    if (!child->IsDestroyQueued()) entries.push_back(child.get());
  return entries;
}

void MainPanel::RefreshLevelBar(int smallLevel) {
  CurrentLevelConfigs = m_StoragePlaySystem->GetCurrentLevelConfig();
  const size_t n = CurrentLevelConfigs.size();
  auto entries = LevelEntries();
  while (levelTemplate && levelGenerator && entries.size() < n) {
    engine::Node* entry = levelTemplate->Clone(levelGenerator.Get());
    entry->SetActive(true);
    entries.push_back(entry);
  }
  while (entries.size() > n) {
    // Hidden at once so the bar's grid no longer places it.
    entries.back()->SetActive(false);
    entries.back()->Destroy();
    entries.pop_back();
  }

  float v = entries.empty() ? 0.0f : 1.0f / static_cast<float>(entries.size());
  const int level = m_PlayerDataSystem->Value(PlayerType::CurrentLevel);
  auto levelRow = m_LevelSystem->LevelConfig.find(level);
  const std::string mark = levelRow != m_LevelSystem->LevelConfig.end() ? levelRow->second.StumblingBlockAddress : "";
  for (size_t i = 0; i < entries.size(); ++i) {
    engine::Node& entry = *entries[i];
    const int k = static_cast<int>(i) + 1;
    engine::Node* name = entry.Find("levelName");
    SetSprite(entry.Find("base"), "baseLocked");
    SetSprite(entry.Find("levelImage"), mark);
    if (auto* label = name ? name->GetComponent<engine::Text>() : nullptr)
      label->text = LevelSystem::SmallLevelName(level, k);
    SetTextColours(name, kLockedText, kLockedOutline);
    if (k < smallLevel && i < CurrentLevelConfigs.size()) {
      SetSprite(entry.Find("base"), "baseUnlocked");
      SetSprite(entry.Find("levelImage"), CurrentLevelConfigs[i].ItemMaxAddress);
      SetTextColours(name, kWonText, kWonOutline);
      v += 0.1f;
    }
  }
  if (auto* slider = Get<engine::Slider>(Slider)) slider->SetValue(v);
}

void MainPanel::RefreshMysteryBox(int level) {
  auto it = m_LevelSystem->LevelConfig.find(level);
  if (it != m_LevelSystem->LevelConfig.end()) SetSprite(mysteryBox.Get(), it->second.MysteryBoxAddress);
}

}  // namespace stowlark
