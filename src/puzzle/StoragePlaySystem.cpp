/*
 * Holds the puzzle board and the rules that read or change it. OnInit loads the level table, puts
 * the player's position on a row, numbers the tile kinds, and then builds an empty board or
 * restores the saved one. After that, a change of the CurrentSmallLevel slot selects a new row and
 * builds its board. The row must be selected before a board is built, because targets, kinds,
 * boxes and starting progress all come from it. Packing a full box raises the progress, which
 * unlocks further boxes at the targets and widens the pool that new tiles are drawn from.
 */
#include "puzzle/StoragePlaySystem.h"

#include <algorithm>

#include "core/StorageRecords.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "puzzle/SavedBoard.h"

namespace stowlark {

void StoragePlaySystem::OnInit() {
  _storage = &GetUtility<IStorage>();
  m_PlayerDataSystem = &GetSystem<PlayerDataSystem>();
  m_LevelSystem = &GetSystem<LevelSystem>();
  // Needs the storage and player pointers set above: it reads the table through one and reads or
  // corrects the saved position through the other.
  LoadTable();

  ComboNumber = &m_PlayerDataSystem->Price(PlayerType::CurrentCombo);
  registrations_.Add(ComboNumber->RegisterWithInitValue([this](const int& combo) { OnComboChanged(combo); }));

  InitCurrentItemLevelConfig();
  // Registered only after LoadTable() has corrected the position, so that correction does not
  // count as a finished small level and raise CurrentStreak.
  registrations_.Add(m_PlayerDataSystem->Price(PlayerType::CurrentSmallLevel).Register([this](const int& smallLevel) {
    OnCurrentSmallLevelChanged(smallLevel);
  }));

  engine::Log::Info(std::string("isnewLevel的初始值是") + (IsNewLevel.Value() ? "True" : "False"));
  if (IsNewLevel.Value()) {
    Init();
  } else {
    LoadInit();
  }
  // Registered after the board is set up, so the first value written is the outcome: 1 after
  // Init(), 0 after LoadInit().
  registrations_.Add(IsNewLevel.RegisterWithInitValue([](const bool& isNew) {
    engine::Preferences::SetInt("IsNewLevel", isNew ? 1 : 0);
    engine::Preferences::Save();
  }));
}

void StoragePlaySystem::LoadTable() {
  StorageItemLevelConfig =
      _storage->LoadTable<std::vector<::stowlark::StorageItemLevelConfig>>("StorageItemLevelConfig");
  for (size_t i = 0; i < StorageItemLevelConfig.size(); ++i) {
    // A row without kinds would leave its small level nothing to draw from.
    if (StorageItemLevelConfig[i].ItemNumber < 1)
      throw TableError("packaged table \"StorageItemLevelConfig\": row " + std::to_string(i) +
                       " has ItemNumber " + std::to_string(StorageItemLevelConfig[i].ItemNumber));
  }
  // Runs before BuildCatalogue() because the catalogue starts at the player's level and must see
  // the corrected one.
  const bool moved = ClampPositionToTable();
  BuildCatalogue(m_PlayerDataSystem->Value(PlayerType::CurrentLevel));
  // A board saved for a position that is not in the table is not kept. A
  // flag that is neither 0 nor 1 is damage, not news of a level: the saved
  // board is tried (and checked) rather than thrown away.
  const int flag = engine::Preferences::HasKey("IsNewLevel") ? engine::Preferences::GetInt("IsNewLevel", -1) : 1;
  const bool isNew = flag == 1;
  IsNewLevel.SetValueWithoutEvent(moved || isNew);
}

// An exact match leaves the position alone. Otherwise the level is clamped to the table's range
// first, then the small level to the range of that level's rows. With levels 1 to 3 of ten small
// levels each, a saved 5-4 becomes 3-4 and a saved 2-14 becomes 2-10.
bool StoragePlaySystem::ClampPositionToTable() {
  if (StorageItemLevelConfig.empty()) return false;
  auto& levelSlot = m_PlayerDataSystem->Price(PlayerType::CurrentLevel);
  auto& smallSlot = m_PlayerDataSystem->Price(PlayerType::CurrentSmallLevel);
  const int level = levelSlot.Value(), small = smallSlot.Value();
  const auto& rows = StorageItemLevelConfig;
  if (std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.LevelId == level && r.SmallLevelId == small; }))
    return false;
  // A saved position with no row would give a board without boxes, and
  // every opening would count that board as won.
  int lowLevel = rows.front().LevelId, highLevel = rows.front().LevelId;
  for (const auto& r : rows) {
    lowLevel = std::min(lowLevel, r.LevelId);
    highLevel = std::max(highLevel, r.LevelId);
  }
  const int newLevel = std::clamp(level, lowLevel, highLevel);
  int lowSmall = 0, highSmall = 0;
  for (const auto& r : rows) {
    if (r.LevelId != newLevel) continue;
    // 0 stands for no row seen yet, so the first row's number is taken as it is; a plain minimum
    // starting from 0 would stay at 0.
    lowSmall = lowSmall == 0 ? r.SmallLevelId : std::min(lowSmall, r.SmallLevelId);
    highSmall = std::max(highSmall, r.SmallLevelId);
  }
  const int newSmall = std::clamp(small, lowSmall, highSmall);
  engine::Log::Warning("saved position " + std::to_string(level) + "-" + std::to_string(small) +
                       " is not in the table; playing " + std::to_string(newLevel) + "-" + std::to_string(newSmall));
  levelSlot.SetValue(newLevel);
  smallSlot.SetValue(newSmall);
  return true;
}

