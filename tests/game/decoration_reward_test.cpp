// The doubled completion reward of a set through the advert manager: paid
// for the set the offer named, once; the reward card's advert says what it
// pays.
#include "ads_fixture.h"
#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/FitmentLevelDataSystem.h"
#include "decoration/DecorationLayer.h"
#include "decoration/FitmentPanel.h"
#include "decoration/RewardCard.h"

namespace adstest {
namespace {

using stowlark::FitmentLevelDataSystem;
using stowlark::FitmentLevelState;

// Runs doubled-reward adverts for finished sets and activities through the advert manager and
// compares what reaches the coin and fragment balances. A test first marks a set finished and
// names it with OfferWinDouble, or lets the reward card make the offer; the advert request itself
// carries only zeros, so the paid set comes from that earlier offer. Watch then plays one advert
// and returns balance changes, which lets a test call it repeatedly without resetting the player.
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
    // Stays -1 when no reward event arrives, which tells an unpaid advert apart from one paid for
    // a set.
    int told = -1;
    auto handle = stowlark::AdRewardEvents::Register(AwardType::FitmentWinDouble,
                                                     [&](const stowlark::AdReward& r) { told = r.fitmentLevelID; });
    stowlark::AdvertRouting::Offer(AwardType::FitmentWinDouble, 0, 0);
    WatchToTheEnd();
    // The callback writes to a local by reference, so it must be gone before this function
    // returns.
    handle.UnRegister();
    return {Slot(PlayerType::Coin) - coins, Slot(PlayerType::Decoration) - fragments, told};
  }
};

TEST_F(DecorationRewardTest, TheOfferedSetIsPaidOnceAndMarkedCollected) {
  StartManager();
  Levels().Set(1)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  Levels().Set(2)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  // Both sets are finished, so only the offer can decide which one is paid.
  Levels().OfferWinDouble(false, 2);
  EXPECT_EQ(Watch(), std::make_tuple(400, 40, 2));
  EXPECT_TRUE(Levels().Set(2)->FitmentAwardGet.Value());
  EXPECT_FALSE(Levels().Set(1)->FitmentAwardGet.Value()) << "only the offered set";

  // The first advert used up the offer, so both balances stay put and no event is sent.
  EXPECT_EQ(Watch(), std::make_tuple(0, 0, -1)) << "a second advert without a new offer";
  // Here the offer is fresh, but set 2 already has FitmentAwardGet true, and that alone must stop
  // the payment.
  Levels().OfferWinDouble(false, 2);
  EXPECT_EQ(Watch(), std::make_tuple(0, 0, -1)) << "the set's reward is collected";
}

TEST_F(DecorationRewardTest, TheRewardCardsAdvertLabelSaysWhatTheAdvertPays) {
  StartManager();
  stowlark::RegisterDecorationLayer();
  Levels().Set(1)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  Levels().Activity(1)->FitmentActivityLocked.SetValue(true);
  Levels().Activity(1)->FitmentActivityFinished.SetValue(true);
  auto* screen = engine::PanelService::Instance().Open<stowlark::FitmentPanel>();
  ASSERT_NE(screen, nullptr);
  host_.Step();
  auto& card = screen->Parts().reward->Root();
  const struct {
    FitmentLevelDataSystem::Completed what;
    const char* name;
  } cases[] = {{{false, 1}, "a set"}, {{true, 1}, "an activity"}};
  for (const auto& c : cases) {
    screen->Parts().reward->Offer(c.what);
    host_.Step();
    // "看广告 ×N 领取" over the amounts the card shows.
    const std::string label = TextOf(card.Find("**/btnGetDoubleAward")->Find("label"));
    const size_t times = label.find("×");
    ASSERT_NE(times, std::string::npos) << label;
    // The sign takes more than one byte in UTF-8, so its full size is skipped; stoi then stops at
    // the first non-digit, so "×3 领取" would give 3.
    const int multiple = std::stoi(label.substr(times + std::string("×").size()));
    std::vector<int> shown;
    // The second case refills the same card, so rows already queued for destruction are left out
    // of the amounts.
    for (auto& row : card.Find("**/receiveAwardGenerator")->Children())
      if (!row->IsDestroyQueued()) shown.push_back(std::stoi(TextOf(row->Find("propNumber"))));
    ASSERT_EQ(shown.size(), 2u) << c.name;
    const int coins = Slot(PlayerType::Coin), fragments = Slot(PlayerType::Decoration);
    Click(card.Find("**/btnGetDoubleAward"));
    WatchToTheEnd();
    // Row order matters: the first row is compared with coins, the second with fragments.
    EXPECT_EQ(Slot(PlayerType::Coin) - coins, multiple * shown[0]) << c.name << ": " << label;
    EXPECT_EQ(Slot(PlayerType::Decoration) - fragments, multiple * shown[1]) << c.name << ": " << label;
  }
}

TEST_F(DecorationRewardTest, NoOfferPaysNothing) {
  StartManager();
  Levels().Set(1)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  EXPECT_EQ(Watch(), std::make_tuple(0, 0, -1));
  EXPECT_FALSE(Levels().Set(1)->FitmentAwardGet.Value());
}

}  // namespace
}  // namespace adstest
