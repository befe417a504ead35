#pragma once
#include <string>

#include "core/JsonRecord.h"
#include "engine/framework/BindableProperty.h"

namespace stowlark {

// One decoration piece: not paid for, paid for and waiting to be placed, placed.
enum class FitmentState { Locked = 0, Unlocked = 1, Finished = 2 };
// One decoration set: not open yet, open for building, every piece placed.
enum class FitmentLevelState { Locked = 0, Unlocked = 1, Finished = 2 };

const char* FitmentStateName(FitmentState state);
const char* FitmentLevelStateName(FitmentLevelState state);

// --- Packaged tables. ---

// One collection of sets, in display order; its sets follow those of the
// collections before it.
struct FitmentCollectionConfig {
  int FitmentCollectionID = 0;
  std::string FitmentCollectionName;
  int CollectionNumber = 0;
};
STOWLARK_JSON_RECORD_DECLARE(FitmentCollectionConfig)

// One set of the main line; row i has ID i+1.
struct FitmentLevelConfig {
  int FitmentLevelID = 0;
  int FitmentCollectionID = 0;
  std::string FitmentBuildingAddress;
  std::string FitmentBuildingName;
  std::string FitmentBuildingLine;
};
STOWLARK_JSON_RECORD_DECLARE(FitmentLevelConfig)

// One activity building (outdoor and indoor halves); row i has ID i+1.
struct FitmentActivityConfig {
  int FitmentActivityLevelID = 0;
  std::string FitmentActivityPageAddress;
  std::string FitmentActivityPageCompletedAddress;
  std::string FitmentActivityBackGroundAddress;
  std::string FitmentActivityBuildingAddress;
  std::string FitmentActivityBuildingName;
  std::string FitmentActivityBuildingLine;
  int FitmentActivityBuildingChangeNumber = 0;
  std::string FitmentActivityBuildingChangeAddress;
  std::string FitmentActivityIndoorBuildingAddress;
  std::string FitmentActivityIndoorBuildingLine;
  std::string ActivityPropAddress;
  std::string ActivityPropName;
};
STOWLARK_JSON_RECORD_DECLARE(FitmentActivityConfig)

// --- Observable twins (what the screens watch). ---

struct FitmentData;
struct FitmentLevelData;
struct FitmentActivityData;
struct FitmentActivityBuildingData;

struct FitmentLevelBindableData {
  int FitmentLevelID = 0;
  engine::BindableProperty<FitmentLevelState> FitmentLevelLocked{FitmentLevelState::Locked};
  int FitmentCollectionID = 0;
  std::string FitmentBuildingAddress;
  engine::BindableProperty<bool> FitmentAwardGet{false};
  std::string FitmentBuildingName;
  std::string FitmentBuildingLine;

  // ID, address, name, outline and collection from the table; state and
  // award flag from the save record (without notifying).
  void SetFitmentLevelBindableData(const FitmentLevelData& fitmentLevelData,
                                   const FitmentLevelConfig& fitmentLevelConfig);
};

struct FitmentBindableData {
  int AllID = 0;
  int FitmentID = 0;
  int BuildID = 0;
  engine::BindableProperty<FitmentState> State{FitmentState::Locked};

  // The four fields from the record; the state goes through the observable.
  void SetFitmentData(const FitmentData& data);
};

struct FitmentActivityDataBindableProperty {
  int FitmentActivityAllID = 0;
  int FitmentActivityLevelID = 0;
  engine::BindableProperty<bool> FitmentActivityLocked{false};
  engine::BindableProperty<bool> FitmentActivityFinished{false};
  engine::BindableProperty<bool> FitmentActivityAwardGet{false};
  // Placed pieces and piece records, kept up to date by the activity screen.
  engine::BindableProperty<int> FitmentActivityBuildingsUnlocked{0};
  int FitmentActivityBuildingsNumber = 0;

  // The ID and the three flags from the record (without notifying).
  void SetFitmentActivityDataBindableProperty(const FitmentActivityData& fitmentData);
};

struct FitmentActivityBuildingBindableData {
  int FitmentActivityAllID = 0;
  int FitmentActivityLevelID = 0;
  int BuildID = 0;
  engine::BindableProperty<FitmentState> BuildState{FitmentState::Locked};

  void SetFitmentActivityData(const FitmentActivityBuildingData& data);
};

// --- Save records. ---

// Progress of one set; record i belongs to set i+1.
struct FitmentLevelData {
  int FitmentLevelID = 0;
  int FitmentLevelLocked = 0;  // a FitmentLevelState value
  int FitmentCollectionID = 0;
  bool FitmentAwardGet = false;

  void SetFitmentLevelData(FitmentLevelState locked) { FitmentLevelLocked = static_cast<int>(locked); }
  // The state and the award flag of the twin.
  void SetFitmentLevelData(const FitmentLevelBindableData& fitmentLevelBindableData);
  // The default record of a table row: locked, reward not collected.
  void SetFitmentLevelData(const FitmentLevelConfig& levelConfig);
  FitmentLevelState State() const { return static_cast<FitmentLevelState>(FitmentLevelLocked); }
};
STOWLARK_JSON_RECORD_DECLARE(FitmentLevelData)

// One piece of the set being built.
struct FitmentData {
  int AllID = 0;
  int FitmentID = 0;
  int BuildID = 0;
  int State = 0;  // a FitmentState value

  void SetFitmentData(const FitmentBindableData& data);
  void SetFitmentData(int allID, int fitmentID, int buildID, FitmentState state);
};
STOWLARK_JSON_RECORD_DECLARE(FitmentData)

// Progress of one activity; record i belongs to activity i+1.
struct FitmentActivityData {
  int FitmentActivityLevelID = 0;
  bool FitmentActivityLocked = false;  // true once the activity is open
  bool FitmentActivityFinished = false;
  bool FitmentActivityAwardGet = false;

  // The ID and the three flags of the twin.
  void SetFitmentActivityData(const FitmentActivityDataBindableProperty& fitmentData);
  // The default record of a table row: closed, unfinished, not collected.
  void SetFitmentActivityData(const FitmentActivityConfig& fitmentData);
};
STOWLARK_JSON_RECORD_DECLARE(FitmentActivityData)

// One piece of an activity that has been started.
struct FitmentActivityBuildingData {
  int FitmentActivityAllID = 0;
  int FitmentActivityLevelID = 0;
  int BuildID = 0;
  int BuildState = 0;  // a FitmentState value

  void SetFitmentActivityData(const FitmentActivityBuildingBindableData& data);
  void SetFitmentActivityData(int allID, int fitmentID, int buildID, FitmentState state);
};
STOWLARK_JSON_RECORD_DECLARE(FitmentActivityBuildingData)

}  // namespace stowlark