// Expands the table rows from startLevel on into one entry per kind. If the first two rows of a
// level have ItemNumber 3 and 4, they get ids 1 to 3 and 4 to 7; the next level starts at 1 again.
// The rows of one level must stand together in the table, since a row of another level between
// them restarts the numbering.
void StoragePlaySystem::BuildCatalogue(int startLevel) {
  StorageItemsConfig.clear();
  int previousLevel = 1;
  int lastId = 0;
  for (const auto& row : StorageItemLevelConfig) {
    if (row.LevelId < startLevel) continue;
    // Kinds are numbered on through the small levels of one level.
    const int first = row.LevelId == previousLevel ? lastId + 1 : 1;
    for (int k = 1; k <= row.ItemNumber - 1; ++k) {
      StorageItemsConfig.push_back(
          {row.LevelId, row.SmallLevelId, first + k - 1, row.ItemImgAddress + std::to_string(k), ItemState::Normal});
    }
    // The last kind of a row takes its own image address instead of a numbered one, which is why
    // the loop above stops one short.
    StorageItemsConfig.push_back(
        {row.LevelId, row.SmallLevelId, first + row.ItemNumber - 1, row.ItemMaxAddress, ItemState::Normal});
    lastId = first + row.ItemNumber - 1;
    previousLevel = row.LevelId;
  }
}

// Copies the matching row and derives its effect settings. If no row matches, the previous row and
// effects stay in force; if several match, the last one wins.
void StoragePlaySystem::InitCurrentItemLevelConfig() {
  const int level = m_PlayerDataSystem->Value(PlayerType::CurrentLevel);
  const int smallLevel = m_PlayerDataSystem->Value(PlayerType::CurrentSmallLevel);
  for (const auto& row : StorageItemLevelConfig) {
    if (row.LevelId != level || row.SmallLevelId != smallLevel) continue;
    CurrentItemLevelConfig = row;
    CurrentStorageItemConfigEffect.SetStorageItemLevelConfigEffect(row);
    InitEffect();
  }
}

// Only ever raises MaxCombo, so the reset of the combo to 0 in Init() leaves the record untouched.
void StoragePlaySystem::OnComboChanged(int combo) {
  auto& maxCombo = m_PlayerDataSystem->Price(PlayerType::MaxCombo);
  if (maxCombo.Value() < combo) maxCombo.SetValue(combo);
}

void StoragePlaySystem::OnCurrentSmallLevelChanged(int smallLevel) {
  m_PlayerDataSystem->Add(PlayerType::CurrentStreak, 1);
  if (smallLevel >= 11) {
    auto& small = m_PlayerDataSystem->Price(PlayerType::CurrentSmallLevel);
    auto& level = m_PlayerDataSystem->Price(PlayerType::CurrentLevel);
    const int lastLevel = m_LevelSystem->LevelCount();
    if (level.Value() != lastLevel) {
      // The nested run still sees the old level. From level 2 of 5, small level 11 first builds
      // board 2-1 here; then the level becomes 3 and the calls at the end of the outer run build
      // 3-1. Without those calls the board would stay that of the old level.
      small.SetValue(1);  // runs this rule again, nested
      level.SetValue(level.Value() + 1);
    }
    if (level.Value() == lastLevel) {
      small.SetValue(10);  // nested run sets up the board
      return;
    }
  }
  InitCurrentItemLevelConfig();
  Init();
}

