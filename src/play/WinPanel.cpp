#include "play/WinPanel.h"

#include <string>
#include <utility>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/audio/AudioService.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/EndPanel.h"
#include "play/StoragePanel.h"
#include "play/ScreenAnchors.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "engine/platform/Language.h"
#include "engine/ui/Translation.h"

namespace stowlark {

using engine::Node;

namespace {

PlayerDataSystem& Players() { return Stowlark::Interface().GetSystem<PlayerDataSystem>(); }
StoragePlaySystem& Model() { return Stowlark::Interface().GetSystem<StoragePlaySystem>(); }
int Slot(PlayerType type) { return Players().Value(type); }

// The counter a reward of `type` lands on, on whichever screen shows it; a
// prop without a counter of its own on screen lands on the coins.
Node* CounterFor(CurrencyType type) {
  auto& anchors = UIViewSystem::Instance().Anchors();
  if (Node* counter = anchors.Find(CounterOf(type))) return counter;
  const bool prop = type == CurrencyType::BackProp || type == CurrencyType::RefreshProp || type == CurrencyType::CueProp;
  return prop ? anchors.Find(Anchor::CoinCounter) : nullptr;
}

}  // namespace

void WinPanel::Parts::Bind(engine::Binder& b) {
  b(figure, "showStorageImage");
  b(title, "showStorageText");
  b(combo, "winCurrentComboNumber");
  b(bestCombo, "winBestComboNumber");
  b(streak, "winCurrentStreakNumber");
  b(bestStreak, "winBestStreakNumber");
  b(streakBonus, "streakAdditionNumber");
  b(comboBonus, "comboAdditionNumber");
  b(advertText, "textAwardText");
  b(rows, "awardGenerator");
  b(row, "awardExample");
  b(advertRows, "advertAwardGenerator");
  b(advertRow, "advertAwardExample");
}

void WinPanel::OnInit(engine::PanelData*) {
  BindAll(parts_);
  Bind(btnNextStage_, "btnNextStage");
  // The tutorial frames the next-level button.
  UnregisterWhenDestroyed(UIViewSystem::Instance().Anchors().Register(Anchor::WinNextButton, btnNextStage_.Ref()));
  Bind(btnDoubleAwardButton_, "btnDoubleAwardButton");
  Bind(btnBackMain_, "btnBackMain");
  Bind(showStorageFX_, "showStorageFX");
  Bind(figureClip_, "showStorageImage");
}

void WinPanel::WinPanelInit() {
  engine::Tweens::RotateZ(showStorageFX_.GetNode(), 360.0f, 2.0, engine::RotateMode::FastBeyond360)
      ->SetEase(engine::Ease::Linear)
      ->SetLoops(-1, engine::LoopType::Restart);
  figureClip_->Play("characterIllustratedIdle");

  // The rewards of a win fly as the player goes on (no rows fly before one).
  OnClick(btnNextStage_, [this] {
    NextStage();
    PlayGetAwardAnimation();
  });
  OnClick(btnBackMain_, [this] {
    BackToMain();
    PlayGetAwardAnimation();
  });

  // Decided once, with the position at the first activation: the play
  // screen closes after every tenth small level, so the last one is always
  // reached through a new opening.
  auto& levels = Stowlark::Interface().GetSystem<LevelSystem>();
  const auto& rows = Model().StorageItemLevelConfig;
  lastSmallLevel_ = !levels.LevelDataBindable.empty() && !rows.empty() &&
                    Slot(PlayerType::CurrentLevel) == levels.LevelDataBindable.rbegin()->second->LevelConfig.LevelID &&
                    Slot(PlayerType::CurrentSmallLevel) == rows.back().SmallLevelId;

  OnClick(btnDoubleAwardButton_, [] { AdvertRouting::Offer(AwardType::WinPanelDouble, 0, 0); });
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
  if (players.IsNewPlayer.Value()) shownToNewPlayer_.SetValue(true);
  Show();
  SetButtonsUsable(true);

  awardIndex_ = model.CurrentItemLevelConfig.AwardProb;
  engine::AudioService::Instance().PlaySound("winSound");
  model.ClearSteps();  // no undo across a win

  // The figures the player is about to have: the streak rises when the
  // small level advances.
  reward_ = WinRewardTable::Draw(awardIndex_, Slot(PlayerType::CurrentCombo), Slot(PlayerType::CurrentStreak), reward_);
  // The amounts shown are the amounts paid: both come from this view.
  const View win = ViewFor(awardIndex_, reward_);
  advert_ = win.advert;
  advertPaid_ = false;
  rows_ = Fill(parts_, win);
  WinRewardTable::Pay(Players(), win.paid);
  model.EndWin();  // the winning board and its reward are saved together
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
  win.paid = WinRewardTable::Base(reward);
  win.advert = WinRewardTable::AdvertExtra(reward);
  if (auto table = WinRewardTable::Row(awardIndex)) {
    win.propSprite = table->propSprite;
    win.propName = table->propName;
  }
  return win;
}

WinPanel::Rows WinPanel::Fill(Node& panel, const View& win) {
  Parts parts;
  engine::Binder binder(&panel, nullptr, [](const std::string& name) {
    engine::Log::Error("WinPanel: the tree to fill has no \"" + name + "\"");
  });
  parts.Bind(binder);
  if (!binder.Missing().empty()) return {};
  return Fill(parts, win);
}

WinPanel::Rows WinPanel::Fill(Parts& parts, const View& win) {
  UIViewSystem::Instance().SetSprite(*parts.figure, win.figure);
  parts.title->text = win.title;
  parts.combo->text = std::to_string(win.combo);
  parts.bestCombo->text = std::to_string(win.bestCombo);
  parts.streak->text = std::to_string(win.streak);
  parts.bestStreak->text = std::to_string(win.bestStreak);
  parts.streakBonus->text = std::to_string(win.reward.streakBonus);
  parts.comboBonus->text = std::to_string(win.reward.comboBonus);

  parts.rows->DestroyAllChildren();
  auto makeRow = [&](const std::string& sprite, const std::string& name, const std::string& number) {
    AwardRow row = parts.row.Make(*parts.rows);
    UIViewSystem::Instance().SetSprite(*row.image, sprite);
    engine::SetTranslatedText(*row.name, name);
    // A number not known yet keeps the example's.
    if (!number.empty()) row.number->text = number;
    return row.root.Ref();
  };
  Rows rows;
  rows.coins = makeRow("coinIMG", engine::N_("金币"), win.coinsKnown ? std::to_string(win.reward.coins) : "");
  rows.fragments = makeRow("decorationFragments", engine::N_("装修碎片"), std::to_string(win.reward.fragments));
  if (!win.propSprite.empty())
    rows.prop = makeRow(win.propSprite, win.propName, std::to_string(win.paid.backProps + win.paid.refreshProps));
  engine::SetTranslatedText(*parts.advertText, win.reward.multiplierText);

  // The advert's button lists every amount it adds.
  parts.advertRows->DestroyAllChildren();
  auto makeChip = [&](const std::string& sprite, int amount, bool known = true) {
    if (amount <= 0) return engine::NodeRef();
    AdvertChip chip = parts.advertRow.Make(*parts.advertRows);
    UIViewSystem::Instance().SetSprite(*chip.image, sprite);
    if (known) chip.number->text = "+" + std::to_string(amount);
    return chip.root.Ref();
  };
  makeChip("coinIMG", win.advert.coins, win.coinsKnown);
  makeChip("decorationFragments", win.advert.fragments);
  rows.advertBackProps = makeChip("backPropIMG", win.advert.backProps);
  rows.advertRefreshProps = makeChip("refreshPropIMG", win.advert.refreshProps);
  return rows;
}

WinPanel::View WinPanel::Ahead() const {
  const int index = Model().CurrentItemLevelConfig.AwardProb;
  View win = ViewFor(
      index, WinRewardTable::Undrawn(index, Slot(PlayerType::CurrentCombo), Slot(PlayerType::CurrentStreak), reward_));
  // With a table row the coins are still to be drawn, so Fill leaves the example's number
  // standing; without one the figure can be shown already.
  win.coinsKnown = !win.reward.hasRow;
  return win;
}

void WinPanel::PlayGetAwardAnimation() {
  auto& view = UIViewSystem::Instance();
  if (Node* prop = rows_.prop.Get()) {
    const CurrencyType type = awardIndex_ == 1 ? CurrencyType::BackProp : CurrencyType::RefreshProp;
    if (awardIndex_ == 1 || awardIndex_ == 2)
      if (Node* target = CounterFor(type)) view.PropPlayAnimation(*prop, *target, type);
  }
  if (Node* coins = rows_.coins.Get())
    if (Node* target = CounterFor(CurrencyType::Coin)) view.CurrencyPlayAnimation(*coins, *target, CurrencyType::Coin);
  if (Node* fragments = rows_.fragments.Get())
    if (Node* target = CounterFor(CurrencyType::Decoration))
      view.CurrencyPlayAnimation(*fragments, *target, CurrencyType::Decoration);
  // The advert's props fly too: one of them has no row of its own.
  if (!advertPaid_) return;
  const std::pair<Node*, CurrencyType> props[] = {{rows_.advertBackProps.Get(), CurrencyType::BackProp},
                                                  {rows_.advertRefreshProps.Get(), CurrencyType::RefreshProp}};
  for (const auto& [chip, type] : props)
    if (chip)
      if (Node* target = CounterFor(type)) view.PropPlayAnimation(*chip, *target, type);
}

void WinPanel::PayAdvertExtra() {
  if (!IsShown() || advertPaid_) return;
  // One change: every amount or none, written off the frame.
  engine::FileSystem::Change change;
  // Exactly what the button listed (nothing outside the table).
  WinRewardTable::Pay(Players(), advert_);
  advertPaid_ = true;
}

void WinPanel::OnMultiplierReward() {
  PayAdvertExtra();  // already paid when the advert reported its reward
  SetButtonsUsable(false);
  NextStage();
}

void WinPanel::SetButtonsUsable(bool usable) {
  btnNextStage_->interactable = usable;
  btnDoubleAwardButton_->interactable = usable;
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
  if (Players().IsNewPlayer.Value()) shownToNewPlayer_.SetValue(false);
}

void WinPanel::BackToMain() {
  if (lastSmallLevel_) {
    Play().Close();
    OpenEndPanel();
    return;
  }
  // Going back to the menu counts as moving on too: the small level rises here, so the next
  // opening does not start from the won one.
  auto& small = Players().Price(PlayerType::CurrentSmallLevel);
  small.SetValue(small.Value() + 1);
  Play().Close();
}

}  // namespace stowlark
