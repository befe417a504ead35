// Advert routing by "chekADTips" and the tips panel that asks first.
#include "ads_fixture.h"
#include "core/AdvertRouting.h"
#include "engine/ui/Toggle.h"
#include "shell/SmallTipsPanel.h"

namespace adstest {
namespace {

using stowlark::SmallTipsPanel;

class TipsRoutingTest : public AdsFixture {
 protected:
  SmallTipsPanel* Tips() { return engine::PanelService::Instance().Get<SmallTipsPanel>(); }
};

TEST_F(TipsRoutingTest, WithTipsOnTheOfferAsksFirstAndTheWatchButtonStartsTheAdvert) {
  StartManager();
  ASSERT_EQ(engine::Preferences::GetInt("chekADTips", 1), 1);  // the default
  const int before = Slot(PlayerType::BackProp);
  stowlark::AdvertRouting::Offer(AwardType::BackProp, 0, 0);
  ASSERT_NE(Tips(), nullptr);
  EXPECT_EQ(Screen(), nullptr);  // nothing starts before the player agrees

  Click(testsupport::Part(*Tips(), "btnTipsAdd"));
  ASSERT_NE(Screen(), nullptr);
  WatchToTheEnd();
  EXPECT_EQ(Slot(PlayerType::BackProp), before + 1);
  host_.Step();
  EXPECT_EQ(Tips(), nullptr);  // answered: it goes with the paid advert
}

TEST_F(TipsRoutingTest, AnOfferWhoseAdvertPaidClosesItsQuestion) {
  const struct {
    AwardType type;
    bool closes;
  } cases[] = {
      {AwardType::WinPanelDouble, true},
      {AwardType::ActivityBuilding, false},  // no activity 0: nothing is paid, the question stays
      {AwardType::BackProp, true},
      {AwardType::GetCoin, true},
  };
  StartManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(stowlark::AwardTypeName(c.type));
    stowlark::AdvertRouting::Offer(c.type, 0, 0);
    ASSERT_NE(Tips(), nullptr);
    Click(testsupport::Part(*Tips(), "btnTipsAdd"));
    WatchToTheEnd();
    host_.Step();
    EXPECT_EQ(Tips() == nullptr, c.closes);
    if (Tips()) Click(testsupport::Part(*Tips(), "clickSmallTipsClose"));
    host_.Step();
  }
}

TEST_F(TipsRoutingTest, WithTipsOffTheOfferStartsTheAdvertAtOnce) {
  StartManager();
  engine::Preferences::SetInt("chekADTips", 0);
  stowlark::AdvertRouting::Offer(AwardType::RefreshProp, 0, 0);
  EXPECT_EQ(Tips(), nullptr);
  EXPECT_NE(Screen(), nullptr);
}

TEST_F(TipsRoutingTest, TurningTheSwitchOffMakesLaterOffersDirect) {
  StartManager();
  stowlark::AdvertRouting::Offer(AwardType::CueProp, 0, 0);
  ASSERT_NE(Tips(), nullptr);
  auto* toggle = Part(*Tips(), "toggleCheckNoTips")->GetComponent<engine::Toggle>();
  ASSERT_TRUE(toggle->IsOn());
  toggle->SetIsOn(false);
  engine::Preferences::Reload();  // what was written is on disk
  EXPECT_EQ(engine::Preferences::GetInt("chekADTips", 1), 0);
  Click(testsupport::Part(*Tips(), "smallTipsdarkBG"));
  host_.Step();
  ASSERT_EQ(Tips(), nullptr);

  stowlark::AdvertRouting::Offer(AwardType::CueProp, 0, 0);
  EXPECT_EQ(Tips(), nullptr);
  EXPECT_NE(Screen(), nullptr);
  CloseAdvert();
  // And back on: the next offer asks again.
  engine::Preferences::SetInt("chekADTips", 1);
  stowlark::AdvertRouting::Offer(AwardType::CueProp, 0, 0);
  EXPECT_NE(Tips(), nullptr);
}

// Which ids the watch button hands on, by type.
struct IdCase {
  AwardType type;
  int fitmentLevelID, payBoxID;
  int expectedFitment, expectedBox;  // the manager's pending ids afterwards
};

TEST_F(TipsRoutingTest, TheWatchButtonPassesOnlyTheIdsItsTypeUses) {
  const IdCase cases[] = {
      {AwardType::ActivityBuilding, 3, 9, 3, 0},
      {AwardType::PayBoxUnLocked, 5, 2, 3, 2},  // the box; the activity id stays
      {AwardType::BackProp, 7, 7, 3, 2},        // neither changes
  };
  ADManager& manager = StartManager();
  for (const auto& c : cases) {
    stowlark::AdvertRouting::Offer(c.type, c.fitmentLevelID, c.payBoxID);
    ASSERT_NE(Tips(), nullptr);
    Click(testsupport::Part(*Tips(), "btnTipsAdd"));
    EXPECT_EQ(manager.FitmentLevelID, c.expectedFitment) << stowlark::AwardTypeName(c.type);
    EXPECT_EQ(manager.payBoxID, c.expectedBox) << stowlark::AwardTypeName(c.type);
    CloseAdvert();
    Click(testsupport::Part(*Tips(), "clickSmallTipsClose"));
    host_.Step();
  }
}

}  // namespace
}  // namespace adstest
