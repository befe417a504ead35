// A picture of a mid-game board, written into the build folder for a look:
// open, waiting, locked and pay boxes, face-down tiles and the combo badge.
#include <unistd.h>

#include <filesystem>

#include "engine/render/PixelOps.h"
#include "play_fixture.h"

namespace playtest {
namespace {

std::filesystem::path ScreenshotDir() {
  // Beside bin/, in the build folder of this test binary.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "screenshots";
}

class PlayScreenshotTest : public PlayFixture {};

TEST_F(PlayScreenshotTest, AMidGameBoardIsDrawnWithEveryKindOfBox) {
  SelectLevel(2, 4);  // six normal boxes and a pay box
  OpenWith({{BoxState::Unlocked, {1, 1, 2, 2, 2, 1}},
            {BoxState::Unlocked, {-1, -2, 3, 3}},
            {BoxState::Unlocked, std::vector<int>(10, 1)},
            {BoxState::Unlocked, {2, 1, 1, 3}},
            {BoxState::ToUnLocked, {}},
            {BoxState::Locked, {}},
            {BoxState::PayToUnLocked, {}}});
  Click("btnStorageBag", 0.6);
  ASSERT_TRUE(panel_->State().comboShown);
  std::filesystem::create_directories(ScreenshotDir());
  const auto file = ScreenshotDir() / "play_midgame.png";
  ASSERT_TRUE(host_.SaveShot(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

}  // namespace
}  // namespace playtest
