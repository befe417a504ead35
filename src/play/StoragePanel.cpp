#include "play/StoragePanel.h"

#include "core/AdvertRouting.h"
#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/app/AppLifecycle.h"
#include "engine/audio/AudioService.h"
#include "engine/framework/FrameEvent.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/GameOverPanel.h"
#include "play/HelpPanel.h"
#include "play/PausePanel.h"
#include "play/PlayScreenEntry.h"
#include "play/ResetConfirmPanel.h"
#include "play/ShopItemInfoPanel.h"
#include "play/WinPanel.h"
#include "play/commands/BackPropBandCommand.h"
#include "play/commands/BackPropClickCommand.h"
#include "play/commands/CuePropClickCommand.h"
#include "play/commands/PropBandCommand.h"
#include "play/commands/RefreshToUnLockedCommand.h"
#include "play/commands/ResetPropClickCommand.h"
#include "play/commands/UnLockedAnimationCommand.h"
#include "puzzle/CuePropTimeSystem.h"
#include "puzzle/LevelUpDetectionCommand.h"
#include "puzzle/StoragePlaySystem.h"
#include "engine/platform/Language.h"

namespace stowlark {

using engine::Node;

namespace {

// Box and generator taps closer together than this count once.
constexpr double kTapGapSec = 0.15;

LevelConfig CurrentLevelConfig(const LevelSystem& levels, const PlayerDataSystem& players) {
  auto it = levels.LevelConfig.find(players.Value(PlayerType::CurrentLevel));
  return it == levels.LevelConfig.end() ? LevelConfig{} : it->second;
}

}  // namespace

StoragePanel* StoragePanel::Current() { return engine::PanelService::Instance().Get<StoragePanel>(); }

engine::Event<StoragePanel&>& StoragePanel::BoxesSetUp() {
  static engine::Event<StoragePanel&> event;  // a hook the tutorial layer registers with, not game state
  return event;
}

void StoragePanel::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  model_ = &arch.GetSystem<StoragePlaySystem>();
  levels_ = &arch.GetSystem<LevelSystem>();
  players_ = &arch.GetSystem<PlayerDataSystem>();
  props_.emplace(*players_, *model_);
  selection_.emplace(*this, board_, *model_, [this] { props_->StopHint(); });
  claw_.emplace(*this, board_, *model_);
  pack_.emplace(*this, board_, strip_, *model_, [this] {
    if (goalReached_) return;  // several boxes packed at once reach it once
    goalReached_ = true;
    engine::Log::Info("StoragePanel: the small level's goal is reached");
    popups_.Win().WinPanelRefresh();
  });
  BindAll(board_);
  BindAll(*props_);
  BindAll(*claw_);
  BindAll(strip_);
  BindAll(*pack_);
  BindAll(popups_);
  Bind(generator_, "btnLaundryBag");
  Bind(pause_, "btnPause");
  Bind(help_, "btnHelp");
  Bind(levelUp_, "BtnLevelUp");
  if (!MissingBindings().empty() || !popups_.Attach(*this)) return;

  OnClick(pause_, [this] { popups_.Pause().Show(); });
  OnClick(help_, [this] { popups_.Help().Show(); });
  OnClick(generator_, [this] {
    const double now = engine::GameClock::Now();
    if (now - lastTapSec_ < kTapGapSec) return;
    SpawnedItem();
    lastTapSec_ = now;
  });
  UnregisterWhenDestroyed(engine::AppLifecycle::Foregrounded().Register([this] {
    // A level in play opens the pause panel, so the player finds the game
    // waiting; only the screen being played, not one under another screen.
    if (popups_.AnyShown()) return;
    engine::Panel* top = nullptr;
    for (engine::Panel* open : engine::PanelService::Instance().OpenPanels())
      if (open->IsShown()) top = open;
    if (top == this) popups_.Pause().Show();
  }));

