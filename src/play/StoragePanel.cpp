#include "play/StoragePanel.h"

#include <algorithm>

#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/app/AppLifecycle.h"
#include "engine/assets/Resources.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/framework/FrameEvent.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/ButtonExtensions.h"
#include "play/ShopItemInfoPanel.h"
#include "core/AdvertRouting.h"
#include "engine/panels/PanelService.h"
#include "play/GameOverPanel.h"
#include "play/HelpPanel.h"
#include "play/PausePanel.h"
#include "play/ResetConfirmPanel.h"
#include "play/WinPanel.h"
#include "play/Target.h"
#include "play/commands/BackPropBandCommand.h"
#include "play/commands/PropBandCommand.h"
#include "play/commands/RefreshToUnLockedCommand.h"
#include "play/commands/UnLockedAnimationCommand.h"
#include "puzzle/LevelUpDetectionCommand.h"
#include "engine/platform/Language.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;

StoragePanel::StoragePanel() = default;

StoragePanel::~StoragePanel() = default;

void StoragePanel::OnInit(engine::PanelData*) {
  root_ = &Panel::Root();
  auto& arch = Stowlark::Interface();
  m_StoragePlaySystem = &arch.GetSystem<StoragePlaySystem>();
  m_LevelSystem = &arch.GetSystem<LevelSystem>();
  m_PlayerDataSystem = &arch.GetSystem<PlayerDataSystem>();
  FindWidgets();
  AttachPopups();
  BindButtons();
  UnregisterWhenDestroyed(engine::AppLifecycle::Foregrounded().Register([this] { PauseOnReturn(); }));

  auto& model = *m_StoragePlaySystem;
  model.CanLevelUpList.SetValue(std::make_shared<std::vector<int>>());

  // A saved board that already reached the goal moves on to the next small level.
  if (model.GetMaxItemNumber() >= model.TargetFinish()) {
    auto& small = m_PlayerDataSystem->Price(PlayerType::CurrentSmallLevel);
    const bool closes = small.Value() == 5;
    small.SetValue(small.Value() + 1);
    if (closes) Close();
  }
  if (tipsText) tipsText->SetActive(false);
  if (Node* strip = FindWidget("target")) target::AttachTo(*strip);
  // The level leads back to the main menu: made while the level is played.
  engine::LayoutWarmup::Add("MainPanel");
}

void StoragePanel::OnDestroy() { boxRegistrations_.UnRegisterAll(); }

StoragePanel* StoragePanel::Current() { return engine::PanelService::Instance().Get<StoragePanel>(); }

void StoragePanel::AttachPopups() {
  auto& panels = engine::PanelService::Instance();
  win_ = panels.Attach<WinPanel>(*this, FindWidget("WinPanel"));
  gameOver_ = panels.Attach<GameOverPanel>(*this, FindWidget("GameOverPanel"));
  reset_ = panels.Attach<ResetConfirmPanel>(*this, FindWidget("ResetConfirmPanel"));
  pause_ = panels.Attach<PausePanel>(*this, FindWidget("PausePanel"));
  help_ = panels.Attach<HelpPanel>(*this, FindWidget("HelpPanel"));
  for (engine::Panel* popup : std::initializer_list<engine::Panel*>{win_, gameOver_, reset_, pause_, help_})
    if (popup) popup->Hide();
}

void StoragePanel::OpenResetConfirm(engine::Panel* from) {
  if (reset_) reset_->ResetConfirmPanelInit(from);
}

void StoragePanel::HideAfterRestart() {
  if (pause_) pause_->Hide();
  if (gameOver_) gameOver_->Hide();
}

void StoragePanel::PauseOnReturn() {
  for (engine::Panel* popup : std::initializer_list<engine::Panel*>{win_, gameOver_, reset_, pause_, help_})
    if (popup && popup->IsShown()) return;
  // Only the screen being played: not one under another screen.
  engine::Panel* top = nullptr;
  for (engine::Panel* open : engine::PanelService::Instance().OpenPanels())
    if (open->IsShown()) top = open;
  if (top == this && pause_) pause_->Show();
}

