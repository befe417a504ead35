#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IStorage.h"
#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "engine/framework/Architecture.h"
#include "engine/framework/BindableProperty.h"
#include "engine/framework/Event.h"
#include "engine/framework/Unregister.h"
#include "engine/platform/FileSystem.h"
#include "puzzle/BoardRecords.h"
#include "puzzle/PuzzleTypes.h"

namespace stowlark {

// Receiving boxes of a packed pay box's tiles ({-1} when nothing fits) and
// whether one box took them all.
struct PayHandOver {
  std::vector<int> targets;
  bool singleBox = false;
};

// What the undo of a move restored: the tiles went back from `to` to `from`.
struct MoveUndo {
  int from = -1;
  int to = -1;
  int count = 0;
};

// The puzzle model: the small-level table and item catalogue, the board of
// the current small level (boxes, lock states, progress, targets, undo
// stack, last action) and the current small level's effect settings. Rules
// that the screens drive (moves, generation, Done, undo) are small classes
// beside it that call these operations.
class StoragePlaySystem : public engine::System {
 public:
  static constexpr int kBoxCapacity = 10;

  void OnInit() override;

  // Sets up a new, empty board for the current small level and saves it.
  void Init();
  // Restores the saved board ("TidyBox"), or sets up a new one without a save.
  void LoadInit();
  // Writes the board to "TidyBox".
  void Save();
  // Selects the table row of the player's (CurrentLevel, CurrentSmallLevel).
  void InitCurrentItemLevelConfig();

  // Rebuilds targetNumber from the current row and returns it.
  const std::vector<int>& GetTargetNumber();
  // The highest ItemID on the board, 0 when every box is empty.
  int GetMaxItemNumber() const;
  // Index in CurrentStorageItemConfigs of the first kind `id`, 0 when absent.
  int GetCurrentIDIndex(int id) const;
  // Index in CurrentStorageItemConfigs of the last kind `id`, 0 when absent.
  int GetIDToNumber(int id) const;
  // Number of Unlocked boxes (they form a prefix of TidyBox).
  int GetUnLockedBox() const;
  int GetUnLockedBoxOrToUnLockedBoxNumber() const;
  // Index of the first Locked box, 0 when there is none.
  int GetLockedBoxID() const;
  // The board is stuck: full to capacity and nothing can be packed.
  bool IsFinish() const;
  // Table rows of the current level / of `level`, in table order.
  std::vector<::stowlark::StorageItemLevelConfig> GetCurrentLevelConfig() const;
  std::vector<::stowlark::StorageItemLevelConfig> GetLevelConfig(int level) const;

  // Length of the top run (like, face-up tiles) of the selected box.
  int GetCurrentBoxItems() const;
  // Whether the selected run may go onto box `index`.
  bool GetMoveState(int index) const;
  // Turns the face-down tiles on top of the selected box face up; how many.
  int GetBarrierItems();
  // Tiles from the top of box `index` sharing the top tile's kind, barriers included.
  int GetMatchingItemID(int index) const;
  // Whether box `index` holds ten tiles of one kind that can be packed.
  bool PackUp(int index) const;
  // Packs the box (ten tiles become two of the next kind) if it can be packed.
  void LevelUpItems(StorageBoxBindableProperty& box);
  // Draws a kind from the spawn pool, appends a tile of it to the box
  // (without notifying) and returns the tile.
  StorageItemConfig GetRandomItemConfig(StorageBoxBindableProperty& box, ItemState itemState);

  // Watches the pay boxes of the current board.
  void OnPayBoxMonitor();
  // The first PayLocked box when none is offered, else 0.
  int GetPayUnlocked() const;
  // Hands the tiles of a packed pay box over to open normal boxes.
  PayHandOver PayMoveToNormalTidyBox(int payindex);

  // Undo: restores normal box i's lock state from the snapshot, lowering
  // the progress when it changes (the kind is not used).
  void SetBoxUnlocked(int i, ClickState kind, const BoxList& snapshot);
  // Pops a Move step, restores the boxes; where the tiles went back.
  MoveUndo GetMoveIndex();
  // Pops a Compound step, restores the boxes; box -> ItemID of its restored top.
  std::map<int, int> GetDonButtonClick();
  // Pops a Generate step, restores the boxes; box -> tiles taken away.
  std::map<int, int> GetLastGeneratorClick();
  // Restores box i's tiles from a snapshot box (a new list object, so it
  // notifies; once more with notifyAgain), and a pay box's state. Returns
  // whether the tiles changed.
  bool RestoreBox(int i, const StorageBoxBindableProperty& snapshotBox, bool notifyAgain = false);

