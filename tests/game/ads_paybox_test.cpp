// A pay box bought with an advert on the real play screen: the tap offers
// the advert, the reward opens the box, and the box then takes tiles.
#include "engine/ads/DemoAdScreen.h"
#include "engine/ads/DemoRewardedAd.h"
#include "engine/ads/DemoRewardedAdService.h"
#include "engine/platform/Preferences.h"
#include "play_fixture.h"
#include "shell/ADManager.h"
#include "core/ShopSystem.h"
#include "core/StorageSystem.h"

namespace playtest {
namespace {

using stowlark::ADManager;

// Takes a pay box from the first tap, through a demo advert, to a move that puts tiles into it.
// SetUp clears out an ADManager left from before, installs the shop and the advert routing, and
// then gives the manager a demo service that loads without delay. Pump alternates between letting
// that service finish its work and stepping the host, so results reach the screen. The manager is
// reached through a shared Instance(), which is why it is destroyed at both ends of a test.
class AdsPayBoxTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    ADManager::DestroyForTests();
    stowlark::ShopSystem::Install();
    ADManager::InstallAdvertRouting();
    engine::Preferences::SetInt("chekADTips", 0);
    engine::AdSettings settings;
    settings.demoLoadDelaySec = 0.0;
    auto overlay = [] { return &engine::PanelService::Instance().LayerNode(engine::Layer::Top); };
    auto service = std::make_unique<engine::DemoRewardedAdService>(settings, overlay);
    // Taken before the move below empties `service`; the manager owns the object from then on, so
    // demo_ must not be used after DestroyForTests.
    demo_ = service.get();
    ADManager::Create(std::move(service), settings, overlay);
    host_.Advance(1.0);
    Pump();
  }
  void TearDown() override {
    ADManager::DestroyForTests();
    PlayFixture::TearDown();
  }
  void Pump() {
    for (int i = 0; i < 4; ++i) {
      demo_->WaitIdle();
      host_.Step();
    }
  }
  engine::DemoAdScreen* Screen() {
    auto& ad = ADManager::Instance()->rewardAd;
    // The cast holds because SetUp gives the manager a demo service; without a current advert the
    // answer is null.
    return ad ? static_cast<engine::DemoRewardedAd&>(*ad).Screen() : nullptr;
  }
  engine::DemoRewardedAdService* demo_ = nullptr;
};

TEST_F(AdsPayBoxTest, AnAdvertOpensTheOfferedPayBoxWhichThenTakesPartInMoves) {
  OpenWith({{BoxState::Unlocked, {1, 1}}, {BoxState::Unlocked, {2}}, {BoxState::Unlocked, {}},
            {BoxState::PayToUnLocked, {}}});
  Node& button = BoxButton(3);
  ASSERT_TRUE(button.FindChild("payStorageBoxTobeUnlocked")->ActiveSelf());

  TapBox(3);
  ASSERT_NE(Screen(), nullptr);
  host_.Advance(5.1);
  Pump();
  // The box is open while the advert is still on screen: the reward does not wait for the close
  // button pressed below.
  EXPECT_EQ(Model().TidyBox[3]->BoxState.Value(), BoxState::PayUnlocked);
  // Saved at once: a restart now finds the box open.
  const auto saved = stowlark::StorageSystem().LoadPlayerData<std::vector<stowlark::StorageBox>>("TidyBox");
  ASSERT_TRUE(saved && saved->size() > 3);
  EXPECT_EQ((*saved)[3].BoxState, BoxState::PayUnlocked);
  Screen()->Root()->Find("**/btnAdClose")->GetComponent<engine::Button>()->onClick.Invoke();
  Pump();
  host_.Advance(0.5);
  EXPECT_FALSE(button.FindChild("payStorageBoxLocked")->ActiveSelf());
  EXPECT_FALSE(button.FindChild("payStorageBoxTobeUnlocked")->ActiveSelf());

  // The opened box takes the run of box 0.
  TapBox(0);
  // The first tap picks up box 0's two tiles of kind 1, the second sets them down, so box 3 reads
  // {1, 1} and box 0 is empty.
  TapBox(3);
  host_.Advance(0.5);
  EXPECT_EQ(Kinds(3), (std::vector<int>{1, 1}));
  EXPECT_TRUE(Kinds(0).empty());
}

}  // namespace
}  // namespace playtest
