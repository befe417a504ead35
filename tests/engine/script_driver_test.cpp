/*
 * Feeds script text to a ScriptDriver over a headless host and checks the returned status, the two
 * output streams, the clicks received and the frames stepped. The fixture builds a small UI whose
 * buttons count their clicks, and most tests go through Run, which hands over a whole script. Such
 * a script is checked in full before its first step, while RunInteractive and RunLine execute
 * lines as they come, so the same bad line leaves different effects behind. Panels, sounds, dump
 * sections and app state are process-wide and have to be reset between tests.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/AppLifecycle.h"
#include "engine/app/HeadlessHost.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/StateDump.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"

namespace {

using engine::ScriptDriver;

// A panel that takes the back key.
class BackTaker : public engine::Panel {
 public:
  int backs = 0;

 protected:
  // Returning true claims the key. The panel stays open, so the next press arrives here as well.
  bool OnBack() override {
    ++backs;
    return true;
  }
};

// A headless host at a small size over an empty UI with two buttons,
// "left" and "right"; "cover" lies above "right" and takes its touches.
class ScriptDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // These services outlive a test, so panels, recorded sounds or dump sections left by an
    // earlier one would show up in this one's output.
    engine::PanelService::Instance().Reset();
    engine::AudioService::Instance().Reset();
    engine::StateDump::Clear();
    host_ = std::make_unique<engine::HeadlessHost>(360, 780);
    engine::Node& layer = engine::PanelService::Instance().LayerNode(engine::Layer::Common);
    left_ = AddButton(layer, "left", {200, 400}, &leftClicks_);
    right_ = AddButton(layer, "right", {500, 400}, &rightClicks_);
    engine::Node* cover = layer.CreateChild("cover");
    cover->SetWorldPosition({500, 400});
    cover->sizeDelta = {100, 100};
    cover->AddComponent<engine::Image>();
    // The process id keeps test processes running side by side out of each other's files. Tests
    // within one process reuse the name, which is why TearDown removes the directory.
    dir_ = std::filesystem::temp_directory_path() / ("stowlark-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    host_.reset();
    engine::PanelService::Instance().Reset();
    engine::StateDump::Clear();
    engine::Log::SetEcho(true);
    std::filesystem::remove_all(dir_);
  }

  // The listener holds the bare counter pointer, so the counter must outlive the button; the
  // fixture's members serve for that. Size 100 around `at` makes the left button span x 150 to 250
  // and y 350 to 450.
  engine::Node* AddButton(engine::Node& parent, const char* name, engine::Vec2 at, int* clicks) {
    engine::Node* n = parent.CreateChild(name);
    n->SetWorldPosition(at);
    n->sizeDelta = {100, 100};
    n->AddComponent<engine::Image>();
    n->AddComponent<engine::Button>().onClick.AddListener([clicks] { ++*clicks; });
    return n;
  }

  // Each call makes a new driver and empties both streams, so line numbers start again at 1 and
  // the text checked afterwards belongs to this script alone.
  int Run(const std::string& script) {
    out_.str("");
    err_.str("");
    std::istringstream in(script);
    ScriptDriver driver(*host_, out_, err_);
    return driver.RunScript(in);
  }
  std::string File(const char* name) const { return (dir_ / name).string(); }

  std::unique_ptr<engine::HeadlessHost> host_;
  engine::Node* left_ = nullptr;
  engine::Node* right_ = nullptr;
  int leftClicks_ = 0, rightClicks_ = 0;
  std::ostringstream out_, err_;
  std::filesystem::path dir_;
};

TEST_F(ScriptDriverTest, WaitAndFramesAdvanceWholeFramesOfGameTime) {
  // At 60 frames a second, 0.75 s is 45 frames; with the 15 asked for that makes 60 frames, or one
  // second. The comment, the blank line and "wait 0" add none.
  const double t0 = engine::GameClock::Now();
  const uint64_t f0 = engine::Time::FrameCount();
  EXPECT_EQ(Run("wait 0.75\nframes 15\n# a comment\n\nwait 0\n"), 0);
  EXPECT_EQ(engine::Time::FrameCount() - f0, 60u);
  EXPECT_NEAR(engine::GameClock::Now() - t0, 1.0, 1e-9);
}

TEST_F(ScriptDriverTest, TapGoesThroughHitTestingAndAdvancesOneFrame) {
  const uint64_t f0 = engine::Time::FrameCount();
  EXPECT_EQ(Run("tap **/left\ntap **/right\ntapat 200 400\n"), 0);
  // One click comes from the path and one from "tapat", which hits the button's centre by
  // position.
  EXPECT_EQ(leftClicks_, 2);
  EXPECT_EQ(rightClicks_, 0);  // "cover" lies above it and takes the touch
  EXPECT_EQ(engine::Time::FrameCount() - f0, 3u);
}

