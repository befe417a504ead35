// Settings (redeem codes, the music switch), the album and the
// get-decoration panel through the real binary, with screenshots.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "dump_nodes.h"
#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

// Script prefix that gets past the start panel; each script in these tests begins with it. It ends
// in a newline, so the next command can be appended directly, and callers wrap it in std::string
// because two char pointers cannot be joined with +.
const char* kOpenMenu =
    "wait 1\n"
    "tap **/btnStartPanelStart\n"
    "wait 1\n";

// Gives the path for a screenshot and deletes the picture of an earlier run, so a file found there
// afterwards came from this one. It runs while the script text is being built, before the game
// starts. `name` comes without its extension.
std::string FreshShot(const std::string& name) {
  std::filesystem::create_directories(STOWLARK_SCREENSHOT_DIR);
  const std::string path = std::string(STOWLARK_SCREENSHOT_DIR) + "/" + name + ".png";
  std::filesystem::remove(path);
  return path;
}

using dumpnodes::PackagedTable;

// The node of a `nodes` dump whose path ends with `suffix`.
const json* NodeEnding(const json& nodes, const std::string& suffix) {
  // The first match in dump order wins. The result points into `nodes`, so the dump must stay
  // alive, in a named variable, for as long as the pointer is used.
  for (const auto& n : nodes) {
    const std::string path = n["path"];
    // The length check comes first because the subtraction is unsigned: a path shorter than the
    // suffix would wrap round to a huge offset and make compare throw.
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) return &n;
  }
  return nullptr;
}