bool StoragePanel::OnBack() {
  if (win_ && win_->IsShown()) return true;  // the win waits for a choice
  if (pause_) pause_->Show();
  return true;
}

void StoragePanel::FindWidgets() {
  storageBoxGenerator = FindWidget("storageBoxGenerator");
  storageItemsGenerator = FindWidget("storageItemsGenerator");
  storageItemsTempList = FindWidget("storageItemsTempList");
  storageBoxTemplate = FindWidget("storageBoxTemplate");
  storageBoxTransformTemplate = FindWidget("storageBoxTransformTemplate");
  itemTemplate = FindWidget("itemTemplate");
  btnLaundryBag = FindWidget("btnLaundryBag");
  btnStorageBag = FindWidget("btnStorageBag");
  tipsText = FindWidget("tipsText");
  levelTitleText = FindWidget("levelTitleText");
  backProp = FindWidget("backProp");
  resetProp = FindWidget("resetProp");
  cueProp = FindWidget("cueProp");
}

void StoragePanel::BindButtons() {
  OnClick("btnPause", [this] {
    if (pause_) pause_->Show();
  });
  OnClick("btnHelp", [this] {
    if (help_) help_->Show();
  });
  OnClick(btnLaundryBag, [this] { GeneratorPress(); }, engine::ClickSound::None);
}