TEST_F(ScriptDriverTest, DragPressesMovesOverTenFramesAndReleases) {
  std::vector<engine::Vec2> moves;
  int begins = 0, ends = 0;
  auto& drag = left_->AddComponent<engine::DragHandler>();
  drag.onBeginDrag.AddListener([&](const engine::PointerEvent&) { ++begins; });
  drag.onDrag.AddListener([&](const engine::PointerEvent& e) { moves.push_back(e.position); });
  drag.onEndDrag.AddListener([&](const engine::PointerEvent& e) {
    ++ends;
    EXPECT_EQ(e.position, (engine::Vec2{300, 600}));
  });
  const uint64_t f0 = engine::Time::FrameCount();
  EXPECT_EQ(Run("drag **/left 300 600\n"), 0);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), (engine::Vec2{300, 600}));
  // Ten frames of movement and one more for the rest of the gesture.
  EXPECT_EQ(engine::Time::FrameCount() - f0, 11u);
  EXPECT_EQ(leftClicks_, 0);  // a drag is not a click
}

TEST_F(ScriptDriverTest, TypeFillsTheFocusedFieldAndFailsWithoutOne) {
  auto& field = left_->AddComponent<engine::InputField>();
  // Nothing has the focus yet, so the step fails when it runs, unlike an unknown command, which is
  // refused beforehand. Everything after "type " is the text, its inner space included.
  EXPECT_EQ(Run("type GIFT 2026\n"), ScriptDriver::kStepFailed);
  EXPECT_NE(err_.str().find("line 1"), std::string::npos) << err_.str();
  field.Focus();
  EXPECT_EQ(Run("type GIFT 2026\n"), 0);
  EXPECT_EQ(field.Text(), "GIFT 2026");
}

TEST_F(ScriptDriverTest, KeyBackGoesToTheShownPanels) {
  auto* panel = engine::PanelService::Instance().Open<BackTaker>();
  EXPECT_EQ(Run("key back\nkey back\n"), 0);
  EXPECT_EQ(panel->backs, 2);
}

TEST_F(ScriptDriverTest, DumpWritesTheRegisteredSectionsAndSoundsSinceTheLastDump) {
  engine::StateDump::Register("time", [] { return nlohmann::ordered_json(7); });
  // Taking the sounds also empties the record. The first dump therefore holds the click's sound
  // and the second, written to the file with no tap in between, holds an empty array.
  engine::StateDump::Register("sounds", [] {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (auto& s : engine::AudioService::Instance().TakePlayedSounds()) out.push_back(s);
    return out;
  });
  left_->GetComponent<engine::Button>()->onClick.AddListener(
      [] { engine::AudioService::Instance().PlaySound("clickSound"); });
  EXPECT_EQ(Run("tap **/left\ndump -\ndump " + File("state.json") + "\n"), 0);
  EXPECT_EQ(out_.str(), "{\"time\":7,\"sounds\":[\"clickSound\"]}\n");
  std::ifstream saved(File("state.json"));
  auto json = nlohmann::json::parse(saved);
  EXPECT_EQ(json["sounds"], nlohmann::json::array());
}

TEST_F(ScriptDriverTest, NodesDescribesTheSubtreeDepthFirst) {
  // An inactive node is still listed, with "active" false, so the count stays at four: the layer,
  // "left", "right" and "cover". The last has no Button, hence a null "interactable" rather than
  // false.
  right_->SetActive(false);
  EXPECT_EQ(Run("nodes Common -\n"), 0);
  auto nodes = nlohmann::json::parse(out_.str());
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0]["path"], "Common");
  EXPECT_EQ(nodes[1]["path"], "Common/left");
  EXPECT_EQ(nodes[1]["active"], true);
  EXPECT_EQ(nodes[1]["interactable"], true);
  EXPECT_EQ(nodes[1]["color"], "#FFFFFFFF");
  EXPECT_EQ(nodes[1]["rect"], (nlohmann::json{{"x", 150}, {"y", 350}, {"w", 100}, {"h", 100}}));
  EXPECT_EQ(nodes[2]["active"], false);
  EXPECT_TRUE(nodes[3]["interactable"].is_null());
}

