// The advert manager against a network that calls back from several
// threads at random moments, across 1,000 showings: every completed
// advert pays once, on the main thread; skipped, failed, unverified and
// late rewards pay nothing.
#include <gtest/gtest.h>

#include <thread>

#include "support/GameReset.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/app/HeadlessHost.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Node.h"
#include "play/PlayLayer.h"
#include "play/UIViewSystem.h"
#include "puzzle/PuzzleSystems.h"
#include "reliability/StressAdService.h"
#include "shell/ADManager.h"
#include "core/ShopSystem.h"
#include "support/TempDataDir.h"

namespace reliability {
namespace {

using stowlark::ADManager;
using stowlark::AwardType;
using stowlark::PlayerType;

void ResetEngine() { testsupport::ResetGameState(); }

class AdvertStress : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    ResetEngine();
    stowlark::InstallPuzzleSystems();
    stowlark::RegisterPlayLayer();
    stowlark::ShopSystem::Install();
  }
  void TearDown() override {
    ResetEngine();
    engine::Log::SetEcho(true);
  }
  stowlark::PlayerDataSystem& Players() {
    return stowlark::Stowlark::Interface().GetSystem<stowlark::PlayerDataSystem>();
  }

  testsupport::TempDataDir data_;
  engine::HeadlessHost host_{720, 1560};
};

TEST_F(AdvertStress, ThousandAdvertsPayEachCompletedOneOnceOnTheMainThread) {
  constexpr int kAdverts = 1000;
  const auto mainThread = std::this_thread::get_id();
  auto& slot = Players().Price(PlayerType::BackProp);
  const int before = slot.Value();
  // Grants are counted per showing: the manager shows one advert at a
  // time, so a grant belongs to the latest one started.
  int grants = 0, grantsOffMain = 0, windowGrants = 0, wrongShowings = 0;
  bool windowEarned = false;
  auto watch = slot.Register([&](const int&) {
    ++grants;
    ++windowGrants;
    if (std::this_thread::get_id() != mainThread) ++grantsOffMain;
  });

  engine::AdSettings settings;
  auto service = std::make_unique<StressAdService>(20261223, 4);
  StressAdService* network = service.get();
  ADManager& manager = ADManager::Create(std::move(service), settings, nullptr);
  host_.Advance(1.0);  // the manager's start-up delay

  auto closeWindow = [&] {
    if (windowGrants != (windowEarned ? 1 : 0)) ++wrongShowings;
    windowGrants = 0;
    windowEarned = network->LastEarned();
  };
  // Frames are paced (0.1 ms each) so that the network's threads answer
  // in the middle of them, as they would in play.
  for (long frame = 0; network->Shows() < kAdverts && frame < 400'000; ++frame) {
    // The player asks for an advert now and then; without a video held
    // (a load failed) the ask starts a new load.
    if (!manager.IsShowing() && (manager.rewardAd || frame % 10 == 0)) {
      const int shows = network->Shows();
      manager.ShowRewardAd(AwardType::BackProp, 0, 0);
      if (network->Shows() != shows) closeWindow();
    }
    host_.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  // Let every notification in flight arrive and be handed over.
  for (int i = 0; i < 10; ++i) {
    network->WaitIdle();
    host_.Step();
  }

  closeWindow();

  ASSERT_EQ(network->Shows(), kAdverts);
  EXPECT_EQ(wrongShowings, 0);
  std::printf("adverts shown %d, earned %d, granted %d, loads %d\n", network->Shows(), network->Earned(),
              manager.RewardCount(), network->Loads());
  EXPECT_GT(network->Earned(), 0);
  EXPECT_LT(network->Earned(), kAdverts);
  EXPECT_EQ(manager.RewardCount(), network->Earned());
  EXPECT_EQ(slot.Value() - before, network->Earned());
  EXPECT_EQ(grants, network->Earned());
  EXPECT_EQ(grantsOffMain, 0);
  watch.UnRegister();
}

}  // namespace
}  // namespace reliability
