// The get-decoration panel: five fragment adverts per calendar day, counted
// wherever the advert was offered; the sixth is refused.
#include <ctime>

#include "ads_fixture.h"
#include "core/AdRewardEvents.h"
#include "decoration/GetDecorationPanel.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Image.h"
#include "shell/AdRewards.h"
#include "shell/MainPanel.h"

namespace adstest {
namespace {

using stowlark::GetDecorationPanel;

// Checks the limit of five fragment adverts a day with the clock pinned to noon on 2026-03-14. The
// count and its day are stored in Preferences; the panel reads them on opening and
// AdRewards::Apply updates them, so a reward counts whether or not the panel is open. LocalNoon
// gets its time from mktime, which wants the year less 1900 and months from 0 (March is 2), and
// tm_isdst = -1 leaves daylight saving to the library. The clock override outlives a test unless
// TearDown lifts it.
int64_t LocalNoon(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

// The clock is pinned before a panel opens, because opening compares the stored day with today.
class GetDecorationPanelTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine::LocalClock::Override(LocalNoon(2026, 3, 14));
  }
  void TearDown() override {
    engine::LocalClock::Override(std::nullopt);
    AdsFixture::TearDown();
  }
  GetDecorationPanel& Open() {
    auto* panel = engine::PanelService::Instance().Open<GetDecorationPanel>();
    EXPECT_NE(panel, nullptr);
    host_.Step();
    return *panel;
  }
  void Close() {
    engine::PanelService::Instance().Close<GetDecorationPanel>();
    host_.Step();
  }
  GetDecorationPanel& Panel() { return *engine::PanelService::Instance().Get<GetDecorationPanel>(); }
  std::string BuyText() { return TextOf(Panel().textBuyDecorationNumber.Get()); }
  size_t BuyListeners() {
    return Panel().btnGetDecorationBuy->GetComponent<engine::Button>()->onClick.ListenerCount();
  }
  // Grey means a material whose _Gray is at least 0.5; an image without a material counts as not
  // grey.
  bool BuyIsGrey() {
    auto* image = Panel().btnGetDecorationBuy->GetComponent<engine::Image>();
    return image->material && image->material->GetFloat("_Gray") >= 0.5f;
  }
  // Earns one fragment advert as a screen without the panel would.
  void RewardFromElsewhere() { stowlark::AdRewards::Apply({AwardType::GetDecoration, 0, 0}, 86000); }
};

TEST_F(GetDecorationPanelTest, TheFirstOpeningEverStartsTodaysCount) {
  // Holds only with fresh preferences; the checks below then show that opening the panel by itself
  // writes both the day and a count of 0.
  ASSERT_FALSE(engine::Preferences::HasKey("LastPurchaseDecorationDate"));
  SetSlot(PlayerType::Decoration, 7);
  GetDecorationPanel& panel = Open();
  EXPECT_EQ(engine::Preferences::GetString("LastPurchaseDecorationDate"), "2026-03-14");
  EXPECT_EQ(engine::Preferences::GetInt("PurchaseDecorationCount"), 0);
  EXPECT_EQ(BuyText(), "可购买次数:5/5");
  EXPECT_EQ(TextOf(panel.textBuyDecorationNumberTips.Get()), "×10");
  EXPECT_EQ(TextOf(panel.textGetDecorationNumber.Get()), "7");
  // The number follows the slot while the panel is open, with no reopening.
  SetSlot(PlayerType::Decoration, 8);
  EXPECT_EQ(TextOf(panel.textGetDecorationNumber.Get()), "8");
  EXPECT_EQ(BuyListeners(), 1u);
  EXPECT_FALSE(BuyIsGrey());
}

TEST_F(GetDecorationPanelTest, FiveAdvertsADayThenTheButtonIsInertAndTheSixthGrantsNothing) {
  StartManager();
  // With 0 the buy button goes straight to the advert, so the loop has no question to answer in
  // between.
  engine::Preferences::SetInt("chekADTips", 0);
  // The menu's counter is where the fragments fly to.
  stowlark::MainPanel::Open();
  host_.Step();
  Open();
  ASSERT_TRUE(Panel().decorationTarget);
  const int fragments = Slot(PlayerType::Decoration);
  for (int n = 1; n <= 5; ++n) {
    Click(Panel().btnGetDecorationBuy.Get());
    WatchToTheEnd();
    // Each advert pays 10, so the fifth brings the total to 50, the figure that must still stand
    // after the refused sixth.
    EXPECT_EQ(Slot(PlayerType::Decoration), fragments + 10 * n);
    EXPECT_EQ(Panel().CurrentBuyNumber.Value(), n);
    EXPECT_EQ(engine::Preferences::GetInt("PurchaseDecorationCount"), n);
  }
  EXPECT_EQ(BuyText(), "可购买次数:0/5");
  EXPECT_EQ(BuyListeners(), 0u);
  EXPECT_TRUE(BuyIsGrey());

  // Neither an advert asked for directly (a tips panel left open) nor a
  // reward arriving late pays a sixth time.
  ADManager::Instance()->ShowRewardAd(AwardType::GetDecoration, 0, 0);
  EXPECT_EQ(Screen(), nullptr);
  // Bypasses the manager's refusal, so the reward step has to check the limit itself.
  RewardFromElsewhere();
  EXPECT_EQ(Slot(PlayerType::Decoration), fragments + 50);
  EXPECT_EQ(engine::Preferences::GetInt("PurchaseDecorationCount"), 5);

  Close();
  Open();
  EXPECT_EQ(BuyText(), "可购买次数:0/5") << "the same day keeps the count";
}

TEST_F(GetDecorationPanelTest, RewardsOfferedElsewhereCountTowardsTheFive) {
  const int fragments = Slot(PlayerType::Decoration);
  // The panel has not been opened yet, so Apply must start the day's count on its own: three
  // rewards pay 30 and leave 5 - 3 = 2.
  for (int i = 0; i < 3; ++i) RewardFromElsewhere();
  EXPECT_EQ(Slot(PlayerType::Decoration), fragments + 30);
  Open();
  EXPECT_EQ(BuyText(), "可购买次数:2/5");
  // With the panel open the reward also moves its counter.
  RewardFromElsewhere();
  // One reward moves the count from 3 to 4. Were the panel to count it as well as Apply, this
  // would read 5.
  EXPECT_EQ(Panel().CurrentBuyNumber.Value(), 4);
  EXPECT_EQ(BuyText(), "可购买次数:1/5");
}

TEST_F(GetDecorationPanelTest, ALaterDayStartsAgainAndAClockSetBackKeepsTheCount) {
  // The text shows five less the count that was kept: a stored 3 under a later day stays and gives
  // 2/5, while an unreadable day drops its 4 and gives 5/5.
  struct Case {
    const char* stored;
    int count;
    const char* shown;
  } cases[] = {
      {"2026-03-13", 5, "可购买次数:5/5"},  // yesterday, used up
      {"2026-03-14", 5, "可购买次数:0/5"},  // today, used up
      {"2026-03-15", 3, "可购买次数:2/5"},  // a later day: the clock went back
      {"garbage", 4, "可购买次数:5/5"},
  };
  for (const auto& c : cases) {
    engine::Preferences::SetString("LastPurchaseDecorationDate", c.stored);
    engine::Preferences::SetInt("PurchaseDecorationCount", c.count);
    Open();
    EXPECT_EQ(BuyText(), c.shown) << c.stored;
    // The button loses its listener only at 0/5. The std::string is needed because == on two char
    // pointers would compare addresses.
    EXPECT_EQ(BuyListeners(), std::string(c.shown) == "可购买次数:0/5" ? 0u : 1u) << c.stored;
    Close();
  }
  // A reward on a new day with yesterday's count at five starts today's.
  engine::Preferences::SetString("LastPurchaseDecorationDate", "2026-03-13");
  // The day has to be compared before the limit: checked first, yesterday's five would refuse this
  // reward. Instead the count restarts at 0, the reward is paid, and 1 is stored under today's
  // date.
  engine::Preferences::SetInt("PurchaseDecorationCount", 5);
  const int fragments = Slot(PlayerType::Decoration);
  RewardFromElsewhere();
  EXPECT_EQ(Slot(PlayerType::Decoration), fragments + 10);
  EXPECT_EQ(engine::Preferences::GetInt("PurchaseDecorationCount"), 1);
  EXPECT_EQ(engine::Preferences::GetString("LastPurchaseDecorationDate"), "2026-03-14");
}

}  // namespace
}  // namespace adstest
