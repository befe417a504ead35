// The daily-advert panels (get-coin, get-decoration): five adverts per
// calendar day, counted wherever the advert was offered; the sixth is
// refused; the next day starts again. One table row per offer.
#include <ctime>

#include "ads_fixture.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Image.h"
#include "play/ScreenAnchors.h"
#include "shell/AdRewards.h"
#include "shell/DailyAdvertPanel.h"
#include "shell/MainPanel.h"
#include "shell/SmallTipsPanel.h"

namespace adstest {
namespace {

using stowlark::DailyAdvert;
using stowlark::DailyAdvertPanel;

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

struct Offer {
  const DailyAdvert& advert;
  const char* dateKey;   // the preferences as saved games hold them
  const char* countKey;
  const char* menuCounter;
  int amount;
};

std::ostream& operator<<(std::ostream& out, const Offer& o) { return out << o.advert.panel; }

class DailyAdvertPanelTest : public AdsFixture, public ::testing::WithParamInterface<Offer> {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine::LocalClock::Override(LocalNoon(2026, 3, 14));
  }
  void TearDown() override {
    engine::LocalClock::Override(std::nullopt);
    AdsFixture::TearDown();
  }
  const Offer& O() const { return GetParam(); }
  const DailyAdvert::Names& N() const { return O().advert.names; }
  DailyAdvertPanel& Open() {
    auto& panels = engine::PanelService::Instance();
    engine::Panel* panel = O().advert.award == AwardType::GetCoin
                               ? static_cast<engine::Panel*>(panels.Open<stowlark::GetCoinPanel>())
                               : panels.Open<stowlark::GetDecorationPanel>();
    EXPECT_NE(panel, nullptr);
    host_.Step();
    return static_cast<DailyAdvertPanel&>(*panel);
  }
  void Close() {
    engine::PanelService::Instance().Close(O().advert.panel);
    host_.Step();
  }
  void Reopen() {
    Close();
    Open();
  }
  engine::Panel& Panel() { return *engine::PanelService::Instance().Get(O().advert.panel); }
  engine::Node* W(const char* name) { return Part(Panel(), name); }
  std::string BuyText() { return TextOf(W(N().buyCount)); }
  bool BuyUsable() { return W(N().buy)->GetComponent<engine::Button>()->interactable; }
  bool BuyIsGrey() {
    auto* image = W(N().buy)->GetComponent<engine::Image>();
    return image->material && image->material->GetFloat("_Gray") >= 0.5f;
  }
  int Watched() { return engine::Preferences::GetInt(O().countKey, 0); }
  // Earns one advert as a screen without the panel would.
  void RewardFromElsewhere() { stowlark::AdRewards::Apply({O().advert.award, 0, 0}, 86000); }
};

TEST_P(DailyAdvertPanelTest, TheFirstOpeningEverStartsTodaysCount) {
  ASSERT_FALSE(engine::Preferences::HasKey(O().dateKey));
  SetSlot(O().advert.slot, 345);
  Open();
  EXPECT_EQ(engine::Preferences::GetString(O().dateKey), "2026-03-14");
  EXPECT_EQ(engine::Preferences::GetInt(O().countKey), 0);
  EXPECT_EQ(BuyText(), "可购买次数:5/5");
  EXPECT_EQ(TextOf(W(N().amount)), "×" + std::to_string(O().amount));
  EXPECT_EQ(TextOf(W(N().balance)), "345");
  SetSlot(O().advert.slot, 346);
  EXPECT_EQ(TextOf(W(N().balance)), "346");
  EXPECT_TRUE(BuyUsable());
  EXPECT_FALSE(BuyIsGrey());
}

TEST_P(DailyAdvertPanelTest, FiveAdvertsADayThenTheButtonIsInertAndTheSixthGrantsNothing) {
  StartManager();
  engine::Preferences::SetInt("chekADTips", 0);
  // The menu's counter is where the reward flies to.
  stowlark::MainPanel::Open();
  host_.Step();
  Open();
  engine::Panel* menu = engine::PanelService::Instance().Get("MainPanel");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(stowlark::UIViewSystem::Instance().Anchors().Find(O().advert.counter), Part(*menu, O().menuCounter));
  const int before = Slot(O().advert.slot);
  for (int n = 1; n <= 5; ++n) {
    Click(W(N().buy));
    WatchToTheEnd();
    EXPECT_EQ(Slot(O().advert.slot), before + O().amount * n);
    EXPECT_EQ(Watched(), n);
    EXPECT_EQ(BuyText(), "可购买次数:" + std::to_string(5 - n) + "/5");
  }
  EXPECT_FALSE(BuyUsable());
  EXPECT_TRUE(BuyIsGrey());

  // The sixth tap does nothing, nor does an advert asked for directly (a
  // tips panel left open), nor a reward arriving late.
  Click(W(N().buy));
  ADManager::Instance()->ShowRewardAd(O().advert.award, 0, 0);
  EXPECT_EQ(Screen(), nullptr);
  RewardFromElsewhere();
  EXPECT_EQ(Slot(O().advert.slot), before + O().amount * 5);
  EXPECT_EQ(Watched(), 5);

  // Reopened the same day: still spent.
  Reopen();
  EXPECT_EQ(BuyText(), "可购买次数:0/5");
  EXPECT_FALSE(BuyUsable());
}

// The advert question replaces the panel's card (two cards and two close
// buttons would stack) and the panel comes back with the question's end.
TEST_P(DailyAdvertPanelTest, TheAdvertQuestionHidesThePanelUntilItGoes) {
  StartManager();
  engine::Preferences::SetString(O().dateKey, "2026-03-14");
  engine::Preferences::SetInt(O().countKey, 4);  // the next advert is the day's last
  Open();
  auto tips = [] { return engine::PanelService::Instance().Get<stowlark::SmallTipsPanel>(); };
  for (const char* end : {"close button", "background", "the day's last advert"}) {
    SCOPED_TRACE(end);
    Click(W(N().buy));
    ASSERT_NE(tips(), nullptr);
    EXPECT_FALSE(Panel().IsShown());
    const std::string how = end;
    if (how == "close button") Click(Part(*tips(), "clickSmallTipsClose"));
    if (how == "background") Click(Part(*tips(), "smallTipsdarkBG"));
    if (how == "the day's last advert") {
      Click(Part(*tips(), "btnTipsAdd"));
      WatchToTheEnd();
    }
    host_.Step();
    EXPECT_EQ(tips(), nullptr);
    EXPECT_TRUE(Panel().IsShown());
  }
  EXPECT_EQ(BuyText(), "可购买次数:0/5");
}

TEST_P(DailyAdvertPanelTest, RewardsOfferedElsewhereCountTowardsTheFive) {
  const int before = Slot(O().advert.slot);
  for (int i = 0; i < 3; ++i) RewardFromElsewhere();
  EXPECT_EQ(Slot(O().advert.slot), before + 3 * O().amount);
  Open();
  EXPECT_EQ(BuyText(), "可购买次数:2/5");
  // With the panel open the reward also moves its counter.
  RewardFromElsewhere();
  EXPECT_EQ(Watched(), 4);
  EXPECT_EQ(BuyText(), "可购买次数:1/5");
}

// The stored day against today (2026-03-14): is the count kept?
TEST_P(DailyAdvertPanelTest, OnlyTodaysCountIsKept) {
  const struct {
    const char* stored;
    int count;
    int kept;
  } cases[] = {
      {"2026-03-14", 3, 3},  // today
      {"2026-03-14", 5, 5},  // today, used up
      {"2026-03-15", 5, 0},  // tomorrow (a clock once set forward): today starts afresh
      {"2026-03-15", 3, 0},
      {"2026-08-11", 5, 0},  // 150 days ahead
      {"2026-08-11", 1, 0},
      {"2026-03-13", 5, 0},  // yesterday, used up
      {"2025-12-31", 5, 0},  // an earlier year
      {"yesterday", 2, 0},   // not a day
      {"garbage", 4, 0},
      {"", 5, 0},
  };
  for (const auto& c : cases) {
    engine::Preferences::SetString(O().dateKey, c.stored);
    engine::Preferences::SetInt(O().countKey, c.count);
    Open();
    EXPECT_EQ(Watched(), c.kept) << c.stored << " " << c.count;
    EXPECT_EQ(BuyText(), "可购买次数:" + std::to_string(5 - c.kept) + "/5") << c.stored << " " << c.count;
    EXPECT_EQ(BuyUsable(), c.kept < 5) << c.stored << " " << c.count;
    if (c.kept == 0) EXPECT_EQ(engine::Preferences::GetString(O().dateKey), "2026-03-14") << c.stored;
    Close();
  }
  // A reward on a new day with yesterday's count at five starts today's.
  engine::Preferences::SetString(O().dateKey, "2026-03-13");
  engine::Preferences::SetInt(O().countKey, 5);
  const int before = Slot(O().advert.slot);
  RewardFromElsewhere();
  EXPECT_EQ(Slot(O().advert.slot), before + O().amount);
  EXPECT_EQ(Watched(), 1);
  EXPECT_EQ(engine::Preferences::GetString(O().dateKey), "2026-03-14");
}

TEST_P(DailyAdvertPanelTest, TheDayTurnsAtLocalMidnight) {
  Open();
  engine::Preferences::SetInt(O().countKey, 5);
  engine::LocalClock::Override(LocalNoon(2026, 3, 14) + 11 * 3600 + 59 * 60);  // 23:59
  Reopen();
  EXPECT_EQ(Watched(), 5);
  engine::LocalClock::Override(LocalNoon(2026, 3, 15) - 12 * 3600 + 60);  // 00:01 next day
  Reopen();
  EXPECT_EQ(Watched(), 0);
  EXPECT_TRUE(BuyUsable());
}

INSTANTIATE_TEST_SUITE_P(Offers, DailyAdvertPanelTest,
                         ::testing::Values(Offer{DailyAdvert::Coins(), "LastPurchaseDate", "PurchaseCount",
                                                 "textCoinNumber", 200},
                                           Offer{DailyAdvert::Fragments(), "LastPurchaseDecorationDate",
                                                 "PurchaseDecorationCount", "textDecorationFragmentsNumber", 10}),
                         [](const auto& info) { return std::string(info.param.advert.panel); });

}  // namespace
}  // namespace adstest
