/*
 * Keeps the saved state of set pieces and activity pieces, and turns a state change in an
 * observable piece into a write of its record. Load reads and repairs both record lists.
 * GetFitmentData and GetFitmentActivityData add records for an owner that has none;
 * SetCurrentFitmentData and SetCurrentFitmentActivityData build subscribed copies of existing
 * records, so the records must be there first. A change then runs through OnPieceChanged or
 * OnActivityPieceChanged, which update the record, test for completion and tell
 * FitmentLevelDataSystem. Completion is judged from the record vectors, not from the observables.
 */
#include "core/FitmentDataSystem.h"

#include <algorithm>
#include <string>

#include "core/FitmentLevelDataSystem.h"
#include "core/StorageRecords.h"
#include "engine/platform/Log.h"

namespace stowlark {
namespace {

// Counts (all, Finished) among the records whose owner is id. The owner is read through key and
// the state through a member pointer, so one loop serves both record types. Three records with two
// Finished give {3, 2}; an unknown id gives {0, 0}.
template <typename Record, typename Key>
std::pair<int, int> CountPieces(const std::vector<Record>& records, int id, Key key, int Record::*state) {
  int all = 0, finished = 0;
  for (const auto& r : records) {
    if (key(r) != id) continue;
    ++all;
    finished += r.*state == static_cast<int>(FitmentState::Finished);
  }
  return {all, finished};
}

int SetOf(const FitmentData& r) { return r.FitmentID; }
int ActivityOf(const FitmentActivityBuildingData& r) { return r.FitmentActivityLevelID; }

// Keeps one record per (owner, piece): the first in place, with the
// furthest state of its copies (paid or placed is never lost). A copy would
// count twice and keep its set from ever being finished.
template <typename Record, typename Key>
void DropDuplicates(std::vector<Record>& records, Key owner, int Record::*state, const char* what) {
  // Records (set 3, piece 1, Locked), (3, 2, Finished), (3, 1, Finished) come out as (3, 1,
  // Finished), (3, 2, Finished). The index fields are not adjusted here, so Renumber has to
  // follow.
  std::vector<Record> kept;
  for (const Record& r : records) {
    auto same = std::find_if(kept.begin(), kept.end(),
                             [&](const Record& k) { return owner(k) == owner(r) && k.BuildID == r.BuildID; });
    if (same == kept.end()) {
      kept.push_back(r);
      continue;
    }
    engine::Log::Warning(std::string(what) + " " + std::to_string(owner(r)) + " 的部件 " + std::to_string(r.BuildID) + " 有重复记录，已合并");
    (*same).*state = std::max((*same).*state, r.*state);
  }
  records = std::move(kept);
}

}  // namespace

void FitmentDataSystem::OnInit() {
  _storage = &GetUtility<IStorage>();
  m_FitmentLevelDataSystem = &GetSystem<FitmentLevelDataSystem>();
  Load();
}

// Can run again on a live system: the observables go first because they mirror records about to be
// replaced. A missing save reads as an empty list. The repairs below stay in memory until the next
// Save or SaveActivity.
void FitmentDataSystem::Load() {
  CurrentFitmentDataBindable.clear();
  CurrentFitmentActivityBuildingBindableData.clear();
  currentFitmentID_ = currentActivityID_ = 0;
  FitmentData = _storage->LoadPlayerData<std::vector<stowlark::FitmentData>>("FitmentData")
                    .value_or(std::vector<stowlark::FitmentData>{});
  FitmentActivityBuildingData =
      _storage->LoadPlayerData<std::vector<stowlark::FitmentActivityBuildingData>>("FitmentActivityBuildingData")
          .value_or(std::vector<stowlark::FitmentActivityBuildingData>{});
  // A state no build writes reads as not paid for: the piece can be paid
  // again, nothing else is lost.
  for (auto& r : FitmentData)
    if (r.State < 0 || r.State > 2) r.State = static_cast<int>(FitmentState::Locked);
  for (auto& r : FitmentActivityBuildingData)
    if (r.BuildState < 0 || r.BuildState > 2) r.BuildState = static_cast<int>(FitmentState::Locked);
  // Must come after the range repair: the merge keeps the larger number, so a stray 7 would beat a
  // copy's Finished and then be reset to Locked, losing the piece.
  DropDuplicates(FitmentData, SetOf, &stowlark::FitmentData::State, "套装");
  DropDuplicates(FitmentActivityBuildingData, ActivityOf, &stowlark::FitmentActivityBuildingData::BuildState, "活动");
  Renumber();
}

// Must follow a removal. When records 0 and 1 of four go, the former 2 and 3 become 0 and 1. New
// records are numbered from the vector's size, so without this the next one would get 2, a number
// still in use.
void FitmentDataSystem::Renumber() {
  for (size_t i = 0; i < FitmentData.size(); ++i) FitmentData[i].AllID = static_cast<int>(i);
  for (size_t i = 0; i < FitmentActivityBuildingData.size(); ++i)
    FitmentActivityBuildingData[i].FitmentActivityAllID = static_cast<int>(i);
}

std::pair<int, int> FitmentDataSystem::GetFitmentDataCount(int FitmentID) const {
  return CountPieces(FitmentData, FitmentID, SetOf, &stowlark::FitmentData::State);
}

// With no records this compares 0 with 0, so it cannot tell a cleared set from one never started.
// OnPieceChanged asks after it has found a record of the set.
bool FitmentDataSystem::GetFitmentFinished(int FitmentID) const {
  const auto [all, finished] = GetFitmentDataCount(FitmentID);
  return all == finished;
}

// The caller owns the returned copies, and changing them does not reach FitmentData. Records added
// here are written with the next Save, not at once.
FitmentDataSystem::Pieces FitmentDataSystem::GetFitmentData(int FitmentID, int TransformNumber) {
  Pieces pieces;
  for (const auto& r : FitmentData) {
    if (r.FitmentID != FitmentID) continue;
    auto piece = std::make_unique<FitmentBindableData>();
    piece->SetFitmentData(r);
    pieces[r.BuildID] = std::move(piece);
  }
  // Pieces are numbered from 1. With TransformNumber 4 and 5 records stored, pieces 1, 2 and 3 get
  // AllID 5, 6 and 7. A TransformNumber of 1 or less adds nothing and the map stays empty.
  if (pieces.empty() && TransformNumber > 1) {
    const int base = static_cast<int>(FitmentData.size());
    for (int k = 1; k < TransformNumber; ++k) {
      stowlark::FitmentData record;
      record.SetFitmentData(base + k - 1, FitmentID, k, FitmentState::Locked);
      FitmentData.push_back(record);
      auto piece = std::make_unique<FitmentBindableData>();
      piece->SetFitmentData(record);
      pieces[k] = std::move(piece);
    }
  }
  return pieces;
}

// Adds no records: an ID without any leaves the map empty, so GetFitmentData has to run first for
// a new set.
void FitmentDataSystem::SetCurrentFitmentData(int ID) {
  CurrentFitmentDataBindable.clear();
  currentFitmentID_ = ID;
  for (const auto& r : FitmentData) {
    if (r.FitmentID != ID) continue;
    auto piece = std::make_unique<FitmentBindableData>();
    piece->SetFitmentData(r);
    CurrentFitmentDataBindable[r.BuildID] = std::move(piece);
  }
  // The subscriptions live as long as the observables (until the next call).
  for (auto& [buildID, piece] : CurrentFitmentDataBindable) {
    // Subscribing after the pieces are filled keeps the filling itself from causing saves. The raw
    // pointer holds because the map owns the piece on the heap and the callback lives in that
    // piece's own State.
    if (piece->State.Value() == FitmentState::Finished) continue;
    FitmentBindableData* p = piece.get();
    p->State.Register([this, p](const FitmentState&) { OnPieceChanged(*p); });
  }
}

void FitmentDataSystem::OnPieceChanged(const FitmentBindableData& piece) {
  auto it = std::find_if(FitmentData.begin(), FitmentData.end(), [&](const stowlark::FitmentData& r) {
    return r.FitmentID == piece.FitmentID && r.BuildID == piece.BuildID;
  });
  if (it == FitmentData.end()) {
    // The set was finished already (its records are gone).
    engine::Log::Warning("套装 " + std::to_string(piece.FitmentID) + " 的部件 " + std::to_string(piece.BuildID) + " 没有记录");
    return;
  }
  // The record is updated before the test, since GetFitmentFinished reads records and would
  // otherwise miss the piece that completes the set.
  it->State = static_cast<int>(piece.State.Value());
  if (GetFitmentFinished(piece.FitmentID)) {
    // One write of the set records for both flags; then the piece records.
    m_FitmentLevelDataSystem->BeginBatch();
    if (auto* set = m_FitmentLevelDataSystem->Set(piece.FitmentID))
      set->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
    // Opening from Locked alone keeps a next set that is already open or finished as it is. After
    // the last set, Set returns null and nothing opens.
    if (auto* next = m_FitmentLevelDataSystem->Set(piece.FitmentID + 1);
        next && next->FitmentLevelLocked.Value() == FitmentLevelState::Locked) {
      engine::Log::Info("解锁下一个套装 " + std::to_string(piece.FitmentID + 1));
      next->FitmentLevelLocked.SetValue(FitmentLevelState::Unlocked);
    }
    m_FitmentLevelDataSystem->EndBatch();
    // EndBatch writes the set records before Save below writes the shortened piece list. A kill in
    // between leaves surplus pieces, which DropRecordsOfFinishedSets removes on loading; the
    // reverse order could leave an open set with its progress gone.
    ClearIDData(piece.FitmentID);
    engine::Log::Info("套装 " + std::to_string(piece.FitmentID) + " 已完成，部件记录已清除");
  }
  Save();
}

// Changes memory only; the caller has to Save. Afterwards the set counts as one without records,
// so GetFitmentData would start it again as Locked.
void FitmentDataSystem::ClearIDData(int FitmentID) {
  std::erase_if(FitmentData, [FitmentID](const stowlark::FitmentData& r) { return r.FitmentID == FitmentID; });
  Renumber();
}

void FitmentDataSystem::Save() {
  engine::Log::Info("保存 FitmentData，共 " + std::to_string(static_cast<int>(FitmentData.size())) + " 条");
  _storage->SavePlayerData("FitmentData", FitmentData);
}

// Called at the end of FitmentLevelDataSystem::Load, once the set observables exist. Records of a
// set that levels does not know are kept.
void FitmentDataSystem::DropRecordsOfFinishedSets(const FitmentLevelDataSystem& levels) {
  const size_t before = FitmentData.size();
  std::erase_if(FitmentData, [&](const stowlark::FitmentData& r) {
    auto* set = levels.Set(r.FitmentID);
    return set && set->FitmentLevelLocked.Value() == FitmentLevelState::Finished;
  });
  if (FitmentData.size() == before) return;
  engine::Log::Warning("FitmentData 删除已完成套装的 " + std::to_string(static_cast<int>(before - FitmentData.size())) + " 条部件记录");
  Renumber();
  Save();
}

std::pair<int, int> FitmentDataSystem::GetFitmentActivityBuildingDataCount(int FitmentActivityLevelID) const {
  return CountPieces(FitmentActivityBuildingData, FitmentActivityLevelID, ActivityOf,
               &stowlark::FitmentActivityBuildingData::BuildState);
}

// Works on the activity records as GetFitmentData does on the set records, including the numbering
// from the vector's size and the delayed save.
FitmentDataSystem::ActivityPieces FitmentDataSystem::GetFitmentActivityData(int activityID, int TransformNumber) {
  ActivityPieces pieces;
  for (const auto& r : FitmentActivityBuildingData) {
    if (r.FitmentActivityLevelID != activityID) continue;
    auto piece = std::make_unique<FitmentActivityBuildingBindableData>();
    piece->SetFitmentActivityData(r);
    pieces[r.BuildID] = std::move(piece);
  }
  if (pieces.empty() && TransformNumber > 1) {
    const int base = static_cast<int>(FitmentActivityBuildingData.size());
    for (int k = 1; k < TransformNumber; ++k) {
      stowlark::FitmentActivityBuildingData record;
      record.SetFitmentActivityData(base + k - 1, activityID, k, FitmentState::Locked);
      FitmentActivityBuildingData.push_back(record);
      auto piece = std::make_unique<FitmentActivityBuildingBindableData>();
      piece->SetFitmentActivityData(record);
      pieces[k] = std::move(piece);
    }
  }
  return pieces;
}

// Holds one activity at a time: clearing the map destroys the former activity's observables and
// ends their subscriptions. Its records stay in the vector.
void FitmentDataSystem::SetCurrentFitmentActivityData(int activityID) {
  CurrentFitmentActivityBuildingBindableData.clear();
  currentActivityID_ = activityID;
  for (const auto& r : FitmentActivityBuildingData) {
    if (r.FitmentActivityLevelID != activityID) continue;
    auto piece = std::make_unique<FitmentActivityBuildingBindableData>();
    piece->SetFitmentActivityData(r);
    CurrentFitmentActivityBuildingBindableData[r.BuildID] = std::move(piece);
  }
  for (auto& [buildID, piece] : CurrentFitmentActivityBuildingBindableData) {
    if (piece->BuildState.Value() == FitmentState::Finished) continue;
    FitmentActivityBuildingBindableData* p = piece.get();
    p->BuildState.Register([this, p](const FitmentState&) { OnActivityPieceChanged(*p); });
  }
}

void FitmentDataSystem::OnActivityPieceChanged(const FitmentActivityBuildingBindableData& piece) {
  // Activities are built side by side: the record is found by (activity,
  // piece), never by a stored index that earlier removals shifted.
  auto it = std::find_if(FitmentActivityBuildingData.begin(), FitmentActivityBuildingData.end(),
                         [&](const stowlark::FitmentActivityBuildingData& r) {
                           return r.FitmentActivityLevelID == piece.FitmentActivityLevelID && r.BuildID == piece.BuildID;
                         });
  if (it == FitmentActivityBuildingData.end()) {
    engine::Log::Warning("活动 " + std::to_string(piece.FitmentActivityLevelID) + " 的部件 " + std::to_string(piece.BuildID) + " 没有记录");
    return;
  }
  it->BuildState = static_cast<int>(piece.BuildState.Value());
  // Saved before the completion test, so the finishing piece is stored before the activity's own
  // flag changes.
  SaveActivity();
  const int activityID = piece.FitmentActivityLevelID;
  if (GetFitmentActivityFinished(activityID)) {
    // True stands for an activity whose pieces are all built; the log in OnActivityChanged prints
    // this flag as opened. MarkCollected looks at FitmentActivityFinished instead, so this alone
    // does not release the reward.
    if (auto* activity = m_FitmentLevelDataSystem->Activity(activityID)) activity->FitmentActivityLocked.SetValue(true);
    std::erase_if(FitmentActivityBuildingData, [activityID](const stowlark::FitmentActivityBuildingData& r) {
      return r.FitmentActivityLevelID == activityID;
    });
    Renumber();
    engine::Log::Info("活动 " + std::to_string(activityID) + " 已完成，部件记录已清除");
  }
}

// Goes on after the first unfinished piece so that the log names them all. An activity without
// records counts as finished.
bool FitmentDataSystem::GetFitmentActivityFinished(int ActivityID) const {
  bool finished = true;
  for (const auto& r : FitmentActivityBuildingData) {
    if (r.FitmentActivityLevelID != ActivityID || r.BuildState == static_cast<int>(FitmentState::Finished)) continue;
    engine::Log::Info("活动 " + std::to_string(ActivityID) + " 的部件 " + std::to_string(r.BuildID) + " 未完成");
    finished = false;
  }
  return finished;
}

void FitmentDataSystem::SaveActivity() {
  _storage->SavePlayerData("FitmentActivityBuildingData", FitmentActivityBuildingData);
}

}  // namespace stowlark
