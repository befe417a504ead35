#include "play/WinPanel.h"

#include <string>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/assets/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/EndPanel.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "engine/ui/WidgetAccess.h"
#include "engine/platform/Language.h"
#include "engine/ui/Translation.h"

namespace stowlark {

using engine::Node;

namespace {

PlayerDataSystem& Players() { return Stowlark::Interface().GetSystem<PlayerDataSystem>(); }
StoragePlaySystem& Model() { return Stowlark::Interface().GetSystem<StoragePlaySystem>(); }
int Slot(PlayerType type) { return Players().Value(type); }

engine::Button* ButtonOf(Node* node) { return engine::ComponentIn<engine::Button>(node); }

void SetSprite(Node* node, const std::string& sprite) {
  if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr) UIViewSystem::Instance().SetSprite(*image, sprite);
}

// The main menu's counter the rewards fly to; null while the menu is closed.
Node* MainMenuCounter(const char* name) {
  Node* menu = engine::PanelService::Instance().Find("MainPanel");
  return menu ? menu->Find(std::string("**/") + name) : nullptr;
}

}  // namespace

void WinPanel::OnInit(engine::PanelData*) {
  Bind(btnNextStage, "btnNextStage");
  Bind(btnDoubleAwardButton, "btnDoubleAwardButton");
  Bind(textAwardText, "textAwardText");
  Bind(btnBackMain, "btnBackMain");
  Bind(awardGenerator, "awardGenerator");
  Bind(awardExample, "awardExample");
  Bind(showStorageFX, "showStorageFX");
  Bind(showStorageText, "showStorageText");
  Bind(showStorageImage, "showStorageImage");
  Bind(winBestStreakNumber, "winBestStreakNumber");
  Bind(winCurrentStreakNumber, "winCurrentStreakNumber");
  Bind(winBestComboNumber, "winBestComboNumber");
  Bind(winCurrentComboNumber, "winCurrentComboNumber");
  Bind(streakAdditionNumber, "streakAdditionNumber");
  Bind(comboAdditionNumber, "comboAdditionNumber");
  // The way-on buttons carry several listeners (the flights join them).
  UnregisterWhenDestroyed(engine::Unregister([next = btnNextStage, back = btnBackMain] {
    for (const engine::NodeRef& ref : {next, back})
      if (auto* button = ButtonOf(ref.Get())) button->onClick.RemoveAllListeners();
  }));
}

