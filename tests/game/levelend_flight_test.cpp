// The rewards of a win fly to the main menu's counters even when the player
// leaves the play screen in the same tap: the flights belong to the menu's
// layer, not to the closing screen.
#include <gtest/gtest.h>

#include "engine/panels/PanelService.h"
#include "levelend_fixture.h"
#include "shell/MainPanel.h"

namespace levelendtest {
namespace {

class LevelEndFlightTest : public LevelEndFixture {};

int FlyingIcons() {
  Node* holder = engine::PanelService::Instance().LayerNode(engine::Layer::Common).FindChild("NewObjectName");
  if (!holder) return 0;
  int shown = 0;
  for (auto& icon : holder->Children()) shown += icon->ActiveSelf() && !icon->IsDestroyQueued();
  return shown;
}

TEST_F(LevelEndFlightTest, BackToTheMenuFromTheWinPanelShowsTheRewardFlight) {
  engine::Preferences::SetInt("IsNewPlayer", 0);
  auto* menu = engine::PanelService::Instance().Open<stowlark::MainPanel>();
  ASSERT_NE(menu, nullptr);
  Win();
  Click("btnBackMain", 0.0);
  panel_ = nullptr;  // closes at the end of this frame
  host_.Advance(0.2);
  EXPECT_FALSE(PlayScreenOpen());
  EXPECT_GT(FlyingIcons(), 0) << "the coins and fragments are on their way to the counters";
  host_.Advance(2.0);
  EXPECT_EQ(FlyingIcons(), 0) << "each icon is gone once it has landed";
}

}  // namespace
}  // namespace levelendtest