// A target of 0 means unused and is skipped. The order is kept with TargetFinish last, because
// LevelUpItems() takes the last element as the final target. The returned reference is to the
// member, so the next call rewrites what the caller holds.
const std::vector<int>& StoragePlaySystem::GetTargetNumber() {
  const auto& row = CurrentItemLevelConfig;
  targetNumber.clear();
  for (int t : {row.Target1, row.Target2, row.Target3, row.Target4, row.TargetFinish})
    if (t != 0) targetNumber.push_back(t);
  return targetNumber;
}

// Keeps catalogue order, so a kind's index here follows its ItemID. The index lookups, the spawn
// pool and CurrentLevelTidyItems depend on that order.
void StoragePlaySystem::FillCurrentStorageItemConfigs() {
  CurrentStorageItemConfigs.clear();
  const int level = m_PlayerDataSystem->Value(PlayerType::CurrentLevel);
  const int smallLevel = m_PlayerDataSystem->Value(PlayerType::CurrentSmallLevel);
  for (const auto& kind : StorageItemsConfig)
    if (kind.LevelID == level && kind.SmallLevelId == smallLevel) CurrentStorageItemConfigs.push_back(kind);
}

void StoragePlaySystem::SetCurrentLevelTidyItems(int count) {
  // The progress count can grow past the number of kinds; clamping keeps the end iterator inside
  // the list.
  const int n = std::clamp(count, 0, static_cast<int>(CurrentStorageItemConfigs.size()));
  CurrentLevelTidyItems.assign(CurrentStorageItemConfigs.begin(), CurrentStorageItemConfigs.begin() + n);
}

// Expects CurrentItemLevelConfig to be selected already. Selection, undo steps, combo and pack
// list are dropped first, since they refer to the old boxes.
void StoragePlaySystem::Init() {
  TidyBox.clear();
  onClickTidyBox.reset();
  TidyBoxStep.SetValue(std::make_shared<UndoStack>());
  LastClickState.SetValue(ClickState::NoOperation);
  if (ComboNumber) ComboNumber->SetValue(0);
  CanLevelUpList.MutableValue()->clear();
  OnDoneBtnLocked = true;

  GetTargetNumber();
  const auto& row = CurrentItemLevelConfig;
  const int size = row.BoxNumber + row.PayBoxNumber;
  const int pay = row.PayBoxNumber;
  // Normal boxes come first and pay boxes last. With BoxNumber 6, PayBoxNumber 2 and
  // UnLockBoxNumber 3, boxes 0 to 2 are Unlocked, 3 to 5 Locked, 6 is PayToUnLocked and 7
  // PayLocked, so just one pay box is on offer at a time.
  for (int i = 0; i < size; ++i) {
    auto box = std::make_shared<StorageBoxBindableProperty>();
    BoxState state = BoxState::Locked;
    if (i < row.UnLockBoxNumber) {
      state = BoxState::Unlocked;
    } else if (pay == 0) {
      state = BoxState::Locked;
    } else if (i == size - pay) {
      state = BoxState::PayToUnLocked;
    } else if (i > size - pay) {
      state = BoxState::PayLocked;
    }
    box->BoxState.SetValueWithoutEvent(state);
    TidyBox.push_back(std::move(box));
  }

  FillCurrentStorageItemConfigs();
  // Starts one below the first target, so packing the kind just before it reaches it: with a first
  // target of 5 the progress starts at 4, and packing kind 4 makes it 5.
  CurrentMaxItemIDNumber.SetValue(targetNumber.empty() ? 0 : targetNumber[0] - 1);
  CurrentMaxItemNumber.SetValue(row.CurrentMaxNumber);
  SetCurrentLevelTidyItems(std::max(1, CurrentMaxItemNumber.Value()));

  OnPayBoxMonitor();
  IsNewLevel.SetValue(true);
  // Saved before EndWin(), so the new board still belongs to the change that an earlier win may
  // have left open. BoardRebuilt goes out last, when listeners can read a complete board.
  Save();
  EndWin();
  BoardRebuilt.Send();
}

