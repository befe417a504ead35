// Pictures of the decoration screens, written into the build folder for a
// look: the set line, the set view with a piece held over it, the
// completion card, an activity's street and its room, in a tall, a wide and
// a short window, in both languages.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "decoration/ActivityView.h"
#include "decoration/BuildImage.h"
#include "decoration/DecorationLayer.h"
#include "decoration/FitmentPanel.h"
#include "decoration/SetBuildView.h"
#include "engine/app/Stage.h"
#include "engine/platform/Language.h"
#include "view_fixture.h"

namespace gametest {
namespace {

using stowlark::FitmentPanel;
using stowlark::FitmentState;
using stowlark::PlayerType;

struct Window {
  int width, height;
  const char* language;
};
void PrintTo(const Window& w, std::ostream* out) { *out << w.language << " " << w.width << "x" << w.height; }

std::filesystem::path ScreenshotDir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "screenshots";
}

class DecorationScreenshotTest : public ViewFixture, public testing::WithParamInterface<Window> {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // Drawn pictures need the art and the words the tests' copy leaves out.
    for (const auto& entry : std::filesystem::directory_iterator(packagedDir_))
      if (!std::filesystem::exists(assets_ / entry.path().filename()))
        std::filesystem::create_symlink(entry.path(), assets_ / entry.path().filename());
    stowlark::FitmentLevelDataSystem::Install();
    stowlark::RegisterDecorationLayer();
    ASSERT_TRUE(engine::Language::Set(GetParam().language));
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = GetParam().width;
    resize.window.data2 = GetParam().height;
    host_.HandleEvent(resize);
  }
  void TearDown() override {
    engine::Language::Reset();
    ViewFixture::TearDown();
  }
  void Shot(const std::string& name) {
    std::filesystem::create_directories(ScreenshotDir());
    const Window& w = GetParam();
    const auto file = ScreenshotDir() / (name + "_" + w.language + "_" + std::to_string(w.width) + "x" +
                                         std::to_string(w.height) + ".png");
    ASSERT_TRUE(host_.SaveShot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 10000u) << file;
  }
  static engine::Node& W(FitmentPanel& p, const std::string& name) { return *p.Root().Find("**/" + name); }
  // Buys the next piece of the set in view and drops it on its slot.
  void PlaceNext(stowlark::SetBuildView& view) {
    const int id = view.BuyPiece();
    ASSERT_GT(id, 0);
    host_.Advance(0.6);
    engine::Node* piece = view.LoosePieces().back();
    piece->SetWorldPosition(view.ViewBuilding().Piece(id).WorldPosition());
    view.Drop(*piece);
    host_.Advance(1.0);
  }
};

TEST_P(DecorationScreenshotTest, TheDecorationScreensAreDrawn) {
  auto& players = System<stowlark::PlayerDataSystem>();
  players.Price(PlayerType::Decoration).SetValue(12);
  auto* panel = dynamic_cast<FitmentPanel*>(engine::PanelService::Instance().Open("FitmentPanel"));
  ASSERT_NE(panel, nullptr);
  FitmentPanel& p = *panel;
  host_.Step();
  stowlark::SetBuildView& view = *p.Parts().build;

  // Two pieces placed, then the line with its counts.
  view.Open(1);
  PlaceNext(view);
  PlaceNext(view);
  Tap(W(p, "btnfitmentPlayBack"));
  host_.Advance(0.5);
  ASSERT_FALSE(view.IsShown());
  Shot("decoration_line");

  // A piece held over the room: the slots show, its own one ringed.
  view.Open(1);
  host_.Advance(0.3);
  ASSERT_GT(view.BuyPiece(), 0);
  host_.Advance(0.6);
  engine::Node& held = *view.LoosePieces().back();
  const engine::Vec2 from = held.WorldCenter();
  engine::Stage::PointerDown(from);
  engine::Stage::PointerMove(from + engine::Vec2{-60, 120});
  engine::Stage::PointerMove(from + engine::Vec2{-120, 240});
  host_.Advance(0.3);
  ASSERT_NE(view.ViewBuilding().SlotRing(), nullptr);
  Shot("decoration_drag");
  engine::Stage::PointerUp(from + engine::Vec2{-120, 240});
  host_.Advance(0.5);

  // The last piece placed: the completion card.
  auto& pieces = System<stowlark::FitmentDataSystem>().CurrentFitmentDataBindable;
  const int n = static_cast<int>(pieces.size());
  for (int k = 1; k < n; ++k)
    if (pieces.at(k)->State.Value() == FitmentState::Locked) pieces.at(k)->State.SetValue(FitmentState::Finished);
  while (!view.LoosePieces().empty()) {
    engine::Node* loose = view.LoosePieces().back();
    loose->SetWorldPosition(view.ViewBuilding().Piece(loose->GetComponent<stowlark::BuildImage>()->Piece()).WorldPosition());
    view.Drop(*loose);
    host_.Advance(0.1);
  }
  view.Open(1);
  PlaceNext(view);
  ASSERT_TRUE(W(p, "FitmentWinPanel").ActiveSelf());
  Shot("decoration_completion");
  view.Leave();
  host_.Advance(0.3);

  // An activity: its street with the door open, then its room half built.
  auto& levels = System<stowlark::FitmentLevelDataSystem>();
  levels.Activity(1)->FitmentActivityLocked.SetValue(true);
  stowlark::ActivityView& activity = *p.Parts().activity;
  activity.Open(1);
  const int outdoor = activity.Now().outdoor;
  for (auto& [record, piece] : System<stowlark::FitmentDataSystem>().CurrentFitmentActivityBuildingBindableData)
    if (record <= outdoor + 4) piece->BuildState.SetValue(FitmentState::Finished);
  activity.Open(1);
  host_.Advance(0.4);
  Shot("activity_outside");
  Tap(activity.Outdoor().Piece(levels.FitmentActivityConfigDictionary.at(1).FitmentActivityBuildingChangeNumber));
  host_.Advance(0.2);
  ASSERT_TRUE(activity.Now().indoor);
  activity.MakeNextPiece();
  host_.Advance(0.6);
  Shot("activity_inside");
}

INSTANTIATE_TEST_SUITE_P(Windows, DecorationScreenshotTest,
                         testing::Values(Window{405, 877, "zh"}, Window{1000, 700, "zh"}, Window{360, 640, "zh"},
                                         Window{405, 877, "en"}, Window{1000, 700, "en"}, Window{360, 640, "en"}),
                         [](const testing::TestParamInfo<Window>& info) {
                           return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace gametest
