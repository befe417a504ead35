/*
 * Checks when two boxes form a hint: both top tiles must be of one kind, the later box needs room,
 * and the earlier one must not be packable. Boards are written bottom to top, with a minus sign
 * for a face-down tile.
 */
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/Hint.h"
#include "puzzle/StoragePlaySystem.h"
#include "BoardKinds.h"

namespace stowlark {
namespace {

TEST(HintPairs, Table) {
  struct Case {
    const char* name;
    std::vector<Kinds> boxes;
    std::vector<HintPair> pairs;
  };
  Kinds nineFives = Repeat(5, 9);
  // Ten tiles with one odd kind at the bottom: too full to receive, yet not packable, so this box
  // can still stand first in a pair.
  Kinds tenMixed = {1, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  const std::vector<Case> cases = {
      {"no equal tops", {{1}, {2}, {3}}, {}},
      {"equal tops", {{1, 5}, {2}, {5}}, {{0, 2}}},
      {"the second box is full", {{5}, {2}, tenMixed}, {}},
      {"the first box may be full", {tenMixed, {2}, {5}}, {{0, 2}}},
      {"a packable box gives no hint", {Repeat(5, 10), {5}}, {}},
      {"a face-down top matches by kind", {{-5}, {3, 5}}, {{0, 1}}},
      {"every later box is paired", {{4}, {4}, {4}}, {{0, 1}, {0, 2}, {1, 2}}},
      {"nine tiles still take one", {{5}, nineFives}, {{0, 1}}},
      {"empty boxes are skipped", {{}, {7}, {}, {7}}, {{1, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoragePlaySystem model;
    SetBoard(model, c.boxes);
    EXPECT_EQ(Hint::FindPairs(model), c.pairs);
  }
}

TEST(HintPairs, ChoiceHighlightsTheTopRunsWithFaceDownTiles) {
  StoragePlaySystem model;
  SetBoard(model, {{3, -7, 7, 7}, {1}, {2, 7}});
  auto choice = Hint::Choose(model);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->pair, (HintPair{0, 2}));
  // The face-down seven counts as part of the run, so -7, 7, 7 gives 3; the kind 3 below it ends
  // the count.
  EXPECT_EQ(choice->firstCount, 3);
  EXPECT_EQ(choice->secondCount, 1);
}

TEST(HintPairs, NoChoiceWithoutPairs) {
  StoragePlaySystem model;
  SetBoard(model, {{1}, {2}});
  EXPECT_FALSE(Hint::Choose(model).has_value());
}

}  // namespace
}  // namespace stowlark
