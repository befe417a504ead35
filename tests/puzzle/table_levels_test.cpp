/*
 * Checks the packaged level table for rules that a level needs to be playable. The first test
 * reads the raw JSON, and the others read the rows as the game's own config type. Rows are walked
 * in file order, because the kinds of one small level continue where those of the small level
 * before it ended.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "puzzle/BoardRecords.h"
#include "puzzle/SpecialEffects.h"

namespace stowlark {
namespace {

// A file that can't be read gives an empty list, which the test for 100 ordered rows reports.
std::vector<StorageItemLevelConfig> PackagedTable() {
  auto text = engine::FileSystem::ReadFile(engine::Paths::AssetsDir() / "tables" / "StorageItemLevelConfig.json");
  if (!text) return {};
  return Json::parse(*text).get<std::vector<StorageItemLevelConfig>>();
}

std::vector<int> Targets(const StorageItemLevelConfig& r) {
  std::vector<int> out;
  // Zero stands for an unused target and is skipped, while the order of the four fields is kept
  // for the check that targets rise.
  for (int t : {r.Target1, r.Target2, r.Target3, r.Target4})
    if (t != 0) out.push_back(t);
  return out;
}

// Every field is given in the file, none left to its default.
TEST(PackagedLevelTable, EveryRowIsComplete) {
  auto text = engine::FileSystem::ReadFile(engine::Paths::AssetsDir() / "tables" / "StorageItemLevelConfig.json");
  ASSERT_TRUE(text);
  const auto rows = Json::parse(*text);
  ASSERT_EQ(rows.size(), 100u);
  // The keys come from a default config written out as JSON, so a field added to that output is
  // required of the rows without a change here.
  const Json reference = StorageItemLevelConfig{};
  for (const auto& row : rows)
    for (const auto& [key, value] : reference.items()) EXPECT_TRUE(row.contains(key) && !row[key].is_null()) << key;
}

TEST(PackagedLevelTable, TenLevelsOfTenSmallLevelsInOrder) {
  const auto table = PackagedTable();
  ASSERT_EQ(table.size(), 100u);
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].LevelId, static_cast<int>(i / 10) + 1);
    EXPECT_EQ(table[i].SmallLevelId, static_cast<int>(i % 10) + 1);
  }
}

TEST(PackagedLevelTable, ChainsTargetsAndBoxesFitTogether) {
  int first = 1;
  for (const auto& r : PackagedTable()) {
    SCOPED_TRACE("level " + std::to_string(r.LevelId) + "-" + std::to_string(r.SmallLevelId));
    if (r.SmallLevelId == 1) first = 1;
    // Kinds are numbered through a level without gaps and restart at 1 in the next. If small level
    // 1 has five kinds, they are 1 to 5, and a small level 2 with four kinds has 6 to 9.
    const int last = first + r.ItemNumber - 1;
    EXPECT_GE(r.ItemNumber, 2);
    EXPECT_LE(r.ItemNumber, 12);
    EXPECT_EQ(r.ItemImgAddress, "item_L" + std::to_string(r.LevelId) + "_S" + std::to_string(r.SmallLevelId) + "_");
    EXPECT_EQ(r.ItemMaxAddress, "figure_L" + std::to_string(r.LevelId) + "_S" + std::to_string(r.SmallLevelId));
    EXPECT_GE(r.CurrentMaxNumber, 1);
    EXPECT_LT(r.CurrentMaxNumber, r.ItemNumber) << "something is left to make";
    EXPECT_EQ(r.TargetFinish, last) << "the last kind of the chain wins";
    const auto targets = Targets(r);
    // The first kind above the pool can be made from drawn tiles; targets
    // rise and lie inside the chain.
    const int firstTarget = targets.empty() ? r.TargetFinish : targets.front();
    // With kinds 6 to 9 and a pool of two, tiles 6 and 7 are drawn and the first target must be 8.
    // A row without targets has to finish on that kind.
    EXPECT_EQ(firstTarget, first + r.CurrentMaxNumber);
    for (size_t i = 0; i < targets.size(); ++i) {
      EXPECT_LT(targets[i], r.TargetFinish);
      if (i > 0) {
        EXPECT_GT(targets[i], targets[i - 1]);
      }
    }
    EXPECT_GE(r.UnLockBoxNumber, 1);
    EXPECT_EQ(r.BoxNumber - r.UnLockBoxNumber, static_cast<int>(targets.size())) << "every closed box can be earned";
    EXPECT_LE(r.BoxNumber + r.PayBoxNumber, 12);
    EXPECT_GE(r.AwardProb, 0);
    EXPECT_LE(r.AwardProb, 2);
    first = last + 1;
  }
}

TEST(PackagedLevelTable, EffectsStartInLevelTwoAndMixLater) {
  std::map<int, std::set<std::string>> kindsByLevel;
  std::map<int, int> mixedByLevel;
  int payBoxLevels = 0;
  for (const auto& r : PackagedTable()) {
    const auto effects = StorageItemLevelConfig::GetSpecialEffectKeys(r);
    // Every entry of the text parses.
    int entries = 0;
    // Each entry holds one equals sign, so an entry the parser drops makes the two numbers differ.
    for (char c : r.SpecialEffects) entries += c == '=' ? 1 : 0;
    EXPECT_EQ(static_cast<int>(effects.size()), entries) << r.SpecialEffects;
    for (const auto& e : effects) kindsByLevel[r.LevelId].insert(e->EffectType());
    if (effects.size() > 1) ++mixedByLevel[r.LevelId];
    if (r.PayBoxNumber > 0) ++payBoxLevels;
    if (r.LevelId == 1) {
      EXPECT_TRUE(effects.empty());
      EXPECT_EQ(r.PayBoxNumber, 0);
    }
  }
  // Looking up a level that had no effects creates an empty set, so its absence shows as a failed
  // check. The kinds are gathered over a whole level, and a single row may have fewer.
  EXPECT_FALSE(kindsByLevel[2].empty());
  for (int level = 4; level <= 10; ++level) {
    EXPECT_EQ(kindsByLevel[level], (std::set<std::string>{"StumblingBlock", "BadDog", "PropBan"})) << level;
    EXPECT_GT(mixedByLevel[level], 0) << level;
  }
  EXPECT_GT(payBoxLevels, 0);
}

}  // namespace
}  // namespace stowlark
