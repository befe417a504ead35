#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelRecords.h"
#include "engine/framework/Event.h"
#include "engine/framework/Unregister.h"
#include "engine/panels/Panel.h"
#include "engine/panels/PanelData.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NodeRef.h"
#include "puzzle/BadCat.h"
#include "puzzle/DoneFlow.h"
#include "puzzle/Generation.h"
#include "puzzle/StoragePlaySystem.h"

namespace engine {
class Node;
}

namespace stowlark {

class LevelSystem;
class PlayerDataSystem;
class shopItemInfoPanel;
class WinPanel;
class GameOverPanel;
class ResetConfirmPanel;
class PausePanel;
class HelpPanel;

// The open data of the play screen; it carries nothing.
struct StoragePanelData : engine::PanelData {};

// The screen on which a small level is played: box buttons, the tiles in
// them, the generator and Done buttons, the prop buttons, the combo and
// multi-pack badges and the bad cat's claws. It animates the board and
// calls the puzzle model for every rule; it never decides a rule itself.
//
// Widgets come from assets/layouts/StoragePanel.json and are found by name.
// Tiles (copies of itemTemplate) live in one item container per box; child
// i of a container shows item i of its box (0 = bottom). Flyers are
// temporary tile copies under storageItemsTempList. The popups that end or
// interrupt a small level (win, game over, reset confirmation, pause, help)
// and the prop popup are sub-panels attached to their nodes of this layout.
class StoragePanel : public engine::Panel {
 public:
  static constexpr const char* Name = "StoragePanel";
  static constexpr double interval = 5.0;  // combo window, seconds

  StoragePanel();
  ~StoragePanel() override;

  // Opens the play screen on the common layer.
  static StoragePanel* Open();
  // Has the screen's pictures made ahead (its popups and templates too), for
  // a screen that leads here.
  static void WarmUp();
  // Has the win's pictures made ahead for the small level being played:
  // the win panel and the strip with the goal reached, as they will show.
  void WarmUpWin() const;
  // "NAME 1-2": the current level's name and small level, as the title shows.
  static std::string LevelTitle();
  // The open play screen, or null.
  static StoragePanel* Current();
  // Adds the screen's "playScreen" and "levelEnd" sections to the
  // automation dump.
  static void RegisterDumpSections();
  // Sent at the end of every box set-up; the tutorial's steps start there.
  static engine::Event<StoragePanel&>& BoxesSetUp();

  // Rebuilds the screen for the current small level from the model.
  void Init();
  using engine::Panel::FindWidget;

  // --- Tile views. ---
  void SetItem(engine::Node& item, const StorageItemConfig& config);
  // SetItem for the small level of `model`, on any tree (a warm-up's too).
  static void ShowItem(engine::Node& item, const StorageItemConfig& config, const StoragePlaySystem& model);
  void SetBarrierItem(engine::Node& item, const StorageItemConfig& config, const LevelConfig& levelConfig);
  // Flies `viewItem` (when given) to `targetTrans` after i × 0.05 s, then
  // shows `items` there.
  void ItemsAnimationToBox(engine::Node& items, engine::Node& targetTrans, int i, engine::Node* viewItem);
  // Flies a tile to `targetTrans` and removes it.
  void ItemsToDestory(engine::Node& items, engine::Node& targetTrans, int i);
  // The tiles of a container, bottom first.
  static std::vector<engine::Node*> GetChildAll(const engine::Node& parent);
  // The slot marker for the next tile of box `index`.
  engine::Node* GetTargetTransform(int index) const;
  // Copies every box's tiles into holders in the temporary layer and gives
  // every box a fresh, empty container; returns the holders by box.
  std::vector<engine::Node*> GetInitViewItemsImageAll();
  // Pops hidden tiles in one after another, 0.04 s each, through copies
  // that grow from nothing in the temporary layer.
  void PopIn(const std::vector<engine::Node*>& tiles);
  // A new hidden tile under `parent`.
  engine::Node* NewTile(engine::Node& parent);
  // A shown copy of `source` under `parent`, at the same canvas position.
  static engine::Node* CopyAt(const engine::Node& source, engine::Node& parent);
  // The LevelConfig of the current level (barrier pictures, title).
  LevelConfig CurrentLevelConfig() const;
  // The first way the tile views differ from the model's boxes, empty when
  // they agree: count, kind and face per tile; with `atRest` also every
  // unselected tile shown in its slot, which holds once flights have landed.
  std::string ViewMismatch(bool atRest) const;

  // --- Undo steps and selection. ---
  void SaveStep();
  void RestItem();
  // Whether a selection (possibly an empty run) is held.
  bool HasSelection() const { return LastClickSelectItem.has_value(); }
  // Box index of the selection, -1 when none.
  int SelectedBox() const;

  // --- Input. ---
  void TidyBoxButtonClick(int index);
  void GeneratorPress();
  void SpawnedItem();
  void RefreshBtnDone();
  void OnDoneButtonClick();
  void BadCatOn();
  void BtnLaundryBagSetTrue();
  void BtnLevelUp();
  // Makes every box button (not) interactable.
  void SetBoxButtonsInteractable(bool interactable);

