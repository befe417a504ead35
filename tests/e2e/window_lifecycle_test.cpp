// The game in a real window on a virtual display: minimised during play it
// stops its clock, its music and its tweens; restored it shows the pause
// panel and the music goes on where it was. Sent to the background, it can
// be killed without losing a save.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "e2e/window_session.h"

namespace {

using windowe2e::GameProcess;
using windowe2e::Json;

class WindowLifecycleE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = new windowe2e::VirtualDisplay(); }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    if (!display_->Running()) GTEST_SKIP() << "no virtual display: " << display_->WhyNot();
    dir_ = std::filesystem::temp_directory_path() /
           ("stowlark-window-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) std::filesystem::remove_all(dir_, ec);
  }
  std::unique_ptr<GameProcess> StartWindow() {
    return std::make_unique<GameProcess>(dir_ / "data", display_->Name());
  }
  static void OpenPlayScreen(GameProcess& game) {
    game.Send("wait 1");
    game.Send("tap **/btnStartPanelStart");
    game.Send("wait 1");
    game.Send("tap **/btnStart");
    game.Send("wait 1.5");
  }
  static void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

  static windowe2e::VirtualDisplay* display_;
  std::filesystem::path dir_;
};

windowe2e::VirtualDisplay* WindowLifecycleE2E::display_ = nullptr;

double MusicAt(const Json& dump) { return dump["audio"]["musicPositionSec"].get<double>(); }

// Where the music switch's knob sits from the middle of its toggle.
float KnobOffset(const Json& toggleNodes) {
  const Json& toggle = toggleNodes.at(0);
  for (const auto& n : toggleNodes) {
    if (n["path"] != toggle["path"].get<std::string>() + "/Background") continue;
    const auto &a = toggle["rect"], &b = n["rect"];
    return (b["x"].get<float>() + b["w"].get<float>() / 2) - (a["x"].get<float>() + a["w"].get<float>() / 2);
  }
  return 1e9f;
}

TEST_F(WindowLifecycleE2E, MinimisedThePlayStopsAndRestoredItWaitsBehindThePausePanel) {
  auto game = StartWindow();
  OpenPlayScreen(*game);
  const Json playing = game->Dump();
  ASSERT_EQ(playing["panels"].back()["name"], "StoragePanel");
  ASSERT_FALSE(playing["levelEnd"]["pauseShown"].get<bool>());
  ASSERT_TRUE(playing["audio"]["musicPositionSec"].is_number()) << "the dummy audio device plays the music";

  game->Send("window minimize");
  const Json away = game->Dump();
  game->Send("wait 2");
  Sleep(0.5);
  const Json later = game->Dump();
  EXPECT_TRUE(later["audio"]["paused"].get<bool>());
  EXPECT_EQ(later["time"], away["time"]) << "no game time passes while minimised";
  EXPECT_DOUBLE_EQ(MusicAt(later), MusicAt(away)) << "the music holds while minimised";
  EXPECT_FALSE(later["levelEnd"]["pauseShown"].get<bool>());

  game->Send("window restore");
  const Json back = game->Dump();
  EXPECT_TRUE(back["levelEnd"]["pauseShown"].get<bool>()) << "the player comes back to the pause panel";
  EXPECT_FALSE(back["audio"]["paused"].get<bool>());
  EXPECT_NEAR(back["time"].get<double>(), away["time"].get<double>() + 1.0 / 60, 1e-9) << "one frame, not the time away";
  Sleep(0.5);
  const Json resumed = game->Dump();
  EXPECT_GT(MusicAt(resumed), MusicAt(later) + 0.2) << "the music goes on";
  EXPECT_LT(MusicAt(resumed), MusicAt(later) + 2.0) << "from where it was, not from where it would be";
  EXPECT_EQ(game->Quit(), 0);
}

TEST_F(WindowLifecycleE2E, ATweenInFlightWaitsWhileTheWindowIsMinimised) {
  auto game = StartWindow();
  OpenPlayScreen(*game);
  game->Send("tap **/btnPause");
  game->Send("wait 0.3");
  game->Send("tap **/toggleMusic");  // the music goes off at once, the knob slides for 0.2 s
  game->Send("frames 3");
  game->Send("window minimize");
  game->Send("wait 1");
  const Json away = game->Dump();
  const float middle = KnobOffset(game->Nodes("**/toggleMusic"));
  EXPECT_GT(middle, -90.0f);
  EXPECT_LT(middle, 114.0f);
  EXPECT_FALSE(away["levelEnd"]["musicOn"].get<bool>()) << "off at once; only the knob waits";

  game->Send("window restore");
  game->Send("wait 0.3");
  const Json back = game->Dump();
  EXPECT_NEAR(KnobOffset(game->Nodes("**/toggleMusic")), -90.8f, 0.5f);
  EXPECT_FALSE(back["levelEnd"]["musicOn"].get<bool>());
  EXPECT_EQ(game->Quit(), 0);
}

TEST_F(WindowLifecycleE2E, AResizedWindowShowsTheTallerCanvasInItsShot) {
  auto game = StartWindow();
  game->Send("wait 1");
  game->Send("window resize 300 800");
  game->Send("shot " + (dir_ / "tall.png").string());
  const Json root = game->Nodes("[0]");
  game->Dump();
  // Matched on width: 300 points wide is 720 canvas units; 800 high is 1920.
  EXPECT_NEAR(root.at(0)["rect"]["h"].get<double>(), 1920.0, 1.0);
  EXPECT_EQ(game->Quit(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "tall.png"));
}

// A virtual display has only a software OpenGL: the game takes SDL's
// software renderer over it, and the window still draws and resizes.
TEST_F(WindowLifecycleE2E, OnAVirtualDisplayTheGameDrawsWithTheSoftwareRenderer) {
  auto game = std::make_unique<GameProcess>(dir_ / "data", display_->Name(), 3, true);
  game->Send("wait 1");
  game->Send("shot " + (dir_ / "start.png").string());
  game->Send("window resize 500 600");
  game->Send("shot " + (dir_ / "resized.png").string());
  EXPECT_EQ(game->Quit(), 0);
  std::ifstream log(dir_ / "stderr.txt");
  const std::string lines{std::istreambuf_iterator<char>(log), {}};
  EXPECT_NE(lines.find("renderer: software"), std::string::npos) << lines;
  // A window of one colour compresses to a few hundred bytes.
  for (const char* shot : {"start.png", "resized.png"}) {
    ASSERT_TRUE(std::filesystem::exists(dir_ / shot)) << shot;
    EXPECT_GT(std::filesystem::file_size(dir_ / shot), 10000u) << shot;
  }
}

// The flush on the background event: killed right after it, a restart
// finds every move made before.
TEST_F(WindowLifecycleE2E, KilledInTheBackgroundTheGameLosesNoMove) {
  Json before;
  {
    auto game = StartWindow();
    OpenPlayScreen(*game);
    for (int i = 0; i < 3; ++i) {
      game->Send("tap **/btnLaundryBag");
      game->Send("wait 1");
    }
    game->Send("app background");
    before = game->Dump();
    game->Kill();
  }
  ASSERT_FALSE(before["board"]["undo"].empty());
  GameProcess again(dir_ / "data", "");
  again.Send("wait 1");
  const Json after = again.Dump();
  EXPECT_EQ(after["board"]["boxes"], before["board"]["boxes"]);
  EXPECT_EQ(after["board"]["progress"], before["board"]["progress"]);
  EXPECT_EQ(after["player"], before["player"]);
  EXPECT_EQ(again.Quit(), 0);
}

}  // namespace
