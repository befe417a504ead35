/*
 * Checks how a count of free seconds is carried across restarts, run down frame by frame and shown
 * as days and hours. A test saves a CueCard slot and a close time, starts a new process on them
 * through Start, and then sends frames with a chosen length. Three values move at different times:
 * the count changes with the frames, the text follows the count, and the slot catches up at a
 * store. The clock is overridden throughout, so stored times can be compared as exact text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/framework/FrameEvent.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "puzzle/CuePropTimeSystem.h"
#include "support/TempDataDir.h"

namespace stowlark {
namespace {

constexpr int64_t kNow = 1'800'000'000;
const std::string kAdvertText = "*观看广告解锁1日免费提示";

// Takes days and hours already split, so the expected texts don't depend on the rounding under
// test.
std::string DayHours(int d, int h) { return "剩余时间：" + std::to_string(d) + "D" + std::to_string(h) + "H"; }

class CuePropTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::LocalClock::Override(kNow);
    Stowlark::Provide<CuePropTimeSystem>();
  }
  void TearDown() override {
    Stowlark::ResetForTests();
    engine::LocalClock::Override(std::nullopt);
  }

  // Starts a process whose saved CueCard slot and stored close time are given.
  CuePropTimeSystem& Start(int cueCard, const std::string& stored) {
    Stowlark::ResetForTests();
    Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::CueCard).SetValue(cueCard);
    // The second reset ends the process that saved the slot. The cue system is then created after
    // both the slot and the close time are in place, and its start reads them as a restarted game
    // would.
    Stowlark::ResetForTests();
    engine::Preferences::SetString("lastCloseGameTime", stored);
    engine::Preferences::Save();
    return Stowlark::Interface().GetSystem<CuePropTimeSystem>();
  }
  // A negative argument gives a time ahead of the clock, which is how the case of a clock set back
  // is made.
  static std::string Ago(int64_t seconds) { return CuePropTimeSystem::FormatLocalDateTime(kNow - seconds); }
  static int CueCard() { return Stowlark::Interface().GetSystem<PlayerDataSystem>().Value(PlayerType::CueCard); }
  static void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::FrameEvent::Send(dt);
  }

  testsupport::TempDataDir dir_;
};

TEST_F(CuePropTimeTest, StartSubtractsTheTimeTheGameWasClosed) {
  struct Case {
    const char* name;
    int cueCard;
    std::optional<int64_t> closedAgoSec;  // nothing: the stored text below
    std::string storedText;
    int expectedCount;
    bool running;
    std::string expectedView;
    int expectedSlot;  // the slot is stored by the countdown, not at start
  };
  // The time away is taken off and the result held between zero and the saved count: 7200 - 3600
  // leaves 3600, 100 - 500 leaves 0, and a close time 500 s ahead takes nothing off. Having run
  // out differs from having had no time: the first shows the advert text and still reports
  // running, the second shows an empty text and doesn't run. Running out is also the case here
  // that changes the slot at start.
  const Case cases[] = {
      {"an hour closed", 7200, 3600, "", 3600, true, DayHours(0, 1), 7200},
      {"clock set back", 7200, -500, "", 7200, true, DayHours(0, 2), 7200},
      {"ran out while closed", 100, 500, "", 0, true, kAdvertText, 0},
      {"no free time", 0, 3600, "", 0, false, "", 0},
      {"never stored", 300, std::nullopt, "0", 300, true, DayHours(0, 1), 300},
      {"unreadable text counts as none", 90000, std::nullopt, "23/12/2026 9:00", 90000, true, DayHours(1, 1), 90000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& cue = Start(c.cueCard, c.closedAgoSec ? Ago(*c.closedAgoSec) : c.storedText);
    EXPECT_EQ(cue.propDurationInSeconds, c.expectedCount);
    EXPECT_EQ(cue.IsCountdownRunning(), c.running);
    EXPECT_EQ(cue.viewTime.Value(), c.expectedView);
    EXPECT_EQ(CueCard(), c.expectedSlot);
  }
}

TEST_F(CuePropTimeTest, UnreadableOrMissingTimeIsReplacedByNow) {
  Start(300, "not a date");
  EXPECT_EQ(engine::Preferences::GetString("lastCloseGameTime"), Ago(0));
}

TEST_F(CuePropTimeTest, CountsAtMostOneSecondPerFrame) {
  struct Case {
    const char* name;
    int frames;
    float dt;
    int counted;
  };
  // Frame time adds up until it reaches a second. Sixty frames of 1/64 s make 0.9375 s and count
  // nothing, while 65 make just over one. A 2.5 s frame counts one second and its remaining 1.5 s
  // are lost. Both 0.5 and 1/64 are exact in binary, so the sums carry no rounding error.
  const Case cases[] = {
      {"half-second frames", 4, 0.5f, 2},
      {"a long frame drops the excess", 1, 2.5f, 1},
      {"sixty-hertz frames short of a second", 60, 1.0f / 64, 0},
      {"sixty-hertz frames past a second", 65, 1.0f / 64, 1},
      {"three long frames", 3, 10.0f, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& cue = Start(1000, Ago(0));
    Frames(c.frames, c.dt);
    EXPECT_EQ(cue.propDurationInSeconds, 1000 - c.counted);
    EXPECT_EQ(CueCard(), 1000) << "no store before a minute";
  }
}

TEST_F(CuePropTimeTest, StoresTheCountAndTheTimeEveryMinute) {
  auto& cue = Start(1000, Ago(0));
  Frames(59, 1.0f);
  EXPECT_EQ(CueCard(), 1000);
  // The clock moves apart from the frames, which shows that the stored time is read from the clock
  // at the moment of the store.
  engine::LocalClock::Override(kNow + 59);
  Frames(1, 1.0f);
  EXPECT_EQ(CueCard(), 940);
  EXPECT_EQ(engine::Preferences::GetString("lastCloseGameTime"), CuePropTimeSystem::FormatLocalDateTime(kNow + 59));
  // The store keeps the count and the text shows what is left.
  EXPECT_EQ(cue.propDurationInSeconds, 940);
  EXPECT_EQ(cue.viewTime.Value(), DayHours(0, 1));
}

TEST_F(CuePropTimeTest, TheTextFollowsTheCountAsEachHourIsUsedUp) {
  auto& cue = Start(90000, Ago(0));
  EXPECT_EQ(cue.viewTime.Value(), DayHours(1, 1));  // 25 h
  Frames(3599, 1.0f);
  EXPECT_EQ(cue.viewTime.Value(), DayHours(1, 1)) << "a second of the 25th hour is left";
  Frames(1, 1.0f);
  EXPECT_EQ(cue.propDurationInSeconds, 86400);
  EXPECT_EQ(cue.viewTime.Value(), DayHours(1, 0));
}

TEST_F(CuePropTimeTest, RunningOutEmptiesTheSlotAndStops) {
  auto& cue = Start(3, Ago(0));
  // Ten frames are far from the minute store, so the zero in the slot was written by running out
  // itself. The seven frames left over don't take the count below zero.
  Frames(10, 1.0f);
  EXPECT_EQ(cue.propDurationInSeconds, 0);
  EXPECT_EQ(CueCard(), 0);
  EXPECT_EQ(cue.viewTime.Value(), kAdvertText);
}

TEST_F(CuePropTimeTest, AGrantOrAPurchaseAddsToTheCountAndTheTextShowsIt) {
  auto& cue = Start(500, Ago(0));
  auto& slot = Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::CueCard);
  // No frame has run, so the slot still equals the count and the rise of 86000 is added in full:
  // 86500 s is just over 24 hours and shows as 25.
  slot.SetValue(500 + 86000);
  EXPECT_EQ(cue.propDurationInSeconds, 86500);
  EXPECT_EQ(cue.viewTime.Value(), DayHours(1, 1));
  slot.SetValue(86500 + 3600);  // an hour bought with coins adds to the count and shows
  EXPECT_EQ(cue.propDurationInSeconds, 90100);
  EXPECT_EQ(cue.viewTime.Value(), DayHours(1, 2));
  Frames(60, 1.0f);
  EXPECT_EQ(CueCard(), 90040) << "the bought hour is kept by the next store";
}

TEST_F(CuePropTimeTest, AFirstGrantStartsTheCountdown) {
  auto& cue = Start(0, "0");
  ASSERT_FALSE(cue.IsCountdownRunning());
  Stowlark::Interface().GetSystem<PlayerDataSystem>().Price(PlayerType::CueCard).SetValue(86000);
  EXPECT_TRUE(cue.IsCountdownRunning());
  EXPECT_EQ(engine::Preferences::GetString("lastCloseGameTime"), Ago(0));
  Frames(2, 1.0f);
  EXPECT_EQ(cue.propDurationInSeconds, 85998);
}

TEST(CuePropTimeText, DayHours) {
  struct Case {
    int seconds;
    std::string text;
  };
  // Hours are rounded up before they are split into days, so 86399 s becomes 24 hours and reads
  // 1D0H, not 0D24H. Exact hours stay as they are, and zero stays 0D0H.
  const Case cases[] = {
      {86399, DayHours(1, 0)}, {86400 + 3600 + 61, DayHours(1, 2)}, {0, DayHours(0, 0)},
      {-3600, DayHours(0, 1)}, {3 * 86400 + 7199, DayHours(3, 2)}, {54 * 60, DayHours(0, 1)},
      {3600, DayHours(0, 1)},  {82800, DayHours(0, 23)},
  };
  for (const auto& c : cases) EXPECT_EQ(CuePropTimeSystem::ConvertSecondsToDayHours(c.seconds), c.text) << c.seconds;
}

TEST(CuePropTimeText, DateTimeReadsBack) {
  const int64_t t = 1'766'482'200;
  EXPECT_EQ(CuePropTimeSystem::ParseLocalDateTime(CuePropTimeSystem::FormatLocalDateTime(t)), t);
  // The whole text must match: a month of 13, missing seconds or one extra character gives no
  // value, not a partly read time.
  for (const char* bad : {"", "0", "2026-13-01 10:00:00", "2026-12-23 10:00", "2026-12-23 10:00:00x", "yesterday"})
    EXPECT_FALSE(CuePropTimeSystem::ParseLocalDateTime(bad).has_value()) << bad;
}

}  // namespace
}  // namespace stowlark
