// Pictures of the game-over panel, the reset confirmation without enough
// coins and the end panel, written into the build folder for a look.
#include <filesystem>

#include "levelend_fixture.h"
#include "play/EndPanel.h"

namespace levelendtest {
namespace {

std::filesystem::path ScreenshotDir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "screenshots";
}

class LevelEndScreenshotTest : public LevelEndFixture {
 protected:
  void Shot(const char* name) {
    std::filesystem::create_directories(ScreenshotDir());
    const auto file = ScreenshotDir() / name;
    ASSERT_TRUE(host_.SaveShot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
  }
};

TEST_F(LevelEndScreenshotTest, GameOverResetAndEndPanelsAreDrawn) {
  SetSlot(PlayerType::Coin, 150);
  const std::vector<int> mixed = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
  OpenWith({{BoxState::Unlocked, mixed}, {BoxState::Unlocked, mixed}, {BoxState::Unlocked, mixed},
            {BoxState::Unlocked, mixed}, {BoxState::Unlocked, mixed}});
  ASSERT_TRUE(Set().gameOver->IsShown());
  Shot("levelend_gameover.png");
  ButtonOf(PartOf(*Set().gameOver, "btnGameOverReset")).onClick.Invoke();
  host_.Advance(0.1);
  ASSERT_TRUE(Set().reset->IsShown());
  Shot("levelend_reset_short.png");
  panel_->Close();
  stowlark::EndPanel::Open();
  host_.Advance(1.2);
  Shot("levelend_end.png");
}

}  // namespace
}  // namespace levelendtest
