// The offline demo service: loads on its own thread, shows its advert
// screen, and reports reward, skip and close from its thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/DemoAdScreen.h"
#include "engine/ads/DemoRewardedAd.h"
#include "engine/ads/DemoRewardedAdService.h"
#include "engine/framework/FrameEvent.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace {

// Records every notification with the thread it came on.
struct Recorder : engine::RewardVideoAdListener, engine::RewardAdInteractionListener {
  // Runs on whichever thread sends the notification. Both vectors grow under one lock, so
  // threads[i] is the thread that brought events[i].
  void Add(const std::string& what) {
    std::lock_guard lock(m);
    events.push_back(what);
    threads.push_back(std::this_thread::get_id());
  }
  void OnRewardVideoAdLoad(std::shared_ptr<engine::RewardedAd> loaded) override {
    {
      // The inner scope releases the mutex before Add locks it again: std::mutex is not recursive,
      // so one thread must not take it twice.
      std::lock_guard lock(m);
      ad = loaded;
    }
    Add("loaded");
  }
  void OnAdShow() override { Add("show"); }
  void OnAdClose() override { Add("close"); }
  void OnSkippedVideo() override { Add("skip"); }
  void OnVideoComplete() override { Add("complete"); }
  // An unverified reward gets its own name, so it cannot pass for "reward" in a test's expected
  // list.
  void OnRewardArrived(bool verified, int, const std::map<std::string, std::string>&) override {
    Add(verified ? "reward" : "reward-unverified");
  }
  std::mutex m;
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  std::shared_ptr<engine::RewardedAd> ad;
};

// Tests read the recorder's vectors without its mutex, so each check has to follow a call that
// lets the service's thread deliver first, such as WaitIdle or a sent frame.
class DemoServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::AdSettings settings;
    // With no delay a frame of zero seconds completes a load, and the whole five seconds of
    // countdown are left for the tests to step through.
    settings.demoLoadDelaySec = 0.0;
    settings.demoCountdownSec = 5.0;
    service_ = std::make_unique<engine::DemoRewardedAdService>(settings, [this] { return root_.get(); });
    recorder_ = std::make_shared<Recorder>();
  }
  void TearDown() override {
    // The recorder's hold on the ad goes before the service does. The destroy queue is flushed
    // while root_ still exists, since members outlive TearDown.
    recorder_->ad.reset();
    service_.reset();
    engine::Node::FlushDestroyQueue();
    engine::Log::SetEcho(true);
  }

  // Loads one video and shows it with the recorder listening.
  engine::DemoRewardedAd& LoadAndShow() {
    service_->LoadRewardVideoAd(engine::AdSlot{}, recorder_);
    // The load is delivered during a frame, so without this one recorder_->ad would still be null
    // below.
    engine::FrameEvent::Send(0.0f);
    EXPECT_TRUE(recorder_->ad);
    auto& ad = static_cast<engine::DemoRewardedAd&>(*recorder_->ad);
    ad.SetRewardAdInteractionListener(recorder_);
    ad.ShowRewardVideoAd();
    // Waits until "show" is recorded, so callers start from a settled list. The returned reference
    // lives only as long as something holds the ad, here recorder_->ad.
    service_->WaitIdle();
    return ad;
  }
  void Close(engine::DemoRewardedAd& ad) {
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_NE(ad.Screen(), nullptr);
    ad.Screen()->Root()->Find("**/btnAdClose")->GetComponent<engine::Button>()->onClick.Invoke();
    service_->WaitIdle();
  }

  std::unique_ptr<engine::Node> root_ = engine::Node::Create("Top");
  std::unique_ptr<engine::DemoRewardedAdService> service_;
  std::shared_ptr<Recorder> recorder_;
};

TEST_F(DemoServiceTest, StartsAndLoadsOnItsOwnThread) {
  bool started = false;
  std::thread::id startThread;
  // Capturing locals by reference works because the callback runs before Init returns.
  service_->Init(engine::AdServiceConfig{}, [&](bool ok, const std::string&) {
    started = ok;
    startThread = std::this_thread::get_id();
  });
  EXPECT_TRUE(started);  // reported before Init returns
  service_->LoadRewardVideoAd(engine::AdSlot{}, recorder_);
  engine::FrameEvent::Send(0.0f);
  EXPECT_TRUE(service_->IsReady());
  EXPECT_EQ(startThread, service_->ServiceThreadId());
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"loaded"}));
  EXPECT_EQ(recorder_->threads.at(0), service_->ServiceThreadId());
  EXPECT_NE(recorder_->threads.at(0), std::this_thread::get_id());
}

