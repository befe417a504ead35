#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/FitmentRecords.h"
#include "core/IStorage.h"
#include "engine/framework/Architecture.h"

namespace stowlark {

class FitmentLevelDataSystem;

// The per-piece progress of the set being built and of the activities that
// have been started. A piece's change is written back to its own record,
// found by (set or activity, piece number), and saved at once; the piece
// that finishes a set finishes it, opens the next set and removes the
// set's piece records.
class FitmentDataSystem : public engine::System {
 public:
  using Pieces = std::map<int, std::unique_ptr<FitmentBindableData>>;
  using ActivityPieces = std::map<int, std::unique_ptr<FitmentActivityBuildingBindableData>>;

  void OnInit() override;
  void Load();

  // (piece records of the set, how many of them are Finished).
  std::pair<int, int> GetFitmentDataCount(int FitmentID) const;
  // Every piece record of the set is Finished; true when it has none.
  bool GetFitmentFinished(int FitmentID) const;
  // Fresh observables of the set's pieces by piece number; a set without
  // records gets TransformNumber − 1 Locked ones first (the building's
  // images minus its base). They carry no subscription.
  Pieces GetFitmentData(int FitmentID, int TransformNumber);
  // Makes the set the one being built: CurrentFitmentDataBindable holds its
  // pieces, each change of an unfinished one is saved.
  void SetCurrentFitmentData(int ID);
  // Removes every piece record of the set.
  void ClearIDData(int FitmentID);
  void Save();

  std::pair<int, int> GetFitmentActivityBuildingDataCount(int FitmentActivityLevelID) const;
  // As GetFitmentData: an activity without records gets TransformNumber − 1.
  ActivityPieces GetFitmentActivityData(int activityID, int TransformNumber);
  void SetCurrentFitmentActivityData(int activityID);
  bool GetFitmentActivityFinished(int ActivityID) const;
  void SaveActivity();

  // Removes the piece records of sets that are not being built (left by a
  // kill between the saves of a set's completion); saves when any went.
  void DropRecordsOfFinishedSets(const FitmentLevelDataSystem& levels);

  // The set whose pieces CurrentFitmentDataBindable holds (0: none).
  int CurrentFitmentID() const { return currentFitmentID_; }
  int CurrentActivityID() const { return currentActivityID_; }

  std::vector<stowlark::FitmentData> FitmentData;
  Pieces CurrentFitmentDataBindable;
  std::vector<stowlark::FitmentActivityBuildingData> FitmentActivityBuildingData;
  ActivityPieces CurrentFitmentActivityBuildingBindableData;

 private:
  void OnPieceChanged(const FitmentBindableData& piece);
  void OnActivityPieceChanged(const FitmentActivityBuildingBindableData& piece);
  // AllID and FitmentActivityAllID follow the records' places again.
  void Renumber();

  FitmentLevelDataSystem* m_FitmentLevelDataSystem = nullptr;
  IStorage* _storage = nullptr;
  int currentFitmentID_ = 0;
  int currentActivityID_ = 0;
};

}  // namespace stowlark
