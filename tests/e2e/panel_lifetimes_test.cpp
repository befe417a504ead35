// Through the real binary: a closing screen takes only its own animations,
// and the back key walks the screens top-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "dump_nodes.h"
#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

using dumpnodes::NodeNamed;

// Answers false both for a panel that is hidden and for one that the dump does not list, so a
// closed screen passes whether it was kept or removed.
bool PanelShown(const json& dump, const std::string& panel) {
  for (const auto& p : dump["panels"])
    if (p["name"] == panel) return p["shown"];
  return false;
}

// The shared opening of the scripts, from the start of the game to the play screen. It ends with a
// newline, so further commands can be appended directly.
const std::string kToPlay =
    "wait 1\n"
    "tap **/btnStartPanelStart\n"
    "wait 1\n"
    "tap Common/MainPanel/btnStart\n"
    "wait 1.5\n";

// Buys hint time and leaves by the pause popup without waiting for the coin counter. If closing
// the play screen also stopped the menu's counter, its text would stay at some number on the way.
TEST(PanelLifetimes, LeavingThePlayScreenAtOnceAfterABuyLetsTheMenuCounterEndOnTheTrueCoins) {
  testsupport::ScriptRun run;
  const auto r = run.Run(kToPlay +
                         "tap **/cueProp\n"  // no hint time yet: the popup offers it
                         "wait 0.3\n"
                         "tap **/btnSure\n"
                         "tap **/btnPause\n"
                         "wait 0.3\n"
                         "tap **/backHomeButton\n"
                         "wait 1\n"
                         "dump " + run.File("menu.json") + "\n"
                         "nodes **/MainPanel " + run.File("menuNodes.json") + "\n",
                         3);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json menu = run.ReadJson("menu.json");
  EXPECT_FALSE(PanelShown(menu, "StoragePanel"));
  EXPECT_GT(menu["player"]["CueCard"].get<int>(), 0) << "the hint time was bought";
  const json nodes = run.ReadJson("menuNodes.json");
  const json* coins = NodeNamed(nodes, "textCoinNumber");
  ASSERT_NE(coins, nullptr);
  // The text is compared with the coins of the dump taken just before, so no price has to be
  // written here. The second of waiting in the script gives the count its time to finish.
  EXPECT_EQ((*coins)["text"], std::to_string(menu["player"]["Coin"].get<int>()));
}

// Follows the back key through five presses: it opens the pause popup, closes it, asks on the menu
// whether to quit, takes the question back, and asks again so that the quit can be confirmed.
TEST(PanelLifetimes, TheBackKeyOpensPauseInPlayAndAsksBeforeQuittingFromTheMenu) {
  testsupport::ScriptRun run;
  const auto r = run.Run(kToPlay +
                         "key back\n"
                         "wait 0.3\n"
                         "dump " + run.File("paused.json") + "\n"
                         "key back\n"
                         "wait 0.3\n"
                         "dump " + run.File("resumed.json") + "\n"
                         "tap **/btnPause\n"
                         "wait 0.3\n"
                         "tap **/backHomeButton\n"
                         "wait 0.5\n"
                         "key back\n"
                         "wait 0.3\n"
                         "dump " + run.File("asking.json") + "\n"
                         "key back\n"
                         "wait 0.3\n"
                         "dump " + run.File("stayed.json") + "\n"
                         "key back\n"
                         "wait 0.3\n"
                         "tap **/btnQuitConfirm\n"
                         "wait 0.5\n"
                         "dump " + run.File("after-quit.json") + "\n",
                         3);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(run.ReadJson("paused.json")["levelEnd"]["pauseShown"]);
  const json resumed = run.ReadJson("resumed.json");
  EXPECT_FALSE(resumed["levelEnd"]["pauseShown"]) << "the popup takes the back key first";
  EXPECT_TRUE(PanelShown(resumed, "StoragePanel"));
  EXPECT_TRUE(PanelShown(run.ReadJson("asking.json"), "QuitConfirmPanel"));
  const json stayed = run.ReadJson("stayed.json");
  // The second press on the menu has to count as a no: the question goes away and the menu is
  // still there.
  EXPECT_FALSE(PanelShown(stayed, "QuitConfirmPanel"));
  EXPECT_TRUE(PanelShown(stayed, "MainPanel"));
  // The script asks for this dump after the confirmation, so the file can exist only if the game
  // ran on. The exit code checked above shows that it also ended without an error.
  EXPECT_FALSE(std::filesystem::exists(run.File("after-quit.json"))) << "confirming ends the game";
}

}  // namespace

