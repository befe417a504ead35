/*
 * Holds the state of sets and activities, checks it against the packaged tables and hands out
 * their rewards once. Load validates the tables, puts saved records in ID order, appends records
 * for new table rows, then builds one observable per set and activity and subscribes to it. From
 * then on state changes go through the observables: OnSetChanged and OnActivityChanged copy them
 * into the records and save. Much of the code relies on a record's place being its ID minus one,
 * which CheckTables and NormaliseSaves establish. ClaimWinDouble and CollectReward both pass
 * through MarkCollected, the gate against paying twice.
 */
#include "core/FitmentLevelDataSystem.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/FitmentDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/StorageRecords.h"
#include "core/Stowlark.h"
#include "engine/platform/Log.h"

namespace stowlark {
namespace {

bool ValidLevelState(int v) { return v >= 0 && v <= 2; }

}  // namespace

// The two systems are provided together because they call each other: pieces report a completed
// set here, and Load asks FitmentDataSystem to drop leftovers.
void FitmentLevelDataSystem::Install() {
  Stowlark::Provide<FitmentDataSystem>();
  Stowlark::Provide<FitmentLevelDataSystem>();
}

void FitmentLevelDataSystem::OnInit() {
  _storage = &GetUtility<IStorage>();
  Load();
}

// The order matters. Old subscriptions go first, as they capture pointers to observables replaced
// below; the tables are checked before anything is indexed by them; records are put in place
// before new ones are appended, since appending takes the next index to be the next ID.
void FitmentLevelDataSystem::Load() {
  registrations_.UnRegisterAll();
  FitmentLevelData = _storage->LoadPlayerData<std::vector<stowlark::FitmentLevelData>>("FitmentLevelData")
                         .value_or(std::vector<stowlark::FitmentLevelData>{});
  FitmentActivityData = _storage->LoadPlayerData<std::vector<stowlark::FitmentActivityData>>("FitmentActivityData")
                            .value_or(std::vector<stowlark::FitmentActivityData>{});
  FitmentCollectionConfig =
      _storage->LoadTable<std::vector<stowlark::FitmentCollectionConfig>>("FitmentCollectionConfig");
  FitmentLevelConfig = _storage->LoadTable<std::vector<stowlark::FitmentLevelConfig>>("FitmentLevelConfig");
  FitmentActivityConfig = _storage->LoadTable<std::vector<stowlark::FitmentActivityConfig>>("FitmentActivityConfig");
  CheckTables();

  FitmentActivityConfigDictionary.clear();
  for (const auto& row : FitmentActivityConfig) FitmentActivityConfigDictionary[row.FitmentActivityLevelID] = row;

  NormaliseSaves();

  // New sets in the table: default records; when every old set was
  // finished, the first new one opens.
  if (FitmentLevelConfig.size() > FitmentLevelData.size()) {
    // Asked before appending, because the new default records would take part in the answer. With
    // 10 saved sets, all Finished, and 12 in the table, the records for sets 11 and 12 are added
    // and index 10, set 11, is opened.
    const bool finished = Finished();
    const size_t oldLength = FitmentLevelData.size();
    for (size_t i = oldLength; i < FitmentLevelConfig.size(); ++i) {
      stowlark::FitmentLevelData record;
      record.SetFitmentLevelData(FitmentLevelConfig[i]);
      FitmentLevelData.push_back(record);
    }
    engine::Log::Info("FitmentLevelData 需要添加 " + std::to_string(static_cast<int>(FitmentLevelConfig.size() - oldLength)) +
                      " 个默认元素");
    // Finished() is true for an empty list, so the length test keeps a new player's first set at
    // its table default.
    if (finished && oldLength != 0) {
      engine::Log::Info("#####当前所有关卡未解锁，将最末尾的设置为已解锁");
      FitmentLevelData[oldLength].SetFitmentLevelData(FitmentLevelState::Unlocked);
    }
    Save();
  }

  // Activities get default records in the same way, but none is opened here: they do not follow on
  // from one another as sets do.
  if (FitmentActivityConfig.size() > FitmentActivityData.size()) {
    const size_t oldLength = FitmentActivityData.size();
    for (size_t i = oldLength; i < FitmentActivityConfig.size(); ++i) {
      stowlark::FitmentActivityData record;
      record.SetFitmentActivityData(FitmentActivityConfig[i]);
      FitmentActivityData.push_back(record);
    }
    engine::Log::Info("FitmentActivityData 需要添加 " +
                      std::to_string(static_cast<int>(FitmentActivityConfig.size() - oldLength)) + " 个默认元素");
    SaveFitmentActivityData();
  }

  FitmentLevelBindableDatas.clear();
  // Indexing both lists by i is sound because the step above made the records at least as many as
  // the table rows. Saved records beyond the table stay in the save but get no observable.
  for (size_t i = 0; i < FitmentLevelConfig.size(); ++i) {
    auto set = std::make_unique<FitmentLevelBindableData>();
    set->SetFitmentLevelBindableData(FitmentLevelData[i], FitmentLevelConfig[i]);
    FitmentLevelBindableDatas[FitmentLevelConfig[i].FitmentLevelID] = std::move(set);
  }
  // Subscribed after all values are set, so building the observables saves nothing. The
  // registrations are collected so that the next Load can end them before the observables are
  // destroyed.
  for (auto& [id, set] : FitmentLevelBindableDatas) {
    FitmentLevelBindableData* s = set.get();
    registrations_.Add(s->FitmentLevelLocked.Register([this, s](const FitmentLevelState&) { OnSetChanged(*s); }));
    registrations_.Add(s->FitmentAwardGet.Register([this, s](const bool&) { OnSetChanged(*s); }));
  }

  FitmentActivityDataBindableProperty.clear();
  for (const auto& record : FitmentActivityData) {
    auto activity = std::make_unique<stowlark::FitmentActivityDataBindableProperty>();
    activity->SetFitmentActivityDataBindableProperty(record);
    FitmentActivityDataBindableProperty[record.FitmentActivityLevelID] = std::move(activity);
  }
  for (auto& [id, activity] : FitmentActivityDataBindableProperty) {
    auto* a = activity.get();
    // One callback serves the three flags, because OnActivityChanged copies the whole activity
    // rather than the flag that changed.
    auto changed = [this, a](const bool&) { OnActivityChanged(*a); };
    registrations_.Add(a->FitmentActivityFinished.Register(changed));
    registrations_.Add(a->FitmentActivityLocked.Register(changed));
    registrations_.Add(a->FitmentActivityAwardGet.Register(changed));
  }

  // A kill between the two saves of a set's completion leaves the finished
  // set's piece records behind; the set record is the one that counts.
  if (GetArchitecture().HasSystem<FitmentDataSystem>()) GetSystem<FitmentDataSystem>().DropRecordsOfFinishedSets(*this);
}

// Throws TableError at the first broken rule, which ends Load before the saves are touched. The
// other methods lean on these rules: IDs run 1, 2, 3 without gaps, and the collections together
// count exactly the sets of the table.
void FitmentLevelDataSystem::CheckTables() const {
  auto fail = [](const std::string& table, const std::string& what) {
    throw TableError("packaged table \"" + table + "\" " + what);
  };
  // Runs through the sets across collections. With collections of 3 and 2 sets, rows 0 to 2 must
  // name the first collection and rows 3 and 4 the second.
  int sets = 0;
  for (size_t c = 0; c < FitmentCollectionConfig.size(); ++c) {
    const auto& row = FitmentCollectionConfig[c];
    if (row.CollectionNumber < 0) fail("FitmentCollectionConfig", "row " + std::to_string(int(c)) + " has a negative set count");
    // Sets are numbered on from one collection to the next.
    for (int k = 0; k < row.CollectionNumber; ++k, ++sets) {
      // Stops before reading past the table when the collections count too many sets; the
      // comparison of totals below reports that case.
      if (sets >= static_cast<int>(FitmentLevelConfig.size())) break;
      if (FitmentLevelConfig[sets].FitmentCollectionID != row.FitmentCollectionID)
        fail("FitmentLevelConfig", "set " + std::to_string(sets + 1) + " belongs to collection " +
                                       std::to_string(FitmentLevelConfig[sets].FitmentCollectionID) + ", its place says " +
                                       std::to_string(row.FitmentCollectionID));
    }
  }
  // Every set the collections count, not only those the table reached.
  long long counted = 0;
  // Summed apart from the loop above, whose counter stops at the table's end and would hide a
  // surplus. The wide type keeps large counts from overflowing.
  for (const auto& row : FitmentCollectionConfig) counted += row.CollectionNumber;
  if (FitmentLevelConfig.empty()) fail("FitmentLevelConfig", "has no sets");
  if (counted != static_cast<long long>(FitmentLevelConfig.size()))
    fail("FitmentCollectionConfig", "counts " + std::to_string(counted) + " sets, \"FitmentLevelConfig\" has " +
                                        std::to_string(static_cast<int>(FitmentLevelConfig.size())));
  for (size_t i = 0; i < FitmentLevelConfig.size(); ++i) {
    const auto& row = FitmentLevelConfig[i];
    // OnSetChanged finds a record at ID minus one, so a gap or a swapped row here would write one
    // set's state onto another.
    if (row.FitmentLevelID != static_cast<int>(i) + 1)
      fail("FitmentLevelConfig", "row " + std::to_string(int(i)) + " has ID " + std::to_string(row.FitmentLevelID) + ", not " + std::to_string(int(i) + 1));
    if (row.FitmentBuildingAddress.empty() || row.FitmentBuildingName.empty() || row.FitmentBuildingLine.empty())
      fail("FitmentLevelConfig", "set " + std::to_string(row.FitmentLevelID) + " lacks its building, name or outline");
  }
  for (size_t i = 0; i < FitmentActivityConfig.size(); ++i) {
    const auto& row = FitmentActivityConfig[i];
    if (row.FitmentActivityLevelID != static_cast<int>(i) + 1)
      fail("FitmentActivityConfig",
           "row " + std::to_string(int(i)) + " has ID " + std::to_string(row.FitmentActivityLevelID) + ", not " + std::to_string(int(i) + 1));
    if (row.FitmentActivityBuildingAddress.empty() || row.FitmentActivityIndoorBuildingAddress.empty() ||
        row.FitmentActivityBuildingName.empty())
      fail("FitmentActivityConfig", "activity " + std::to_string(row.FitmentActivityLevelID) + " lacks a building or its name");
    if (row.FitmentActivityBuildingChangeNumber < 1)
      fail("FitmentActivityConfig",
           "activity " + std::to_string(row.FitmentActivityLevelID) + " has no door piece (FitmentActivityBuildingChangeNumber < 1)");
  }
}

namespace {

// Records go to the place their ID names (a lost record must not shift
// every later one onto its neighbour's set): IDs off the table or repeated
// are dropped, a gap gets the table's default record.
template <typename Record, typename Config, typename IdOf, typename Default>
void PlaceByID(std::vector<Record>& records, const std::vector<Config>& table, const char* file, IdOf id,
               Default makeDefault) {
  // Leaves records already in order untouched, including an empty or short list, which Load then
  // extends. Otherwise, with a table of 4 and IDs 1, 3, 3, the second 3 is dropped and the result
  // is 1, default 2, 3, default 4.
  bool inPlace = true;
  for (size_t i = 0; i < records.size(); ++i) inPlace = inPlace && id(records[i]) == static_cast<int>(i) + 1;
  if (inPlace) return;
  // The larger of the two sizes leaves room for records of sets the table does not have, so a
  // longer save is not cut down to the table.
  const size_t size = std::max(table.size(), records.size());
  std::vector<std::optional<Record>> placed(size);
  for (const auto& r : records) {
    const int n = id(r);
    // The range is tested before placed is indexed. The first record with an ID keeps the place; a
    // later one with the same ID is dropped even if its state is further on.
    if (n < 1 || n > static_cast<int>(size) || placed[n - 1]) {
      engine::Log::Warning(std::string(file) + ": dropped a record with ID " + std::to_string(n) + " (no such place, or a repeat)");
      continue;
    }
    placed[n - 1] = r;
  }
  std::vector<Record> out;
  for (size_t i = 0; i < size; ++i) {
    if (placed[i]) {
      out.push_back(*placed[i]);
    } else if (i < table.size()) {
      engine::Log::Warning(std::string(file) + ": record " + std::to_string(int(i) + 1) + " was missing; the table's default");
      out.push_back(makeDefault(table[i]));
    }
  }
  records = std::move(out);
}

}  // namespace

// Repairs memory only; they are stored with the next save of each list. The state check comes
// after PlaceByID, so it also covers the default records put into gaps.
void FitmentLevelDataSystem::NormaliseSaves() {
  PlaceByID(FitmentLevelData, FitmentLevelConfig, "FitmentLevelData",
            [](const stowlark::FitmentLevelData& r) { return r.FitmentLevelID; },
            [](const stowlark::FitmentLevelConfig& c) {
              stowlark::FitmentLevelData d;
              d.SetFitmentLevelData(c);
              return d;
            });
  PlaceByID(FitmentActivityData, FitmentActivityConfig, "FitmentActivityData",
            [](const stowlark::FitmentActivityData& r) { return r.FitmentActivityLevelID; },
            [](const stowlark::FitmentActivityConfig& c) {
              stowlark::FitmentActivityData d;
              d.SetFitmentActivityData(c);
              return d;
            });
  for (size_t i = 0; i < FitmentLevelData.size(); ++i) {
    auto& r = FitmentLevelData[i];
    if (!ValidLevelState(r.FitmentLevelLocked)) {
      engine::Log::Warning("FitmentLevelData set " + std::to_string(r.FitmentLevelID) + " had state " + std::to_string(r.FitmentLevelLocked));
      r.FitmentLevelLocked = static_cast<int>(FitmentLevelState::Locked);
    }
    // The table decides which collection a set belongs to, so a set moved there takes its saved
    // progress along. Records beyond the table keep what was saved.
    if (i < FitmentLevelConfig.size()) r.FitmentCollectionID = FitmentLevelConfig[i].FitmentCollectionID;
  }
}

// Answers true at the first Finished set, whatever the others are, and false when there are no
// sets.
bool FitmentLevelDataSystem::AllFinished() const {
  for (const auto& [id, set] : FitmentLevelBindableDatas)
    if (set->FitmentLevelLocked.Value() == FitmentLevelState::Finished) return true;
  return false;
}

// Answers true when no set is Unlocked, so a true result means there is no set open for building.
bool FitmentLevelDataSystem::HaveUnLocked() const {
  for (const auto& [id, set] : FitmentLevelBindableDatas)
    if (set->FitmentLevelLocked.Value() == FitmentLevelState::Unlocked) return false;
  return true;
}

// Opens a Locked set that directly follows a Finished one. Finished, Locked, Locked becomes
// Finished, Unlocked, Locked: the third stays shut because its predecessor is now Unlocked, not
// Finished. The new state is saved through OnSetChanged.
void FitmentLevelDataSystem::SetUnlocked() {
  const int last = SetCount();
  for (int id = 2; id <= last; ++id) {
    auto* set = Set(id);
    auto* before = Set(id - 1);
    if (set && before && set->FitmentLevelLocked.Value() == FitmentLevelState::Locked &&
        before->FitmentLevelLocked.Value() == FitmentLevelState::Finished) {
      engine::Log::Info("修复：解锁套装 " + std::to_string(id));
      set->FitmentLevelLocked.SetValue(FitmentLevelState::Unlocked);
    }
  }
}

// Reads the records, not the observables, because Load asks before the observables are rebuilt. An
// empty list gives true.
bool FitmentLevelDataSystem::Finished() const {
  for (const auto& r : FitmentLevelData)
    if (r.State() != FitmentLevelState::Finished) return false;
  return true;
}

// Inside a batch this just notes that a write is due, so several changes cost one write in
// EndBatch.
void FitmentLevelDataSystem::Save() {
  if (batchDepth_ > 0) {
    batchDirty_ = true;
    return;
  }
  _storage->SavePlayerData("FitmentLevelData", FitmentLevelData);
}

void FitmentLevelDataSystem::EndBatch() {
  // The zero test comes first, so an unmatched call cannot drive the depth negative. At depth 2
  // the first call returns at 1, and the second reaches 0 and does the pending write.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (batchDirty_) {
    batchDirty_ = false;
    Save();
  }
}

