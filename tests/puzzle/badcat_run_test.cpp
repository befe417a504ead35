#include <gtest/gtest.h>

#include <vector>

#include "PuzzleFixture.h"
#include "puzzle/BadCat.h"
#include "puzzle/Generation.h"

namespace puzzletest {
namespace {

using stowlark::BadCat;
using stowlark::Generation;

class BadCatRun : public PuzzleFixture {};

// With BadCatIntervals 3 the cat acts after the third, sixth, ... generation,
// the opening fill counting as the first, when it finds a swap each time.
TEST_F(BadCatRun, ActsEveryThirdGenerationAndRestartsTheCount) {
  Rows({{.itemNumber = 9, .boxes = 6, .unlock = 6, .currentMax = 5, .targets = {0, 0, 0, 0, 9}, .effects = "BadDog=3"}});
  auto& model = Restart();
  ASSERT_TRUE(model.BadCat);
  Generation generation;
  BadCat cat;
  std::vector<int> ranAt;
  for (int g = 1; g <= 7; ++g) {
    // Keep the boxes low so every generation has room and kinds to swap.
    for (auto& box : model.TidyBox)
      while (box->Count() > 4) box->Items().erase(box->Items().begin());
    auto spawned = generation.SpawnedItem(model);
    if (!spawned.catDue) continue;
    auto swap = cat.BadCatOn(model, generation);
    ASSERT_TRUE(swap.has_value()) << "generation " << g;
    stowlark::BadCat::Apply(model, *swap);
    cat.Finish();
    ranAt.push_back(g);
  }
  EXPECT_EQ(ranAt, (std::vector<int>{3, 6}));
  EXPECT_EQ(generation.operationCount, 1);
}

TEST_F(BadCatRun, AFailedRunLeavesTheCountSoTheCatTriesAgain) {
  Rows({{.itemNumber = 9, .boxes = 4, .unlock = 4, .currentMax = 5, .targets = {0, 0, 0, 0, 9}, .effects = "BadDog=1"}});
  auto& model = Restart();
  Lay({{3, 4}, {4, 3}, {}, {}});
  Generation generation;
  generation.operationCount = 1;
  BadCat cat;
  EXPECT_FALSE(cat.BadCatOn(model, generation).has_value());
  EXPECT_EQ(generation.operationCount, 1);
  EXPECT_EQ(model.TidyBoxStep.Value()->back().Kind, stowlark::ClickState::BadCat);
}

}  // namespace
}  // namespace puzzletest