void StoragePanel::OnFirstActivation() {
  Init();
  // Made ahead textures are kept a minute: each step towards the goal has
  // the win's pictures made again, with the figures as they are then (the
  // step that reaches it opens the panel at once).
  UnregisterWhenDestroyed(m_StoragePlaySystem->CurrentMaxItemIDNumber.Register([this](int lv) {
    if (!goalReached_ && lv < m_StoragePlaySystem->TargetFinish()) WarmUpWin();
  }));
  UnregisterWhenDestroyed(
      m_StoragePlaySystem->LastClickState.RegisterWithInitValue([this](const ClickState& s) { OnLastClickState(s); }));
#ifdef STOWLARK_DEBUG_UI
  if (Node* test = FindWidget("BtnLevelUp")) {
    test->SetActive(true);
    OnClick(test, [this] { BtnLevelUp(); }, engine::ClickSound::None);
  }
  // Debug builds report tiles that disagree with the board for a whole
  // second (a new board or a packed box is redrawn a little later).
  UnregisterWhenDestroyed(engine::FrameEvent::Register([this](float deltaSec) {
    std::string mismatch = ViewMismatch(false);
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
  if (Node* fx = FindWidget("ComboFX")) {
    engine::Tweens::RotateZ(*fx, 360.0f, 2.0, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
  }
  if (pause_) pause_->PausePanelInit();
  if (win_) win_->WinPanelInit();
  BindPropButtons();
  if (m_StoragePlaySystem->IsFinish()) ShowGameOverPanel();
}

std::string StoragePanel::LevelTitle() {
  auto& arch = Stowlark::Interface();
  const auto& levels = arch.GetSystem<LevelSystem>();
  const auto& players = arch.GetSystem<PlayerDataSystem>();
  const int level = players.Value(PlayerType::CurrentLevel);
  LevelConfig config;
  if (auto it = levels.LevelDataBindable.find(level); it != levels.LevelDataBindable.end())
    config = it->second->LevelConfig;
  return engine::Tr(config.LevelName) + " " + LevelSystem::SmallLevelName(level, players.Value(PlayerType::CurrentSmallLevel));
}

LevelConfig StoragePanel::CurrentLevelConfig() const {
  const int level = m_PlayerDataSystem->Value(PlayerType::CurrentLevel);
  auto it = m_LevelSystem->LevelConfig.find(level);
  return it == m_LevelSystem->LevelConfig.end() ? LevelConfig{} : it->second;
}

void StoragePanel::Init() {
  // Every tile view is rebuilt, so a held selection would point at views
  // (and, after a new board, a box) that are gone.
  KillPulses();
  ClearSelection();
  generation_.Reset();
  done_.Reset();
  backPropNumber = 0;
  refreshPropNumber = 0;
  goalReached_ = false;
  gameOverShown_ = false;

  if (levelTitleText) {
    if (auto* text = levelTitleText->GetComponent<engine::Text>()) text->text = LevelTitle();
  }
  WaitForLayoutCompletion();
  if (Node* combo = FindWidget("Combo")) combo->SetActive(false);
  WarmUpWin();
}

void StoragePanel::WaitForLayoutCompletion() {
  auto* grid = storageBoxGenerator->GetComponent<engine::GridLayout>();
  if ((grid && !grid->enabled) || storageBoxGenerator->ChildCount() > 0) {
    if (grid) grid->enabled = true;
    for (auto& child : storageBoxGenerator->Children()) child->Destroy();
  }
  m_StoragePlaySystem->CanLevelUpList.MutableValue()->clear();
  boxRegistrations_.UnRegisterAll();
  for (size_t i = 0; i < m_StoragePlaySystem->TidyBox.size(); ++i) {
    Node* button = storageBoxTemplate->Clone(storageBoxGenerator);
    button->name = "storageBox" + std::to_string(i);
    button->SetActive(true);
  }
  if (!grid) PlaceBoxButtons();

  // The grid places new buttons at the end of this frame.
  Later(0, [this] {
    if (auto* g = storageBoxGenerator->GetComponent<engine::GridLayout>()) g->enabled = false;
    StorageBoxInit();
    WatchBoxes();
  });
}


void StoragePanel::PlaceBoxButtons() {
  // Three columns, rows from the top, the block centred in the board area.
  const engine::Vec2 cell = storageBoxTemplate->Size();
  const float gapX = 12.0f, gapY = 6.0f;
  std::vector<Node*> buttons;
  for (auto& child : storageBoxGenerator->Children())
    if (!child->IsDestroyQueued()) buttons.push_back(child.get());
  const int rows = (static_cast<int>(buttons.size()) + 2) / 3;
  const float top = (rows * cell.y + (rows - 1) * gapY) * 0.5f;
  for (size_t index = 0; index < buttons.size(); ++index) {
    const int col = static_cast<int>(index % 3), row = static_cast<int>(index / 3);
    buttons[index]->anchoredPosition = {(col - 1) * (cell.x + gapX), top - cell.y * 0.5f - row * (cell.y + gapY)};
  }
}

void StoragePanel::StorageBoxInit() {
  storageBoxButtonList.clear();
  for (auto& child : storageBoxGenerator->Children())
    if (!child->IsDestroyQueued() && child->GetComponent<engine::Button>()) storageBoxButtonList.emplace_back(child.get());

  if (storageItemsGenerator->ChildCount() > 0) {
    for (auto& child : storageItemsGenerator->Children()) child->Destroy();
  }
  StorageBoxTransformList.clear();
  tidyBoxTransform.clear();
  for (auto& button : storageBoxButtonList) {
    Node* container = storageBoxTransformTemplate->Clone(storageItemsGenerator);
    container->SetActive(true);
    StorageBoxTransformList.emplace_back(button->FindChild("storageBoxNormal"));
    tidyBoxTransform.emplace_back(container);
  }
  // Lower box indices use later containers, so their tiles draw on top.
  std::reverse(tidyBoxTransform.begin(), tidyBoxTransform.end());
  for (size_t i = 0; i < tidyBoxTransform.size(); ++i) tidyBoxTransform[i]->name = "items" + std::to_string(i);

  if (m_StoragePlaySystem->IsNewLevel.Value()) {
    SpawnedItem();
    m_StoragePlaySystem->IsNewLevel.SetValue(false);
  } else {
    LoadItemInit();
  }
  BoxesSetUp().Send(*this);
}

engine::Event<StoragePanel&>& StoragePanel::BoxesSetUp() {
  static engine::Event<StoragePanel&> event;
  return event;
}

void StoragePanel::WatchBoxes() {
  auto& model = *m_StoragePlaySystem;
  for (size_t i = 0; i < model.TidyBox.size(); ++i) {
    const int index = static_cast<int>(i);
    auto& box = *model.TidyBox[i];
    boxRegistrations_.Add(box.BoxState.RegisterWithInitValue([this, index](const BoxState& s) { RefreshTidyBox(s, index); }));
    boxRegistrations_.Add(box.StorageItems.RegisterWithInitValue([index](const ItemListPtr& items) {
      if (items && (items->size() == 10 || items->empty())) Stowlark::Interface().SendCommand(LevelUpDetectionCommand(index));
    }));
  }
  boxRegistrations_.Add(model.CanLevelUpList.RegisterWithInitValue([this](const auto&) { RefreshBtnDone(); }));
  if (model.PropBan) {
    Stowlark::Interface().SendCommand(PropBandCommand(*this, model.propBanType));
  } else {
    Stowlark::Interface().SendCommand(BackPropBandCommand(*this));
  }
}

namespace {

void ShowChild(Node* parent, const char* child, bool shown) {
  if (!parent) return;
  if (Node* n = parent->FindChild(child)) n->SetActive(shown);
}

}  // namespace

void StoragePanel::RefreshTidyBox(BoxState state, int index) {
  if (index < 0 || index >= static_cast<int>(storageBoxButtonList.size())) return;
  Node* button = storageBoxButtonList[index].Get();
  if (!button) return;
  auto* click = button->GetComponent<engine::Button>();
  auto& model = *m_StoragePlaySystem;
  const auto bindPress = [this, click, index] {
    click->onClick.RemoveAllListeners();
    click->onClick.AddListener([this, index] { TidyBoxButtonClick(index); });
  };
  switch (state) {
    case BoxState::Locked:
      click->onClick.RemoveAllListeners();
      ShowChild(button, "storageBoxTobeUnlocked", true);
      ShowChild(button, "storageBoxLocked", true);
      break;
    case BoxState::ToUnLocked: {
      if (index > 0 && model.TidyBox[index - 1]->BoxState.Value() == BoxState::ToUnLocked) {
        ShowChild(button, "storageBoxLocked", true);
        break;
      }
      if (Node* badge = button->Find("storageBoxTobeUnlocked/UnlockedImage")) {
        if (toUnlockedTween) toUnlockedTween->Kill();
        badge->localScale = {1, 1};
        toUnlockedTween =
            engine::Tweens::Scale(*badge, 1.1f, 2.5)->SetEase(engine::Ease::OutElastic)->SetLoops(-1, engine::LoopType::Restart);
      }
      ShowChild(button, "storageBoxTobeUnlocked", true);
      ShowChild(button, "storageBoxLocked", false);
      click->onClick.RemoveAllListeners();
      click->onClick.AddListener([this, index] {
        ButtonExtensions::PlayClickSound();
        OnToUnLockedTap(index);
      });
      break;
    }
    case BoxState::Unlocked:
      ShowChild(button, "storageBoxTobeUnlocked", false);
      ShowChild(button, "storageBoxLocked", false);
      bindPress();
      break;
    case BoxState::PayLocked:
      click->onClick.RemoveAllListeners();
      ShowChild(button, "payStorageBoxLocked", true);
      ShowChild(button, "payStorageBoxTobeUnlocked", false);
      break;
    case BoxState::PayToUnLocked:
      ShowChild(button, "payStorageBoxLocked", true);
      ShowChild(button, "payStorageBoxTobeUnlocked", true);
      click->onClick.RemoveAllListeners();
      click->onClick.AddListener([this, index] {
        ButtonExtensions::PlayClickSound();
        AdvertRouting::Offer(AwardType::PayBoxUnLocked, 0, index);
      });
      break;
    case BoxState::PayUnlocked:
      ShowChild(button, "payStorageBoxLocked", false);
      ShowChild(button, "payStorageBoxTobeUnlocked", false);
      if (Node* normal = button->FindChild("storageBoxNormal"))
        if (auto* image = normal->GetComponent<engine::Image>()) image->sprite = "storageBoxPayNormal";
      bindPress();
      break;
  }
}

void StoragePanel::OnToUnLockedTap(int index) {
  Node* button = storageBoxButtonList[index].Get();
  if (!button) return;
  Node* toUnlocked = button->FindChild("storageBoxTobeUnlocked");
  m_StoragePlaySystem->TidyBox[index]->BoxState.SetValue(BoxState::Unlocked);
  if (toUnlocked) Stowlark::Interface().SendCommand(UnLockedAnimationCommand(*this, *toUnlocked));
  Stowlark::Interface().SendCommand(RefreshToUnLockedCommand(*this));
  RestItem();
}

void StoragePanel::LoadItemInit() {
  const LevelConfig levelConfig = CurrentLevelConfig();
  auto& model = *m_StoragePlaySystem;
  bool any = false;
  for (size_t b = 0; b < model.TidyBox.size() && b < tidyBoxTransform.size(); ++b) {
    const auto items = model.TidyBox[b]->Items();
    for (size_t i = 0; i < items.size(); ++i) {
      DropTileFromBag(static_cast<int>(b), static_cast<int>(i), items[i], levelConfig);
      any = true;
    }
  }
  if (!any) {
    SpawnedItem();
    model.IsNewLevel.SetValue(false);
  }
}

void StoragePanel::DropTileFromBag(int box, int order, const StorageItemConfig& tile, const LevelConfig& levelConfig) {
  Node* container = tidyBoxTransform[box].Get();
  Node* normal = StorageBoxTransformList[box].Get();
  if (!container || !normal) return;
  // New tiles come out of the generator.
  Node* view = NewTile(*btnLaundryBag);
  if (tile.IsBarrier()) SetBarrierItem(*view, tile, levelConfig);
  else SetItem(*view, tile);
  Node* flyer = CopyAt(*view, *storageItemsTempList);
  flyer->SetWorldPosition(btnLaundryBag->WorldPosition());
  Node* slot = normal->Child(container->ChildCount());
  if (!slot) return;
  view->SetParent(container);
  view->SetWorldPosition(slot->WorldPosition());
  ItemsAnimationToBox(*view, *slot, order, flyer);
}

void StoragePanel::SaveStep() { m_StoragePlaySystem->SaveStep(); }

int StoragePanel::SelectedBox() const {
  if (!m_StoragePlaySystem->onClickTidyBox) return -1;
  return m_StoragePlaySystem->IndexOf(m_StoragePlaySystem->onClickTidyBox.get());
}

void StoragePanel::BtnLevelUp() {
  auto& model = *m_StoragePlaySystem;
  if (model.CurrentLevelTidyItems.empty()) return;
  const int open = model.GetUnLockedBox();
  for (int b = 0; b < open && b < static_cast<int>(tidyBoxTransform.size()); ++b) {
    Node* container = tidyBoxTransform[b].Get();
    if (!container || container->ChildCount() > 0) continue;
    const StorageItemConfig last = model.CurrentLevelTidyItems.back().TileCopy();
    for (int k = 0; k < 10; ++k) {
      model.TidyBox[b]->Items().push_back(last);
      Node* tile = NewTile(*container);
      SetItem(*tile, last);
      if (Node* slot = StorageBoxTransformList[b]->Child(k)) tile->SetWorldPosition(slot->WorldPosition());
      tile->SetActive(true);
    }
    model.TidyBox[b]->StorageItems.Notify();
    return;
  }
}

void StoragePanel::WinPanelRefresh() {
  if (goalReached_) return;  // several boxes packed at once reach it once
  goalReached_ = true;
  engine::Log::Info("StoragePanel: the small level's goal is reached");
  if (win_) win_->WinPanelRefresh();
}

void StoragePanel::ShowGameOverPanel() {
  gameOverShown_ = true;
  engine::Log::Info("StoragePanel: the board is stuck");
  if (gameOver_) gameOver_->Show();
}

StoragePanel::ViewState StoragePanel::State() const {
  ViewState s;
  s.goalReached = goalReached_;
  s.gameOverShown = gameOverShown_;
  s.comboCount = done_.currentSoundLevel;
  if (Node* combo = root_ ? root_->Find("**/Combo") : nullptr) s.comboShown = combo->ActiveSelf();
  s.selectedBox = HasSelection() ? SelectedBox() : -1;
  s.catRunning = badCat_.isMove;
  return s;
}

}  // namespace stowlark