// Restores boxes and lock states from the save, then works out the progress again from the tiles,
// as the progress itself is not in the record. A missing or faulty save falls back to Init(), and
// the steps after it still run.
void StoragePlaySystem::LoadInit() {
  auto saved = _storage->LoadPlayerData<std::vector<StorageBox>>("TidyBox");
  // Filled before the check, which compares the saved tiles with the kinds of the current small
  // level.
  FillCurrentStorageItemConfigs();
  if (saved) {
    if (const std::string fault = SavedBoardFault(*saved, CurrentItemLevelConfig, CurrentStorageItemConfigs);
        !fault.empty()) {
      engine::Log::Error("save file TidyBox is not a board of the current small level (" + fault +
                         "); its board is set up afresh");
      saved.reset();
    }
  }
  if (!saved) {
    Init();
  } else {
    TidyBox.clear();
    onClickTidyBox.reset();
    for (const auto& record : *saved) {
      auto box = std::make_shared<StorageBoxBindableProperty>();
      // Keeps at most kBoxCapacity tiles, counted from the bottom of the box.
      const size_t keep = std::min<size_t>(record.StorageItems.size(), kBoxCapacity);
      auto items = std::make_shared<ItemList>(record.StorageItems.begin(), record.StorageItems.begin() + keep);
      box->StorageItems.SetValueWithoutEvent(std::move(items));
      box->BoxState.SetValueWithoutEvent(record.BoxState);
      TidyBox.push_back(std::move(box));
    }
  }

  GetTargetNumber();
  FillCurrentStorageItemConfigs();
  const int top = GetMaxItemNumber();
  const int firstTarget = targetNumber.empty() ? 0 : targetNumber[0];
  // The higher of the two counts. With a first target of 5, a top tile of 7 gives 7, while a top
  // tile of 3 gives the starting value 4.
  CurrentMaxItemIDNumber.SetValue(std::max(top, firstTarget - 1));
  // Index plus one is the number of kinds up to the highest tile. With kinds 4 to 9 and a highest
  // tile of 6, the index is 2 and three kinds count as reached, unless the row's CurrentMaxNumber
  // is larger.
  CurrentMaxItemNumber.SetValue(std::max(GetCurrentIDIndex(top) + 1, CurrentItemLevelConfig.CurrentMaxNumber));
  SetCurrentLevelTidyItems(CurrentMaxItemNumber.Value());

  // Also overrides the true set by a fallback to Init(), so the next start tries the saved board.
  IsNewLevel.SetValue(false);
  OnPayBoxMonitor();
  EndWin();
  // Init() has already sent the event in the fallback case, so it is sent here only for a restored
  // board.
  if (saved) BoardRebuilt.Send();
}

void StoragePlaySystem::Save() {
  std::vector<StorageBox> boxes;
  boxes.reserve(TidyBox.size());
  for (const auto& box : TidyBox) boxes.push_back(box->SetStorageBox());
  // A failed write is only logged; the board in memory stays as it is and the caller is not told.
  if (!_storage->SavePlayerData("TidyBox", boxes)) engine::Log::Error("TidyBox could not be saved");
}

int StoragePlaySystem::GetMaxItemNumber() const {
  int max = 0;
  for (const auto& box : TidyBox)
    for (const auto& tile : box->Items()) max = std::max(max, tile.ItemID);
  return max;
}

// 0 means both the first kind and not found. LevelUpItems() uses this to wrap from the last kind
// back to the first.
int StoragePlaySystem::GetCurrentIDIndex(int id) const {
  for (size_t i = 0; i < CurrentStorageItemConfigs.size(); ++i)
    if (CurrentStorageItemConfigs[i].ItemID == id) return static_cast<int>(i);
  return 0;
}

int StoragePlaySystem::GetIDToNumber(int id) const {
  for (size_t i = CurrentStorageItemConfigs.size(); i-- > 0;)
    if (CurrentStorageItemConfigs[i].ItemID == id) return static_cast<int>(i);
  return 0;
}

int StoragePlaySystem::GetUnLockedBox() const {
  return static_cast<int>(std::count_if(TidyBox.begin(), TidyBox.end(),
                                        [](const BoxPtr& b) { return b->BoxState.Value() == BoxState::Unlocked; }));
}

int StoragePlaySystem::GetUnLockedBoxOrToUnLockedBoxNumber() const {
  return static_cast<int>(std::count_if(TidyBox.begin(), TidyBox.end(), [](const BoxPtr& b) {
    return b->BoxState.Value() == BoxState::Unlocked || b->BoxState.Value() == BoxState::ToUnLocked;
  }));
}