TEST_F(ScriptDriverTest, ShotWritesAPngOfTheHostSize) {
  EXPECT_EQ(Run("shot " + File("a.png") + "\n"), 0);
  SDL_Surface* png = IMG_Load(File("a.png").c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 360);
  EXPECT_EQ(png->h, 780);
  SDL_FreeSurface(png);
  // The missing directory is not created; the step fails instead.
  EXPECT_EQ(Run("shot " + File("no/such/dir/a.png") + "\n"), ScriptDriver::kStepFailed);
}

TEST_F(ScriptDriverTest, WindowAndAppSignalsTakeTheGameAwayAndBackLikeAWindow) {
  // Each script is followed by "wait 1", which succeeds even while the game is away but then steps
  // no frames. Losing the focus, low memory and the terminate signal do not count as going away.
  const struct {
    const char* script;
    bool away;
  } cases[] = {
      {"window minimize\n", true},
      {"window hide\n", true},
      {"app background\n", true},
      {"window minimize\nwindow restore\n", false},
      {"window hide\nwindow show\n", false},
      {"app background\napp foreground\n", false},
      {"window blur\n", false},
      {"app lowmemory\napp terminate\n", false},
  };
  for (const auto& c : cases) {
    // The background state is process-wide: without this, a row that ends in the background would
    // carry over into the next one.
    engine::AppLifecycle::Reset();
    const uint64_t f0 = engine::Time::FrameCount();
    EXPECT_EQ(Run(std::string(c.script) + "wait 1\n"), 0) << c.script;
    EXPECT_EQ(engine::AppLifecycle::InBackground(), c.away) << c.script;
    EXPECT_EQ(engine::Time::FrameCount() == f0, c.away) << c.script << ": frames step only in the foreground";
  }
  engine::AppLifecycle::Reset();
}

TEST_F(ScriptDriverTest, WindowResizeGivesTheHostANewSize) {
  // The picture takes the new size with no frame asked for in between.
  EXPECT_EQ(Run("window resize 200 500\nshot " + File("a.png") + "\n"), 0);
  SDL_Surface* png = IMG_Load(File("a.png").c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 200);
  EXPECT_EQ(png->h, 500);
  SDL_FreeSurface(png);
}

TEST_F(ScriptDriverTest, QuitStopsTheScript) {
  // Stopping by "quit" is a success, so the status is 0 although a line was left unread.
  EXPECT_EQ(Run("tap **/left\nquit\ntap **/left\n"), 0);
  EXPECT_EQ(leftClicks_, 1);
}

TEST_F(ScriptDriverTest, ALineThatIsNotACommandFailsWithStatus2BeforeAnythingRuns) {
  const uint64_t f0 = engine::Time::FrameCount();
  EXPECT_EQ(Run("tap **/left\nframes 5\njump high\n"), ScriptDriver::kNotACommand);
  EXPECT_EQ(err_.str(), "stowlark: script line 3 is not a command: jump high\n");
  EXPECT_EQ(leftClicks_, 0);
  EXPECT_EQ(engine::Time::FrameCount(), f0);
}