  // Records an undo step of kind LastClickState with a snapshot that shares
  // no record with the board.
  void SaveStep();
  // A copy of every box, sharing no record with the board.
  BoxList Snapshot() const { return CopyBoxes(TidyBox); }
  // Empties the undo stack and notifies it.
  void ClearSteps();

  // Index of a live box in TidyBox, -1 when it is not on the board.
  int IndexOf(const StorageBoxBindableProperty* box) const;
  bool IsOpen(int index) const;  // Unlocked or PayUnlocked: takes part in moves
  int BoxNumber() const { return CurrentItemLevelConfig.BoxNumber; }
  int TargetFinish() const { return CurrentItemLevelConfig.TargetFinish; }

  // Special effects (StoragePlaySystemEffects.cpp).
  // Derives the effect settings from CurrentStorageItemConfigEffect.
  void InitEffect();
  // The boxes the bad cat may use, in index order.
  std::vector<int> GetBadCatCanMoveBoxID() const;
  // Whether a prop is banned in the current small level.
  bool IsPropBanned(PropBandType prop) const;

  std::vector<::stowlark::StorageItemLevelConfig> StorageItemLevelConfig;
  std::vector<StorageItemConfig> StorageItemsConfig;
  ::stowlark::StorageItemLevelConfig CurrentItemLevelConfig;
  StorageItemLevelConfigEffect CurrentStorageItemConfigEffect;
  std::vector<StorageItemConfig> CurrentStorageItemConfigs;
  std::vector<StorageItemConfig> CurrentLevelTidyItems;
  engine::BindableProperty<int> CurrentMaxItemIDNumber{0};
  engine::BindableProperty<int> CurrentMaxItemNumber{0};
  std::vector<int> targetNumber;
  BoxList TidyBox;
  engine::BindableProperty<std::shared_ptr<UndoStack>> TidyBoxStep{std::make_shared<UndoStack>()};
  BoxPtr onClickTidyBox;
  engine::BindableProperty<bool> IsNewLevel{true};
  bool refreshTarget = true;
  engine::BindableProperty<ClickState> LastClickState{ClickState::NoOperation};
  // The player slot CurrentCombo itself (set by OnInit).
  engine::BindableProperty<int>* ComboNumber = nullptr;

  // Boxes that can be packed now, and false while a packing runs. Kept on
  // the model so that the level-up detection and the dump need no screen.
  engine::BindableProperty<std::shared_ptr<std::vector<int>>> CanLevelUpList{std::make_shared<std::vector<int>>()};
  bool OnDoneBtnLocked = true;

  // Effect settings of the current small level.
  bool StumblingBlock = false;
  bool BadCat = false;
  bool PropBan = false;
  float StumblingProbability = 0;
  int BadCatIntervals = 0;
  PropBandType propBanType = PropBandType::BackProp;

  // Sent after Init() and LoadInit() built new box objects.
  engine::Event<> BoardRebuilt;

  // A win spans frames: the pack that reaches the goal saves the board,
  // the win panel pays the reward after the pack's animation. Both are one
  // change, held open from the winning pack (DoneFlow) until the reward is
  // paid (EndWin), so that a stop between them never leaves a won board
  // without its reward; a new board ends it too.
  std::optional<engine::FileSystem::Change> winChange;
  void EndWin() { winChange.reset(); }

 private:
  void LoadTable();
  // Moves a saved (level, small level) that has no table row to the
  // nearest one, so the board has boxes; whether it moved.
  bool ClampPositionToTable();
  void BuildCatalogue(int startLevel);
  void FillCurrentStorageItemConfigs();
  void SetCurrentLevelTidyItems(int count);
  void OnCurrentSmallLevelChanged(int smallLevel);
  void OnComboChanged(int combo);
  // Pops the top step; nothing when the stack is empty.
  bool PopStep(UndoEntry& out, bool notify);

  PlayerDataSystem* m_PlayerDataSystem = nullptr;
  LevelSystem* m_LevelSystem = nullptr;
  IStorage* _storage = nullptr;
  engine::UnregisterList registrations_;
  engine::UnregisterList payMonitor_;
};

}  // namespace stowlark
