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
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/EndPanel.h"
#include "play/LevelEndPanels.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "play/SubPanelWidgets.h"

namespace stowlark {

using engine::Node;

namespace {

PlayerDataSystem& Players() { return Stowlark::Interface().GetSystem<PlayerDataSystem>(); }
StoragePlaySystem& Model() { return Stowlark::Interface().GetSystem<StoragePlaySystem>(); }
int Slot(PlayerType type) { return Players().Value(type); }

void SetSprite(Node* node, const std::string& sprite) {
  if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr) UIViewSystem::Instance().SetSprite(*image, sprite);
}

void SetInteractable(Node* node, bool interactable) {
  if (auto* button = ButtonOf(node)) button->interactable = interactable;
}

// The main menu's counter the rewards fly to; null while the menu is closed.
Node* MainMenuCounter(const char* name) {
  Node* menu = engine::PanelService::Instance().Find("MainPanel");
  return menu ? menu->Find(std::string("**/") + name) : nullptr;
}

}  // namespace

WinPanel::WinPanel(StoragePanel& panel) : panel_(panel) {}

WinPanel::~WinPanel() {
  life_.reset();
  registrations_.UnRegisterAll();
  // The buttons may outlive this object: their listeners point at it.
  ClearClicks({&btnNextStage, &btnDoubleAwardButton, &btnBackMain});
}

bool WinPanel::Bind(Node& storagePanelRoot) {
  SubPanelFinder finder(storagePanelRoot, "WinPanel");
  if (!finder.Root()) return false;
  root_ = finder.Root();
  finder.Find(btnNextStage, "btnNextStage");
  finder.Find(btnDoubleAwardButton, "btnDoubleAwardButton");
  finder.Find(textAwardText, "textAwardText");
  finder.Find(btnBackMain, "btnBackMain");
  finder.Find(awardGenerator, "awardGenerator");
  finder.Find(awardExample, "awardExample");
  finder.Find(showStorageFX, "showStorageFX");
  finder.Find(showStorageText, "showStorageText");
  finder.Find(showStorageImage, "showStorageImage");
  finder.Find(winBestStreakNumber, "winBestStreakNumber");
  finder.Find(winCurrentStreakNumber, "winCurrentStreakNumber");
  finder.Find(winBestComboNumber, "winBestComboNumber");
  finder.Find(winCurrentComboNumber, "winCurrentComboNumber");
  finder.Find(streakAdditionNumber, "streakAdditionNumber");
  finder.Find(comboAdditionNumber, "comboAdditionNumber");
  return finder.Complete();
}

void WinPanel::Hide() {
  if (Node* root = root_.Get()) root->SetActive(false);
}

bool WinPanel::IsShown() const { return root_ && root_->ActiveSelf(); }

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
  auto* doubled = ButtonOf(btnDoubleAwardButton.Get());
  if (doubled) doubled->onClick.RemoveAllListeners();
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

  if (doubled) {
    doubled->onClick.RemoveAllListeners();
    doubled->onClick.AddListener([] { AdvertRouting::Offer(AwardType::WinPanelDouble, 0, 0); });
  }
  // ADManager applies the win double through this screen.
  std::weak_ptr<int> alive = life_;
  registrations_.Add(AdRewardEvents::Register(AwardType::WinPanelDouble, [this, alive](const AdReward&) {
    if (alive.expired() || !IsShown()) return;
    OnMultiplierReward();
    PlayGetAwardAnimation();
  }));
}

void WinPanel::OpenEndPanel() { EndPanel::Open(); }

