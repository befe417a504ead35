// The get-coin panel: five coin adverts per calendar day, the sixth does
// nothing, the next day starts again.
#include <ctime>

#include "ads_fixture.h"
#include "engine/platform/LocalClock.h"
#include "shell/GetCoinPanel.h"
#include "shell/SmallTipsPanel.h"

namespace adstest {
namespace {

using stowlark::GetCoinPanel;

// Noon local time of a day, as unix seconds.
int64_t LocalNoon(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

class GetCoinPanelTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine::LocalClock::Override(LocalNoon(2026, 3, 14));
  }
  void TearDown() override {
    engine::LocalClock::Override(std::nullopt);
    AdsFixture::TearDown();
  }
  GetCoinPanel& Open() {
    auto* panel = engine::PanelService::Instance().Open<GetCoinPanel>();
    EXPECT_NE(panel, nullptr);
    host_.Step();
    return *panel;
  }
  void Reopen() {
    engine::PanelService::Instance().Close<GetCoinPanel>();
    host_.Step();
    Open();
  }
  GetCoinPanel& Panel() { return *engine::PanelService::Instance().Get<GetCoinPanel>(); }
  std::string BuyText() { return TextOf(Panel().textBuyNumber.Get()); }
  size_t BuyListeners() { return Panel().btnGetCoinBuy->GetComponent<engine::Button>()->onClick.ListenerCount(); }
};

TEST_F(GetCoinPanelTest, TheFirstOpeningEverStartsTodaysCount) {
  ASSERT_FALSE(engine::Preferences::HasKey("LastPurchaseDate"));
  SetSlot(PlayerType::Coin, 345);
  GetCoinPanel& panel = Open();
  EXPECT_EQ(engine::Preferences::GetString("LastPurchaseDate"), "2026-03-14");
  EXPECT_EQ(engine::Preferences::GetInt("PurchaseCount"), 0);
  EXPECT_EQ(BuyText(), "可购买次数:5/5");
  EXPECT_EQ(TextOf(panel.textBuyCoinNumber.Get()), "×200");
  EXPECT_EQ(TextOf(panel.textCoinNumber.Get()), "345");
  SetSlot(PlayerType::Coin, 346);
  EXPECT_EQ(TextOf(panel.textCoinNumber.Get()), "346");
}

TEST_F(GetCoinPanelTest, FiveAdvertsADayThenTheButtonDoesNothing) {
  StartManager();
  engine::Preferences::SetInt("chekADTips", 0);
  Open();
  const int coins = Slot(PlayerType::Coin);
  for (int n = 1; n <= 5; ++n) {
    Click(Panel().btnGetCoinBuy.Get());
    WatchToTheEnd();
    EXPECT_EQ(Slot(PlayerType::Coin), coins + 200 * n);
    EXPECT_EQ(Panel().CurrentBuyNumber.Value(), n);
    EXPECT_EQ(engine::Preferences::GetInt("PurchaseCount"), n);
  }
  EXPECT_EQ(BuyText(), "可购买次数:0/5");
  EXPECT_EQ(BuyListeners(), 0u);

  // The sixth tap does nothing, nor does a coin advert asked for directly
  // (a tips panel left open).
  Click(Panel().btnGetCoinBuy.Get());
  ADManager::Instance()->ShowRewardAd(AwardType::GetCoin, 0, 0);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(Slot(PlayerType::Coin), coins + 1000);

  // Reopened the same day: still spent.
  Reopen();
  EXPECT_EQ(Panel().CurrentBuyNumber.Value(), 5);
  EXPECT_EQ(BuyListeners(), 0u);
}

// The advert question replaces the panel's card (two cards and two close
// buttons would stack) and the panel comes back with the question's end.
TEST_F(GetCoinPanelTest, TheAdvertQuestionHidesThePanelUntilItGoes) {
  StartManager();
  engine::Preferences::SetString("LastPurchaseDate", "2026-03-14");
  engine::Preferences::SetInt("PurchaseCount", 4);  // the next advert is the day's last
  Open();
  auto tips = [] { return engine::PanelService::Instance().Get<stowlark::SmallTipsPanel>(); };
  for (const char* end : {"close button", "background", "the day's last advert"}) {
    SCOPED_TRACE(end);
    Click(Panel().btnGetCoinBuy.Get());
    ASSERT_NE(tips(), nullptr);
    EXPECT_FALSE(Panel().IsShown());
    const std::string how = end;
    if (how == "close button") Click(tips()->clickSmallTipsClose.Get());
    if (how == "background") Click(tips()->smallTipsdarkBG.Get());
    if (how == "the day's last advert") {
      Click(tips()->btnTipsAdd.Get());
      WatchToTheEnd();
    }
    host_.Step();
    EXPECT_EQ(tips(), nullptr);
    EXPECT_TRUE(Panel().IsShown());
  }
  EXPECT_EQ(BuyText(), "可购买次数:0/5");
}

TEST_F(GetCoinPanelTest, TheNextCalendarDayStartsAgain) {
  engine::Preferences::SetString("LastPurchaseDate", "2026-03-13");
  engine::Preferences::SetInt("PurchaseCount", 4);
  Open();
  EXPECT_EQ(Panel().CurrentBuyNumber.Value(), 0);
  EXPECT_EQ(BuyText(), "可购买次数:5/5");
  EXPECT_EQ(engine::Preferences::GetString("LastPurchaseDate"), "2026-03-14");
  EXPECT_EQ(BuyListeners(), 1u);
}

// The stored day against today (2026-03-14): is the count kept?
struct DayCase {
  const char* stored;
  int count;
  int expected;
};

TEST_F(GetCoinPanelTest, OnlyAnEarlierOrUnreadableDayResetsTheCount) {
  const DayCase cases[] = {
      {"2026-03-14", 3, 3},   // today
      {"2026-03-15", 5, 5},   // a later day: the clock went back; kept
      {"2025-12-31", 5, 0},   // an earlier year
      {"yesterday", 2, 0},    // not a day
      {"", 5, 0},
  };
  for (const auto& c : cases) {
    engine::Preferences::SetString("LastPurchaseDate", c.stored);
    engine::Preferences::SetInt("PurchaseCount", c.count);
    Open();
    EXPECT_EQ(Panel().CurrentBuyNumber.Value(), c.expected) << c.stored;
    engine::PanelService::Instance().Close<GetCoinPanel>();
    host_.Step();
  }
}

TEST_F(GetCoinPanelTest, TheDayTurnsAtLocalMidnight) {
  Open();
  Panel().CurrentBuyNumber.SetValue(5);
  engine::LocalClock::Override(LocalNoon(2026, 3, 14) + 11 * 3600 + 59 * 60);  // 23:59
  Reopen();
  EXPECT_EQ(Panel().CurrentBuyNumber.Value(), 5);
  engine::LocalClock::Override(LocalNoon(2026, 3, 15) - 12 * 3600 + 60);  // 00:01 next day
  Reopen();
  EXPECT_EQ(Panel().CurrentBuyNumber.Value(), 0);
}

}  // namespace
}  // namespace adstest
