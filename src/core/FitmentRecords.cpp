/*
 * Moves decoration sets, pieces and activities between packaged table rows, save records and
 * observable twins. Progress goes from record to twin on the way in and from twin to record on the
 * way out, while a table row gives a set or activity its default record. Records keep states as
 * ints and twins as enumerations, and the casts between them carry the number over unchanged. The
 * macros at the end tie the record fields to their JSON keys.
 */
#include "core/FitmentRecords.h"

#include "core/JsonRecordIO.h"

namespace stowlark {

const char* FitmentStateName(FitmentState state) {
  switch (state) {
    case FitmentState::Locked: return "Locked";
    case FitmentState::Unlocked: return "Unlocked";
    case FitmentState::Finished: return "Finished";
  }
  // Reached when the number matches no enumerator, which a cast from a saved int can produce: a
  // state of 7 gives "?".
  return "?";
}

const char* FitmentLevelStateName(FitmentLevelState state) {
  switch (state) {
    case FitmentLevelState::Locked: return "Locked";
    case FitmentLevelState::Unlocked: return "Unlocked";
    case FitmentLevelState::Finished: return "Finished";
  }
  return "?";
}

void FitmentLevelBindableData::SetFitmentLevelBindableData(const FitmentLevelData& fitmentLevelData,
                                                           const FitmentLevelConfig& fitmentLevelConfig) {
  // The ID is taken from the table row and not compared with the record's, so the caller must pass
  // the row and the record of the same set. A mismatched pair would show one set with another's
  // progress.
  FitmentLevelID = fitmentLevelConfig.FitmentLevelID;
  FitmentBuildingAddress = fitmentLevelConfig.FitmentBuildingAddress;
  FitmentBuildingName = fitmentLevelConfig.FitmentBuildingName;
  FitmentBuildingLine = fitmentLevelConfig.FitmentBuildingLine;
  FitmentCollectionID = fitmentLevelConfig.FitmentCollectionID;
  // Set without an event, so filling the twin from a save does not look like fresh progress to
  // listeners.
  FitmentLevelLocked.SetValueWithoutEvent(fitmentLevelData.State());
  FitmentAwardGet.SetValueWithoutEvent(fitmentLevelData.FitmentAwardGet);
}

void FitmentBindableData::SetFitmentData(const FitmentData& data) {
  AllID = data.AllID;
  FitmentID = data.FitmentID;
  BuildID = data.BuildID;
  // Unlike the set twin, the state here goes through SetValue. The IDs are assigned before it, so
  // a listener that reads the twin finds the new piece's IDs.
  State.SetValue(static_cast<FitmentState>(data.State));
}

void FitmentActivityDataBindableProperty::SetFitmentActivityDataBindableProperty(const FitmentActivityData& fitmentData) {
  // The twin's all-ID and its two building counts are left as they were, since the record does not
  // carry them.
  FitmentActivityLevelID = fitmentData.FitmentActivityLevelID;
  FitmentActivityLocked.SetValueWithoutEvent(fitmentData.FitmentActivityLocked);
  FitmentActivityFinished.SetValueWithoutEvent(fitmentData.FitmentActivityFinished);
  FitmentActivityAwardGet.SetValueWithoutEvent(fitmentData.FitmentActivityAwardGet);
}

void FitmentActivityBuildingBindableData::SetFitmentActivityData(const FitmentActivityBuildingData& data) {
  FitmentActivityAllID = data.FitmentActivityAllID;
  FitmentActivityLevelID = data.FitmentActivityLevelID;
  BuildID = data.BuildID;
  BuildState.SetValue(static_cast<FitmentState>(data.BuildState));
}

void FitmentLevelData::SetFitmentLevelData(const FitmentLevelBindableData& fitmentLevelBindableData) {
  // Neither ID is copied, so the record must already have been filled from its table row.
  FitmentLevelLocked = static_cast<int>(fitmentLevelBindableData.FitmentLevelLocked.Value());
  FitmentAwardGet = fitmentLevelBindableData.FitmentAwardGet.Value();
}

void FitmentLevelData::SetFitmentLevelData(const FitmentLevelConfig& levelConfig) {
  // All four fields are overwritten, so calling this on a record in use would wipe its progress.
  FitmentLevelID = levelConfig.FitmentLevelID;
  FitmentCollectionID = levelConfig.FitmentCollectionID;
  FitmentLevelLocked = static_cast<int>(FitmentLevelState::Locked);
  FitmentAwardGet = false;
}

void FitmentData::SetFitmentData(const FitmentBindableData& data) {
  AllID = data.AllID;
  FitmentID = data.FitmentID;
  BuildID = data.BuildID;
  State = static_cast<int>(data.State.Value());
}

void FitmentData::SetFitmentData(int allID, int fitmentID, int buildID, FitmentState state) {
  AllID = allID;
  FitmentID = fitmentID;
  BuildID = buildID;
  State = static_cast<int>(state);
}

void FitmentActivityData::SetFitmentActivityData(const FitmentActivityDataBindableProperty& fitmentData) {
  // The ID is copied as well, so this also works on an empty record, unlike the set version.
  FitmentActivityLevelID = fitmentData.FitmentActivityLevelID;
  FitmentActivityLocked = fitmentData.FitmentActivityLocked.Value();
  FitmentActivityFinished = fitmentData.FitmentActivityFinished.Value();
  FitmentActivityAwardGet = fitmentData.FitmentActivityAwardGet.Value();
}

void FitmentActivityData::SetFitmentActivityData(const FitmentActivityConfig& fitmentData) {
  FitmentActivityLevelID = fitmentData.FitmentActivityLevelID;
  // False means closed here, so a new activity starts with all three flags false.
  FitmentActivityLocked = false;
  FitmentActivityFinished = false;
  FitmentActivityAwardGet = false;
}

void FitmentActivityBuildingData::SetFitmentActivityData(const FitmentActivityBuildingBindableData& data) {
  FitmentActivityAllID = data.FitmentActivityAllID;
  FitmentActivityLevelID = data.FitmentActivityLevelID;
  BuildID = data.BuildID;
  BuildState = static_cast<int>(data.BuildState.Value());
}

// Three ints in a row: swapped arguments still compile. The second one ends up in
// FitmentActivityLevelID.
void FitmentActivityBuildingData::SetFitmentActivityData(int allID, int fitmentID, int buildID, FitmentState state) {
  FitmentActivityAllID = allID;
  FitmentActivityLevelID = fitmentID;
  BuildID = buildID;
  BuildState = static_cast<int>(state);
}

}  // namespace stowlark