int StoragePlaySystem::GetLockedBoxID() const {
  for (size_t i = 0; i < TidyBox.size(); ++i)
    if (TidyBox[i]->BoxState.Value() == BoxState::Locked) return static_cast<int>(i);
  return 0;
}

// A ToUnLocked box counts towards the capacity although it takes no part in moves yet. Three full
// Unlocked boxes and an empty ToUnLocked one give 30 tiles against 40 places, so the board is not
// stuck. On a full board, one box that can be packed is enough to go on.
bool StoragePlaySystem::IsFinish() const {
  int capacity = 0;
  int total = 0;
  for (const auto& box : TidyBox) {
    const BoxState s = box->BoxState.Value();
    if (s == BoxState::Unlocked || s == BoxState::PayUnlocked || s == BoxState::ToUnLocked) capacity += kBoxCapacity;
    total += box->Count();
  }
  if (total < capacity) return false;
  for (size_t i = 0; i < TidyBox.size(); ++i)
    if (PackUp(static_cast<int>(i))) return false;
  return true;
}

std::vector<::stowlark::StorageItemLevelConfig> StoragePlaySystem::GetCurrentLevelConfig() const {
  return GetLevelConfig(m_PlayerDataSystem->Value(PlayerType::CurrentLevel));
}

std::vector<::stowlark::StorageItemLevelConfig> StoragePlaySystem::GetLevelConfig(int level) const {
  std::vector<::stowlark::StorageItemLevelConfig> rows;
  for (const auto& row : StorageItemLevelConfig)
    if (row.LevelId == level) rows.push_back(row);
  return rows;
}

// Counts down from the top until another kind or a face-down tile. A face-down top gives 0, unlike
// GetMatchingItemID(), which counts face-down tiles too.
int StoragePlaySystem::GetCurrentBoxItems() const {
  if (!onClickTidyBox || onClickTidyBox->Empty()) return 0;
  const auto& items = onClickTidyBox->Items();
  const int id = items.back().ItemID;
  int run = 0;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->ItemID != id || it->IsBarrier()) break;
    ++run;
  }
  return run;
}

// One free place is enough for a yes, so the caller has to limit how many tiles it moves. The lock
// state is not looked at here; IsOpen() answers that.
bool StoragePlaySystem::GetMoveState(int index) const {
  if (index < 0 || index >= static_cast<int>(TidyBox.size())) return false;
  const auto& target = *TidyBox[index];
  if (target.Count() >= kBoxCapacity) return false;
  if (target.Empty()) return true;
  if (!onClickTidyBox || onClickTidyBox->Empty()) return false;
  // A face-down tile on top of the target matches by its hidden kind.
  return target.Top().ItemID == onClickTidyBox->Top().ItemID;
}

// Changes the tiles in place and sends no notification itself. It stops at the first face-up tile,
// so face-down tiles below that one stay hidden.
int StoragePlaySystem::GetBarrierItems() {
  if (!onClickTidyBox) return 0;
  auto& items = onClickTidyBox->Items();
  int revealed = 0;
  for (auto it = items.rbegin(); it != items.rend() && it->IsBarrier(); ++it) {
    it->ItemState = ItemState::Normal;
    ++revealed;
  }
  return revealed;
}

int StoragePlaySystem::GetMatchingItemID(int index) const {
  if (index < 0 || index >= static_cast<int>(TidyBox.size()) || TidyBox[index]->Empty()) return 0;
  const auto& items = TidyBox[index]->Items();
  const int id = items.back().ItemID;
  int run = 0;
  for (auto it = items.rbegin(); it != items.rend() && it->ItemID == id; ++it) ++run;
  return run;
}

bool StoragePlaySystem::PackUp(int index) const {
  if (index < 0 || index >= static_cast<int>(TidyBox.size())) return false;
  const auto& items = TidyBox[index]->Items();
  if (static_cast<int>(items.size()) != kBoxCapacity) return false;
  // The bottom tile may be face down; it never needs to be moved.
  const int id = items.front().ItemID;
  // Starts at 1 to pass over the bottom tile's face-down state; its kind still counts, as the
  // others are compared with it.
  for (size_t i = 1; i < items.size(); ++i)
    if (items[i].ItemID != id || items[i].IsBarrier()) return false;
  return true;
}

