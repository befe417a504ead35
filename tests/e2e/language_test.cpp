// The game's language through the real binary: --lang, the kept choice,
// the dump's language section, and a refused language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

// Returns the text of the first node, in dump order, whose path ends with `suffix`. A matching
// node without text gives "", while no match gives "<missing>", so a failed comparison tells an
// empty label from an absent node.
std::string TextEnding(const json& nodes, const std::string& suffix) {
  for (const auto& n : nodes) {
    const std::string path = n.value("path", "");
    // The length check must come first: for a path shorter than the suffix the unsigned
    // subtraction would wrap, and compare() would throw on the huge position.
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return n.value("text", "");
  }
  return "<missing>";
}

TEST(LanguageE2E, TheCommandLineChoosesTheLanguageOfTheTextsAndTheDumpSaysIt) {
  const struct {
    const char* lang;
    const char* play;
  } cases[] = {{"zh", "开始游戏"}, {"en", "Play"}};
  for (const auto& c : cases) {
    testsupport::ScriptRun run;
    run.language = c.lang;
    // The label is listed on the title screen, before any tap, so the text comes from the language
    // given at the start and not from a later switch.
    const auto r = run.Run("wait 1\nnodes **/btnStartPanelStart " + run.File("start.json") + "\ndump " +
                           run.File("dump.json") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(TextEnding(run.ReadJson("start.json"), "btnStartPanelStart/label"), c.play) << c.lang;
    const json language = run.ReadJson("dump.json")["language"];
    EXPECT_EQ(language["current"], c.lang);
    // JSON arrays compare in order, so this pins zh before en, as the refusal message lists them
    // too.
    EXPECT_EQ(language["available"], json::array({"zh", "en"}));
    // A language given on the command line is for that run only.
    std::ifstream prefs(run.DataDir() / "prefs.json");
    // "none" is the fallback for a missing key, so the check passes when prefs.json is an object
    // into which the run wrote no language.
    EXPECT_EQ(json::parse(prefs, nullptr, false).value("language", "none"), "none");
  }
}

TEST(LanguageE2E, WithoutTheCommandLineTheKeptChoiceHolds) {
  testsupport::ScriptRun run;
  run.language = "";
  std::filesystem::create_directories(run.DataDir());
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the game reads it. The folder is made first because ofstream creates no directories.
  std::ofstream(run.DataDir() / "prefs.json") << R"({"IsNewPlayer": 0, "language": "en"})";
  const auto r = run.Run("wait 1\ndump " + run.File("dump.json") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(run.ReadJson("dump.json")["language"]["current"], "en");
}

// A refused language must end the run with exit code 1 and name the accepted ones on the error
// stream. The script just quits, so no screen or text plays a part in the result.
TEST(LanguageE2E, ALanguageTheGameDoesNotSpeakIsRefused) {
  testsupport::ScriptRun run;
  run.language = "fr";
  const auto r = run.Run("quit\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("not a language of the game (zh|en)"), std::string::npos) << r.err;
}

// The button is tapped three times, zh to en to zh to en. The odd count leaves the kept choice at
// en, unlike the zh written beforehand, so the second run can show that the switch was saved.
TEST(LanguageE2E, TheSettingsRowSwitchesTheOpenScreensAtOnceAndTheChoiceSurvivesARestart) {
  testsupport::ScriptRun run;
  run.language = "";
  std::filesystem::create_directories(run.DataDir());
  std::ofstream(run.DataDir() / "prefs.json") << R"({"IsNewPlayer": 0, "language": "zh"})";
  // No wait stands between a tap on btnLanguage and the listing after it, so texts that changed a
  // few frames late would fail the test.
  auto r = run.Run("wait 1\ntap **/btnStartPanelStart\nwait 1\ntap **/btnSet\nwait 0.5\n"
                   "nodes Common " + run.File("before.json") + "\n"
                   "tap **/btnLanguage\n"
                   "nodes Common " + run.File("after.json") + "\n"
                   "dump " + run.File("dump.json") + "\n"
                   "tap **/btnLanguage\n"
                   "nodes Common " + run.File("back.json") + "\n"
                   "tap **/btnLanguage\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json before = run.ReadJson("before.json"), after = run.ReadJson("after.json"), back = run.ReadJson("back.json");
  // The settings panel, the menu beneath it and the texts the screens filled in themselves.
  const std::pair<const char*, std::pair<const char*, const char*>> texts[] = {
      {"SetPanel/panel/titleBar/titleText", {"设置", "Settings"}},
      {"languageRow/btnLanguage/label", {"中文", "English"}},
      {"musicRow/textMusicState", {"开启", "On"}},
      {"MainPanel/nameRibbon/characterName", {"小满", "Xiaoman"}},
      {"btnStart/startLabel", {"开始 1-1", "Play 1-1"}},
  };
  for (const auto& [path, words] : texts) {
    EXPECT_EQ(TextEnding(before, path), words.first) << path;
    EXPECT_EQ(TextEnding(after, path), words.second) << path;
    EXPECT_EQ(TextEnding(back, path), words.first) << path;
  }
  // This dump was taken between the first and the second tap, so it must say en although the
  // language went back to zh afterwards.
  EXPECT_EQ(run.ReadJson("dump.json")["language"]["current"], "en");

  // The same ScriptRun is used again with its language still empty, so the second start has just
  // the prefs left by the first to go by. New file names keep its results apart from the earlier
  // ones.
  r = run.Run("wait 1\nnodes Common " + run.File("restart.json") + "\ndump " + run.File("restart_dump.json") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(run.ReadJson("restart_dump.json")["language"]["current"], "en");
  EXPECT_EQ(TextEnding(run.ReadJson("restart.json"), "btnStartPanelStart/label"), "Play");
}

}  // namespace