  auto& model = *model_;
  model.CanLevelUpList.SetValue(std::make_shared<std::vector<int>>());
  // A saved board that already reached the goal moves on to the next small level.
  if (model.GetMaxItemNumber() >= model.TargetFinish()) {
    auto& small = players_->Price(PlayerType::CurrentSmallLevel);
    const bool closes = small.Value() == 5;
    small.SetValue(small.Value() + 1);
    if (closes) Close();
  }
  strip_.AttachStrip();
  // The level leads back to the main menu: made while the level is played.
  engine::LayoutWarmup::Add("MainPanel");
}

// The box handlers hold `this` but sit in their own list, because every rebuild replaces them;
// that list has to be emptied by hand here.
void StoragePanel::OnDestroy() { boxRegistrations_.UnRegisterAll(); }

void StoragePanel::OpenResetConfirm(engine::Panel* from) { popups_.ResetConfirm().ResetConfirmPanelInit(from); }

void StoragePanel::HideAfterRestart() {
  popups_.Pause().Hide();
  popups_.GameOver().Hide();
}

bool StoragePanel::OnBack() {
  if (popups_.Win().IsShown()) return true;  // the win waits for a choice
  popups_.Pause().Show();
  return true;
}

void StoragePanel::OnFirstActivation() {
  Init();
  // Made ahead textures are kept a minute: each step towards the goal has
  // the win's pictures made again, with the figures as they are then (the
  // step that reaches it opens the panel at once).
  UnregisterWhenDestroyed(model_->CurrentMaxItemIDNumber.Register([this](int lv) {
    if (!goalReached_ && lv < model_->TargetFinish()) PlayScreenEntry::WarmUpWin(popups_.Win(), *model_, strip_.Strip());
  }));
  UnregisterWhenDestroyed(model_->LastClickState.RegisterWithInitValue([this](const ClickState& state) {
    // The board has changed under the run: it settles back and is let go.
    if (state != ClickState::Move && selection_->Has()) selection_->Cancel();
    props_->FollowLastAction(state);
  }));
#ifdef STOWLARK_DEBUG_UI
  levelUp_.SetShown(true);
  OnClick(levelUp_, [this] {
    // A test aid: the first empty open box is filled with ten of the last kind.
    auto& model = *model_;
    if (model.CurrentLevelTidyItems.empty()) return;
    for (int b = 0; b < model.GetUnLockedBox() && b < board_.BoxCount(); ++b) {
      if (!model.TidyBox[b]->Empty()) continue;
      model.TidyBox[b]->Items().assign(BoardView::kSlots, model.CurrentLevelTidyItems.back().TileCopy());
      board_.Redraw(b, model);
      model.TidyBox[b]->StorageItems.Notify();
      return;
    }
  });
  // Debug builds report tiles that disagree with the board for a whole
  // second (a new board or a packed box is redrawn a little later).
  UnregisterWhenDestroyed(engine::FrameEvent::Register([this](float deltaSec) {
    std::string mismatch = board_.Mismatch(*model_, false, nullptr);
    if (mismatch.empty() || mismatch != lastMismatch_) {
      lastMismatch_ = std::move(mismatch);
      mismatchSec_ = 0;
      return;
    }
    const bool due = mismatchSec_ < 1.0 && mismatchSec_ + deltaSec >= 1.0;
    mismatchSec_ += deltaSec;
    if (due) engine::Log::Error("StoragePanel: the screen disagrees with the board: " + mismatch);
  }));
#endif
  strip_.Start();
  popups_.Pause().PausePanelInit();
  popups_.Win().WinPanelInit();

  auto& arch = Stowlark::Interface();
  PropBar::Actions actions;
  actions.undo = [this] { Stowlark::Interface().SendCommand(BackPropClickCommand(board_)); };
  actions.shuffle = [this] { Stowlark::Interface().SendCommand(ResetPropClickCommand(board_, *props_)); };
  actions.hint = [this] { Stowlark::Interface().SendCommand(CuePropClickCommand(board_, *props_)); };
  actions.offer = [this](PlayerType prop) { popups_.PropOffer().OfferProp(prop); };
  auto* hintTime = arch.HasSystem<CuePropTimeSystem>() ? &arch.GetSystem<CuePropTimeSystem>() : nullptr;
  const auto bindClick = [this](const engine::Widget<engine::Button>& button, std::function<void()> fn) {
    OnClick(button, std::move(fn));
  };
  for (auto& watch : props_->Start(hintTime, std::move(actions), bindClick)) UnregisterWhenDestroyed(std::move(watch));
  if (model_->IsFinish()) popups_.ShowGameOver();
}