// Not covered by batches: a change to an activity flag is written at once.
void FitmentLevelDataSystem::SaveFitmentActivityData() {
  _storage->SavePlayerData("FitmentActivityData", FitmentActivityData);
}

// The map keeps ownership. The pointer lasts until the next Load, which clears the map, so it
// should not be stored. An unknown ID gives null.
FitmentLevelBindableData* FitmentLevelDataSystem::Set(int fitmentLevelID) const {
  auto it = FitmentLevelBindableDatas.find(fitmentLevelID);
  return it == FitmentLevelBindableDatas.end() ? nullptr : it->second.get();
}

FitmentActivityDataBindableProperty* FitmentLevelDataSystem::Activity(int activityID) const {
  auto it = FitmentActivityDataBindableProperty.find(activityID);
  return it == FitmentActivityDataBindableProperty.end() ? nullptr : it->second.get();
}

// Set 4 is stored at index 3. The whole observable is copied, so the record gets the state and the
// award flag together.
void FitmentLevelDataSystem::OnSetChanged(const FitmentLevelBindableData& set) {
  const int index = set.FitmentLevelID - 1;
  if (index < 0 || index >= static_cast<int>(FitmentLevelData.size())) return;
  FitmentLevelData[index].SetFitmentLevelData(set);
  engine::Log::Info("套装 " + std::to_string(set.FitmentLevelID) + " 状态 " + FitmentLevelStateName(set.FitmentLevelLocked.Value()) +
                    " 奖励已领取 " + (set.FitmentAwardGet.Value() ? "是" : "否"));
  Save();
}