void WinPanel::WinPanelInit() {
  if (Node* fx = showStorageFX.Get()) {
    engine::Tweens::RotateZ(*fx, 360.0f, 2.0, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
  }
  if (Node* image = showStorageImage.Get())
    if (auto* animator = image->GetComponent<engine::Animator>()) animator->Play("characterIllustratedIdle");

  auto* next = ButtonOf(btnNextStage.Get());
  auto* back = ButtonOf(btnBackMain.Get());
  if (next) {
    next->onClick.RemoveAllListeners();
    next->onClick.AddListener([this] { NextStage(); });
  }
  if (back) {
    back->onClick.RemoveAllListeners();
    back->onClick.AddListener([this] { BackToMain(); });
  }

  // Decided once, with the position at the first activation: the play
  // screen closes after every tenth small level, so the last one is always
  // reached through a new opening.
  auto& levels = Stowlark::Interface().GetSystem<LevelSystem>();
  const auto& rows = Model().StorageItemLevelConfig;
  lastSmallLevel_ = !levels.LevelDataBindable.empty() && !rows.empty() &&
                    Slot(PlayerType::CurrentLevel) == levels.LevelDataBindable.rbegin()->second->LevelConfig.LevelID &&
                    Slot(PlayerType::CurrentSmallLevel) == rows.back().SmallLevelId;

  OnClick(btnDoubleAwardButton.Get(), [] { AdvertRouting::Offer(AwardType::WinPanelDouble, 0, 0); },
          engine::ClickSound::None);
  // ADManager applies the win double through this screen.
  UnregisterWhenDestroyed(AdRewardEvents::Register(AwardType::WinPanelDouble, [this](const AdReward&) {
    if (!IsShown()) return;
    OnMultiplierReward();
    PlayGetAwardAnimation();
  }));
}

void WinPanel::OpenEndPanel() { EndPanel::Open(); }

void WinPanel::WinPanelRefresh() {
  auto& players = Players();
  auto& model = Model();
  if (players.IsNewPlayer.Value()) winPanelShow.SetValue(true);
  Show();
  StartButtons();

  const auto& row = model.CurrentItemLevelConfig;
  awardIndex = row.AwardProb;
  engine::AudioService::Instance().PlaySound("winSound");
  model.ClearSteps();  // no undo across a win

  // The figures the player is about to have: the streak rises when the
  // small level advances.
  reward_ = WinRewardTable::Draw(awardIndex, Slot(PlayerType::CurrentCombo), Slot(PlayerType::CurrentStreak), reward_);
  const Rows rows = Fill(Root(), ViewFor(awardIndex, reward_));
  award = rows.coins;
  dfAward = rows.fragments;
  award2 = rows.prop;

  StoragePanel& play = Play();
  play.coinNumber = reward_.coins;
  play.decorationFragmentsNumber = reward_.fragments;
  play.backPropNumber = reward_.backProps;
  play.refreshPropNumber = reward_.refreshProps;

  GenerateAndApplyBaseReward();

  // The flights start after the way-on listener bound at the first
  // activation; one listener each, however many wins this panel shows.
  auto* next = ButtonOf(btnNextStage.Get());
  auto* back = ButtonOf(btnBackMain.Get());
  if (next) {
    next->onClick.RemoveListener(nextFlightListener_);
    nextFlightListener_ = next->onClick.AddListener([this] { PlayGetAwardAnimation(); });
  }
  if (back) {
    back->onClick.RemoveListener(backFlightListener_);
    backFlightListener_ = back->onClick.AddListener([this] { PlayGetAwardAnimation(); });
  }
}

WinPanel::View WinPanel::ViewFor(int awardIndex, const WinReward& reward) {
  View win;
  const int level = Slot(PlayerType::CurrentLevel);
  win.figure = Model().CurrentItemLevelConfig.ItemMaxAddress;
  auto& levels = Stowlark::Interface().GetSystem<LevelSystem>();
  std::string levelName;
  if (auto it = levels.LevelDataBindable.find(level); it != levels.LevelDataBindable.end())
    levelName = engine::Tr(it->second->LevelConfig.LevelName);
  win.title = levelName + " " + LevelSystem::SmallLevelName(level, Slot(PlayerType::CurrentSmallLevel));
  const int streak = Slot(PlayerType::CurrentStreak);
  const int maxStreak = Slot(PlayerType::MaxStreak);
  win.combo = Slot(PlayerType::CurrentCombo);
  win.bestCombo = Slot(PlayerType::MaxCombo);
  win.streak = streak + 1;
  win.bestStreak = streak >= maxStreak ? maxStreak + 1 : maxStreak;
  win.reward = reward;
  if (auto table = WinRewardTable::Row(awardIndex)) {
    win.propSprite = table->propSprite;
    win.propName = table->propName;
  }
  return win;
}

WinPanel::Rows WinPanel::Fill(Node& panel, const View& win) {
  auto part = [&panel](const char* name) { return panel.Find(std::string("**/") + name); };
  SetSprite(part("showStorageImage"), win.figure);
  engine::SetText(part("showStorageText"), win.title);
  engine::SetText(part("winCurrentComboNumber"), std::to_string(win.combo));
  engine::SetText(part("winBestComboNumber"), std::to_string(win.bestCombo));
  engine::SetText(part("winCurrentStreakNumber"), std::to_string(win.streak));
  engine::SetText(part("winBestStreakNumber"), std::to_string(win.bestStreak));
  engine::SetText(part("streakAdditionNumber"), std::to_string(win.reward.streakBonus));
  engine::SetText(part("comboAdditionNumber"), std::to_string(win.reward.comboBonus));

  Rows rows;
  Node* example = part("awardExample");
  Node* generator = part("awardGenerator");
  if (generator) generator->DestroyAllChildren();
  auto makeRow = [&](const std::string& sprite, const char* name, const std::string& number) -> Node* {
    if (!example || !generator) return nullptr;
    Node* row = example->Clone(generator);
    row->SetActive(true);
    SetSprite(row->FindChild("awardImage"), sprite);
    engine::SetTranslatedText(row->FindChild("awardName"), name);
    // A number not known yet keeps the example's.
    if (!number.empty()) engine::SetText(row->FindChild("awardNumber"), number);
    return row;
  };
  rows.coins = makeRow("coinIMG", engine::N_("金币"), win.coinsKnown ? std::to_string(win.reward.coins) : "");
  rows.fragments = makeRow("decorationFragments", engine::N_("装修碎片"), std::to_string(win.reward.fragments));
  if (!win.propSprite.empty()) rows.prop = makeRow(win.propSprite, win.propName.c_str(), "1");
  engine::SetTranslatedText(part("textAwardText"), win.reward.multiplierText);
  return rows;
}

WinPanel::View WinPanel::Ahead() const {
  const int index = Model().CurrentItemLevelConfig.AwardProb;
  View win = ViewFor(
      index, WinRewardTable::Undrawn(index, Slot(PlayerType::CurrentCombo), Slot(PlayerType::CurrentStreak), reward_));
  win.coinsKnown = !win.reward.hasRow;
  return win;
}

void WinPanel::GenerateAndApplyBaseReward() {
  baseCoin = reward_.coins;
  baseFragment = reward_.fragments;
  if (awardIndex == 0) baseProp = 0;
  else if (awardIndex == 1) baseProp = reward_.backProps;
  else if (awardIndex == 2) baseProp = reward_.refreshProps;
  WinRewardTable::PayBase(Players(), reward_);
  Model().EndWin();  // the winning board and its reward are saved together
}

void WinPanel::PlayGetAwardAnimation() {
  Node* coinTarget = MainMenuCounter("textCoinNumber");
  Node* fragmentTarget = MainMenuCounter("textDecorationFragmentsNumber");
  auto& view = UIViewSystem::Instance();
  if (coinTarget && award2) {
    if (awardIndex == 1) view.PropPlayAnimation(*award2, *coinTarget, CurrencyType::BackProp);
    if (awardIndex == 2) view.PropPlayAnimation(*award2, *coinTarget, CurrencyType::RefreshProp);
  }
  if (coinTarget && award) view.CurrencyPlayAnimation(*award, *coinTarget, CurrencyType::Coin);
  if (fragmentTarget && dfAward) view.CurrencyPlayAnimation(*dfAward, *fragmentTarget, CurrencyType::Decoration);
}

void WinPanel::OnMultiplierReward() {
  if (auto row = WinRewardTable::Row(awardIndex)) GiveReward(row->advertMultiplier);
  DisableButtons();
  NextStage();
}

void WinPanel::GiveReward(int multiplier) {
  WinReward base;
  base.coins = baseCoin;
  base.fragments = baseFragment;
  base.backProps = baseProp;
  base.advertMultiplier = multiplier;
  WinRewardTable::PayMultiplied(Players(), base);
}

void WinPanel::StartButtons() {
  SetInteractable(btnNextStage.Get(), true);
  SetInteractable(btnDoubleAwardButton.Get(), true);
}

void WinPanel::DisableButtons() {
  SetInteractable(btnNextStage.Get(), false);
  SetInteractable(btnDoubleAwardButton.Get(), false);
}

void WinPanel::NextStage() {
  // The game's last small level has no next one: the end panel ends the
  // run without a progression (which would reset the board and raise the
  // streak at every press).
  if (lastSmallLevel_) {
    Play().Close();
    OpenEndPanel();
    return;
  }
  auto& model = Model();
  model.refreshTarget = true;
  auto& small = Players().Price(PlayerType::CurrentSmallLevel);
  if (small.Value() == 10) {
    Play().Close();
    small.SetValue(small.Value() + 1);
    return;
  }
  small.SetValue(small.Value() + 1);  // progression sets up the next board
  Play().Init();
  Hide();
  if (Players().IsNewPlayer.Value()) winPanelShow.SetValue(false);
}

void WinPanel::BackToMain() {
  if (lastSmallLevel_) {
    Play().Close();
    OpenEndPanel();
    return;
  }
  auto& small = Players().Price(PlayerType::CurrentSmallLevel);
  small.SetValue(small.Value() + 1);
  Play().Close();
}

}  // namespace stowlark