void StoragePanel::Init() {
  // Every tile view is rebuilt, so a held run would point at views (and,
  // after a new board, a box) that are gone.
  selection_->Clear();
  generation_.Reset();
  pack_->Reset();
  goalReached_ = false;
  popups_.Reset();
  strip_.Reset(PlayScreenEntry::LevelTitle());
  model_->CanLevelUpList.MutableValue()->clear();
  boxRegistrations_.UnRegisterAll();
  board_.Build(model_->TidyBox.size(), CurrentLevelConfig(*levels_, *players_), [this] { SetUpBoxes(); });
  PlayScreenEntry::WarmUpWin(popups_.Win(), *model_, strip_.Strip());
}

void StoragePanel::SetUpBoxes() {
  auto& model = *model_;
  if (model.IsNewLevel.Value()) {
    SpawnedItem();
    model.IsNewLevel.SetValue(false);
  } else {
    bool any = false;
    for (int b = 0; b < board_.BoxCount() && b < static_cast<int>(model.TidyBox.size()); ++b) {
      const auto items = model.TidyBox[b]->Items();
      for (size_t i = 0; i < items.size(); ++i) board_.Flights().DropFromBag(b, static_cast<int>(i), items[i], model);
      any = any || !items.empty();
    }
    if (any) {
      generation_.Resume();
    } else {
      SpawnedItem();
      model.IsNewLevel.SetValue(false);
    }
  }
  BoxesSetUp().Send(*this);

  for (int i = 0; i < static_cast<int>(model.TidyBox.size()); ++i) {
    auto& box = *model.TidyBox[i];
    boxRegistrations_.Add(box.BoxState.RegisterWithInitValue([this, i](const BoxState& s) {
      board_.ShowState(i, s, i == 0 || model_->TidyBox[i - 1]->BoxState.Value() != BoxState::ToUnLocked);
      // A new state replaces every listener of the box (the tutorial's
      // one-off listeners come back on their own).
      OnClick(board_.BoxAt(i).button, [this, i] { OnBoxTap(i); });
    }));
    boxRegistrations_.Add(box.StorageItems.RegisterWithInitValue([i](const ItemListPtr& items) {
      if (items && (items->size() == 10 || items->empty())) Stowlark::Interface().SendCommand(LevelUpDetectionCommand(i));
    }));
  }
  boxRegistrations_.Add(model.CanLevelUpList.RegisterWithInitValue([this](const auto&) {
    // A usable button gets its press again, replacing other listeners (the
    // tutorial's, which follows the press through the model instead).
    if (pack_->FollowReadyList()) OnClick(pack_->Button(), [this] { pack_->Press(); });
  }));
  if (model.PropBan) {
    Stowlark::Interface().SendCommand(PropBandCommand(*props_, model.propBanType));
  } else {
    Stowlark::Interface().SendCommand(BackPropBandCommand(*props_));
  }
}