// A box that is not on the board has index -1, which PackUp() refuses, so nothing happens to it.
// The kind is read before the tiles are cleared.
void StoragePlaySystem::LevelUpItems(StorageBoxBindableProperty& box) {
  const int index = IndexOf(&box);
  if (!PackUp(index)) return;
  const int id = box.Top().ItemID;
  box.Items().clear();
  // Only packing a kind at or above the current progress advances it, and by one step. At progress
  // 6, packing kind 4 changes only the tiles, while packing kind 6 moves the progress to 7.
  if (id >= CurrentMaxItemIDNumber.Value()) {
    CurrentMaxItemIDNumber.SetValue(CurrentMaxItemIDNumber.Value() + 1);
    CurrentMaxItemNumber.SetValue(CurrentMaxItemNumber.Value() + 1);
    const int reached = CurrentMaxItemIDNumber.Value();
    const bool isTarget = std::find(targetNumber.begin(), targetNumber.end(), reached) != targetNumber.end();
    const bool isLast = !targetNumber.empty() && targetNumber.back() == reached;
    // GetLockedBoxID() reads 0 when no box is Locked (a restored board may
    // have fewer boxes than the row names): box 0 must not be closed then.
    const int locked = GetLockedBoxID();
    // An intermediate target offers one more normal box; the final target offers none. ToUnLocked
    // boxes are counted as well, so the offers never exceed BoxNumber.
    if (isTarget && !isLast && GetUnLockedBoxOrToUnLockedBoxNumber() < BoxNumber() &&
        TidyBox[locked]->BoxState.Value() == BoxState::Locked) {
      TidyBox[locked]->BoxState.SetValue(BoxState::ToUnLocked);
    }
    SetCurrentLevelTidyItems(CurrentMaxItemNumber.Value());
  }
  // Past the end of the chain the first kind comes back.
  if (CurrentStorageItemConfigs.empty())
    throw TableError("packaged table \"StorageItemLevelConfig\" has no kinds for the current small level");
  const StorageItemConfig next = CurrentStorageItemConfigs[GetCurrentIDIndex(id + 1)].TileCopy();
  box.Items().push_back(next);
  box.Items().push_back(next);
}

StorageItemConfig StoragePlaySystem::GetRandomItemConfig(StorageBoxBindableProperty& box, ItemState itemState) {
  if (CurrentStorageItemConfigs.empty())
    throw TableError("packaged table \"StorageItemLevelConfig\" has no kinds for the current small level");
  // The index of the highest reached kind is used as the exclusive upper end, so that kind itself
  // is not drawn unless CurrentMaxNumber is larger. With kinds 1 to 8, progress 6 and
  // CurrentMaxNumber 3, the index is 5 and kinds 1 to 5 can come up.
  int pool = GetIDToNumber(CurrentMaxItemIDNumber.Value());
  pool = std::max(pool, CurrentItemLevelConfig.CurrentMaxNumber);
  // CurrentMaxNumber may name more kinds than the small level has; without this cap the draw could
  // index past the list.
  pool = std::min(pool, static_cast<int>(CurrentStorageItemConfigs.size()));
  const int i = engine::Random::Range(0, pool);
  StorageItemConfig tile = CurrentStorageItemConfigs[i].TileCopy();
  tile.ItemState = itemState;
  box.Items().push_back(tile);
  return tile;
}

// Compares addresses, not contents, so a box from a snapshot is never found.
int StoragePlaySystem::IndexOf(const StorageBoxBindableProperty* box) const {
  for (size_t i = 0; i < TidyBox.size(); ++i)
    if (TidyBox[i].get() == box) return static_cast<int>(i);
  return -1;
}

bool StoragePlaySystem::IsOpen(int index) const {
  if (index < 0 || index >= static_cast<int>(TidyBox.size())) return false;
  const BoxState s = TidyBox[index]->BoxState.Value();
  return s == BoxState::Unlocked || s == BoxState::PayUnlocked;
}

// LastClickState must already name the coming action, and the board must still be unchanged,
// because the snapshot is what undo restores. The stack is edited in place, which the property
// does not notice, hence the explicit Notify().
void StoragePlaySystem::SaveStep() {
  auto& stack = *TidyBoxStep.MutableValue();
  stack.push_back({LastClickState.Value(), Snapshot()});
  TidyBoxStep.Notify();
}

void StoragePlaySystem::ClearSteps() {
  TidyBoxStep.MutableValue()->clear();
  TidyBoxStep.Notify();
}

}  // namespace stowlark