namespace stowlark {

// The field names are the JSON keys. After a rename, older saves no longer match and the field
// silently stays at its default; a new field must be listed here as well, or it is neither written
// nor read. A placed piece reads {"AllID":4,"FitmentID":1,"BuildID":2,"State":2}.
STOWLARK_JSON_RECORD(FitmentCollectionConfig, FitmentCollectionID, FitmentCollectionName, CollectionNumber)
STOWLARK_JSON_RECORD(FitmentLevelConfig, FitmentLevelID, FitmentCollectionID, FitmentBuildingAddress,
                     FitmentBuildingName, FitmentBuildingLine)
STOWLARK_JSON_RECORD(FitmentActivityConfig, FitmentActivityLevelID, FitmentActivityPageAddress,
                     FitmentActivityPageCompletedAddress, FitmentActivityBackGroundAddress,
                     FitmentActivityBuildingAddress, FitmentActivityBuildingName, FitmentActivityBuildingLine,
                     FitmentActivityBuildingChangeNumber, FitmentActivityBuildingChangeAddress,
                     FitmentActivityIndoorBuildingAddress, FitmentActivityIndoorBuildingLine,
                     ActivityPropAddress, ActivityPropName)
STOWLARK_JSON_RECORD(FitmentLevelData, FitmentLevelID, FitmentLevelLocked, FitmentCollectionID,
                     FitmentAwardGet)
STOWLARK_JSON_RECORD(FitmentData, AllID, FitmentID, BuildID, State)
STOWLARK_JSON_RECORD(FitmentActivityData, FitmentActivityLevelID, FitmentActivityLocked,
                     FitmentActivityFinished, FitmentActivityAwardGet)
STOWLARK_JSON_RECORD(FitmentActivityBuildingData, FitmentActivityAllID, FitmentActivityLevelID, BuildID,
                     BuildState)

}  // namespace stowlark