void WinPanel::WinPanelRefresh() {
  auto& players = Players();
  auto& model = Model();
  if (players.IsNewPlayer.Value()) winPanelShow.SetValue(true);
  if (Node* root = root_.Get()) {
    root->SetActive(true);
    LevelEndPanels::PopIn(root);
  }
  StartButtons();

  const auto& row = model.CurrentItemLevelConfig;
  awardIndex = row.AwardProb;
  engine::AudioService::Instance().PlaySound("winSound");
  model.ClearSteps();  // no undo across a win

  SetSprite(showStorageImage.Get(), row.ItemMaxAddress);
  auto& levels = Stowlark::Interface().GetSystem<LevelSystem>();
  std::string levelName;
  if (auto it = levels.LevelDataBindable.find(Slot(PlayerType::CurrentLevel)); it != levels.LevelDataBindable.end())
    levelName = it->second->LevelConfig.LevelName;
  SetText(showStorageText.Get(), levelName + "-" + std::to_string(Slot(PlayerType::CurrentSmallLevel)));

  if (Node* generator = awardGenerator.Get()) generator->DestroyAllChildren();
  award2 = nullptr;

  // The figures the player is about to have: the streak rises when the
  // small level advances.
  const int combo = Slot(PlayerType::CurrentCombo);
  const int streak = Slot(PlayerType::CurrentStreak);
  const int maxStreak = Slot(PlayerType::MaxStreak);
  reward_ = WinRewardTable::Draw(awardIndex, combo, streak, reward_);
  SetText(winCurrentComboNumber.Get(), std::to_string(combo));
  SetText(winBestComboNumber.Get(), std::to_string(Slot(PlayerType::MaxCombo)));
  SetText(winCurrentStreakNumber.Get(), std::to_string(streak + 1));
  SetText(winBestStreakNumber.Get(), std::to_string(streak >= maxStreak ? maxStreak + 1 : maxStreak));
  SetText(streakAdditionNumber.Get(), std::to_string(reward_.streakBonus));
  SetText(comboAdditionNumber.Get(), std::to_string(reward_.comboBonus));

  panel_.coinNumber = reward_.coins;
  panel_.decorationFragmentsNumber = reward_.fragments;
  panel_.backPropNumber = reward_.backProps;
  panel_.refreshPropNumber = reward_.refreshProps;
  award = MakeRow("coinIMG", "金币", reward_.coins);
  dfAward = MakeRow("decorationFragments", "装修碎片", reward_.fragments);
  if (auto table = WinRewardTable::Row(awardIndex); table && !table->propSprite.empty())
    award2 = MakeRow(table->propSprite.c_str(), table->propName.c_str(), 1);
  SetText(textAwardText.Get(), reward_.multiplierText);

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

Node* WinPanel::MakeRow(const char* sprite, const char* name, int number) {
  Node* example = awardExample.Get();
  Node* generator = awardGenerator.Get();
  if (!example || !generator) return nullptr;
  Node* row = example->Clone(generator);
  row->SetActive(true);
  SetSprite(row->FindChild("awardImage"), sprite);
  SetText(row->FindChild("awardName"), name);
  SetText(row->FindChild("awardNumber"), std::to_string(number));
  return row;
}

void WinPanel::GenerateAndApplyBaseReward() {
  baseCoin = reward_.coins;
  baseFragment = reward_.fragments;
  if (awardIndex == 0) baseProp = 0;
  else if (awardIndex == 1) baseProp = reward_.backProps;
  else if (awardIndex == 2) baseProp = reward_.refreshProps;
  WinRewardTable::PayBase(Players(), reward_);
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
    panel_.Close();
    OpenEndPanel();
    return;
  }
  auto& model = Model();
  model.refreshTarget = true;
  auto& small = Players().Price(PlayerType::CurrentSmallLevel);
  if (small.Value() == 10) {
    panel_.Close();
    small.SetValue(small.Value() + 1);
    return;
  }
  small.SetValue(small.Value() + 1);  // progression sets up the next board
  panel_.Init();
  Hide();
  if (Players().IsNewPlayer.Value()) winPanelShow.SetValue(false);
}

void WinPanel::BackToMain() {
  if (lastSmallLevel_) {
    panel_.Close();
    OpenEndPanel();
    return;
  }
  auto& small = Players().Price(PlayerType::CurrentSmallLevel);
  small.SetValue(small.Value() + 1);
  panel_.Close();
}

}  // namespace stowlark