void FitmentLevelDataSystem::OnActivityChanged(const stowlark::FitmentActivityDataBindableProperty& activity) {
  const int index = activity.FitmentActivityLevelID - 1;
  if (index < 0 || index >= static_cast<int>(FitmentActivityData.size())) return;
  FitmentActivityData[index].SetFitmentActivityData(activity);
  engine::Log::Info("活动 " + std::to_string(activity.FitmentActivityLevelID) + " 已开启 " +
                    (activity.FitmentActivityLocked.Value() ? "是" : "否") + " 已完成 " +
                    (activity.FitmentActivityFinished.Value() ? "是" : "否") + " 奖励已领取 " +
                    (activity.FitmentActivityAwardGet.Value() ? "是" : "否"));
  SaveFitmentActivityData();
}

// The offer is taken out before it is checked, so it is used up even when MarkCollected refuses
// it, and a second call finds nothing. No currency is added here; the caller gets the offer back.
std::optional<FitmentLevelDataSystem::WinDoubleOffer> FitmentLevelDataSystem::ClaimWinDouble() {
  auto offer = winDoubleOffer_;
  winDoubleOffer_.reset();
  if (!offer) {
    engine::Log::Warning("双倍奖励没有待领取的套装或活动");
    return std::nullopt;
  }
  if (!MarkCollected(*offer)) return std::nullopt;
  return offer;
}

