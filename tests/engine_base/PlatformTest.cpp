/*
 * Exercises the platform layer's random draws, preferences and atomic file writes by calling their
 * static functions and comparing the results. The seed, the fault hook and the failure listener
 * outlast a single call, so the tests seed before drawing and clear a hook or listener once it has
 * served. Tests that touch the disk work in a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "support/TempDataDir.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"

// Range is half-open: Range(2, 5) may give 2, 3 or 4. Over 2000 draws from a fixed seed both ends
// turn up, unless one cannot be reached.
TEST(Random, IntegerRangeExcludesMaxAndEmptyRangeGivesMin) {
  engine::Random::Seed(7);
  bool sawMin = false, sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    sawMin |= v == 2;
    sawTop |= v == 4;
  }
  EXPECT_TRUE(sawMin && sawTop);
  // With max not above min there is nothing to draw and min comes back: Range(5, 1) gives 5.
  EXPECT_EQ(engine::Random::Range(3, 3), 3);
  EXPECT_EQ(engine::Random::Range(5, 1), 5);
}

TEST(Random, SameSeedReplaysTheSameDraws) {
  engine::Random::Seed(99);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(engine::Random::Range(0, 1000));
  engine::Random::Seed(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::Range(0, 1000), a[i]);
  // Unlike Range, Value may return its upper bound, so exactly 1.0 passes.
  for (int i = 0; i < 1000; ++i) {
    float f = engine::Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
}

TEST(Preferences, DefaultsSavedValuesAndReload) {
  engine::Preferences::Declare("musicState", 1);
  engine::Preferences::Declare("lastCloseGameTime", std::string("0"));
  testsupport::TempDataDir dir;
  EXPECT_EQ(engine::Preferences::GetInt("musicState"), 1);
  EXPECT_EQ(engine::Preferences::GetString("lastCloseGameTime"), "0");
  EXPECT_EQ(engine::Preferences::GetInt("PurchaseCount"), 0);
  engine::Preferences::SetInt("musicState", 0);
  engine::Preferences::SetString("LastPurchaseDate", "2026-12-23");
  ASSERT_TRUE(engine::Preferences::Save());
  engine::Preferences::Reload();
  // The fallbacks differ from the saved values, 1 against 0 and "" against the date, so a lost
  // value cannot pass for a saved one.
  EXPECT_EQ(engine::Preferences::GetInt("musicState", 1), 0);
  EXPECT_EQ(engine::Preferences::GetString("LastPurchaseDate", ""), "2026-12-23");
}

TEST(Preferences, UnreadableFileStartsFromDefaults) {
  testsupport::TempDataDir dir;
  // In turn: no text, no JSON, an array for an object, a value of the wrong type, and a number
  // beyond a 32-bit int.
  for (const char* text : {"", "not json", "[1,2]", "{\"musicState\": [1]}", "{\"musicState\": 99999999999}"}) {
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(dir.File("prefs.json"), text));
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("musicState", 1), 1) << text;
  }
}

TEST(FileSystem, FailedWriteLeavesTheOldFileIntact) {
  testsupport::TempDataDir dir;
  const auto file = dir.File("x.json");
  ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(file, "old"));
  const struct {
    engine::FileSystem::Step step;
    int err;
  } faults[] = {{engine::FileSystem::Step::Open, EACCES},
                {engine::FileSystem::Step::Write, ENOSPC},
                {engine::FileSystem::Step::Sync, EIO},
                {engine::FileSystem::Step::Rename, EACCES}};
  for (auto f : faults) {
    // The hook returns the error to inject, or 0 to let the step run, so each round fails at one
    // step only.
    engine::FileSystem::SetFaultHook([f](engine::FileSystem::Step s) { return s == f.step ? f.err : 0; });
    EXPECT_FALSE(engine::FileSystem::WriteFileAtomic(file, "new"));
    engine::FileSystem::SetFaultHook(nullptr);
    EXPECT_EQ(engine::FileSystem::ReadFile(file).value_or(""), "old");
  }
  // No temporary files are left behind.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.Path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(engine::FileSystem::WriteFileAtomic(file, "new"));
  EXPECT_EQ(engine::FileSystem::ReadFile(file).value_or(""), "new");
}

// A store outside the process (the browser's IndexedDB) reports its copies
// later: the listener hears of the first failure after a success, as of a
// failed write, and of none while the failures go on.
TEST(FileSystem, OutsideStoreFailuresReachTheFailureListenerOnce) {
  // The listener holds this vector by reference, so it must be cleared before the test returns.
  std::vector<std::pair<int, std::string>> heard;
  engine::FileSystem::SetFailureListener([&](int err, const std::string& error) { heard.emplace_back(err, error); });
  // Starting from a success makes the next failure the first one, whatever was reported before.
  engine::FileSystem::ReportWriteOutcome(true, 0, "");
  engine::FileSystem::ReportWriteOutcome(false, ENOSPC, "cannot save to the browser's storage");
  engine::FileSystem::ReportWriteOutcome(false, EIO, "cannot save to the browser's storage");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::make_pair(int(ENOSPC), std::string("cannot save to the browser's storage")));
  engine::FileSystem::ReportWriteOutcome(true, 0, "");
  engine::FileSystem::ReportWriteOutcome(false, EIO, "again");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard.back(), std::make_pair(int(EIO), std::string("again")));
  engine::FileSystem::ReportWriteOutcome(true, 0, "");
  engine::FileSystem::SetFailureListener(nullptr);
}
