// Title screen → main menu → play screen through the real binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "dump_nodes.h"
#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

using dumpnodes::NodeNamed;
using dumpnodes::PackagedTable;

// Keeps the order of the dump, in which a screen opened later comes after those beneath it. The
// tests rely on this when they take back() as the topmost screen. Panels that are listed but not
// shown are left out.
std::vector<std::string> PanelNames(const json& dump) {
  std::vector<std::string> names;
  for (const auto& p : dump["panels"])
    if (p["shown"]) names.push_back(p["name"]);
  return names;
}

bool Contains(const json& list, const std::string& value) {
  for (const auto& v : list)
    if (v == value) return true;
  return false;
}

// One script walks through the three screens and writes a file at each stop. The checks run after
// the game has ended, so each has to read the file of its own moment.
TEST(MenuFlow, TitleThenMainMenuThenPlayScreenWithItsGoals) {
  testsupport::ScriptRun run;
  std::filesystem::create_directories(STOWLARK_SCREENSHOT_DIR);
  const std::string shot = std::string(STOWLARK_SCREENSHOT_DIR) + "/main_menu.png";
  // Removes the picture of an earlier run, which would otherwise satisfy the size check even if
  // this run wrote none.
  std::filesystem::remove(shot);
  const auto r = run.Run("wait 1\n"
                         "dump " + run.File("title.json") + "\n"
                         "tap **/btnStartPanelStart\n"
                         "wait 1\n"
                         "dump " + run.File("menu.json") + "\n"
                         "nodes **/MainPanel " + run.File("menuNodes.json") + "\n"
                         "shot " + shot + "\n"
                         "tap Common/MainPanel/btnStart\n"
                         "wait 1.5\n"
                         "dump " + run.File("play.json") + "\n"
                         "nodes **/StoragePanel/target " + run.File("strip.json") + "\n",
                         3);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  EXPECT_EQ(PanelNames(run.ReadJson("title.json")), std::vector<std::string>{"StartPanel"});

  const json menu = run.ReadJson("menu.json");
  // The title screen is still listed as shown beneath the menu, so both names are expected, the
  // menu last.
  EXPECT_EQ(PanelNames(menu), (std::vector<std::string>{"StartPanel", "MainPanel"}));
  EXPECT_TRUE(Contains(menu["sounds"], "clickSound"));

  const json nodes = run.ReadJson("menuNodes.json");
  // The expected name and sprites are read from the packaged table, so an edit of its first level
  // changes the expectation along with the game.
  const json levels = PackagedTable("LevelConfig");
  ASSERT_TRUE(levels.is_array());
  const json* name = NodeNamed(nodes, "characterName");
  // NodeNamed gives a pointer that is null when nothing matches, so the test has to stop here
  // before the pointer is followed.
  ASSERT_NE(name, nullptr);
  EXPECT_EQ((*name)["text"], levels[0]["LevelName"]);
  EXPECT_EQ((*NodeNamed(nodes, "character"))["sprite"], levels[0]["CharacterImageAddress"]);
  EXPECT_EQ((*NodeNamed(nodes, "mysteryBox"))["sprite"], levels[0]["MysteryBoxAddress"]);
  const json* coins = NodeNamed(nodes, "textCoinNumber");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ((*coins)["text"], std::to_string(menu["player"]["Coin"].get<int>())) << "the count-up has ended";
  int entries = 0;
  for (const auto& n : nodes) {
    const std::string path = n["path"];
    // The level entries are clones with the same path, so they can be told apart by their order
    // alone. The counter is raised before the comparison, so the first must read "1" and the last
    // "10".
    if (path.find("levelGenerator/levelTemplate(Clone)/levelName") != std::string::npos && n["active"]) {
      ++entries;
      EXPECT_EQ(n["text"], std::to_string(entries));
    }
  }
  EXPECT_EQ(entries, 10);
  EXPECT_GT(std::filesystem::file_size(shot), 20000u) << "a screenshot of the main menu";

  const json play = run.ReadJson("play.json");
  const auto shown = PanelNames(play);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "StoragePanel");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "MainPanel"), shown.end()) << "the menu stays open underneath";
  int tiles = 0;
  for (const auto& box : play["board"]["boxes"]) tiles += static_cast<int>(box["items"].size());
  EXPECT_GT(tiles, 0) << "the opening fill dropped tiles";

  const json strip = run.ReadJson("strip.json");
  const json* title = NodeNamed(strip, "targetTitleText");
  ASSERT_NE(title, nullptr);
  int remaining = 0;
  // Adds 1 for each goal still above the progress. With goals 3, 5 and 7 and a progress of 5 only
  // the 7 counts, since a goal that has been met exactly is done.
  for (int goal : play["board"]["targets"]) remaining += goal > play["board"]["progress"].get<int>();
  EXPECT_EQ((*title)["text"], "再升<color=#D1FF77>" + std::to_string(remaining) + "</color>级获得新手办");
  const std::string row = "targetGenerator/targetExample(Clone)";
  size_t rows = 0;
  for (const auto& n : strip) {
    const std::string path = n["path"];
    // Tests for a path that ends in the row's own name, so the cells inside a row, whose paths run
    // on after it, are not counted as rows.
    rows += n["active"] && path.size() > row.size() && path.compare(path.size() - row.size(), row.size(), row) == 0;
  }
  EXPECT_EQ(rows, play["board"]["targets"].size()) << "one strip row per goal";
}

// On a phone the back key leaves whatever the menu opened, back to the
// menu; only on the menu itself does it ask whether to quit.
TEST(MenuFlow, TheBackKeyClosesEveryScreenOfTheMenuWithoutAskingToQuit) {
  const struct {
    const char* button;
    const char* panel;
  } screens[] = {
      {"btnShop", "ShopPanel"},         {"btnIllustrated", "IllustratedPanel"},
      {"btnSet", "SetPanel"},           {"btnFitment", "FitmentPanel"},
      {"btnGetCoin", "GetCoinPanel"},   {"btnGetDecoration", "GetDecorationPanel"},
  };
  testsupport::ScriptRun run;
  // All the screens are visited in one run. Each adds a tap, a dump with the screen open, the back
  // key and a second dump, so a screen that failed to close would also upset those after it.
  std::string script = "wait 1\ntap **/btnStartPanelStart\nwait 1.5\n";
  for (const auto& s : screens)
    script += std::string("tap **/") + s.button + "\nwait 1\ndump " + run.File(std::string(s.panel) + ".json") +
              "\nkey back\nwait 0.5\ndump " + run.File(std::string(s.panel) + "-back.json") + "\n";
  // With everything closed again, one more back key is pressed on the menu itself; this is the one
  // that must bring up the question.
  script += "key back\nwait 0.5\ndump " + run.File("menu-back.json") + "\n";
  const auto r = run.Run(script, 3);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const auto& s : screens) {
    SCOPED_TRACE(s.panel);
    const auto open = PanelNames(run.ReadJson(std::string(s.panel) + ".json"));
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.back(), s.panel);
    // The whole list is compared, so both a screen left open and a quit question that came too
    // early would fail.
    EXPECT_EQ(PanelNames(run.ReadJson(std::string(s.panel) + "-back.json")),
              (std::vector<std::string>{"StartPanel", "MainPanel"}));
  }
  EXPECT_EQ(PanelNames(run.ReadJson("menu-back.json")),
            (std::vector<std::string>{"StartPanel", "MainPanel", "QuitConfirmPanel"}));
}

}  // namespace