  // --- The popups of the screen. ---
  void WinPanelRefresh();
  void ShowGameOverPanel();
  // `from`: the popup that asks (it hides while the confirmation shows).
  void OpenResetConfirm(engine::Panel* from = nullptr);
  // Back from the background: a level in play opens the pause panel, so
  // the player finds the game waiting.
  void PauseOnReturn();
  // A restarted small level closes the pause and game-over popups.
  void HideAfterRestart();
  WinPanel* Win() const { return win_; }
  GameOverPanel* GameOver() const { return gameOver_; }
  ResetConfirmPanel* ResetConfirm() const { return reset_; }
  PausePanel* Pause() const { return pause_; }
  HelpPanel* Help() const { return help_; }
  shopItemInfoPanel* Props() const { return props_; }

  // The dump's view of the screen.
  struct ViewState {
    bool goalReached = false;
    bool gameOverShown = false;
    int comboCount = 0;
    bool comboShown = false;
    int selectedBox = -1;
    bool catRunning = false;
  };
  ViewState State() const;

  // --- Fields that the model commands read and write. ---
  std::vector<engine::NodeRef> storageBoxButtonList;
  std::vector<engine::NodeRef> StorageBoxTransformList;  // per box: its "storageBoxNormal"
  std::vector<engine::NodeRef> tidyBoxTransform;         // per box: its item container
  std::optional<std::vector<engine::NodeRef>> LastClickSelectItem;
  engine::NodeRef previousButton;
  engine::TweenPtr toUnlockedTween;
  std::vector<engine::TweenPtr> scaleTweens;
  std::vector<engine::TweenPtr> tweeners;
  std::vector<engine::NodeRef> initialScales;
  int backPropNumber = 0, refreshPropNumber = 0, coinNumber = 0, decorationFragmentsNumber = 0;
  double clickInterval = 0.15;
  double lastButtonClickTime = -1.0;
  double duration = 0.15;  // base flight time of tiles
  double clawMoveDuration = 0.4;
  double startAnimationTime = 0.3, endAnimationTime = 0.3;
  engine::SequencePtr comboQuence;
  engine::SequencePtr fullShake_;  // the generator's shake when every box is full

  engine::Node* storageBoxGenerator = nullptr;
  engine::Node* storageItemsGenerator = nullptr;
  engine::Node* storageItemsTempList = nullptr;
  engine::Node* storageBoxTemplate = nullptr;
  engine::Node* storageBoxTransformTemplate = nullptr;
  engine::Node* itemTemplate = nullptr;
  engine::Node* btnLaundryBag = nullptr;
  engine::Node* btnStorageBag = nullptr;
  engine::Node* tipsText = nullptr;
  engine::Node* levelTitleText = nullptr;
  engine::Node* backProp = nullptr;
  engine::Node* resetProp = nullptr;
  engine::Node* cueProp = nullptr;

  StoragePlaySystem& Model() const { return *m_StoragePlaySystem; }
  Generation& Generator() { return generation_; }
  DoneFlow& Done() { return done_; }

 protected:
  // Systems, widgets, buttons and the goal test of a saved board.
  void OnInit(engine::PanelData* data) override;
  // Init, the last-action watcher, the test button, the combo glow spin,
  // the prop buttons and the stuck-board test.
  void OnFirstActivation() override;
  void OnDestroy() override;
  // The back key opens the pause panel (the popups take it first).
  bool OnBack() override;

 private:
  void FindWidgets();
  void AttachPopups();
  void BindButtons();
  void BindPropButtons();
  void BindPlainPropButtons();
  void WaitForLayoutCompletion();
  void PlaceBoxButtons();
  void StorageBoxInit();
  void WatchBoxes();
  void RefreshTidyBox(BoxState state, int index);
  void OnToUnLockedTap(int index);
  void LoadItemInit();
  void DropTileFromBag(int box, int order, const StorageItemConfig& tile, const LevelConfig& levelConfig);
  void OnLastClickState(ClickState state);
  void SelectItem(const std::vector<engine::Node*>& currentlist, int index);
  void StopHint();
  void MoveItems(int target);
  void ItemsAnimationMove(int targetindex, int residue);
  void PackStep(std::shared_ptr<std::vector<int>> order, size_t next);
  void HandOverPayBox(int payBox);
  void RefreshItem(int box);
  void OnCompoundImageAnimation();
  void ShowCombo(int count);
  void RunClaw(const BadCatSwap& swap);
  void KillPulses();
  void ClearSelection();

  engine::NodeRef root_;
  StoragePlaySystem* m_StoragePlaySystem = nullptr;
  LevelSystem* m_LevelSystem = nullptr;
  PlayerDataSystem* m_PlayerDataSystem = nullptr;
  Generation generation_;
  DoneFlow done_;
  BadCat badCat_;
  WinPanel* win_ = nullptr;
  GameOverPanel* gameOver_ = nullptr;
  ResetConfirmPanel* reset_ = nullptr;
  PausePanel* pause_ = nullptr;
  HelpPanel* help_ = nullptr;
  shopItemInfoPanel* props_ = nullptr;
  std::map<int, engine::SequencePtr> rebuilding_;  // per packed box, its running rebuild
  engine::UnregisterList boxRegistrations_;  // dropped at every rebuild
  int selectionSerial_ = 0;
  bool goalReached_ = false;
  bool gameOverShown_ = false;
  std::string lastMismatch_;  // debug builds: the mismatch seen and for how long
  double mismatchSec_ = 0;
};

}  // namespace stowlark
