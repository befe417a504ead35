// The real game on a data folder that fills up: a small tmpfs mounted over
// it (skipped where mounting is not permitted). While the disk is full the
// game plays on and logs each failed save, tells the player once with a
// small tip, and the saves from before stay readable; once there is room
// again the next save holds the board.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "support/ScriptRun.h"

namespace reliability {
namespace {

const char* kOpening = "wait 1\ntap **/btnStartPanelStart\nwait 1\ntap **/btnStart\nwait 1.5\n";
const char* kPlay = "tap **/btnLaundryBag\nwait 1\ntap **/storageBox0\ntap **/storageBox1\nwait 0.5\ntap **/btnLaundryBag\nwait 1\n";

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Unmounts the tmpfs before ScriptRun removes the folder.
struct Mount {
  std::filesystem::path at;
  bool mounted = false;
  ~Mount() {
    if (mounted) ::umount(at.c_str());
  }
};

class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    mount_.at = run_.DataDir();
    if (::mount("tmpfs", mount_.at.c_str(), "tmpfs", 0, "size=256k") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    mount_.mounted = true;
  }
  // Fills the data folder's file system to the last byte.
  void Fill() {
    std::ofstream filler(run_.DataDir() / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
    filler.close();
    std::ofstream tail(run_.DataDir() / "filler-tail", std::ios::binary);
    while (tail.put('x') && tail.flush()) {
    }
  }
  void Unfill() {
    std::filesystem::remove(run_.DataDir() / "filler");
    std::filesystem::remove(run_.DataDir() / "filler-tail");
  }
  nlohmann::json Board(const std::string& dumpName) { return run_.ReadJson(dumpName)["board"]["boxes"]; }
  // The board a fresh start restores.
  nlohmann::json RestoredBoard() {
    const auto r = run_.Run("frames 1\ndump " + run_.File("restored.json") + "\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Board("restored.json");
  }

  testsupport::ScriptRun run_;
  Mount mount_;
};

TEST_F(FullDisk, SavesFailWithoutLossAndCatchUpWhenThereIsRoomAgain) {
  auto first = run_.Run(std::string(kOpening) + kPlay + "dump " + run_.File("first.json") + "\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto tidyBox = run_.DataDir() / "TidyBox.json";
  const std::string saved = ReadAll(tidyBox);
  ASSERT_FALSE(saved.empty());
  ASSERT_EQ(RestoredBoard(), Board("first.json"));

  Fill();
  auto full = run_.Run(std::string(kOpening) + kPlay + kPlay + "dump " + run_.File("full.json") + "\nquit\n");
  EXPECT_EQ(full.exitCode, 0) << full.err;
  EXPECT_NE(full.err.find("save failed"), std::string::npos);
  EXPECT_NE(full.err.find(std::strerror(ENOSPC)), std::string::npos);
  EXPECT_NE(Board("full.json"), Board("first.json")) << "the full-disk session changed nothing";
  EXPECT_EQ(ReadAll(tidyBox), saved);
  EXPECT_EQ(RestoredBoard(), Board("first.json"));
  // The player is told once, however many saves fail.
  size_t told = 0;
  for (size_t at = full.err.find("the player is told once"); at != std::string::npos;
       at = full.err.find("the player is told once", at + 1))
    ++told;
  EXPECT_EQ(told, 1u) << full.err;

  // The tip, on the screen a moment after the first failed save (at start).
  auto tip = run_.Run(std::string("frames 20\nnodes **/saveFailureTip ") +
                      run_.File("tip.json") + "\nshot " + run_.File("save-failure-tip.png") + "\nquit\n");
  EXPECT_EQ(tip.exitCode, 0) << tip.err;
  const auto nodes = run_.ReadJson("tip.json");
  ASSERT_TRUE(nodes.is_array() && !nodes.empty()) << tip.err;
  EXPECT_TRUE(nodes[0]["active"].get<bool>());
  bool saysIt = false;
  for (const auto& n : nodes) saysIt |= n["text"].is_string() && n["text"].get<std::string>().find("无法保存") != std::string::npos;
  EXPECT_TRUE(saysIt);

  Unfill();
  auto later = run_.Run(std::string(kOpening) + kPlay + "dump " + run_.File("later.json") + "\nquit\n");
  ASSERT_EQ(later.exitCode, 0) << later.err;
  EXPECT_EQ(later.err.find("save failed"), std::string::npos) << later.err;
  EXPECT_EQ(RestoredBoard(), Board("later.json"));
  for (auto& e : std::filesystem::directory_iterator(run_.DataDir())) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace reliability
