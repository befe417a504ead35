// The tutorial in the real game, from a fresh data folder: the nine steps
// over the first small levels, skipping at step 2, and a restart after a
// quit in step 5. Screenshots of steps 1, 2 and 8 go to the run's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "guide_pupil.h"
#include "levelend_player.h"
#include "play_session.h"
#include "support/ScriptRun.h"

namespace {

using guidee2e::Pupil;
using levelende2e::GreedyPlayer;
using playe2e::Json;
using playe2e::PlaySession;

// The folder is created on each call, so any test can be the first one to write a picture,
// whichever order they run in. An existing folder is not an error for create_directories.
std::string Shot(const std::string& name) {
  std::filesystem::create_directories(STOWLARK_SCREENSHOT_DIR);
  return std::string(STOWLARK_SCREENSHOT_DIR) + "/" + name;
}

Json NodeAt(PlaySession& s, const std::string& path) { return s.Node(path); }

// From a fresh folder to the pointing phase of step 2.
void ToStepTwo(PlaySession& s, Pupil& p) {
  // ReadStep does the real waiting: it polls up to 20 times, 0.6 s apart, for the step's lines.
  // The short waits after the taps here need not cover a slow screen change.
  s.Send("wait 1");
  p.Tap("**/btnStartPanelStart", 0.2);
  Json g = p.ReadStep(1);
  EXPECT_EQ(g["target"], "btnStart");
  EXPECT_EQ(g["lifted"], true);
  p.Tap("**/btnStart", 1.5);
  g = p.ReadStep(2);
  EXPECT_EQ(g["target"], "btnLaundryBag");
  EXPECT_EQ(g["targetParent"], "Common") << "lifted above the dark layer";
}

// On the guided win panel the way home takes no tap: the tutorial goes on.
void ExpectTheWayHomeRefused(PlaySession& s, Pupil& p, int step) {
  // Call this only while a guided win panel is up and before btnNextStage is tapped, because the
  // last check expects that button to be still active.
  p.Tap("**/btnBackMain", 1.0);
  const Json state = s.Dump();
  EXPECT_EQ(state["guide"]["open"], true);
  EXPECT_EQ(state["guide"]["guideId"], step);
  // The default of 1 counts a preference that is not stored as a new player. Plain indexing of a
  // const Json has no such fallback and needs the key to be there.
  EXPECT_EQ(state["prefs"].value("IsNewPlayer", 1), 1) << "still a new player";
  EXPECT_EQ(s.Node("**/btnNextStage")["active"], true) << "the win panel stays";
}

// Steps 2 to 4 on small level 1-1, then step 5's lines.
void ThroughFirstLevel(PlaySession& s, Pupil& p) {
  // Expects the pointing phase of step 2 and leaves the game at the pointing phase of step 5, with
  // small level 1-2 on the board. The ASSERT lines need a function returning void, and a failed
  // one leaves this helper only.
  Json g;
  // The number of presses that fill a box depends on the deal, so the loop watches the guide
  // instead of counting. Sixty presses is only a bound: if step 3 never comes, the ReadStep below
  // reports it.
  for (int i = 0; i < 60; ++i) {
    g = p.Guide();
    if (g["guideId"] == 3) break;
    p.Tap("**/btnLaundryBag", 0.6);
  }
  g = p.ReadStep(3);
  EXPECT_EQ(g["target"], "btnStorageBag");
  // canLevelUp lists the indexes of the boxes that can be packed, so [2] means the node
  // storageBox2. The size is asserted first because full[0] must exist for the name built from it.
  const Json full = s.Dump()["board"]["canLevelUp"];
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(g["maskTarget"], "storageBox" + std::to_string(full[0].get<int>())) << "the full box is the lit one";
  p.Tap("**/btnStorageBag", 1.5);
  EXPECT_EQ(p.Guide()["shown"], false) << "a tap on the Done button ends step 3";
  ASSERT_TRUE(p.PlayToWin());
  g = p.ReadStep(4);
  EXPECT_EQ(g["target"], "btnNextStage");
  EXPECT_EQ(g["maskTarget"], "btnNextStage");
  EXPECT_EQ(g["maskBlocks"], true) << "only the next-level button takes a tap";
  s.Send("shot " + Shot("guide_step4.png"));
  ExpectTheWayHomeRefused(s, p, 4);
  p.Tap("**/btnNextStage", 1.0);
  g = p.ReadStep(5);
  // Here the hole spans the parent of the boxes, not a single box as in step 2, while the button
  // pointed at is still the generator.
  EXPECT_EQ(g["maskTarget"], "storageBoxGenerator");
  EXPECT_EQ(g["target"], "btnLaundryBag");
}

TEST(GuideE2E, ANewPlayerIsWalkedThroughTheNineStepsAndNeverAgain) {
  // The first argument is the seed of the deal. The checks on the boxes below hold for boards
  // dealt from it, so another seed can need other expectations.
  PlaySession s(3, {}, testsupport::Player::New);
  ASSERT_TRUE(s.Started());
  Pupil p(s);
  s.Send("wait 1");
  p.Tap("**/btnStartPanelStart", 1.2);
  Json g = p.Guide();
  EXPECT_EQ(g["open"], true);
  EXPECT_EQ(g["guideId"], 1);
  EXPECT_EQ(g["dialogueShown"], true);
  s.Send("shot " + Shot("guide_step1_dialogue.png"));
  // Nothing has tapped the lines yet, so ReadStep finds step 1 still showing them and taps on to
  // the arrow.
  g = p.ReadStep(1);
  ASSERT_EQ(g["arrowShown"], true);
  const Json arrow = NodeAt(s, "**/GuidePanel/arrows"), start = NodeAt(s, "**/btnStart");
  // In these rects y is the bottom edge and grows upwards. For a button at y 100 with height 50,
  // the arrow has to lie above 150.
  EXPECT_GT(arrow["rect"]["y"].get<double>(), start["rect"]["y"].get<double>() + start["rect"]["h"].get<double>())
      << "the arrow points at the play button from above";
  s.Send("shot " + Shot("guide_step1.png"));
  p.Tap("**/btnStart", 1.5);
  g = p.ReadStep(2);
  EXPECT_EQ(g["maskTarget"], "storageBox0");
  EXPECT_EQ(g["maskBlocks"], true);
  const Json box0 = NodeAt(s, "**/storageBox0");
  // The hole is given as x, y, width and so on, so index 2 is compared with the box's width, to
  // within one unit.
  EXPECT_NEAR(g["hole"][2].get<double>(), box0["rect"]["w"].get<double>(), 1.0) << "the hole frames the first box";
  s.Send("shot " + Shot("guide_step2.png"));

  // A tap outside the hole reaches nothing.
  const Json before = s.Dump();
  // storageBox1 lies outside the hole over storageBox0. The state is compared with a dump taken
  // just before, so the check does not depend on what was selected or dealt.
  p.Tap("**/storageBox1", 0.3);
  const Json after = s.Dump();
  EXPECT_EQ(after["playScreen"]["selectedBox"], before["playScreen"]["selectedBox"]);
  EXPECT_EQ(after["board"]["boxes"], before["board"]["boxes"]);

  ThroughFirstLevel(s, p);
  // Step 5: the Done button is pointed at once two boxes are ready.
  p.PlayUntilReady(2);
  // PlayUntilReady returns as soon as a dump lists two boxes. The guide gets a moment here to move
  // its target from the generator to the Done button.
  s.Send("wait 0.3");
  g = p.Guide();
  EXPECT_EQ(g["target"], "btnStorageBag");
  EXPECT_EQ(g["lifted"], true);
  p.Tap("**/btnStorageBag", 1.5);
  EXPECT_EQ(p.Guide()["shown"], false) << "the press ends the guided part of step 5";
  ASSERT_TRUE(p.PlayToWin());
  g = p.ReadStep(6);
  EXPECT_EQ(g["target"], "btnNextStage");
  ExpectTheWayHomeRefused(s, p, 6);
  p.Tap("**/btnNextStage", 1.0);
  g = p.ReadStep(7);
  EXPECT_EQ(g["target"], "btnLaundryBag");
  p.PlayUntilReady(3);
  s.Send("wait 0.3");
  g = p.Guide();
  EXPECT_EQ(g["target"], "btnStorageBag");
  p.Tap("**/btnStorageBag", 1.5);

  // Step 8 walks the boxes from the last one to the first, saying so.
  s.Send("wait 1.2");
  // The guide is read directly here, since ReadStep would tap the lines away before the arrow and
  // the dialogue box beside them could be checked.
  g = p.Guide();
  EXPECT_EQ(g["guideId"], 8);
  EXPECT_EQ(g["arrowShown"], true);
  EXPECT_FALSE(g["line"].get<std::string>().empty());
  const Json dialogue = s.Node("**/GuidePanel/guideDialogue");
  EXPECT_GT(dialogue["rect"]["w"].get<double>(), 200.0) << "the dialogue box has popped in";
  s.Send("shot " + Shot("guide_step8_dialogue.png"));
  g = p.ReadStep(8);
  // Box names count from 0: with 4 boxes, last is storageBox3 and second is storageBox2.
  const int boxes = static_cast<int>(s.Dump()["board"]["boxes"].size());
  const std::string last = "storageBox" + std::to_string(boxes - 1), second = "storageBox" + std::to_string(boxes - 2);
  EXPECT_EQ(g["maskTarget"], last);
  EXPECT_EQ(g["arrowShown"], true);
  s.Send("shot " + Shot("guide_step8.png"));
  // Each walk tap only shows its box: nothing stays picked up, no tile moves.
  const auto walkTap = [&](const std::string& box, const std::string& nextMask, const char* why) {
    // This snapshot is taken anew for each tap, so a moved tile is blamed on the tap that moved
    // it. Only the items are compared; other fields of a box may change during the walk.
    const Json before = s.Dump()["board"]["boxes"];
    p.Tap("**/" + box);
    const Json after = s.Dump();
    EXPECT_EQ(after["guide"]["maskTarget"], nextMask) << why;
    EXPECT_EQ(after["playScreen"]["selectedBox"], -1) << "after the tap on " << box;
    for (size_t b = 0; b < before.size(); ++b)
      EXPECT_EQ(after["board"]["boxes"][b]["items"], before[b]["items"]) << "box " << b << " after the tap on " << box;
  };
  // The order of these four calls is the walk itself. With 4 boxes the taps go to 3, 2, 2, 0 and
  // the mask then stands on 2, 2, 0, 0.
  walkTap(last, second, "the arrow moves on");
  walkTap(second, second, "a first tap there keeps it");
  walkTap(second, "storageBox0", "a second tap moves on");
  walkTap("storageBox0", "storageBox0", "the walk ends on the first box");
  g = p.ReadStep(9);
  s.Send("wait 0.5");
  const Json end = s.Dump();
  EXPECT_EQ(end["guide"]["open"], false);
  EXPECT_EQ(end["prefs"]["IsNewPlayer"], 0);
  EXPECT_EQ(end["guide"]["step"], 9);
  // The first run has to be over before its data folder is copied, or the copy could miss what the
  // game still writes.
  s.Quit();

  // A restart on the same folder shows no guide.
  testsupport::ScriptRun again(testsupport::Player::New);
  // Without overwrite_existing the copy would throw on a file that the new run's folder already
  // holds.
  std::filesystem::copy(s.Dir() / "data", again.DataDir(), std::filesystem::copy_options::recursive |
                                                                std::filesystem::copy_options::overwrite_existing);
  const auto r = again.Run("wait 1\ntap **/btnStartPanelStart\nwait 1.5\ndump " + again.File("menu.json") + "\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(again.ReadJson("menu.json")["guide"]["open"], false);
}

// Step 3 says a box is full: that box is the lit one, wherever it stands
// (seed 7 fills the third box first).
TEST(GuideE2E, StepThreeLightsTheFullBox) {
  PlaySession s(7, {}, testsupport::Player::New);
  ASSERT_TRUE(s.Started());
  Pupil p(s);
  ToStepTwo(s, p);
  for (int i = 0; i < 60 && p.Guide()["guideId"] != 3; ++i) p.Tap("**/btnLaundryBag", 0.6);
  const Json full = s.Dump()["board"]["canLevelUp"];
  // This guards the premise. If a change to the deal made box 0 fill first, the mask check below
  // would no longer tell the full box from the first one.
  ASSERT_EQ(full, Json::array({2})) << "the case needs a full box other than the first";
  Json g = p.ReadStep(3);
  EXPECT_EQ(g["maskTarget"], "storageBox2");
  const Json box = s.Node("**/storageBox2");
  EXPECT_NEAR(g["hole"][0].get<double>(), box["rect"]["x"].get<double>(), 1.0);
  EXPECT_NEAR(g["hole"][1].get<double>(), box["rect"]["y"].get<double>(), 1.0);
  s.Send("shot " + Shot("guide_step3.png"));
  s.Quit();
}

TEST(GuideE2E, SkippingAtStepTwoPutsTheGeneratorBackAndPlayGoesOn) {
  // The whole script is written before the game starts, so it cannot look at the guide as Pupil
  // does. Fixed numbers of dialogue taps and fixed waits bring it to step 2's pointing phase, and
  // the two ASSERT lines on lifted.json confirm that it got there.
  testsupport::ScriptRun run(testsupport::Player::New);
  std::string script = "wait 1\ntap **/btnStartPanelStart\nwait 1.2\n";
  for (int i = 0; i < 3; ++i) script += "tap **/dialogueFrameIMG\nwait 0.6\n";
  script += "tap **/btnStart\nwait 1.5\n";
  // The button's place has to be recorded before the dialogue taps, because the pointing phase
  // moves it under Common.
  script += "nodes **/btnLaundryBag " + run.File("home.json") + "\n";
  for (int i = 0; i < 2; ++i) script += "tap **/dialogueFrameIMG\nwait 0.6\n";
  script += "wait 0.4\ndump " + run.File("lifted.json") + "\n";
  script += "tap **/btnSkip\nwait 0.3\ntap **/btnSkipSure\nwait 1\n";
  script += "nodes **/btnLaundryBag " + run.File("back.json") + "\n";
  script += "dump " + run.File("skipped.json") + "\n";
  script += "tap **/btnLaundryBag\nwait 1\ntap **/storageBox1\nwait 0.3\ndump " + run.File("played.json") + "\nquit\n";
  const auto r = run.Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const Json lifted = run.ReadJson("lifted.json");
  ASSERT_EQ(lifted["guide"]["guideId"], 2);
  ASSERT_EQ(lifted["guide"]["targetParent"], "Common");
  const Json home = run.ReadJson("home.json")[0], back = run.ReadJson("back.json")[0];
  // A node's path names its parents, so an equal path shows that the button has left Common, and
  // an equal rect shows that its place and size are restored.
  EXPECT_EQ(back["path"], home["path"]) << "under its own parent again";
  EXPECT_EQ(back["rect"], home["rect"]) << "at scale 1 where it was";
  const Json skipped = run.ReadJson("skipped.json");
  EXPECT_EQ(skipped["guide"]["open"], false);
  EXPECT_EQ(skipped["prefs"]["IsNewPlayer"], 0);
  const Json played = run.ReadJson("played.json");
  // Adds up the items of all boxes: boxes holding 2, 0 and 3 items give 5. One dump comes before
  // the generator press and one after it, so the sum must grow.
  auto tiles = [](const Json& d) {
    size_t n = 0;
    for (const auto& b : d["board"]["boxes"]) n += b["items"].size();
    return n;
  };
  EXPECT_GT(tiles(played), tiles(skipped)) << "the generator works";
  EXPECT_EQ(played["playScreen"]["selectedBox"], 1) << "a box outside the old hole takes taps";

  const auto again = run.Run("wait 1\ntap **/btnStartPanelStart\nwait 1.5\ndump " + run.File("restart.json") + "\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(run.ReadJson("restart.json")["guide"]["open"], false);
}

TEST(GuideE2E, AfterAQuitInStepFiveTheRestartShowsNoMaskOverTheSavedBoard) {
  PlaySession s(5, {}, testsupport::Player::New);
  ASSERT_TRUE(s.Started());
  Pupil p(s);
  ToStepTwo(s, p);
  ThroughFirstLevel(s, p);
  // The quit comes at the pointing phase of step 5, with the mask up and the board of 1-2 dealt.
  s.Quit();

  testsupport::ScriptRun again(testsupport::Player::New);
  std::filesystem::copy(s.Dir() / "data", again.DataDir(), std::filesystem::copy_options::recursive |
                                                                std::filesystem::copy_options::overwrite_existing);
  const auto r = again.Run("wait 1\ntap **/btnStartPanelStart\nwait 1.5\ndump " + again.File("menu.json") +
                           "\ntap **/btnStart\nwait 2\ndump " + again.File("board.json") +
                           "\ntap **/btnLaundryBag\nwait 1\ndump " + again.File("played.json") + "\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json menu = again.ReadJson("menu.json"), board = again.ReadJson("board.json");
  EXPECT_EQ(menu["guide"]["shown"], false);
  EXPECT_EQ(menu["prefs"]["IsNewPlayer"], 0) << "a tutorial that cannot start again is over";
  // Small level 2 shows that play resumes on the level that was left, not on 1-1.
  EXPECT_EQ(board["player"]["CurrentSmallLevel"], 2);
  EXPECT_EQ(board["guide"]["shown"], false);
  EXPECT_EQ(board["guide"]["maskTarget"], "") << "no hole over a board the tutorial did not deal";
  EXPECT_NE(again.ReadJson("played.json")["board"]["boxes"], board["board"]["boxes"]) << "the generator is free";
}

TEST(GuideE2E, AStuckBoardsGameOverPanelStaysAboveTheGuideAndTheStepComesBackAfterTheReset) {
  // Three kinds dealt from the start: the generator alone soon fills the board.
  PlaySession s(3, [](const std::string& table, Json& doc) { playe2e::EditFirstRow(table, doc, "CurrentMaxNumber", 3); },
                testsupport::Player::New);
  ASSERT_TRUE(s.Started());
  Pupil p(s);
  ToStepTwo(s, p);
  Json state;
  // Leaves on a stuck board or when the guide moves past step 2. The ASSERT after the loop accepts
  // only the first, so a deal that fills a box too early fails there with a clear message.
  for (int i = 0; i < 40; ++i) {
    state = s.Dump();
    if (state["levelEnd"]["gameOverShown"] == true || state["guide"]["guideId"] != 2) break;
    p.Tap("**/btnLaundryBag", 0.6);
  }
  ASSERT_EQ(state["levelEnd"]["gameOverShown"], true) << "the board did not get stuck";
  EXPECT_EQ(state["guide"]["shown"], false) << "the guide steps aside";
  EXPECT_NE(state["guide"]["targetParent"], "Common") << "the generator is back in its screen";
  // The reset takes two taps: this one opens a question, and btnReset in it deals the new board.
  // The ASSERT between them makes sure the question is up before it is answered.
  p.Tap("**/btnGameOverReset", 0.5);
  ASSERT_EQ(s.Dump()["levelEnd"]["resetShown"], true) << "the game-over panel takes taps";
  p.Tap("**/btnReset", 1.5);
  const Json after = s.Dump();
  EXPECT_EQ(after["levelEnd"]["gameOverShown"], false);
  EXPECT_EQ(after["guide"]["shown"], true) << "step 2 goes on over the new board";
  EXPECT_EQ(after["guide"]["targetParent"], "Common");
  EXPECT_EQ(after["guide"]["maskTarget"], "storageBox0");
  const Json box0 = NodeAt(s, "**/storageBox0");
  // The hole is measured against the box as it stands after the reset, so one left at an old place
  // would show up here.
  EXPECT_NEAR(after["guide"]["hole"][0].get<double>(), box0["rect"]["x"].get<double>(), 1.0);
}

}  // namespace
