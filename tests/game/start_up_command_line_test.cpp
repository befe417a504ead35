// Runs the game binary the way a player or a script does: a broken packaged
// table ends start-up with one message naming it, and the command line's
// options and mistakes give the documented exit statuses.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProcessRun.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int status = -1;
  std::string err;
};

// A copy of the game beside an assets folder of links to the packaged one,
// so a test can break one table without touching the build.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    if (!fs::exists(bin / "stowlark")) GTEST_SKIP() << "the game binary is not built";
    dir_ = fs::temp_directory_path() / ("stowlark-startup-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets" / "tables");
    fs::create_directories(dir_ / "data");
    fs::copy_file(bin / "stowlark", dir_ / "stowlark");
    for (auto& entry : fs::directory_iterator(bin / "assets"))
      if (entry.path().filename() != "tables") fs::create_symlink(entry.path(), dir_ / "assets" / entry.path().filename());
    for (auto& entry : fs::directory_iterator(bin / "assets" / "tables"))
      fs::create_symlink(entry.path(), dir_ / "assets" / "tables" / entry.path().filename());
    std::ofstream(dir_ / "quit.txt") << "quit\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  Result Run(std::vector<std::string> args) {
    args.insert(args.begin(), (dir_ / "stowlark").string());
    const auto r = testsupport::RunProcess(args, dir_);
    return {r.exitCode, r.err};
  }
  std::vector<std::string> Headless(const std::string& script) {
    return {"--headless", "--script", script, "--data-dir", (dir_ / "data").string()};
  }
  // Replaces the link of a packaged table by a file of its own (or nothing).
  void Break(const std::string& table, const char* text) {
    const fs::path p = dir_ / "assets" / "tables" / (table + ".json");
    fs::remove(p);
    if (text) std::ofstream(p) << text;
  }

  fs::path dir_;
};

TEST_F(StartUpTest, HeadlessStartAndQuitExitsCleanly) {
  const Result r = Run(Headless((dir_ / "quit.txt").string()));
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(StartUpTest, BrokenPackagedTableEndsStartUpWithOneMessageNamingIt) {
  const struct {
    const char* text;  // null: the file is missing
    const char* why;
  } cases[] = {{nullptr, "is missing"}, {"{\"not\": ", "is malformed"}};
  for (const auto& c : cases) {
    Break("LevelConfig", c.text);
    const Result r = Run(Headless((dir_ / "quit.txt").string()));
    EXPECT_EQ(r.status, 1) << c.why;
    EXPECT_NE(r.err.find("stowlark: cannot start: packaged table \"LevelConfig\" " + std::string(c.why)),
              std::string::npos)
        << r.err;
  }
}

TEST_F(StartUpTest, SizeSetsTheScreenshotSize) {
  std::ofstream(dir_ / "shot.txt") << "shot " << (dir_ / "small.png").string() << "\n";
  std::vector<std::string> args = Headless((dir_ / "shot.txt").string());
  args.insert(args.end(), {"--size", "360", "780"});
  ASSERT_EQ(Run(args).status, 0);
  SDL_Surface* png = IMG_Load((dir_ / "small.png").c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 360);
  EXPECT_EQ(png->h, 780);
  SDL_FreeSurface(png);
}

TEST_F(StartUpTest, CommandLineMistakesExitWithStatus1AndSayWhy) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--bogus"}, "unknown argument: --bogus"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--headless", "--script", "/nonexistent/script.txt"}, "cannot read the script"},
      {{"--headless", "--script", "-", "--size", "0", "10"}, "not a size"},
      {{"--seed", "twelve"}, "not a seed"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
