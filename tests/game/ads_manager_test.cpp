// The advert manager: one load at a time, the tip when nothing is loaded,
// rewards applied once and only on the main thread, nothing for a closed
// advert, and the reward table.
#include <map>
#include <thread>
#include <vector>

#include "ads_fixture.h"
#include "engine/platform/LocalClock.h"
#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "puzzle/StoragePlaySystem.h"

namespace adstest {
namespace {

using stowlark::BoxState;

// A service whose notifications the test sends itself, from any thread.
struct FakeAd : engine::RewardedAd {
  // Kept so that a test can play the service's part and report a reward or a close on this video.
  void SetRewardAdInteractionListener(std::shared_ptr<engine::RewardAdInteractionListener> l) override { listener = l; }
  void SetRewardPlayAgainInteractionListener(std::shared_ptr<engine::RewardAdInteractionListener>) override {}
  void SetDownloadListener(std::function<void(engine::AppDownloadStatus)>) override {}
  void SetAdInteractionListener(std::function<void(int, const std::map<std::string, std::string>&)>) override {}
  void SetRewardPlayAgainController(std::function<engine::PlayAgainAnswer(int)>) override {}
  void ShowRewardVideoAd() override { ++shows; }
  engine::MediationInfo GetMediationInfo() const override { return {}; }
  // Only notes the call. The test shares ownership of the video, so the flag can still be read
  // after the manager has let go of it.
  void Dispose() override { disposed = true; }
  std::shared_ptr<engine::RewardAdInteractionListener> listener;
  int shows = 0;
  bool disposed = false;
};
// Answers no load by itself: a request stays open until the test calls OnRewardVideoAdLoad or
// OnError on its listener. That lets a test choose the moment, the thread and the outcome.
struct FakeService : engine::RewardedAdService {
  void Init(const engine::AdServiceConfig&, std::function<void(bool, const std::string&)>) override {}
  bool IsReady() const override { return true; }
  void LoadRewardVideoAd(const engine::AdSlot&, std::shared_ptr<engine::RewardVideoAdListener> l) override {
    loads.push_back(std::move(l));
  }
  // One entry for each load request, oldest first, so the size counts the requests and back() is
  // the latest.
  std::vector<std::shared_ptr<engine::RewardVideoAdListener>> loads;
};

// Runs `call` on a thread of its own and waits for it.
void OnAnotherThread(const std::function<void()>& call) {
  // Joining at once means the call has returned before the test goes on, so the lambdas may
  // capture locals by reference and the next host_.Step() finds whatever the call handed over.
  std::thread t(call);
  t.join();
}

// Tests here run either on the fake service through StartFake or on the demo through StartManager.
// StartFake leaves demo_ null, and Pump() uses demo_, so tests on the fake service call
// host_.Step() instead.
class AdsManagerTest : public AdsFixture {
 protected:
  // The manager on the fake service, with its first video loaded from
  // another thread.
  ADManager& StartFake() {
    auto service = std::make_unique<FakeService>();
    // Taken before the move, which empties the local pointer; the manager owns the service from
    // then on.
    fake_ = service.get();
    ADManager& manager = ADManager::Create(std::move(service), engine::AdSettings{}, [] {
      return &engine::PanelService::Instance().LayerNode(engine::Layer::Top);
    });
    // The manager asks for its first video one second after it starts.
    host_.Advance(1.0);
    EXPECT_EQ(fake_->loads.size(), 1u);
    ad_ = std::make_shared<FakeAd>();
    OnAnotherThread([&] { fake_->loads.back()->OnRewardVideoAdLoad(ad_); });
    // The video arrived on another thread; this frame hands it to the manager, and only then is
    // rewardAd set.
    host_.Step();
    EXPECT_EQ(manager.rewardAd, ad_);
    return manager;
  }
  FakeService* fake_ = nullptr;
  std::shared_ptr<FakeAd> ad_;
};

TEST_F(AdsManagerTest, ARewardFromAnotherThreadIsAppliedOnceOnTheMainThread) {
  ADManager& manager = StartFake();
  const int before = Slot(PlayerType::BackProp);
  std::vector<std::thread::id> appliedOn;
  // The registered callback stands for a screen that shows the reward. It records its thread, so
  // one comparison proves both that it ran once and that it ran on the main thread.
  auto handle = stowlark::AdRewardEvents::Register(
      AwardType::BackProp, [&](const stowlark::AdReward&) { appliedOn.push_back(std::this_thread::get_id()); });

  manager.ShowRewardAd(AwardType::BackProp, 0, 0);
  ASSERT_EQ(ad_->shows, 1);
  // Payment comes in two parts: the frame after this report adds 1 to the slot, and the frame
  // after the close tells the screens.
  OnAnotherThread([&] { ad_->listener->OnRewardArrived(true, 0, {}); });
  EXPECT_EQ(Slot(PlayerType::BackProp), before);  // not on the service's thread
  host_.Step();
  EXPECT_EQ(Slot(PlayerType::BackProp), before + 1);
  EXPECT_TRUE(appliedOn.empty()) << "the screens show it once the advert has closed";
  OnAnotherThread([&] { ad_->listener->OnAdClose(); });
  host_.Step();
  EXPECT_EQ(appliedOn, (std::vector<std::thread::id>{std::this_thread::get_id()}));

  // A second report of the same showing pays nothing more.
  OnAnotherThread([&] { ad_->listener->OnRewardArrived(true, 0, {}); });
  host_.Step();
  EXPECT_EQ(Slot(PlayerType::BackProp), before + 1);
  EXPECT_EQ(manager.RewardCount(), 1);
  // The callback refers to the local vector, so it has to go before the test returns.
  handle.UnRegister();
}

TEST_F(AdsManagerTest, AnUnverifiedRewardPaysNothing) {
  ADManager& manager = StartFake();
  const int before = Slot(PlayerType::RefreshProp);
  manager.ShowRewardAd(AwardType::RefreshProp, 0, 0);
  // The first argument says whether the reward was verified; with false the slot must stay as it
  // was even after the frame has run.
  OnAnotherThread([&] { ad_->listener->OnRewardArrived(false, 0, {}); });
  host_.Step();
  EXPECT_EQ(Slot(PlayerType::RefreshProp), before);
}

TEST_F(AdsManagerTest, AClosedVideoIsDisposedAndTheNextLoadStarts) {
  ADManager& manager = StartFake();
  manager.ShowRewardAd(AwardType::CueProp, 0, 0);
  OnAnotherThread([&] { ad_->listener->OnAdClose(); });
  host_.Step();
  EXPECT_TRUE(ad_->disposed);
  EXPECT_EQ(manager.rewardAd, nullptr);
  // One load at start-up and one set off by the close, without a new request from the game.
  EXPECT_EQ(fake_->loads.size(), 2u);
  // A reward reported after the close belongs to no showing.
  const int before = Slot(PlayerType::CueCard);
  OnAnotherThread([&] { ad_->listener->OnRewardArrived(true, 0, {}); });
  host_.Step();
  EXPECT_EQ(Slot(PlayerType::CueCard), before);
}

TEST_F(AdsManagerTest, AStaleRewardOfAnEarlierShowingPaysNothingAndLeavesTheLaterOnePayable) {
  ADManager& manager = StartFake();
  manager.ShowRewardAd(AwardType::BackProp, 0, 0);
  // Each showing reports through its own listener, so keeping this one lets the test send a late
  // report for the first video while the second is on.
  const auto first = ad_->listener;
  OnAnotherThread([&] { ad_->listener->OnAdClose(); });
  host_.Step();
  ASSERT_EQ(fake_->loads.size(), 2u);
  auto second = std::make_shared<FakeAd>();
  OnAnotherThread([&] { fake_->loads.back()->OnRewardVideoAdLoad(second); });
  host_.Step();
  manager.ShowRewardAd(AwardType::BackProp, 0, 0);
  ASSERT_EQ(second->shows, 1);

  // Read while the second showing is open. Both showings offer the same award, so only the
  // listener tells the reports apart: the late one must add nothing and must not use up the
  // second's payment, which then adds exactly 1.
  const int before = Slot(PlayerType::BackProp);
  OnAnotherThread([&] { first->OnRewardArrived(true, 0, {}); });
  host_.Step();
  EXPECT_EQ(Slot(PlayerType::BackProp), before) << "the first showing was closed unpaid";
  OnAnotherThread([&] { second->listener->OnRewardArrived(true, 0, {}); });
  host_.Step();
  EXPECT_EQ(Slot(PlayerType::BackProp), before + 1);
}

TEST_F(AdsManagerTest, ALoadReportedTwiceKeepsItsVideo) {
  ADManager& manager = StartFake();
  // The same object is delivered again. A manager that disposed of its old video before storing
  // the new one would here dispose of the very video it keeps.
  OnAnotherThread([&] { fake_->loads.back()->OnRewardVideoAdLoad(ad_); });
  host_.Step();
  EXPECT_FALSE(ad_->disposed);
  EXPECT_EQ(manager.rewardAd, ad_);
  manager.ShowRewardAd(AwardType::BackProp, 0, 0);
  EXPECT_EQ(ad_->shows, 1);
}

TEST_F(AdsManagerTest, ALoadErrorLetsTheNextRequestTryAgain) {
  ADManager& manager = StartFake();
  manager.ShowRewardAd(AwardType::BackProp, 0, 0);
  OnAnotherThread([&] { ad_->listener->OnAdClose(); });
  host_.Step();
  ASSERT_EQ(fake_->loads.size(), 2u);
  // This fails the second load, the one the close started. The manager must stop counting as
  // loading, or the next request would wait for a load that has already ended.
  OnAnotherThread([&] { fake_->loads.back()->OnError(-1, "no fill"); });
  host_.Step();
  EXPECT_FALSE(manager.IsLoading());
  // With no video loaded, this request starts load number three within the call itself, so no
  // frame is needed before the count.
  manager.ShowRewardAd(AwardType::BackProp, 0, 0);
  EXPECT_EQ(fake_->loads.size(), 3u);
}

// A daily offer used up for today is refused with a tip saying so, for
// coins and fragments alike, and starts no advert.
TEST_F(AdsManagerTest, AnOfferUsedUpForTodaySaysSoAndShowsNoAdvert) {
  for (const auto& [award, dateKey, countKey] :
       {std::tuple{AwardType::GetCoin, "LastPurchaseDate", "PurchaseCount"},
        std::tuple{AwardType::GetDecoration, "LastPurchaseDecorationDate", "PurchaseDecorationCount"}}) {
    SCOPED_TRACE(stowlark::AwardTypeName(award));
    ADManager& manager = StartManager(/*started=*/false);
    host_.Advance(1.0);  // the start-up load and tip
    Pump();
    // The count applies to the stored date, so the offer is used up only with both set: today's
    // date and 5 purchases.
    engine::Preferences::SetString(dateKey, engine::LocalClock::Today());
    engine::Preferences::SetInt(countKey, 5);
    manager.ShowRewardAd(award, 0, 0);
    EXPECT_EQ(Screen(), nullptr);
    ASSERT_TRUE(manager.tipsText);
    EXPECT_TRUE(manager.tipsText->ActiveSelf());
    EXPECT_EQ(TextOf(manager.tipsText->Find("textTIps")), ADManager::kUsedUpTip);
    host_.Advance(1.3);
    // Create keeps a manager that already exists, so without this the second offer would run on
    // the first one's manager.
    ADManager::DestroyForTests();
    host_.Step();
  }
}

TEST_F(AdsManagerTest, ABurstOfTapsWhileLoadingShowsTheTipAndStartsOneLoad) {
  ADManager& manager = StartManager(/*started=*/false);
  // The start-up delay has not passed, so the first tap starts the load and the other five find it
  // under way. Both the manager and the service must count one.
  for (int i = 0; i < 6; ++i) manager.ShowRewardAd(AwardType::BackProp, 0, 0);
  EXPECT_EQ(manager.LoadCount(), 1);
  EXPECT_EQ(demo_->LoadCount(), 1);
  ASSERT_TRUE(manager.tipsText);
  EXPECT_TRUE(manager.tipsText->ActiveSelf());
  EXPECT_EQ(TextOf(manager.tipsText->Find("textTIps")), "广告未填充请稍等再点击");
  EXPECT_EQ(Screen(), nullptr);

  // The tip slides away after 0.2 + 0.8 + 0.2 s; the load has landed by then.
  host_.Advance(1.3);
  Pump();
  EXPECT_FALSE(manager.tipsText->ActiveSelf());
  EXPECT_NE(manager.rewardAd, nullptr);
  // Only the start-up load (1 s after start) came on top of the first.
  EXPECT_EQ(manager.LoadCount(), 2);
  manager.ShowRewardAd(AwardType::BackProp, 0, 0);
  EXPECT_NE(Screen(), nullptr);
}

TEST_F(AdsManagerTest, AVideoClosedBeforeItsEndGrantsNothingAndTheNextOneLoads) {
  ADManager& manager = StartManager();
  const auto before = Players().Value(PlayerType::CueCard);
  manager.ShowRewardAd(AwardType::CueProp, 0, 0);
  ASSERT_NE(Screen(), nullptr);
  // One second short of the 5 s countdown, so the advert has not earned its reward.
  host_.Advance(4.0);
  CloseAdvert();
  EXPECT_EQ(Players().Value(PlayerType::CueCard), before);
  EXPECT_EQ(manager.RewardCount(), 0);
  // The start-up load and the one that followed the close.
  EXPECT_EQ(manager.LoadCount(), 2);
  EXPECT_NE(manager.rewardAd, nullptr);  // the next video is ready
  EXPECT_FALSE(manager.IsShowing());
}

TEST_F(AdsManagerTest, ATypeOutsideTheTableIsIgnored) {
  // A video is loaded here, so the missing screen can only come from the refused types.
  ADManager& manager = StartManager();
  manager.ShowRewardAd(static_cast<AwardType>(10), 0, 0);
  manager.ShowRewardAd(static_cast<AwardType>(-1), 0, 0);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_FALSE(manager.IsShowing());
}

TEST_F(AdsManagerTest, ARequestWhileAVideoIsShowingIsIgnored) {
  ADManager& manager = StartManager();
  const int back = Slot(PlayerType::BackProp), refresh = Slot(PlayerType::RefreshProp);
  manager.ShowRewardAd(AwardType::BackProp, 0, 0);
  // Must be dropped rather than queued or swapped in: after the first advert is watched, BackProp
  // gains 1 and RefreshProp stays the same.
  manager.ShowRewardAd(AwardType::RefreshProp, 0, 0);
  WatchToTheEnd();
  EXPECT_EQ(Slot(PlayerType::BackProp), back + 1);
  EXPECT_EQ(Slot(PlayerType::RefreshProp), refresh);
}

// What one advert watched to its end adds to the player's slots.
struct RewardCase {
  AwardType type;
  // Slots left out must not change.
  std::map<PlayerType, int> gains;
};

TEST_F(AdsManagerTest, EachRewardTypeAddsItsAmounts) {
  const RewardCase cases[] = {
      {AwardType::BackProp, {{PlayerType::BackProp, 1}}},
      {AwardType::RefreshProp, {{PlayerType::RefreshProp, 1}}},
      {AwardType::CueProp, {{PlayerType::CueCard, 86000}}},
      {AwardType::GetDecoration, {{PlayerType::Decoration, 10}}},
      {AwardType::GetCoin, {{PlayerType::Coin, 200}}},  // the panel is closed: its default amount
      {AwardType::WinPanelDouble, {}},                  // the win panel's own half
      {AwardType::PushForMore, {}},
  };
  ADManager& manager = StartManager();
  // With this at 0 an offer goes straight to the advert, without the question panel in between.
  engine::Preferences::SetInt("chekADTips", 0);
  const PlayerType watched[] = {PlayerType::BackProp, PlayerType::RefreshProp, PlayerType::CueCard,
                                PlayerType::Coin, PlayerType::Decoration};
  for (const auto& c : cases) {
    // All five slots are compared for each case, so an amount paid into the wrong slot fails too.
    // For CueProp, CueCard must gain 86000 and the other four 0.
    std::map<PlayerType, int> before;
    for (auto t : watched) before[t] = Slot(t);
    int screenHalf = 0;
    auto handle = stowlark::AdRewardEvents::Register(c.type, [&](const stowlark::AdReward&) { ++screenHalf; });
    stowlark::AdvertRouting::Offer(c.type, 0, 0);
    WatchToTheEnd();
    for (auto t : watched) {
      const int gain = c.gains.count(t) ? c.gains.at(t) : 0;
      EXPECT_EQ(Slot(t) - before[t], gain) << stowlark::AwardTypeName(c.type) << " slot " << static_cast<int>(t);
    }
    // The screens hear of each reward once, even for the types that add nothing to a slot.
    EXPECT_EQ(screenHalf, 1) << stowlark::AwardTypeName(c.type);
    handle.UnRegister();
  }
  // Types without gains count as rewards as well, so seven cases give 7.
  EXPECT_EQ(manager.RewardCount(), static_cast<int>(std::size(cases)));
}

// A pay-box advert opens its box and offers the next pay box only.
struct PayBoxCase {
  std::vector<BoxState> before;
  // The index into TidyBox that the offer names.
  int box;
  std::vector<BoxState> after;
};

TEST_F(AdsManagerTest, APayBoxAdvertOpensItsBoxAndOffersTheNextOne) {
  using B = BoxState;
  // In the first case the advert turns box 2 from PayToUnLocked to PayUnlocked and box 3 from
  // PayLocked to PayToUnLocked, so one paid box makes just the next one available.
  const PayBoxCase cases[] = {
      {{B::Unlocked, B::Unlocked, B::PayToUnLocked, B::PayLocked}, 2,
       {B::Unlocked, B::Unlocked, B::PayUnlocked, B::PayToUnLocked}},
      // The last box of the board: nothing else changes.
      {{B::Unlocked, B::Unlocked, B::PayUnlocked, B::PayToUnLocked}, 3,
       {B::Unlocked, B::Unlocked, B::PayUnlocked, B::PayUnlocked}},
      // A stale offer for a box that is no closed pay box changes nothing.
      {{B::Unlocked, B::Unlocked, B::Unlocked, B::Locked}, 2, {B::Unlocked, B::Unlocked, B::Unlocked, B::Locked}},
  };
  StartManager();
  engine::Preferences::SetInt("chekADTips", 0);
  auto& model = stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>();
  // The cases index four boxes; a smaller board would be read past its end.
  ASSERT_EQ(model.TidyBox.size(), 4u);
  for (const auto& c : cases) {
    // Sets the whole board again, so no case depends on what the one before it left.
    for (size_t i = 0; i < c.before.size(); ++i) model.TidyBox[i]->BoxState.SetValue(c.before[i]);
    stowlark::AdvertRouting::Offer(AwardType::PayBoxUnLocked, 0, c.box);
    WatchToTheEnd();
    for (size_t i = 0; i < c.after.size(); ++i)
      EXPECT_EQ(model.TidyBox[i]->BoxState.Value(), c.after[i]) << "box " << i << " of offer " << c.box;
  }
  // The last case offered box 2 after one for box 3: the id follows the offer even when no box
  // opens.
  EXPECT_EQ(ADManager::Instance()->payBoxID, 2);
}

TEST_F(AdsManagerTest, ASecondManagerIsDroppedAndTheFirstStays) {
  ADManager& first = StartManager();
  // The second service and settings are not taken up: Create returns the manager already running.
  ADManager& second = ADManager::Create(std::make_unique<FakeService>(), engine::AdSettings{}, nullptr);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(ADManager::Instance(), &first);
}

}  // namespace
}  // namespace adstest
