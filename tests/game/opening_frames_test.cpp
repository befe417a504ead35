// The screens a session opens one after another (title → main menu → play
// screen → win panel) are warmed up as they will open: once the warm-up of
// the next one is through, the frame that opens it makes next to no picture
// while drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/app/HeadlessHost.h"
#include "engine/app/Scenes.h"
#include "engine/app/Stage.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"
#include "play/WinPanel.h"
#include "puzzle/StoragePlaySystem.h"
#include "shell/GameScenes.h"
#include "app/GameLayers.h"
#include "support/GameReset.h"
#include "support/ReturningPlayer.h"
#include "support/TempDataDir.h"

namespace {

using engine::LayoutWarmup;

class OpeningFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    testsupport::ResetGameState();
    engine::Scenes::Clear();
    LayoutWarmup::Clear();
    testsupport::SeedReturningPlayer(data_.Path());
    engine::Preferences::Reload();
    engine::Random::Seed(7);
    stowlark::InstallGameLayers();
    stowlark::RegisterGameScenes();
    // As the window draws: pictures made ahead and off the frame.
    host_.SetBackgroundRaster(true);
    engine::Scenes::Load("Launch");
    for (int i = 0; i < 600 && engine::Scenes::Current() != "Game"; ++i) host_.Step();
    ASSERT_EQ(engine::Scenes::Current(), "Game");
    host_.Render();
  }
  void TearDown() override {
    testsupport::ResetGameState();
    engine::Scenes::Clear();
    LayoutWarmup::Clear();
    engine::Log::SetEcho(true);
  }

  void Frame() {
    host_.Step();
    host_.Render();
  }
  // Hands over every queued warm-up and makes its pictures.
  void FinishWarmUps() {
    for (int i = 0; i < 100 && LayoutWarmup::Queued() > 0; ++i) host_.Render();
    ASSERT_EQ(LayoutWarmup::Queued(), 0u);
    host_.Renderer().FinishPrepared();
  }
  // Pictures rasterised while drawing the frame in which `open` happens.
  size_t RasterisedOpening(const std::function<void()>& open) {
    const size_t before = host_.Renderer().RasterisedWhileDrawing();
    open();
    Frame();
    return host_.Renderer().RasterisedWhileDrawing() - before;
  }
  void Tap(const std::string& path) {
    engine::Node* node = engine::PanelService::Instance().FindActive(path);
    ASSERT_NE(node, nullptr) << path;
    engine::Stage::PointerDown(node->WorldCenter());
    engine::Stage::PointerUp(node->WorldCenter());
  }

  testsupport::TempDataDir data_;
  engine::HeadlessHost host_{720, 1560};
};

TEST_F(OpeningFrames, EachScreenOfTheSessionOpensWithItsPicturesMadeAhead) {
  // The menu counts its coins up from 0: its first frame shows a number
  // nobody shows ahead (the fragments stay at 0).
  FinishWarmUps();
  EXPECT_LE(RasterisedOpening([&] { Tap("**/btnStartPanelStart"); }), 1u) << "main menu";
  for (int i = 0; i < 60; ++i) Frame();

  FinishWarmUps();
  EXPECT_EQ(RasterisedOpening([&] { Tap("Common/MainPanel/btnStart"); }), 0u) << "play screen";
  for (int i = 0; i < 60; ++i) Frame();

  // The win draws its coins when it comes, and the menu under the play
  // screen starts counting them in.
  FinishWarmUps();
  auto& model = stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>();
  const size_t win = RasterisedOpening([&] {
    model.CurrentMaxItemIDNumber.SetValue(model.TargetFinish());
    stowlark::StoragePanel::Current()->Popups().Win().WinPanelRefresh();
  });
  EXPECT_LE(win, 2u) << "win panel";
}

}  // namespace