std::optional<FitmentLevelDataSystem::Reward> FitmentLevelDataSystem::CollectReward(const Completed& what,
                                                                                     PlayerDataSystem& players) {
  // Marking comes before paying: the flag is saved through the observable first, so a repeated
  // call is refused. The returned amounts are what players.Add gave back, not the values from
  // RewardOf.
  if (!MarkCollected(what)) return std::nullopt;
  const Reward reward = RewardOf(what);
  return Reward{players.Add(PlayerType::Coin, reward.coins), players.Add(PlayerType::Decoration, reward.fragments)};
}

// Both claim paths end here, so a reward taken by one is refused to the other. It requires the set
// or activity to be finished and not yet collected; a refusal logs and changes nothing.
bool FitmentLevelDataSystem::MarkCollected(const Completed& what) {
  if (what.isActivity) {
    auto* activity = Activity(what.id);
    if (!activity || !activity->FitmentActivityFinished.Value() || activity->FitmentActivityAwardGet.Value()) {
      engine::Log::Warning("活动 " + std::to_string(what.id) + " 的奖励不可领取");
      return false;
    }
    activity->FitmentActivityAwardGet.SetValue(true);
    return true;
  }
  auto* set = Set(what.id);
  if (!set || set->FitmentLevelLocked.Value() != FitmentLevelState::Finished || set->FitmentAwardGet.Value()) {
    engine::Log::Warning("套装 " + std::to_string(what.id) + " 的奖励不可领取");
    return false;
  }
  set->FitmentAwardGet.SetValue(true);
  return true;
}

}  // namespace stowlark
