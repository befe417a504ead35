// The sharp edges of the command line and the script driver: each bad
// argument or line ends with its own exit status and a message that names
// it, printable, before anything runs.
#include <gtest/gtest.h>

#include <fstream>

#include "support/ScriptRun.h"

namespace reliability {
namespace {

// One script with the exit status and the message text it must produce.
struct ScriptCase {
  const char* what;
  std::string script;
  int exitCode;
  const char* message;  // a part of standard error
};

TEST(CommandLine, ScriptLinesThatCannotRunEndWithTheirStatus) {
  // Status 2 means a line was refused as a command; status 3 means a valid shot could not be
  // written. The frame limit matches the hour at 60 frames a second: 3600 * 60 = 216000, so 216001
  // is one too many.
  const ScriptCase cases[] = {
      {"a wait beyond the range of lround", "wait 1e300\n", 2, "line 1 is not a command: wait 1e300"},
      {"a wait of years", "wait 1.6e17\n", 2, "line 1 is not a command"},
      {"a wait just beyond the hour", "wait 3600.5\n", 2, "line 1 is not a command"},
      {"frames beyond the hour", "frames 216001\n", 2, "line 1 is not a command"},
      {"a shot to a full device", "frames 1\nshot /dev/full\n", 3, "line 2 (shot /dev/full): cannot write /dev/full"},
      {"a shot into a missing folder", "shot /nonexistent-dir/x.png\n", 3, "cannot write /nonexistent-dir/x.png"},
      {"binary input", std::string("frames 1\n\x01\x1b[2J\xff\n"), 2, "line 2 is not a command: \\x01\\x1b[2J\\xff"},
  };
  for (const auto& c : cases) {
    testsupport::ScriptRun run;
    const auto r = run.Run(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
    // The binary case feeds in a real escape byte, which a terminal would act on; the message must
    // spell it out as text.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << c.what << ": a raw control byte reached standard error";
  }
}

TEST(CommandLine, AShotThatCanBeWrittenStillSucceeds) {
  testsupport::ScriptRun run;
  const auto r = run.Run("frames 1\nshot " + run.File("title.png") + "\n", 1, {"--size", "90", "195"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream png(run.File("title.png"), std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  // A PNG file starts with a non-letter byte followed by the letters PNG, so the comparison skips
  // the first byte. If the file is missing the buffer stays zero and the check fails.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

struct ArgumentCase {
  const char* what;
  std::vector<std::string> args;  // after the binary
  const char* message;
};

TEST(CommandLine, BadArgumentsExitWithStatusOne) {
  testsupport::ScriptRun run;
  std::ofstream(run.File("ok.txt")) << "quit\n";
  const std::string data = run.DataDir().string();
  const ArgumentCase cases[] = {
      {"a directory as the script", {"--headless", "--script", run.Dir().string()}, "is not a file"},
      {"a negative seed", {"--seed", "-1", "--headless", "--script", run.File("ok.txt")}, "not a seed"},
      {"an empty seed", {"--seed", "", "--headless", "--script", run.File("ok.txt")}, "not a seed"},
      {"a seed beyond 64 bits", {"--seed", "18446744073709551616", "--headless", "--script", run.File("ok.txt")},
       "not a seed"},
      {"a seed with a space", {"--seed", " 7", "--headless", "--script", run.File("ok.txt")}, "not a seed"},
      {"a window without a display", {}, "no display"},
      // Data folders that could never hold a save: refused before the game starts.
      {"an empty data folder name", {"--data-dir", "", "--headless", "--script", run.File("ok.txt")},
       "cannot start: the data folder is named by an empty string"},
      {"a device as the data folder", {"--data-dir", "/dev/null", "--headless", "--script", run.File("ok.txt")},
       "cannot start: \"/dev/null\" is not a folder"},
      {"a process's folder in /proc", {"--data-dir", "/proc/1", "--headless", "--script", run.File("ok.txt")},
       "cannot start: \"/proc/1\" is on a system file system"},
      {"an over-long name", {"--data-dir", run.Dir().string() + "/" + std::string(300, 'a'), "--headless", "--script", run.File("ok.txt")},
       "cannot start"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {STOWLARK_BINARY, "--data-dir", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = testsupport::RunProcess(args, run.Dir());
    EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
  }
  std::vector<std::string> largest = {STOWLARK_BINARY, "--data-dir", data, "--seed", "18446744073709551615",
                                      "--headless", "--script", run.File("ok.txt")};
  EXPECT_EQ(testsupport::RunProcess(largest, run.Dir()).exitCode, 0);
  // The refused empty name wrote nothing into the current folder.
  for (auto& e : std::filesystem::directory_iterator(run.Dir()))
    EXPECT_FALSE(e.path().filename().string().ends_with(".json")) << e.path();
}

// The game's screens are checked at start like its tables: a damaged
// layout stops the start with a message naming the file, before any screen
// opens (a damaged play screen used to crash when play opened).
TEST(CommandLine, ADamagedLayoutStopsTheStartNamingTheFile) {
  namespace fs = std::filesystem;
  const struct {
    const char* layout;
    std::string text;
    const char* message;
  } cases[] = {
      {"StoragePanel", "{\"name\": \"StoragePanel\", \"children\": [", "layouts/StoragePanel.json is damaged (it does not parse)"},
      {"MainPanel", "[]", "layouts/MainPanel.json is damaged"},
  };
  for (const auto& c : cases) {
    testsupport::ScriptRun run;
    // The game beside a copy of its assets (a hard link of the binary where the
    // file system allows, so that its assets folder is the copy).
    const fs::path bin = fs::path(STOWLARK_BINARY), game = run.Dir() / "game";
    fs::create_directories(game);
    fs::copy(bin.parent_path() / "assets", game / "assets", fs::copy_options::recursive);
    std::error_code ec;
    fs::create_hard_link(bin, game / "stowlark", ec);
    if (ec) fs::copy_file(bin, game / "stowlark");
    std::ofstream(game / "assets" / "layouts" / (std::string(c.layout) + ".json"), std::ios::trunc) << c.text;
    std::ofstream(run.File("ok.txt")) << "frames 5\nquit\n";
    const auto r = testsupport::RunProcess(
        {(game / "stowlark").string(), "--data-dir", run.DataDir().string(), "--headless", "--script", run.File("ok.txt")},
        run.Dir());
    EXPECT_EQ(r.exitCode, 1) << c.layout << "\n" << r.err;
    EXPECT_NE(r.err.find(std::string("cannot start: the layout ") + c.message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace reliability
