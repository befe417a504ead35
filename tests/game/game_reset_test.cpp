// The test reset leaves none of the process-wide hooks that layers and tests
// install: no advert route, no advert reward registration, no package
// reader, no advert manager.
#include <optional>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/StorageSystem.h"
#include "support/ReturningPlayer.h"

namespace adstest {
namespace {

using stowlark::AdRewardEvents;
using stowlark::AdvertRouting;
using stowlark::StorageSystem;

// Fills the process-wide hooks, calls ResetGameState and checks that they are empty again, so one
// test cannot affect the next. The second test covers the opposite direction: a registration
// handle that outlives the reset must not disturb a registration made after it. This text serves
// as a marker, since a table load that returns it must have gone through the test's reader.
const std::string kReaderText = R"({"from":"the test's reader"})";

class GameResetTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    testsupport::SeedReturningPlayer(data_.Path());
    // Comes after the seeding so that Preferences reads the seeded data.
    engine::Preferences::Reload();
  }
};

TEST_F(GameResetTest, LeavesNoAdvertRouteRewardRegistrationPackageReaderOrManager) {
  StartManager();
  ASSERT_TRUE(AdvertRouting::HasRoute());
  // Keeps the handles past the reset, so the zero counts below cannot come from handles being
  // dropped early.
  std::vector<engine::Unregister> held;
  for (int t = 0; t < stowlark::kAwardTypeCount; ++t)
    held.push_back(AdRewardEvents::Register(AwardType(t), [](const stowlark::AdReward&) {}));
  StorageSystem::SetPackageReader([](const std::string&) { return std::optional<std::string>(kReaderText); });
  // Shows that the reader really is in use, without which the inequality at the end would prove
  // nothing.
  ASSERT_EQ(StorageSystem().LoadTableText("LevelConfig"), kReaderText);

  testsupport::ResetGameState();

  EXPECT_FALSE(AdvertRouting::HasRoute());
  for (int t = 0; t < stowlark::kAwardTypeCount; ++t)
    EXPECT_EQ(AdRewardEvents::Count(AwardType(t)), 0u) << stowlark::AwardTypeName(AwardType(t));
  EXPECT_EQ(ADManager::Instance(), nullptr);
  // Tables come from the assets folder again.
  const auto table = StorageSystem().LoadTableText("LevelConfig");
  ASSERT_TRUE(table.has_value());
  EXPECT_NE(*table, kReaderText);
}

TEST_F(GameResetTest, AHandleHeldOverTheResetDropsNoLaterRegistration) {
  auto before = AdRewardEvents::Register(AwardType::WinPanelDouble, [](const stowlark::AdReward&) {});
  testsupport::ResetGameState();
  int paid = 0;
  auto after = AdRewardEvents::Register(AwardType::WinPanelDouble, [&paid](const stowlark::AdReward&) { ++paid; });

  // This handle's own registration went with the reset; releasing it now must leave the newer one
  // for the same award type in place, so the event sent next still raises paid to 1.
  before.UnRegister();
  AdRewardEvents::Send({AwardType::WinPanelDouble, 0, 0});

  EXPECT_EQ(paid, 1);
  after.UnRegister();
  EXPECT_EQ(AdRewardEvents::Count(AwardType::WinPanelDouble), 0u);
}

}  // namespace
}  // namespace adstest
