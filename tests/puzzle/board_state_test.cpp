/*
 * Checks that BoardStateJson turns a prepared board into the expected JSON, in both values and key
 * order. The board mixes face-down tiles, closed boxes, an undo step and a Done entry so that
 * these fields hold more than defaults.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PuzzleFixture.h"
#include "puzzle/BoardMove.h"
#include "puzzle/BoardState.h"

namespace puzzletest {
namespace {

class BoardStateDump : public PuzzleFixture {};

TEST_F(BoardStateDump, BoardSectionAsTheDriverWritesIt) {
  Rows({{.boxes = 3, .pay = 1, .unlock = 2, .targets = {3, 5, 0, 0, 9}}});
  auto& m = Model();
  Lay({{1, -4}, {2, 2}});
  // Set before SaveStep so that the step is listed as Generate; the tap that follows changes the
  // last click to NoOperation but leaves the step's kind alone.
  m.LastClickState.SetValue(stowlark::ClickState::Generate);
  m.SaveStep();
  stowlark::BoardMove::Tap(m, 1);
  stowlark::BoardMove::Tap(m, 2);  // locked: ignored
  m.CanLevelUpList.MutableValue()->push_back(1);
  m.IsNewLevel.SetValue(false);

  const Json expected = Json::parse(R"({
    "boxes": [
      {"state": "Unlocked", "items": [{"id": 1, "barrier": false}, {"id": 4, "barrier": true}]},
      {"state": "Unlocked", "items": [{"id": 2, "barrier": false}, {"id": 2, "barrier": false}]},
      {"state": "Locked", "items": []},
      {"state": "PayToUnLocked", "items": []}
    ],
    "progress": 2, "targets": [3, 5, 9], "undo": ["Generate"],
    "lastClick": "NoOperation", "canLevelUp": [1], "isNewLevel": false
  })");
  EXPECT_EQ(stowlark::BoardStateJson(m), expected);
  // Keys in the documented order.
  EXPECT_EQ(stowlark::BoardStateJson(m).dump(), expected.dump());
}

}  // namespace
}  // namespace puzzletest
