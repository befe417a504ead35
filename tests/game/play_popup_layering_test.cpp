// The play screen's popups lie above everything else of the screen, the
// debug builds' level-up button included: a touch on that button's place
// while a popup shows reaches the popup.
#include <gtest/gtest.h>

#include "engine/ui/InputDispatcher.h"
#include "levelend_fixture.h"

namespace levelendtest {
namespace {

class PlayPopupLayeringTest : public LevelEndFixture {};

TEST_F(PlayPopupLayeringTest, NoPopupLeavesTheLevelUpButtonTouchable) {
  OpenPanel();
  engine::Node* levelUp = &PartOf(*panel_, "BtnLevelUp");
  ASSERT_NE(levelUp, nullptr);
  levelUp->SetActive(true);  // as debug builds show it
  host_.Step();
  engine::Node& root = engine::PanelService::Instance().UIRoot();
  ASSERT_EQ(engine::InputDispatcher::HitTest(root, levelUp->WorldCenter()), levelUp);

  for (const char* name :
       {"shopItemInfoPanel", "GameOverPanel", "HelpPanel", "PausePanel", "WinPanel", "ResetConfirmPanel"}) {
    SCOPED_TRACE(name);
    engine::Node* popup = &PartOf(*panel_, name);
    popup->SetActive(true);
    host_.Advance(0.3);
    engine::Node* hit = engine::InputDispatcher::HitTest(root, levelUp->WorldCenter());
    EXPECT_NE(hit, levelUp);
    EXPECT_TRUE(hit && hit->IsChildOf(*popup)) << (hit ? hit->name : std::string("nothing"));
    popup->SetActive(false);
  }
}

}  // namespace
}  // namespace levelendtest
