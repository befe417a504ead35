/*
 * Checks how sets, their pieces and the activities are loaded, repaired, completed, rewarded and
 * saved by FitmentLevelDataSystem and FitmentDataSystem working together. Small generated tables
 * stand in for the packaged ones, and a test may add save files that describe an earlier or
 * damaged state. The architecture loads tables and saves when it is first asked for, so both have
 * to be written before the first Levels() or Pieces() call. After that the tests change observable
 * values, which set off the saving and the completion steps, and look at the records in memory, at
 * the save files, or at what a Restart() reads back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"

using stowlark::FitmentDataSystem;
using stowlark::FitmentLevelDataSystem;
using stowlark::FitmentLevelState;
using stowlark::FitmentState;
using stowlark::Json;
using stowlark::PlayerType;

namespace {

// Collections of `counts` sets; set i has building "B{i}".
Json Collections(const std::vector<int>& counts) {
  Json rows = Json::array();
  // Ids are positions counted from 1, so {3, 3} gives collections 1 and 2 with three sets each.
  for (size_t c = 0; c < counts.size(); ++c)
    rows.push_back({{"FitmentCollectionID", c + 1}, {"FitmentCollectionName", "C"}, {"CollectionNumber", counts[c]}});
  return rows;
}

// Set ids run on across the collections instead of starting again: {3, 3} gives sets 1 to 3 in
// collection 1 and 4 to 6 in collection 2. Given the same counts as Collections(), the two tables
// agree.
Json Sets(const std::vector<int>& counts) {
  Json rows = Json::array();
  int id = 0;
  for (size_t c = 0; c < counts.size(); ++c)
    for (int k = 0; k < counts[c]; ++k) {
      ++id;
      rows.push_back({{"FitmentLevelID", id},
                      {"FitmentCollectionID", c + 1},
                      {"FitmentBuildingAddress", "B" + std::to_string(id)},
                      {"FitmentBuildingName", "N"},
                      {"FitmentBuildingLine", "L"}});
    }
  return rows;
}

// The change number is 1 because the start refuses an activity that has 0 there, which one of the
// broken tables below relies on.
Json Activities(int n) {
  Json rows = Json::array();
  for (int i = 1; i <= n; ++i)
    rows.push_back({{"FitmentActivityLevelID", i},
                    {"FitmentActivityBuildingAddress", "Out"},
                    {"FitmentActivityBuildingName", "A"},
                    {"FitmentActivityBuildingChangeNumber", 1},
                    {"FitmentActivityIndoorBuildingAddress", "In"}});
  return rows;
}

// A save list of set states (0 Locked, 1 Unlocked, 2 Finished).
Json LevelSave(const std::vector<int>& states) {
  // Starting from an array keeps an empty `states` a list: it dumps as "[]", where a default Json
  // would dump as "null". Every record names collection 1, even when the tables have more than
  // one.
  Json rows = Json::array();
  for (size_t i = 0; i < states.size(); ++i)
    rows.push_back({{"FitmentLevelID", i + 1}, {"FitmentLevelLocked", states[i]}, {"FitmentCollectionID", 1},
                    {"FitmentAwardGet", false}});
  return rows;
}

// Gives the states in the same form LevelSave() takes them, so a test can compare input and result
// directly: the element at index i is read as the state of set i + 1.
std::vector<int> States(const FitmentLevelDataSystem& levels) {
  std::vector<int> out;
  for (const auto& [id, set] : levels.FitmentLevelBindableDatas) out.push_back(static_cast<int>(set->FitmentLevelLocked.Value()));
  return out;
}

}  // namespace

// Starts from one collection of six sets with two activities. A test that needs another shape
// calls Tables() again before it first touches a system.
class FitmentSystemsTest : public CoreFixture {
 protected:
  // The base part has to run first, because it makes the folders Tables() writes to and drops the
  // previous architecture. Tests that loop over cases call this again, so no save of one case
  // reaches the next.
  void SetUp() override {
    CoreFixture::SetUp();
    FitmentLevelDataSystem::Install();
    Tables({6});
  }
  // One collection per count; the packaged set defaults open set 1.
  void Tables(const std::vector<int>& counts, int activities = 2) {
    // Both tables are made from the same counts, since the start is refused when the collections
    // do not add up to the number of sets.
    WriteTable("FitmentCollectionConfig", Collections(counts).dump());
    WriteTable("FitmentLevelConfig", Sets(counts).dump());
    WriteTable("FitmentActivityConfig", Activities(activities).dump());
    int total = 0;
    for (int c : counts) total += c;
    std::vector<int> states(total, 0);
    // The check keeps an empty table from indexing into an empty vector.
    if (total) states[0] = 1;
    WriteTable("FitmentLevelData", LevelSave(states).dump());
    // The piece and activity lists start empty, so records come only from a test's own save or
    // from the systems creating them.
    WriteTable("FitmentData", "[]");
    WriteTable("FitmentActivityData", "[]");
    WriteTable("FitmentActivityBuildingData", "[]");
  }
  // Asks the architecture each time, so the call is right after a Restart() too. A reference taken
  // before a restart belongs to the old architecture and must be fetched again.
  FitmentLevelDataSystem& Levels() { return stowlark::Stowlark::Interface().GetSystem<FitmentLevelDataSystem>(); }
  FitmentDataSystem& Pieces() { return stowlark::Stowlark::Interface().GetSystem<FitmentDataSystem>(); }

  // Builds set `id` (with `images` images) to its last piece, which is left
  // Unlocked.
  void BuildAllButOne(int id, int images) {
    // Creates the records if the set has none yet; existing ones are kept. Only then can the set
    // be made current and its pieces be reached through the bindable map.
    Pieces().GetFitmentData(id, images);
    Pieces().SetCurrentFitmentData(id);
    // A building with n images has n - 1 pieces, numbered from 1. With 4 images, pieces 1 and 2
    // become Finished and piece 3 stays Unlocked. Finishing piece 3 here as well would already
    // complete the set and remove its records.
    for (int k = 1; k < images - 1; ++k)
      Pieces().CurrentFitmentDataBindable.at(k)->State.SetValue(FitmentState::Finished);
    Pieces().CurrentFitmentDataBindable.at(images - 1)->State.SetValue(FitmentState::Unlocked);
  }
};

TEST_F(FitmentSystemsTest, FillingUpTheSetRecordsAtLoading) {
  struct Case {
    const char* name;
    std::vector<int> saved;  // empty: "[]"; -1: no save file (packaged default)
    std::vector<int> expected;
    // Whether loading has to write the list back because it added records to it.
    bool saved_at_load;
  };
  // The table has six sets, so a save of four makes loading add sets 5 and 6. Set 5 opens only if
  // no earlier set is still open: {2, 2, 2, 2} gains 1, 0 while {2, 2, 1, 0} gains 0, 0.
  const Case cases[] = {
      {"first start, packaged list as long as the table", {-1}, {1, 0, 0, 0, 0, 0}, false},
      {"two new sets after all finished: the first opens", {2, 2, 2, 2}, {2, 2, 2, 2, 1, 0}, true},
      {"two new sets while one is open: both stay locked", {2, 2, 1, 0}, {2, 2, 1, 0, 0, 0}, true},
      // A save this game writes always holds a record per set: an emptied
      // one is damage and, with no good copy, the packaged start.
      {"emptied save list: the packaged start, set 1 open", {}, {1, 0, 0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.saved != std::vector<int>{-1}) WriteSave("FitmentLevelData", LevelSave(c.saved).dump());
    // Has to be read before Levels(), which does the loading and may create the file.
    const bool before = SaveExists("FitmentLevelData");
    auto& levels = Levels();
    EXPECT_EQ(States(levels), c.expected);
    EXPECT_EQ(levels.FitmentLevelData.size(), 6u);
    // Set 6 is in none of the saves written above, so finding it in the file shows that the
    // filled-up list was stored and not just held in memory.
    if (c.saved_at_load) {
      EXPECT_NE(ReadSavePlain("FitmentLevelData").find("\"FitmentLevelID\":6"), std::string::npos);
    } else {
      EXPECT_EQ(SaveExists("FitmentLevelData"), before);
    }
  }
}

// The save knows activity 1 only while the table has two, so the record of activity 2 must be made
// at loading. Changing its observable is the only step before the restart, which shows that the
// change alone causes the save.
TEST_F(FitmentSystemsTest, NewActivitiesGetDefaultRecordsAndObservables) {
  WriteSave("FitmentActivityData", R"([{"FitmentActivityLevelID":1,"FitmentActivityLocked":true,)"
                                   R"("FitmentActivityFinished":false,"FitmentActivityAwardGet":false}])");
  auto& levels = Levels();
  ASSERT_EQ(levels.FitmentActivityData.size(), 2u);
  EXPECT_TRUE(levels.Activity(1)->FitmentActivityLocked.Value());
  EXPECT_FALSE(levels.Activity(2)->FitmentActivityLocked.Value());
  levels.Activity(2)->FitmentActivityLocked.SetValue(true);
  auto& again = Restart().GetSystem<FitmentLevelDataSystem>();
  EXPECT_TRUE(again.Activity(2)->FitmentActivityLocked.Value());
  EXPECT_EQ(again.FitmentActivityConfigDictionary.at(2).FitmentActivityBuildingName, "A");
}

TEST_F(FitmentSystemsTest, BrokenTablesStopTheStartNamingTheTable) {
  struct Case {
    const char* table;
    Json rows;
  };
  // Each broken table is a good one with a single value changed. Here the fourth row gets id 7, so
  // the ids read 1, 2, 3, 7, 5, 6.
  Json wrongId = Sets({6});
  wrongId[3]["FitmentLevelID"] = 7;
  Json noBuilding = Sets({6});
  noBuilding[2]["FitmentBuildingAddress"] = "";
  Json wrongCollection = Sets({6});
  // Set 6 points to collection 2, but the default tables have collection 1 only.
  wrongCollection[5]["FitmentCollectionID"] = 2;
  Json repeated = Activities(3);
  // The ids become 1, 2, 2.
  repeated[2]["FitmentActivityLevelID"] = 2;
  Json noDoor = Activities(2);
  noDoor[1]["FitmentActivityBuildingChangeNumber"] = 0;
  const Case cases[] = {
      {"FitmentLevelConfig", wrongId},
      {"FitmentLevelConfig", noBuilding},
      {"FitmentLevelConfig", wrongCollection},
      {"FitmentCollectionConfig", Collections({4})},  // counts 4 of the 6 sets
      {"FitmentActivityConfig", repeated},
      {"FitmentActivityConfig", noDoor},
      {"FitmentLevelConfig", Json::object()},  // not a list
      {"FitmentLevelConfig", Sets({5})},       // one short of the 6 the collections count
      {"FitmentLevelConfig", Json::array()},   // no sets at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows.dump());
    // Writes a full set of matching tables again, so that the one replaced next is the only thing
    // that can stop the start.
    SetUp();
    WriteTable(c.table, c.rows.dump());
    try {
      // No system is asked for: the architecture must refuse while it is being made. Only a
      // TableError is accepted, and its text must hold the table's name.
      stowlark::Stowlark::Interface();
      ADD_FAILURE() << "the start went on";
    } catch (const stowlark::TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.table), std::string::npos) << e.what();
    }
  }
}

TEST_F(FitmentSystemsTest, GetFitmentDataCreatesRecordsAfterThoseOfOtherSetsOnlyForBuildingsWithPieces) {
  auto& pieces = Pieces();
  // One image means no pieces, so no records are made.
  EXPECT_TRUE(pieces.GetFitmentData(1, 1).empty());
  EXPECT_TRUE(pieces.FitmentData.empty());
  // A set without records counts as finished. This has to hold because completing a set removes
  // its records, but it also means that the answer alone does not tell a completed set from one
  // never begun.
  EXPECT_TRUE(pieces.GetFitmentFinished(1)) << "no records: finished";

  pieces.GetFitmentData(2, 4);
  ASSERT_EQ(pieces.FitmentData.size(), 3u);
  auto made = pieces.GetFitmentData(1, 6);
  ASSERT_EQ(pieces.FitmentData.size(), 8u);
  ASSERT_EQ(made.size(), 5u);
  for (int k = 1; k <= 5; ++k) {
    // Set 2 took indexes 0 to 2 with its three pieces, so the five pieces of set 1 follow at 3 to
    // 7. AllID is the place in the whole list, BuildID the number within the set.
    EXPECT_EQ(made.at(k)->AllID, 2 + k);
    EXPECT_EQ(made.at(k)->BuildID, k);
    EXPECT_EQ(made.at(k)->State.Value(), FitmentState::Locked);
  }
  // The pair holds the number of records and how many of them are Finished.
  EXPECT_EQ(pieces.GetFitmentDataCount(1), std::make_pair(5, 0));
  EXPECT_EQ(pieces.GetFitmentData(1, 9).size(), 5u) << "existing records are not made again";
}

TEST_F(FitmentSystemsTest, EveryPieceChangeIsSavedAndSurvivesARestart) {
  Pieces().GetFitmentData(1, 5);
  Pieces().SetCurrentFitmentData(1);
  Pieces().CurrentFitmentDataBindable.at(2)->State.SetValue(FitmentState::Unlocked);
  Pieces().CurrentFitmentDataBindable.at(3)->State.SetValue(FitmentState::Finished);
  auto& again = Restart().GetSystem<FitmentDataSystem>();
  // Four pieces, one Finished: the Unlocked piece 2 is not counted in the second number.
  EXPECT_EQ(again.GetFitmentDataCount(1), std::make_pair(4, 1));
  again.SetCurrentFitmentData(1);
  EXPECT_EQ(again.CurrentFitmentDataBindable.at(2)->State.Value(), FitmentState::Unlocked);
  EXPECT_EQ(again.CurrentFitmentDataBindable.at(1)->State.Value(), FitmentState::Locked);
}

TEST_F(FitmentSystemsTest, TheLastPieceFinishesTheSetOpensTheNextAndRemovesItsRecordsInTwoWrites) {
  // Set 4 is the first set of collection 2, so the completion below works past the end of a
  // collection.
  Tables({3, 3});
  WriteSave("FitmentLevelData", LevelSave({2, 2, 2, 1, 0, 0}).dump());
  Pieces().GetFitmentData(4, 4);
  BuildAllButOne(4, 4);
  // Setting the counter first waits for the writes already handed over, so those of the
  // preparation are not counted.
  writes_ = 0;
  // This one change runs the whole completion: set 4 becomes Finished, set 5 Unlocked, and the
  // three piece records go.
  Pieces().CurrentFitmentDataBindable.at(3)->State.SetValue(FitmentState::Finished);
  EXPECT_EQ(writes_, 2) << "\"FitmentLevelData\" once for both flags, then \"FitmentData\"";
  EXPECT_EQ(States(Levels()), (std::vector<int>{2, 2, 2, 2, 1, 0}));
  EXPECT_TRUE(Pieces().FitmentData.empty());
  EXPECT_TRUE(Pieces().GetFitmentFinished(4));

  Restart();
  EXPECT_EQ(States(Levels()), (std::vector<int>{2, 2, 2, 2, 1, 0}));
  EXPECT_TRUE(Pieces().FitmentData.empty());
}

TEST_F(FitmentSystemsTest, FinishingTheLastSetOpensNothing) {
  Tables({2});
  WriteSave("FitmentLevelData", LevelSave({2, 1}).dump());
  // Three images give two pieces, so piece 2 is the last one. There is no set 3 that the
  // completion could open.
  BuildAllButOne(2, 3);
  Pieces().CurrentFitmentDataBindable.at(2)->State.SetValue(FitmentState::Finished);
  EXPECT_EQ(States(Levels()), (std::vector<int>{2, 2}));
  EXPECT_TRUE(Levels().Finished());
}

TEST_F(FitmentSystemsTest, AKillBetweenTheTwoWritesOfACompletionKeepsTheFinishedSetWithoutItsRecords) {
  // "FitmentLevelData" reached the disk, "FitmentData" still holds the set.
  WriteSave("FitmentLevelData", LevelSave({2, 1, 0, 0, 0, 0}).dump());
  // Set 1 is Finished in the other save, yet its two records are still here, one of them only
  // Unlocked. Loading must go by the set's state and drop both.
  WriteSave("FitmentData", R"([{"AllID":0,"FitmentID":1,"BuildID":1,"State":2},)"
                           R"({"AllID":1,"FitmentID":1,"BuildID":2,"State":1},)"
                           R"({"AllID":2,"FitmentID":2,"BuildID":1,"State":1}])");
  auto& pieces = Pieces();
  ASSERT_EQ(pieces.FitmentData.size(), 1u);
  EXPECT_EQ(pieces.FitmentData[0].FitmentID, 2);
  // The record that stays moves from index 2 to 0, so its AllID is numbered anew. The cleaned list
  // is also written back at loading.
  EXPECT_EQ(pieces.FitmentData[0].AllID, 0);
  EXPECT_EQ(ReadSavePlain("FitmentData"), R"([{"AllID":0,"FitmentID":2,"BuildID":1,"State":1}])");
}

TEST_F(FitmentSystemsTest, AStoredIndexOffItsPlaceStillWritesThePiecesOwnRecord) {
  // Both records claim index 7 in a list of two, so a piece's record cannot be found through the
  // stored number. The state 9 is outside 0 to 2 and is read as 0.
  WriteSave("FitmentData", R"([{"AllID":7,"FitmentID":1,"BuildID":1,"State":0},)"
                           R"({"AllID":7,"FitmentID":1,"BuildID":2,"State":9}])");
  auto& pieces = Pieces();
  EXPECT_EQ(pieces.FitmentData[1].State, 0) << "an unknown state reads as not paid for";
  pieces.SetCurrentFitmentData(1);
  pieces.CurrentFitmentDataBindable.at(2)->State.SetValue(FitmentState::Unlocked);
  EXPECT_EQ(pieces.FitmentData[0].State, 0);
  EXPECT_EQ(pieces.FitmentData[1].State, 1);
}

// A piece saved twice is one piece: its furthest state is kept, and placing
// the set's pieces once each finishes the set and opens the next.
TEST_F(FitmentSystemsTest, ADuplicatePieceRecordIsMergedOnLoadSoTheSetCanBeFinished) {
  // Pieces 1 and 2 are both there twice, with states 2 and 0, and 0 and 1. Merging leaves three
  // records with the states 2, 1 and 0.
  WriteSave("FitmentData", R"([{"AllID":0,"FitmentID":1,"BuildID":1,"State":2},)"
                           R"({"AllID":1,"FitmentID":1,"BuildID":2,"State":0},)"
                           R"({"AllID":2,"FitmentID":1,"BuildID":2,"State":1},)"
                           R"({"AllID":3,"FitmentID":1,"BuildID":3,"State":0},)"
                           R"({"AllID":4,"FitmentID":1,"BuildID":1,"State":0}])");
  // Activities 1 and 2 both have a piece 1. Only records with the same owner and the same BuildID
  // are copies, so three records become two.
  WriteSave("FitmentActivityBuildingData",
            R"([{"FitmentActivityAllID":0,"FitmentActivityLevelID":1,"BuildID":1,"BuildState":2},)"
            R"({"FitmentActivityAllID":1,"FitmentActivityLevelID":1,"BuildID":1,"BuildState":0},)"
            R"({"FitmentActivityAllID":2,"FitmentActivityLevelID":2,"BuildID":1,"BuildState":0}])");
  auto& pieces = Pieces();
  EXPECT_EQ(pieces.GetFitmentDataCount(1), std::make_pair(3, 1));
  EXPECT_EQ(pieces.GetFitmentActivityBuildingDataCount(1), std::make_pair(1, 1)) << "an activity's too";
  EXPECT_EQ(pieces.GetFitmentActivityBuildingDataCount(2), std::make_pair(1, 0)) << "another owner's is no copy";
  pieces.SetCurrentFitmentData(1);
  EXPECT_EQ(pieces.CurrentFitmentDataBindable.at(2)->State.Value(), FitmentState::Unlocked) << "the paid copy wins";
  // Piece 1 is Finished already, so these two changes are all that is left. A second record of
  // piece 2 that stayed Locked would keep the set from completing.
  pieces.CurrentFitmentDataBindable.at(2)->State.SetValue(FitmentState::Finished);
  pieces.CurrentFitmentDataBindable.at(3)->State.SetValue(FitmentState::Finished);
  EXPECT_EQ(States(Levels()), (std::vector<int>{2, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(pieces.FitmentData.empty());
}

TEST_F(FitmentSystemsTest, RepairPassOpensOnlyTheSetAfterTheLastFinishedOne) {
  WriteSave("FitmentLevelData", LevelSave({2, 2, 2, 0, 0, 0}).dump());
  auto& levels = Levels();
  // Sets 4 to 6 are still Locked, so AllFinished() does not mean that the whole table is done. It
  // is true as long as no set is open.
  EXPECT_TRUE(levels.AllFinished());
  // Reads against its name: true while no set is Unlocked, and false below once set 4 is. It tells
  // that SetUnlocked() may have something to open.
  EXPECT_TRUE(levels.HaveUnLocked());
  levels.SetUnlocked();
  EXPECT_EQ(States(levels), (std::vector<int>{2, 2, 2, 1, 0, 0}));
  EXPECT_FALSE(levels.HaveUnLocked());
  EXPECT_NE(ReadSavePlain("FitmentLevelData").find(R"({"FitmentLevelID":4,"FitmentLevelLocked":1)"), std::string::npos);
  // With set 4 open a second call changes nothing, so repeating the repair cannot open set 5 too
  // early.
  levels.SetUnlocked();
  EXPECT_EQ(States(levels), (std::vector<int>{2, 2, 2, 1, 0, 0}));
}

TEST_F(FitmentSystemsTest, FlagQueriesOnMixedStates) {
  struct Case {
    std::vector<int> states;
    bool allFinished, haveUnLocked, finished;
  };
  // The first two queries depend only on whether a set is open, so they agree in each row.
  // Finished() needs every set in state 2, which is why {2, 0, 0, 0, 0, 0} gives false for it.
  const Case cases[] = {
      {{1, 0, 0, 0, 0, 0}, false, false, false},
      {{2, 0, 0, 0, 0, 0}, true, true, false},
      {{2, 2, 2, 2, 2, 2}, true, true, true},
  };
  for (const auto& c : cases) {
    SetUp();
    WriteSave("FitmentLevelData", LevelSave(c.states).dump());
    auto& levels = Levels();
    EXPECT_EQ(levels.AllFinished(), c.allFinished);
    EXPECT_EQ(levels.HaveUnLocked(), c.haveUnLocked);
    EXPECT_EQ(levels.Finished(), c.finished);
  }
}

TEST_F(FitmentSystemsTest, TheDoubledRewardMarksTheOfferedRecordOnce) {
  WriteSave("FitmentLevelData", LevelSave({2, 2, 1, 0, 0, 0}).dump());
  WriteSave("FitmentActivityData", R"([{"FitmentActivityLevelID":1,"FitmentActivityLocked":true,)"
                                   R"("FitmentActivityFinished":true,"FitmentActivityAwardGet":false},)"
                                   R"({"FitmentActivityLevelID":2,"FitmentActivityLocked":true,)"
                                   R"("FitmentActivityFinished":false,"FitmentActivityAwardGet":false}])");
  auto& levels = Levels();
  EXPECT_FALSE(levels.ClaimWinDouble()) << "no offer";

  // The first argument chooses between a set (false) and an activity (true), the second is the id.
  // The offer is remembered until ClaimWinDouble() takes it.
  levels.OfferWinDouble(false, 2);
  auto claimed = levels.ClaimWinDouble();
  ASSERT_TRUE(claimed);
  EXPECT_EQ(claimed->id, 2);
  EXPECT_TRUE(levels.Set(2)->FitmentAwardGet.Value());
  EXPECT_FALSE(levels.Set(1)->FitmentAwardGet.Value());
  EXPECT_FALSE(levels.ClaimWinDouble()) << "one offer, one claim";
  // A new offer for the same set is not enough: the reward flag on the record, set by the first
  // claim, refuses it.
  levels.OfferWinDouble(false, 2);
  EXPECT_FALSE(levels.ClaimWinDouble()) << "already collected";
  levels.OfferWinDouble(false, 3);
  EXPECT_FALSE(levels.ClaimWinDouble()) << "an open set has no reward";

  levels.OfferWinDouble(true, 2);
  EXPECT_FALSE(levels.ClaimWinDouble()) << "an unfinished activity has no reward";
  levels.OfferWinDouble(true, 1);
  ASSERT_TRUE(levels.ClaimWinDouble());
  EXPECT_TRUE(levels.Activity(1)->FitmentActivityAwardGet.Value());

  auto& again = Restart().GetSystem<FitmentLevelDataSystem>();
  EXPECT_TRUE(again.Set(2)->FitmentAwardGet.Value());
  EXPECT_TRUE(again.Activity(1)->FitmentActivityAwardGet.Value());
}

// The one payout of a completion, for sets and activities alike: paid once,
// through the capped purse, only for what is finished.
TEST_F(FitmentSystemsTest, ACompletionRewardIsPaidOnceAndOnlyWhenFinished) {
  WriteSave("FitmentLevelData", LevelSave({2, 2, 1, 0, 0, 0}).dump());
  WriteSave("FitmentActivityData", R"([{"FitmentActivityLevelID":1,"FitmentActivityLocked":true,)"
                                   R"("FitmentActivityFinished":true,"FitmentActivityAwardGet":false},)"
                                   R"({"FitmentActivityLevelID":2,"FitmentActivityLocked":true,)"
                                   R"("FitmentActivityFinished":false,"FitmentActivityAwardGet":false}])");
  auto& levels = Levels();
  auto& players = stowlark::Stowlark::Interface().GetSystem<stowlark::PlayerDataSystem>();
  using Completed = FitmentLevelDataSystem::Completed;
  // The rows build on each other and must keep their order: a row marked as collected already is
  // refused because an earlier row was paid.
  const struct {
    Completed what;
    int coins, fragments;  // paid; -1: nothing
    const char* why;
  } cases[] = {
      {{false, 1}, 100, 10, "a finished set"},
      {{false, 1}, -1, -1, "collected already"},
      {{false, 3}, -1, -1, "an open set"},
      {{false, 99}, -1, -1, "an unknown set"},
      {{true, 1}, 200, 20, "a finished activity"},
      {{true, 1}, -1, -1, "collected already"},
      {{true, 2}, -1, -1, "an unfinished activity"},
  };
  for (const auto& c : cases) {
    // The purse is read anew for each row, so the checks compare only what this row added. A row
    // with -1 expects a difference of 0.
    const int coins = players.Value(PlayerType::Coin), fragments = players.Value(PlayerType::Decoration);
    const auto paid = levels.CollectReward(c.what, players);
    EXPECT_EQ(paid.has_value(), c.coins >= 0) << c.why;
    EXPECT_EQ(players.Value(PlayerType::Coin) - coins, std::max(c.coins, 0)) << c.why;
    EXPECT_EQ(players.Value(PlayerType::Decoration) - fragments, std::max(c.fragments, 0)) << c.why;
  }
  // Near the purse's cap it pays what fits, and says so.
  players.Price(PlayerType::Coin).SetValue(stowlark::PlayerDataSystem::kPurseCap - 30);
  // Set 2 is finished and was not collected in the table above. Its 100 coins meet a purse with
  // room for 30, so 30 are added and reported.
  const auto paid = levels.CollectReward({false, 2}, players);
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->coins, 30);
  EXPECT_EQ(players.Value(PlayerType::Coin), stowlark::PlayerDataSystem::kPurseCap);
  auto& again = Restart().GetSystem<FitmentLevelDataSystem>();
  EXPECT_TRUE(again.Set(1)->FitmentAwardGet.Value());
  EXPECT_TRUE(again.Activity(1)->FitmentActivityAwardGet.Value());
}

TEST_F(FitmentSystemsTest, ActivitiesBuiltSideBySideWriteTheirOwnRecordsAfterOneIsRemoved) {
  auto& pieces = Pieces();
  pieces.GetFitmentActivityData(1, 3);  // records 0, 1
  pieces.GetFitmentActivityData(2, 4);  // records 2, 3, 4
  pieces.SetCurrentFitmentActivityData(1);
  // Three images give two pieces, so this finishes activity 1. Its records 0 and 1 are removed and
  // those of activity 2 move from 2, 3, 4 to 0, 1, 2.
  for (int k = 1; k <= 2; ++k)
    pieces.CurrentFitmentActivityBuildingBindableData.at(k)->BuildState.SetValue(FitmentState::Finished);
  EXPECT_TRUE(Levels().Activity(1)->FitmentActivityLocked.Value());
  ASSERT_EQ(pieces.FitmentActivityBuildingData.size(), 3u) << "the finished activity's records went";

  pieces.SetCurrentFitmentActivityData(2);
  pieces.CurrentFitmentActivityBuildingBindableData.at(3)->BuildState.SetValue(FitmentState::Unlocked);
  EXPECT_EQ(pieces.GetFitmentActivityBuildingDataCount(2), std::make_pair(3, 0));
  // Piece 3 of activity 2 was made at index 4 and now sits at 2. A write to its old place would
  // miss the list, which has three records left.
  EXPECT_EQ(pieces.FitmentActivityBuildingData[2].BuildID, 3);
  EXPECT_EQ(pieces.FitmentActivityBuildingData[2].BuildState, 1);
  EXPECT_EQ(pieces.FitmentActivityBuildingData[0].BuildState, 0);
  EXPECT_FALSE(pieces.GetFitmentActivityFinished(2));
}

TEST_F(FitmentSystemsTest, PackagedTablesLoadAndOpenTheFirstSet) {
  // The real tables of the package.
  SetUp();
  // SetUp() has put generated tables over the private copies, so the packaged ones are copied back
  // before anything is loaded. Overwriting must be allowed, as the files exist and the copy would
  // otherwise fail.
  for (const char* table : {"FitmentCollectionConfig", "FitmentLevelConfig", "FitmentActivityConfig", "FitmentLevelData",
                            "FitmentData", "FitmentActivityData", "FitmentActivityBuildingData"})
    std::filesystem::copy_file(packagedDir_ / "tables" / (std::string(table) + ".json"),
                               assets_ / "tables" / (std::string(table) + ".json"),
                               std::filesystem::copy_options::overwrite_existing);
  auto& levels = Levels();
  // With a single set the loop below would check nothing.
  ASSERT_GT(levels.SetCount(), 1);
  EXPECT_EQ(levels.Set(1)->FitmentLevelLocked.Value(), FitmentLevelState::Unlocked);
  for (int id = 2; id <= levels.SetCount(); ++id)
    EXPECT_EQ(levels.Set(id)->FitmentLevelLocked.Value(), FitmentLevelState::Locked) << id;
  EXPECT_TRUE(Pieces().FitmentData.empty());
}