namespace {

// The main menu and the play screen at a tall, a wide and a short window:
// the whole canvas shows, and a tap by path still lands on its button.
TEST(CanvasFit, EveryWindowShapeShowsTheWholeScreenAndTakesTaps) {
  std::filesystem::create_directories(STOWLARK_SCREENSHOT_DIR);
  // Each shape starts a game of its own, because the size is given on the command line.
  for (const auto& [w, h] : {std::pair{405, 877}, std::pair{1000, 700}, std::pair{405, 400}}) {
    testsupport::ScriptRun run;
    // The size is part of the picture names, so the three runs do not overwrite one another, and
    // it is added to the failure messages to tell which window failed.
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::string dir = STOWLARK_SCREENSHOT_DIR;
    const auto r = run.Run("wait 1\n"
                           "tap **/btnStartPanelStart\n"
                           "wait 1\n"
                           "shot " + dir + "/window_" + size + "_menu.png\n"
                           "tap Common/MainPanel/btnStart\n"
                           "wait 1.5\n"
                           "shot " + dir + "/window_" + size + "_play.png\n"
                           "nodes **/StoragePanel/storageBoxGenerator " + run.File("boxes.json") + "\n"
                           "dump " + run.File("play.json") + "\n",
                           3, {"--size", std::to_string(w), std::to_string(h)});
    ASSERT_EQ(r.exitCode, 0) << size << ": " << r.err;
    EXPECT_TRUE(PanelShown(run.ReadJson("play.json"), "StoragePanel")) << size;
    // Every box lies inside the canvas, below the strip and above the bar.
    for (const auto& n : run.ReadJson("boxes.json")) {
      // Skips the generator node itself and hidden nodes. The text is searched for anywhere in the
      // path, so the active nodes inside a box are held to the same bounds as the box.
      if (!n["active"] || n["path"].get<std::string>().find("(Clone)") == std::string::npos) continue;
      const auto& rect = n["rect"];
      EXPECT_GE(rect["x"].get<double>(), 0.0) << size;
      // The limits are those of the canvas, 720 by 1560, and not window pixels, so the same
      // numbers serve all three windows. A box at x 600 with a width of 100 ends at 700 and
      // passes.
      EXPECT_LE(rect["x"].get<double>() + rect["w"].get<double>(), 720.0) << size;
      EXPECT_GE(rect["y"].get<double>(), 0.0) << size;
      EXPECT_LE(rect["y"].get<double>() + rect["h"].get<double>(), 1560.0) << size;
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/window_" + size + "_play.png")) << size;
  }
}

}  // namespace

namespace {

// A buy in the shop starts the menu's count-down; closing the shop at once
// stops only the shop's own animations.
TEST(PanelLifetimes, ClosingTheShopDuringTheMenuCountLeavesTheCounterOnTheTrueCoins) {
  testsupport::ScriptRun run;
  std::filesystem::create_directories(STOWLARK_SCREENSHOT_DIR);
  const std::string shot = std::string(STOWLARK_SCREENSHOT_DIR) + "/shop.png";
  // The shop is closed right after the purchase, with no wait between the two taps, so the menu's
  // counter is still under way when the shop goes. The picture is taken before the buy.
  const auto r = run.Run("wait 1\n"
                         "tap **/btnStartPanelStart\n"
                         "wait 1\n"
                         "tap Common/MainPanel/btnShop\n"
                         "wait 0.5\n"
                         "shot " + shot + "\n"
                         "tap **/propCommodity/[0]/btnPurchase\n"
                         "tap Common/ShopPanel/shopFrame/btnClose\n"
                         "wait 1\n"
                         "dump " + run.File("menu.json") + "\n"
                         "nodes **/MainPanel " + run.File("menuNodes.json") + "\n",
                         3);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json menu = run.ReadJson("menu.json");
  EXPECT_FALSE(PanelShown(menu, "ShopPanel"));
  // Without this check the test could pass with no purchase made: the counter would match the
  // coins simply because neither had changed.
  EXPECT_LT(menu["player"]["Coin"].get<int>(), 500) << "the undo prop was bought";
  const json nodes = run.ReadJson("menuNodes.json");
  const json* coins = NodeNamed(nodes, "textCoinNumber");
  ASSERT_NE(coins, nullptr);
  // A count cut short by the closing shop would leave a number above the true coins here, since
  // the buy makes the counter run downwards.
  EXPECT_EQ((*coins)["text"], std::to_string(menu["player"]["Coin"].get<int>()));
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
