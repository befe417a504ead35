// The doubled completion reward of a set through the advert manager: paid
// for the set the offer named, once.
#include "ads_fixture.h"
#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/FitmentLevelDataSystem.h"

namespace adstest {
namespace {

using stowlark::FitmentLevelDataSystem;
using stowlark::FitmentLevelState;

// Plays a full advert for a set's doubled completion reward and measures what the player gains. A
// test marks sets Finished, names one through OfferWinDouble and calls Watch, which routes the
// advert and compares the slots before and after. Payment uses up the offer and marks the set
// collected; either state alone is enough to make a later advert pay nothing.
class DecorationRewardTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    FitmentLevelDataSystem::Install();
    engine::Preferences::SetInt("chekADTips", 0);
  }
  FitmentLevelDataSystem& Levels() { return stowlark::Stowlark::Interface().GetSystem<FitmentLevelDataSystem>(); }
  // Watches one doubled-reward advert; answers the coins and fragments it
  // paid and the set the screen half was told.
  std::tuple<int, int, int> Watch() {
    const int coins = Slot(PlayerType::Coin), fragments = Slot(PlayerType::Decoration);
    // Stays -1 if no reward event arrives, which tells "nothing paid" apart from a set id.
    int told = -1;
    auto handle = stowlark::AdRewardEvents::Register(AwardType::FitmentWinDouble,
                                                     [&](const stowlark::AdReward& r) { told = r.fitmentLevelID; });
    stowlark::AdvertRouting::Offer(AwardType::FitmentWinDouble, 0, 0);
    WatchToTheEnd();
    // The handler holds `told` by reference, so it must be gone before this function returns.
    handle.UnRegister();
    return {Slot(PlayerType::Coin) - coins, Slot(PlayerType::Decoration) - fragments, told};
  }
};

TEST_F(DecorationRewardTest, TheOfferedSetIsPaidOnceAndMarkedCollected) {
  StartManager();
  Levels().Set(1)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  Levels().Set(2)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  // Both sets are finished and the second is offered, so paying the first finished one would show
  // up.
  Levels().OfferWinDouble(false, 2);
  EXPECT_EQ(Watch(), std::make_tuple(400, 40, 2));
  EXPECT_TRUE(Levels().Set(2)->FitmentAwardGet.Value());
  EXPECT_FALSE(Levels().Set(1)->FitmentAwardGet.Value()) << "only the offered set";

  EXPECT_EQ(Watch(), std::make_tuple(0, 0, -1)) << "a second advert without a new offer";
  Levels().OfferWinDouble(false, 2);
  EXPECT_EQ(Watch(), std::make_tuple(0, 0, -1)) << "the set's reward is collected";
}

TEST_F(DecorationRewardTest, NoOfferPaysNothing) {
  StartManager();
  // Set 1 is finished and uncollected; the lacking offer is what blocks the payment.
  Levels().Set(1)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  EXPECT_EQ(Watch(), std::make_tuple(0, 0, -1));
  EXPECT_FALSE(Levels().Set(1)->FitmentAwardGet.Value());
}

}  // namespace
}  // namespace adstest