TEST_F(ScriptDriverTest, APathThatMatchesNoActiveNodeFailsWithStatus3NamingLineAndPath) {
  right_->SetActive(false);
  // Three ways to miss: no node of that name, a node that exists but is inactive, and a child
  // index under "left", which has no children.
  for (const char* path : {"**/nowhere", "Common/right", "Common/left/[0]"}) {
    const std::string script = std::string("tap **/left\ntap ") + path + "\ntap **/left\n";
    // Only the counter needs clearing by hand here; Run empties the error text, so a match cannot
    // come from the previous path.
    leftClicks_ = 0;
    EXPECT_EQ(Run(script), ScriptDriver::kStepFailed) << path;
    EXPECT_EQ(leftClicks_, 1) << path;  // the line after the failure does not run
    EXPECT_NE(err_.str().find("line 2"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(path), std::string::npos) << err_.str();
  }
}

TEST_F(ScriptDriverTest, InteractiveRunsEachLineAsItComesAndStopsAtABadOne) {
  std::istringstream in("tap **/left\ndump -\ntap **/left\nbogus\ntap **/left\n");
  engine::StateDump::Register("time", [] { return nlohmann::ordered_json(1); });
  ScriptDriver driver(*host_, out_, err_);
  EXPECT_EQ(driver.RunInteractive(in), ScriptDriver::kNotACommand);
  // The two taps before "bogus" have already run by the time it is read, and the one after it
  // never does. Given to Run, the same text would have produced no click.
  EXPECT_EQ(leftClicks_, 2);
  EXPECT_EQ(out_.str(), "{\"time\":1}\n");
  EXPECT_EQ(err_.str(), "stowlark: script line 4 is not a command: bogus\n");
}

TEST_F(ScriptDriverTest, OneLineAtATimeKeepsGoingAfterABadLineAndNumbersLinesAcrossCalls) {
  engine::StateDump::Register("time", [] { return nlohmann::ordered_json(1); });
  ScriptDriver driver(*host_, out_, err_);
  EXPECT_EQ(driver.RunLine("tap **/left"), ScriptDriver::kDone);
  EXPECT_EQ(driver.RunLine(""), ScriptDriver::kDone);
  EXPECT_EQ(driver.RunLine("bogus"), ScriptDriver::kNotACommand);
  EXPECT_EQ(err_.str(), "stowlark: script line 3 is not a command: bogus\n");
  EXPECT_EQ(driver.RunLine("tap **/nowhere"), ScriptDriver::kStepFailed);
  EXPECT_NE(err_.str().find("line 4"), std::string::npos) << err_.str();
  EXPECT_EQ(driver.RunLine("dump -"), ScriptDriver::kDone);
  EXPECT_EQ(out_.str(), "{\"time\":1}\n");
  EXPECT_EQ(driver.RunLine("tap **/left"), ScriptDriver::kDone);
  EXPECT_EQ(leftClicks_, 2);
}

}  // namespace

// Input at the edges: a byte-order mark, an endless line (seekable or from
// a pipe), a number in another notation, a stream that fails.
TEST_F(ScriptDriverTest, InputAtTheEdgesEndsWithAClearStatus) {
  // Ten bytes over the limit, enough to be refused as too long before its content matters.
  const std::string endless(ScriptDriver::kMaxLineBytes + 10, 'x');
  const struct {
    const char* what;
    std::string script;
    int status;
    const char* says;  // in the error text; "" for none
    int clicks;
  } cases[] = {
      {"a byte-order mark before line 1", "\xEF\xBB\xBFtap **/left\n", ScriptDriver::kDone, "", 1},
      {"a byte-order mark on line 2", "tap **/left\n\xEF\xBB\xBFtap **/left\n", ScriptDriver::kNotACommand, "line 2", 0},
      {"an endless line", "tap **/left\n" + endless + "\ntap **/left\n", ScriptDriver::kNotACommand,
       "line 2 is not a command: longer than", 0},
      {"wait in hexadecimal", "wait 0x10\n", ScriptDriver::kNotACommand, "wait 0x10", 0},
      {"wait inf", "wait inf\n", ScriptDriver::kNotACommand, "wait inf", 0},
      {"wait 1e-3", "wait 1e-3\ntap **/left\n", ScriptDriver::kDone, "", 1},
  };
  for (const auto& c : cases) {
    leftClicks_ = 0;
    EXPECT_EQ(Run(c.script), c.status) << c.what << ": " << err_.str();
    if (*c.says) EXPECT_NE(err_.str().find(c.says), std::string::npos) << c.what << ": " << err_.str();
    EXPECT_EQ(leftClicks_, c.clicks) << c.what;
    // The same from a pipe (a stream that cannot seek), line by line.
    std::istringstream piped(c.script);
    // This driver is not made by Run, so the error text has to be emptied here, or the earlier
    // run's message would satisfy the search below. Clicks are not compared, since line by line
    // the tap before a bad line does run.
    err_.str("");
    leftClicks_ = 0;
    ScriptDriver driver(*host_, out_, err_);
    EXPECT_EQ(driver.RunInteractive(piped), c.status) << c.what << " (interactive)";
    if (*c.says) EXPECT_NE(err_.str().find(c.says), std::string::npos) << c.what << ": " << err_.str();
  }
  // A stream that breaks is not a finished script.
  std::istringstream broken("tap **/left\n");
  // With the bad bit set no line can be read, which looks like the end of input unless the driver
  // checks the stream's state.
  broken.setstate(std::ios::badbit);
  ScriptDriver driver(*host_, out_, err_);
  EXPECT_EQ(driver.RunInteractive(broken), ScriptDriver::kUnreadable);
}
