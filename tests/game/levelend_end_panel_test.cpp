// The end panel: its drawing's idle clip, the support advert and the way
// back.
#include <gtest/gtest.h>

#include "engine/assets/Animator.h"
#include "levelend_fixture.h"
#include "play/EndPanel.h"

namespace levelendtest {
namespace {

class LevelEndEndPanelTest : public LevelEndFixture {};

TEST_F(LevelEndEndPanelTest, SupportOffersAnAdvertAndBackCloses) {
  auto* end = engine::PanelService::Instance().Open<stowlark::EndPanel>(nullptr);  // no data is fine
  ASSERT_NE(end, nullptr);
  host_.Advance(0.1);
  EXPECT_EQ(PartOf(*end, "endDrawing").GetComponent<engine::Animator>()->CurrentClip(), "characterIdle");
  Sounds();
  ButtonOf(PartOf(*end, "btnSupport")).onClick.Invoke();
  EXPECT_EQ(offers_, std::vector<AwardType>{AwardType::PushForMore});
  EXPECT_EQ(Sounds(), std::vector<std::string>{"clickSound"});
  ButtonOf(PartOf(*end, "btnBack")).onClick.Invoke();
  host_.Advance(0.1);
  EXPECT_EQ(engine::PanelService::Instance().Get<stowlark::EndPanel>(), nullptr);
}

}  // namespace
}  // namespace levelendtest
