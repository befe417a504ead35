#include <gtest/gtest.h>

#include "core/IStorage.h"
#include "tutorial/GuideSystem.h"

namespace {

using stowlark::GuideConfig;
using stowlark::GuideSystem;

TEST(GuideSystemTable, LinesGroupByStepInTableOrderAndEveryStepNeedsOne) {
  std::vector<GuideConfig> rows;
  for (int step = 1; step <= 9; ++step) rows.push_back({step, "a" + std::to_string(step)});
  rows.push_back({2, "b2"});
  rows.push_back({1, "b1"});
  GuideSystem guide;
  guide.SetGuideConfig(rows);
  EXPECT_EQ(guide.Lines(1), (std::vector<std::string>{"a1", "b1"}));
  EXPECT_EQ(guide.Lines(2), (std::vector<std::string>{"a2", "b2"}));
  EXPECT_TRUE(guide.Lines(10).empty());

  // Rows 0 to 8 hold steps 1 to 9, so index 4 is step 5.
  rows.erase(rows.begin() + 4);  // step 5 loses its only line
  EXPECT_THROW(guide.SetGuideConfig(rows), stowlark::TableError);
  EXPECT_EQ(guide.Lines(5), std::vector<std::string>{"a5"}) << "a bad table changes nothing";
}

// Every step from the first to the last needs a line: a table missing any
// one of them, the first and the last included, is refused naming it.
TEST(GuideSystemTable, ATableMissingAnyStepIsRefusedNamingIt) {
  for (int missing = GuideSystem::kFirstStep; missing <= GuideSystem::kLastStep; ++missing) {
    std::vector<GuideConfig> rows;
    for (int step = GuideSystem::kFirstStep; step <= GuideSystem::kLastStep; ++step)
      if (step != missing) rows.push_back({step, "line " + std::to_string(step)});
    GuideSystem guide;
    try {
      guide.SetGuideConfig(rows);
      ADD_FAILURE() << "a table without step " << missing << " was accepted";
    } catch (const stowlark::TableError& e) {
      EXPECT_NE(std::string(e.what()).find("step " + std::to_string(missing)), std::string::npos) << e.what();
    }
  }
}

}  // namespace