TEST_F(DemoServiceTest, ALoadTakesItsDelayInGameTime) {
  engine::AdSettings settings;
  settings.demoLoadDelaySec = 1.0;
  // Replaces the fixture's service with one that has a one-second delay. No advert is shown here,
  // so it gets no root provider.
  service_ = std::make_unique<engine::DemoRewardedAdService>(settings, nullptr);
  service_->LoadRewardVideoAd(engine::AdSlot{}, recorder_);
  // 0.6 s of the 1 s delay leaves the load pending; the 0.4 s sent later completes it.
  engine::FrameEvent::Send(0.6f);
  EXPECT_TRUE(recorder_->events.empty());
  EXPECT_EQ(service_->PendingLoads(), 1u);
  engine::FrameEvent::Send(0.4f);
  // Delivered from the service's thread before the frame goes on.
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"loaded"}));
  EXPECT_EQ(recorder_->threads.at(0), service_->ServiceThreadId());
}

TEST_F(DemoServiceTest, WatchingToTheEndEarnsTheRewardThenTheCloseComes) {
  auto& ad = LoadAndShow();
  engine::Node* screen = ad.Screen()->Root();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Parent(), root_.get());
  EXPECT_EQ(screen->Find("**/adCountdownText")->GetComponent<engine::Text>()->text, "5 秒后获得奖励");

  // 4.5 of 5 seconds leaves 0.5, which the text rounds up to 1; the next half second brings the
  // countdown to zero.
  engine::FrameEvent::Send(4.5f);
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"loaded", "show"}));  // not yet
  EXPECT_EQ(screen->Find("**/adCountdownText")->GetComponent<engine::Text>()->text, "1 秒后获得奖励");

  engine::FrameEvent::Send(0.5f);
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"loaded", "show", "reward", "complete"}));
  Close(ad);
  EXPECT_EQ(recorder_->events.back(), "close");
  for (auto id : recorder_->threads) EXPECT_EQ(id, service_->ServiceThreadId());
  // Closing hides the screen at once, with no further frame needed.
  EXPECT_FALSE(screen->ActiveSelf());
}

// At 4.9 s the countdown has 0.1 s left, so closing reports a skip and then the close. The 5 s
// sent afterwards would pass the end if the countdown were still running.
TEST_F(DemoServiceTest, ClosingBeforeTheEndEarnsNothing) {
  auto& ad = LoadAndShow();
  engine::FrameEvent::Send(4.9f);
  Close(ad);
  engine::FrameEvent::Send(5.0f);  // the countdown stopped with the screen
  service_->WaitIdle();
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"loaded", "show", "skip", "close"}));
}

TEST_F(DemoServiceTest, AVideoIsShownOnceAndADisposedOneSendsNothing) {
  auto& ad = LoadAndShow();
  ad.ShowRewardVideoAd();  // refused: one screen only
  service_->WaitIdle();
  EXPECT_EQ(std::count(recorder_->events.begin(), recorder_->events.end(), "show"), 1);
  // Disposed before any countdown time has passed. The 6 s that follow exceed the 5 s countdown,
  // yet no reward, skip or close is recorded.
  ad.Dispose();
  engine::FrameEvent::Send(6.0f);
  service_->WaitIdle();
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"loaded", "show"}));
  EXPECT_EQ(ad.Screen(), nullptr);
}

// Fractions round up: 0.01 s still reads as 1, and the text for an earned reward appears only at
// zero.
TEST(DemoAdScreenText, CountsWholeSecondsUp) {
  EXPECT_EQ(engine::DemoAdScreen::CountdownText(5.0), "5 秒后获得奖励");
  EXPECT_EQ(engine::DemoAdScreen::CountdownText(0.01), "1 秒后获得奖励");
  EXPECT_EQ(engine::DemoAdScreen::CountdownText(0.0), "奖励已获得");
}

}  // namespace