void StoragePanel::OnBoxTap(int box) {
  auto& model = *model_;
  switch (model.TidyBox[box]->BoxState.Value()) {
    case BoxState::Unlocked:
    case BoxState::PayUnlocked: {
      // The claw works on tile positions it picked up at its start.
      if (badCat_.isMove) return;
      const double now = engine::GameClock::Now();
      if (now - lastTapSec_ < kTapGapSec) return;
      lastTapSec_ = now;
      selection_->Tap(box);
      return;
    }
    case BoxState::ToUnLocked:
      // Only the first waiting box opens; the ones behind it wait their turn.
      if (box > 0 && model.TidyBox[box - 1]->BoxState.Value() == BoxState::ToUnLocked) return;
      engine::PanelService::PlayClickSound();
      model.TidyBox[box]->BoxState.SetValue(BoxState::Unlocked);
      Stowlark::Interface().SendCommand(UnLockedAnimationCommand(board_, board_.BoxAt(box).toBeUnlocked.GetNode()));
      Stowlark::Interface().SendCommand(RefreshToUnLockedCommand(board_));
      selection_->PutBack();
      return;
    case BoxState::PayToUnLocked:
      engine::PanelService::PlayClickSound();
      AdvertRouting::Offer(AwardType::PayBoxUnLocked, 0, box);
      return;
    case BoxState::Locked:
    case BoxState::PayLocked:
      return;
  }
}

void StoragePanel::ShowPayBoxOpened(int box) {
  if (box >= 0 && box < board_.BoxCount())
    Stowlark::Interface().SendCommand(UnLockedAnimationCommand(board_, board_.BoxAt(box).payToBeUnlocked.GetNode()));
  selection_->PutBack();
}

void StoragePanel::SpawnedItem() {
  auto& model = *model_;
  if (!Generation::HasRoom(model)) {
    // Every box is full: the bag shakes instead of dropping nothing.
    engine::AudioService::Instance().PlaySound("generatorFullSound");
    if (fullShake_) fullShake_->Kill();
    Node& bag = generator_.GetNode();
    bag.localRotationZ = 0;
    auto seq = engine::Tweens::NewSequence();
    for (float degrees : {8.0f, -8.0f, 5.0f, 0.0f}) seq->Append(engine::Tweens::RotateZ(bag, degrees, 0.06));
    fullShake_ = seq;
    // A stuck board ends in the game-over panel; otherwise the player is
    // told why nothing came out.
    if (model.IsFinish()) popups_.ShowGameOver();
    else props_->ShowTip(engine::Tr(PropBar::kBoxesFull));
    return;
  }
  engine::AudioService::Instance().PlaySound("GeneratorSound");
  // The opening fill sets no Generate state, so a held run is let go here
  // rather than by the state watcher.
  if (selection_->Has()) selection_->Cancel();
  const GenerationResult result = generation_.SpawnedItem(model);
  for (const auto& spawned : result.tiles) board_.Flights().DropFromBag(spawned.box, spawned.order, spawned.tile, model);
  if (result.catDue) {
    Later(0.2, [this] { BadCatOn(); });
    Later(2.0, [this] { generator_->interactable = true; });
  }
  if (result.gameOver) popups_.ShowGameOver();
}

void StoragePanel::BadCatOn() {
  if (badCat_.isMove) return;
  const auto swap = badCat_.Swap(*model_, generation_);
  generator_->interactable = false;
  if (!swap) return;
  engine::AudioService::Instance().PlaySound("MeowSound");
  claw_->Run(*swap, [this] {
    board_.Flights().ClearFlyers();
    badCat_.Finish();
    generator_->interactable = true;
  });
}

StoragePanel::ViewState StoragePanel::State() const {
  ViewState s;
  s.goalReached = goalReached_;
  s.gameOverShown = popups_.GameOverShown();
  s.comboCount = pack_->ComboCount();
  s.comboShown = strip_.ComboShown();
  s.selectedBox = selection_->Has() ? selection_->Box() : -1;
  s.catRunning = badCat_.isMove;
  s.viewMismatch = board_.Mismatch(*model_, true, [this](const Node* tile) { return selection_->Holds(tile); });
  return s;
}

}  // namespace stowlark