// A string field of a node; empty when the node has none.
std::string Field(const json& node, const char* key) {
  auto it = node.find(key);
  // A field that is present but holds a number, a bool or null also reads as empty, where
  // get<std::string>() would throw.
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The text of the first node whose path ends with `suffix`. A node that is not in the dump gives
// "<missing>" instead of an empty string, so an expectation of "" fails when the node is gone and
// passes only for a node whose text is really blank or absent.
std::string TextAt(const json& nodes, const std::string& suffix) {
  const json* n = NodeEnding(nodes, suffix);
  return n ? Field(*n, "text") : std::string("<missing>");
}

// A panel that is not listed counts as not shown, so a false result does not prove that the name
// exists. The search goes on past a hidden entry of the same name.
bool ShownIn(const json& dump, const std::string& panel) {
  for (const auto& p : dump["panels"])
    if (p["name"] == panel && p["shown"]) return true;
  return false;
}

// One run enters the code three times: in lower case, as written, and as written again. A second
// run on the same data then enters it once more. Each stage writes its own dump, and the checks
// compare them after the game has exited.
TEST(SettingsE2E, TheFirstCodePaysOnceIsCaseSensitiveAndStaysUsedAfterARestart) {
  const json codes = PackagedTable("SDKConfig");
  ASSERT_TRUE(codes.is_array() && !codes.empty());
  // The code is read from the packaged table, but the amounts expected below (500 coins, 10
  // decorations) are literals. Changing the first row's reward means changing them too.
  const std::string code = codes[0]["SDKString"];
  std::string lower = code;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A code without capitals would be unchanged by lowering, and the first entry would then redeem
  // it instead of testing the case rule.
  ASSERT_NE(lower, code);

  testsupport::ScriptRun run;
  auto r = run.Run(std::string(kOpenMenu) +
                       "tap **/btnSet\n"
                       "wait 0.5\n"
                       "shot " + FreshShot("settings") + "\n"
                       "dump " + run.File("before.json") + "\n"
                       "tap **/btnCDKEYFrame\n"
                       "tap **/inputFrame\n"
                       "type " + lower + "\n"
                       "tap **/btnRedeemSure\n"
                       "wait 0.3\n"
                       "nodes **/SetPanel " + run.File("lower.json") + "\n"
                       "shot " + FreshShot("settings_wrong_code") + "\n"
                       "wait 1.2\n"
                       "tap **/inputFrame\n"
                       "type " + code + "\n"
                       "shot " + FreshShot("settings_code_entry") + "\n"
                       "tap **/btnRedeemSure\n"
                       "wait 0.3\n"
                       "nodes **/CDKAwardPanel " + run.File("sheet.json") + "\n"
                       "shot " + FreshShot("settings_award_sheet") + "\n"
                       "tap **/btnCDKGetAward\n"
                       "wait 1.5\n"
                       "dump " + run.File("taken.json") + "\n"
                       "tap **/inputFrame\n"
                       "type " + code + "\n"
                       "tap **/btnRedeemSure\n"
                       "wait 0.3\n"
                       "nodes **/SetPanel " + run.File("again.json") + "\n"
                       "dump " + run.File("again_dump.json") + "\n"
                       "wait 1.2\n"
                       "tapat 360 1500\n"
                       "tap **/btnSpecialThanks\n"
                       "wait 0.3\n"
                       "shot " + FreshShot("settings_credits") + "\n",
                   5);
  // Stops here on failure, with the game's error output as the message, since the checks below
  // need the dumps that the script writes.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json before = run.ReadJson("before.json");
  EXPECT_TRUE(ShownIn(before, "SetPanel"));

  const json lowerNodes = run.ReadJson("lower.json");
  EXPECT_EQ(TextAt(lowerNodes, "CDKTipsText/textTIps"), "没有这个兑换码哦，检查一下再试试（注意大小写）");
  EXPECT_EQ(TextAt(lowerNodes, "inputFrame/inputText"), "") << "a wrong code is cleared";
  // The award sheet lies under SetPanel in the tree, and the dump lists inactive nodes as well, so
  // a closed sheet is found with active false.
  EXPECT_EQ((*NodeEnding(lowerNodes, "/CDKAwardPanel"))["active"], false);

  const json sheet = run.ReadJson("sheet.json");
  EXPECT_EQ(sheet.at(0)["active"], true);
  EXPECT_EQ(TextAt(sheet, "awardExample(Clone)/propNumber"), "500");

  const json taken = run.ReadJson("taken.json");
  // Differences are used so the starting balance does not matter. `before` was dumped ahead of the
  // lower-case attempt, so exactly 500 also shows that the wrong code paid nothing.
  EXPECT_EQ(taken["player"]["Coin"].get<int>() - before["player"]["Coin"].get<int>(), 500);
  EXPECT_EQ(taken["player"]["Decoration"].get<int>() - before["player"]["Decoration"].get<int>(), 10);

  const json again = run.ReadJson("again.json");
  EXPECT_EQ(TextAt(again, "CDKTipsText/textTIps"), "已领取该奖励");
  EXPECT_EQ(TextAt(again, "inputFrame/inputText"), "") << "a used code is cleared: the next one starts fresh";
  EXPECT_EQ(run.ReadJson("again_dump.json")["player"]["Coin"], taken["player"]["Coin"]);

  // A new run of the game on the same data folder.
  r = run.Run(std::string(kOpenMenu) +
                  "tap **/btnSet\n"
                  "wait 0.5\n"
                  "tap **/btnCDKEYFrame\n"
                  "tap **/inputFrame\n"
                  "type " + code + "\n"
                  "tap **/btnRedeemSure\n"
                  "wait 0.3\n"
                  "nodes **/SetPanel " + run.File("restart.json") + "\n"
                  "dump " + run.File("restart_dump.json") + "\n",
              6);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(TextAt(run.ReadJson("restart.json"), "CDKTipsText/textTIps"), "已领取该奖励");
  // Equal coins after the restart show two things: the reward was saved, and the repeated code did
  // not pay again.
  EXPECT_EQ(run.ReadJson("restart_dump.json")["player"]["Coin"], taken["player"]["Coin"]);
}

TEST(SettingsE2E, MusicSwitchedOffInSettingsStaysOffAfterARestart) {
  testsupport::ScriptRun run;
  // The switched dump follows the tap with no wait in between, so it catches the state while the
  // switch is still sliding. A wait there would let a delayed stop pass.
  auto r = run.Run(std::string(kOpenMenu) +
                       "dump " + run.File("on.json") + "\n"
                       "tap **/btnSet\n"
                       "wait 0.5\n"
                       "tap **/toggleMusic\n"
                       "dump " + run.File("switched.json") + "\n"
                       "wait 0.3\n"
                       "shot " + FreshShot("settings_music_off") + "\n",
                   8);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(run.ReadJson("on.json")["audio"]["music"], "Ukulele Song");
  const json switched = run.ReadJson("switched.json");
  EXPECT_EQ(switched["audio"]["music"], "") << "stopped at once, not after the slide";
  EXPECT_EQ(switched["prefs"]["musicState"], 0);

  // The dump comes before the settings are opened, so the silence must come from the stored
  // preference and not from anything the panel does when it appears.
  r = run.Run(std::string(kOpenMenu) +
                  "dump " + run.File("restart.json") + "\n"
                  "tap **/btnSet\n"
                  "wait 0.5\n"
                  "nodes **/toggleMusic " + run.File("toggle.json") + "\n"
                  "nodes **/musicRow " + run.File("row.json") + "\n",
              9);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json restart = run.ReadJson("restart.json");
  EXPECT_EQ(restart["prefs"]["musicState"], 0);
  EXPECT_EQ(restart["audio"]["music"], "") << "no music plays";
  const json toggle = run.ReadJson("toggle.json");
  // Sprites and label are checked besides the preference, because the panel has to draw the
  // restored state as well as obey it.
  EXPECT_EQ((*NodeEnding(toggle, "toggleMusic/Background"))["sprite"], "musicCloseIcon");
  EXPECT_EQ((*NodeEnding(toggle, "toggleMusic/musicFrame"))["sprite"], "closeFrame");
  EXPECT_EQ(TextAt(run.ReadJson("row.json"), "textMusicState"), "关闭");
}

// The strip's normalised position from the rectangles of its viewport and
// content.
double StripPosition(const json& nodes) {
  const json* view = NodeEnding(nodes, "/detailScrollRect");
  const json* content = NodeEnding(nodes, "/detailCharacterGeneratorContent");
  // -1 lies outside the 0 to 1 scale, so a missing node fails each expected position.
  if (!view || !content) return -1;
  // How far the content can scroll: its width beyond that of the viewport.
  const double range = (*content)["rect"]["w"].get<double>() - (*view)["rect"]["w"].get<double>();
  // Content that fits in the viewport cannot scroll; returning 0 also avoids dividing by zero.
  if (range <= 0) return 0;
  // Example: a viewport at x 100, 600 wide, over content at x -500, 1800 wide, gives (100 + 500) /
  // 1200 = 0.5, the middle.
  return ((*view)["rect"]["x"].get<double>() - (*content)["rect"]["x"].get<double>()) / range;
}

TEST(AlbumE2E, ThreeClearedLevelsGiveThreeColouredCardsAStripAndTenBoxes) {
  testsupport::ScriptRun run;
  // Must be written before the run, as the game's saved progress. The temporary stream closes at
  // the end of the statement, so the text is on disk by then. Despite its name, LevelLocked true
  // goes with a level whose card is expected in colour.
  std::ofstream(run.DataDir() / "LevelData.json")
      << R"([{"LevelID":1,"LevelLocked":true},{"LevelID":2,"LevelLocked":true},{"LevelID":3,"LevelLocked":true}])";
  std::string script = std::string(kOpenMenu) +
                       "tap **/btnIllustrated\n"
                       "wait 0.5\n"
                       "nodes **/CharacterGeneratorContent " + run.File("cards.json") + "\n"
                       "shot " + FreshShot("album") + "\n";
  // Opens the details of each cleared level in turn and dumps them, with a screenshot for the
  // middle one. The first two are closed again to reach the next card; the third stays open
  // because the mystery box button is tapped from there.
  for (int i : {0, 1, 2})
    script += "tap **/CharacterGeneratorContent/[" + std::to_string(i) + "]/normalFrame\n"
              "wait 0.3\n"
              "nodes **/IllustratedDetailsPanel " + run.File("strip" + std::to_string(i) + ".json") + "\n" +
              (i == 1 ? "shot " + FreshShot("album_details") + "\n" : std::string()) +
              (i < 2 ? "tap **/btnClose\nwait 0.2\n" : std::string());
  // The box view is dumped before the two closing taps. The first tap closes the details and the
  // second the album, which the last check relies on.
  script += "tap **/btnMysteryBox\n"
            "wait 0.3\n"
            "nodes **/mysteryBoxShow " + run.File("boxes.json") + "\n"
            "nodes **/btnMysteryBox " + run.File("button.json") + "\n"
            "shot " + FreshShot("album_mystery_boxes") + "\n"
            "tap **/btnClose\n"
            "tap **/btnClose\n"
            "wait 0.2\n"
            "dump " + run.File("closed.json") + "\n";
  const auto r = run.Run(script, 4);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const json levels = PackagedTable("LevelConfig");
  const json cards = run.ReadJson("cards.json");
  int coloured = 0, silhouettes = 0;
  for (const auto& n : cards) {
    const std::string path = n["path"];
    // "/character" is ten characters long. The slash keeps out nodes whose names merely end in
    // "character".
    if (path.size() < 10 || path.compare(path.size() - 10, 10, "/character") != 0) continue;
    const std::string colour = Field(n, "color");
    // A white tint leaves the picture's colours as they are, while opaque black turns it into a
    // silhouette. The comparisons add 0 or 1, and a card in any other tint lands in neither count.
    coloured += colour == "#FFFFFFFF";
    silhouettes += colour == "#000000FF";
  }
  EXPECT_EQ(coloured, 3);
  EXPECT_EQ(silhouettes, static_cast<int>(levels.size()) - 3);

  // Three cleared levels spread evenly over the strip: index / (3 - 1) gives 0, 0.5 and 1.
  const double expected[] = {0.0, 0.5, 1.0};
  for (int i : {0, 1, 2}) {
    const json strip = run.ReadJson("strip" + std::to_string(i) + ".json");
    EXPECT_NEAR(StripPosition(strip), expected[i], 0.01) << "level " << i + 1;
    EXPECT_EQ(TextAt(strip, "nameText"), levels[i]["LevelName"]);
  }

  const json rows = PackagedTable("StorageItemLevelConfig");
  std::vector<std::string> figures;
  // Level 3 is the one whose details were left open, so its rows, in table order, are the expected
  // figures.
  for (const auto& row : rows)
    if (row["LevelId"] == 3) figures.push_back(row["ItemMaxAddress"]);
  std::vector<std::string> shown;
  for (const auto& n : run.ReadJson("boxes.json"))
    if (n["active"] && n["path"].get<std::string>().find("/mysteryBox") != std::string::npos &&
        !Field(n, "sprite").empty())
      shown.push_back(n["sprite"]);
  // The literal count catches a table that lost rows, where the two lists would still agree with
  // each other.
  EXPECT_EQ(shown.size(), 10u);
  // Comparing vectors checks the order of the boxes as well as their pictures.
  EXPECT_EQ(shown, figures);
  const json button = run.ReadJson("button.json");
  EXPECT_EQ(button.at(0)["sprite"], "characterBack");
  EXPECT_EQ(TextAt(button, "btnMysteryBoxText"), "角色");
  EXPECT_FALSE(ShownIn(run.ReadJson("closed.json"), "IllustratedPanel")) << "details first, then the album";
}

// The day of `t` in the local time zone, as zero-padded year-month-day, the form in which the
// game's date preference is compared and seeded below. The ten characters and the terminator fit
// the buffer.
std::string LocalDay(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

TEST(GetDecorationE2E, FiveAdvertsGiveFiftyFragmentsThenTheButtonIsInert) {
  testsupport::ScriptRun run;
  std::string script = std::string(kOpenMenu) +
                       "dump " + run.File("before.json") + "\n"
                       "tap **/btnGetDecoration\n"
                       "wait 0.5\n"
                       "shot " + FreshShot("get_decoration") + "\n";
  // Each round opens the question, accepts it, waits out the advert and closes it. The last wait
  // matters: the next round's first tap needs the question gone.
  for (int i = 0; i < 5; ++i)
    script += "tap **/btnGetDecorationBuy\n"
              "wait 0.3\n"
              "tap **/btnTipsAdd\n"
              "wait 5.5\n"
              "tap **/btnAdClose\n"
              // The question closes itself once its advert paid.
              "wait 1.5\n";
  // `after` is dumped before the sixth tap and `inert` after it, so the payout and the refusal are
  // checked apart.
  script += "dump " + run.File("after.json") + "\n"
            "nodes **/GetDecorationPanel " + run.File("panel.json") + "\n"
            "shot " + FreshShot("get_decoration_used_up") + "\n"
            "tap **/btnGetDecorationBuy\n"
            "wait 0.3\n"
            "dump " + run.File("inert.json") + "\n";
  const auto r = run.Run(script, 10);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json before = run.ReadJson("before.json"), after = run.ReadJson("after.json");
  // Five adverts at 10 fragments each.
  EXPECT_EQ(after["player"]["Decoration"].get<int>() - before["player"]["Decoration"].get<int>(), 50);
  EXPECT_EQ(after["prefs"]["PurchaseDecorationCount"], 5);
  EXPECT_FALSE(ShownIn(after, "SmallTipsPanel")) << "the question of a paid offer closes";
  // The label counts down what is left while the preference counts up what is used: 5 used reads
  // as 0/5.
  EXPECT_EQ(TextAt(run.ReadJson("panel.json"), "textBuyDecorationNumber"), "可购买次数:0/5");
  EXPECT_FALSE(ShownIn(run.ReadJson("inert.json"), "SmallTipsPanel")) << "the sixth tap offers nothing";
}

TEST(GetDecorationE2E, YesterdaysFullCountReadsFiveOfFiveToday) {
  testsupport::ScriptRun run;
  const std::string yesterday = LocalDay(std::time(nullptr) - 24 * 3600);
  // Seeds a full count dated yesterday before the game starts. Were the date ignored, the label
  // would read 0/5 instead of 5/5.
  std::ofstream(run.DataDir() / "prefs.json")
      << json{{"LastPurchaseDecorationDate", yesterday}, {"PurchaseDecorationCount", 5}}.dump();
  const auto r = run.Run(std::string(kOpenMenu) +
                             "tap **/btnGetDecoration\n"
                             "wait 0.5\n"
                             "nodes **/GetDecorationPanel " + run.File("panel.json") + "\n"
                             "dump " + run.File("dump.json") + "\n",
                         11);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(TextAt(run.ReadJson("panel.json"), "textBuyDecorationNumber"), "可购买次数:5/5");
  // The reset has to reach the preferences too: the count returns to 0 and the date moves to
  // today, not just the label.
  EXPECT_EQ(run.ReadJson("dump.json")["prefs"]["PurchaseDecorationCount"], 0);
  EXPECT_EQ(run.ReadJson("dump.json")["prefs"]["LastPurchaseDecorationDate"], LocalDay(std::time(nullptr)));
}

}  // namespace
