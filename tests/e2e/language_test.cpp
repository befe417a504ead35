// The game's language through the real binary: --lang, the kept choice,
// the dump's language section, and a refused language.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

std::string TextAt(const json& nodes, const std::string& suffix) {
  for (const auto& n : nodes) {
    const std::string path = n.value("path", "");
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
    const auto r = run.Run("wait 1\nnodes **/btnStartPanelStart " + run.File("start.json") + "\ndump " +
                           run.File("dump.json") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(TextAt(run.ReadJson("start.json"), "btnStartPanelStart/label"), c.play) << c.lang;
    const json language = run.ReadJson("dump.json")["language"];
    EXPECT_EQ(language["current"], c.lang);
    EXPECT_EQ(language["available"], json::array({"zh", "en"}));
    // A language given on the command line is for that run only.
    std::ifstream prefs(run.DataDir() / "prefs.json");
    EXPECT_EQ(json::parse(prefs, nullptr, false).value("language", "none"), "none");
  }
}

TEST(LanguageE2E, WithoutTheCommandLineTheKeptChoiceHolds) {
  testsupport::ScriptRun run;
  run.language = "";
  std::filesystem::create_directories(run.DataDir());
  std::ofstream(run.DataDir() / "prefs.json") << R"({"IsNewPlayer": 0, "language": "en"})";
  const auto r = run.Run("wait 1\ndump " + run.File("dump.json") + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(run.ReadJson("dump.json")["language"]["current"], "en");
}

TEST(LanguageE2E, ALanguageTheGameDoesNotSpeakIsRefused) {
  testsupport::ScriptRun run;
  run.language = "fr";
  const auto r = run.Run("quit\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("not a language of the game (zh|en)"), std::string::npos) << r.err;
}

}  // namespace
