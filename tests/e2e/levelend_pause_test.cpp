// The pause panel's music switch through the real binary, across a restart
// of the game on the same data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

// Ends with the pause panel open on the play screen, where the music switch can be tapped. The
// waits between taps give each screen time to open before the next path is looked up.
const char* kOpenPlay =
    "wait 1\n"
    "tap **/btnStartPanelStart\n"
    "wait 1\n"
    "tap **/btnStart\n"
    "wait 1.5\n"
    "tap **/btnPause\n"
    "wait 0.3\n";

// Where the switch's knob sits, from the middle of its toggle (canvas units).
float KnobOffset(const json& toggleNodes) {
  // The first node of the dump stands for the toggle itself, so the list must start with the
  // toggle and not a child of it; an empty list makes at(0) throw.
  const json& toggle = toggleNodes.at(0);
  for (const auto& n : toggleNodes) {
    const std::string path = n["path"];
    if (path == toggle["path"].get<std::string>() + "/Background") {
      const auto& a = toggle["rect"];
      const auto& b = n["rect"];
      // Centre minus centre, positive when the knob sits right of the middle. A toggle at x 100,
      // width 300 has its centre at 250; a knob at x 315, width 100 has its centre at 365, which
      // gives 115.
      return (b["x"].get<float>() + b["w"].get<float>() / 2) - (a["x"].get<float>() + a["w"].get<float>() / 2);
    }
  }
  // With no knob node the result is far from both expected offsets, so the caller's EXPECT_NEAR
  // fails. Zero would look like a real position.
  return 1e9f;
}

// Both runs go through one ScriptRun, which is what carries the saved setting from the first
// process to the second.
TEST(LevelEndPauseE2E, MusicSwitchedOffStaysOffAfterARestart) {
  testsupport::ScriptRun run;
  // The dumps fall 0.1 and 0.3 seconds after the tap: the first while the knob is still sliding,
  // the second once it should rest.
  auto r = run.Run(std::string(kOpenPlay) +
                       "nodes **/toggleMusic " + run.File("on.json") + "\n"
                       "tap **/toggleMusic\n"
                       "wait 0.1\n"
                       "dump " + run.File("sliding.json") + "\n"
                       "wait 0.2\n"
                       "dump " + run.File("off.json") + "\n"
                       "nodes **/toggleMusic " + run.File("offNodes.json") + "\n",
                   7);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NEAR(KnobOffset(run.ReadJson("on.json")), 115.0f, 0.5f);
  EXPECT_EQ(run.ReadJson("sliding.json")["levelEnd"]["musicOn"], false) << "the music stops at once, as the knob slides";
  const json off = run.ReadJson("off.json");
  EXPECT_EQ(off["levelEnd"]["pauseShown"], true);
  EXPECT_EQ(off["levelEnd"]["musicOn"], false);
  EXPECT_EQ(off["levelEnd"]["music"], "");
  EXPECT_EQ(off["prefs"]["musicState"], 0);
  EXPECT_NEAR(KnobOffset(run.ReadJson("offNodes.json")), -90.8f, 0.5f);

  // A new run of the game on the same data folder.
  r = run.Run("wait 1\n"
              "dump " + run.File("restart.json") + "\n"
              "tap **/btnStartPanelStart\n"
              "wait 1\n"
              "tap **/btnStart\n"
              "wait 1.5\n"
              "tap **/btnPause\n"
              "wait 0.3\n"
              "nodes **/toggleMusic " + run.File("restartNodes.json") + "\n"
              "nodes **/textMusicState " + run.File("restartText.json") + "\n"
              "tap **/toggleMusic\n"
              "wait 0.3\n"
              "dump " + run.File("on.json") + "\n",
              7);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json restart = run.ReadJson("restart.json");
  EXPECT_EQ(restart["levelEnd"]["musicOn"], false) << "the title screen is already silent";
  EXPECT_EQ(restart["levelEnd"]["music"], "");
  EXPECT_NEAR(KnobOffset(run.ReadJson("restartNodes.json")), -90.8f, 0.5f) << "the switch starts off";
  EXPECT_EQ(run.ReadJson("restartText.json").at(0)["text"], "关闭");
  // The second run wrote this name again, now as a state dump. The first run's node list of the
  // same name was already read above.
  const json on = run.ReadJson("on.json");
  EXPECT_EQ(on["levelEnd"]["musicOn"], true);
  EXPECT_EQ(on["levelEnd"]["music"], "Ukulele Song") << "switched on again, the music plays";
  EXPECT_EQ(on["prefs"]["musicState"], 1);
}

}  // namespace
