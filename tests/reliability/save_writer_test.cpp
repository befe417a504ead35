// The writer thread: a committed change costs the committing thread no
// wait on the disk, reads see it at once, changes reach the disk in the
// order they were committed, a failure reaches the committing thread and is
// retried in order, and a flush that cannot finish in time says so.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "puzzle/DoneFlow.h"
#include "puzzle/LevelUpWatcher.h"
#include "puzzle/PuzzleFixture.h"
#include "puzzle/WinReward.h"
#include "engine/platform/Log.h"
#include "reliability/SavedFolder.h"

namespace reliability {
namespace {

using engine::FileSystem;
using stowlark::PlayerType;
namespace fs = std::filesystem;

// Reads past FileSystem, whose ReadFile already shows changes that are still waiting for the
// writer. A missing file gives (none), to tell it from an empty one.
std::string OnDisk(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return in ? (std::stringstream() << in.rdbuf()).str() : "(none)";
}

// Holds the writer in its first durable step until opened.
class WriterGate {
 public:
  WriterGate() : opened_(open_.get_future().share()) {
    FileSystem::SetStepHook([this](const char* step, const fs::path& file) {
      {
        // The lock covers the list only. The wait below is outside it, so Steps() can still be
        // called while the writer is held.
        std::lock_guard<std::mutex> lock(mutex_);
        steps_.push_back(std::string(step) + " " + file.filename().string());
      }
      // exchange returns false to the first step alone, and later steps pass. A second set_value
      // on the promise would throw.
      if (!held_.exchange(true)) {
        reached_.set_value();
        opened_.wait();
      }
    });
  }
  ~WriterGate() {
    // Opening comes first: a test that ends early on an ASSERT would otherwise leave the writer
    // waiting for good. The hook holds this, so it has to go before the members do.
    Open();
    FileSystem::SetStepHook(nullptr);
  }
  // For one call per gate: a promise hands out its future once, and a second get_future throws.
  void WaitUntilHeld() { reached_.get_future().wait(); }
  void Open() {
    if (!isOpen_.exchange(true)) open_.set_value();
  }
  std::vector<std::string> Steps() {
    std::lock_guard<std::mutex> lock(mutex_);
    return steps_;
  }

 private:
  // open_ must stay declared ahead of opened_, because members are initialised in this order and
  // opened_ is taken from open_.
  std::promise<void> open_, reached_;
  std::shared_future<void> opened_;
  std::atomic<bool> held_{false}, isOpen_{false};
  std::mutex mutex_;
  std::vector<std::string> steps_;
};

class SaveWriter : public puzzletest::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    for (auto& e : fs::directory_iterator(packagedDir_ / "tables"))
      fs::copy_file(e.path(), assets_ / "tables" / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    FileSystem::SetFaultHook(nullptr);
    FileSystem::SetFailureListener(nullptr);
    engine::Log::SetSink(nullptr);
    FileSystem::ForgetRecoveredFolders();
    PuzzleFixture::TearDown();
  }
};

TEST_F(SaveWriter, AWinCommitsWithoutAnFsyncOnTheCommittingThread) {
  FileSystem::ForgetRecoveredFolders();
  auto& m = Restart();
  // One Done press from the goal of level 1-1.
  stowlark::LevelUpWatcher watcher(m);
  m.TidyBox[0]->Items().assign(10, Tile(2));
  m.CurrentMaxItemIDNumber.SetValue(2);
  m.Save();
  m.TidyBox[0]->StorageItems.Notify();
  // Lets the writes of the setup finish, so that they do not slip into the file comparison or the
  // fsync counts below.
  FileSystem::WaitForWrites();
  const reliabilitytest::Saves before = reliabilitytest::SavedState(dataDir_);
  const int coinsBefore = Players().Value(PlayerType::Coin);

  // Two counts are needed: this thread's must stay as it is, and the total must grow, or the test
  // would also pass if nothing were written.
  const auto mainBefore = FileSystem::SyncsOnThisThread();
  const auto allBefore = FileSystem::SyncsOnAllThreads();
  {
    // Its scope closes before the counts are read again, so the commit is part of what is
    // measured. The tap's change is nested and ends inside it.
    FileSystem::Change frame;  // the win's frames commit as the game's do
    {
      FileSystem::Change tap;
      stowlark::DoneFlow done;
      ASSERT_TRUE(done.Press(m, 1.0)->won);
    }
    auto& players = Players();
    const auto reward = stowlark::WinRewardTable::Draw(m.CurrentItemLevelConfig.AwardProb,
                                                       players.Value(PlayerType::CurrentCombo),
                                                       players.Value(PlayerType::CurrentStreak));
    stowlark::WinRewardTable::PayBase(players, reward);
    m.EndWin();
  }
  const auto mainAfter = FileSystem::SyncsOnThisThread();
  EXPECT_EQ(mainAfter.syncs, mainBefore.syncs) << "fsyncs on the committing thread";
  EXPECT_EQ(mainAfter.seconds, mainBefore.seconds);
  const int coinsAfter = Players().Value(PlayerType::Coin);
  ASSERT_GT(coinsAfter, coinsBefore) << "the win paid nothing";

  // Written all the same, off this thread, and found by the next start.
  ASSERT_TRUE(FileSystem::WaitForWrites());
  EXPECT_GT(FileSystem::SyncsOnAllThreads().syncs, allBefore.syncs);
  EXPECT_EQ(FileSystem::SyncsOnThisThread().syncs, mainBefore.syncs);
  const reliabilitytest::Saves after = reliabilitytest::SavedState(dataDir_);
  int changed = 0;
  // Adds 1 for a file that is new or whose text differs; the count test comes first because at()
  // throws for an unknown name.
  for (const auto& [name, text] : after) changed += !before.count(name) || before.at(name) != text;
  EXPECT_GE(changed, 2);
  FileSystem::ForgetRecoveredFolders();
  Restart();
  EXPECT_EQ(Players().Value(PlayerType::Coin), coinsAfter);
}

TEST_F(SaveWriter, ChangesAreReadAtOnceAndWrittenInTheirOrder) {
  const fs::path a = dataDir_ / "a.json", b = dataDir_ / "b.json", c = dataDir_ / "c.json";
  // Written before the gate exists, so they are neither held nor listed among its steps. c is not
  // created, which lets the test see a file that is only pending.
  for (const auto& [file, text] : {std::pair{a, "a0"}, {b, "b0"}}) ASSERT_TRUE(FileSystem::WriteFileAtomic(file, text));
  WriterGate gate;
  {
    FileSystem::Change first;
    FileSystem::WriteFileAtomic(a, "a1");
    FileSystem::WriteFileAtomic(b, "b1");
  }
  gate.WaitUntilHeld();
  {
    FileSystem::Change second;
    FileSystem::WriteFileAtomic(b, "b2");
    FileSystem::WriteFileAtomic(c, "c2");
  }
  // The writer is held inside the first change: this process reads both.
  EXPECT_EQ(FileSystem::ReadFile(a).value_or(""), "a1");
  EXPECT_EQ(FileSystem::ReadFile(b).value_or(""), "b2");
  EXPECT_EQ(FileSystem::ReadFile(c).value_or(""), "c2");
  EXPECT_TRUE(FileSystem::IsRegularFile(c));
  EXPECT_EQ(OnDisk(b), "b0");
  EXPECT_EQ(OnDisk(c), "(none)");
  gate.Open();
  ASSERT_TRUE(FileSystem::WaitForWrites());
  EXPECT_EQ(OnDisk(a), "a1");
  EXPECT_EQ(OnDisk(b), "b2");
  EXPECT_EQ(OnDisk(c), "c2");
  // Each change's journal steps before the next change's first one.
  const auto steps = gate.Steps();
  // Gives the step's index, or steps.size() when it never happened. A missing step thus fails a
  // check that it comes before another; one expected to come later, like the rename of c, needs
  // its own check against the size.
  auto at = [&](const std::string& step) {
    return std::find(steps.begin(), steps.end(), step) - steps.begin();
  };
  const auto firstDone = at("journal removed .change-journal");
  ASSERT_LT(firstDone, steps.size());
  EXPECT_LT(at("renamed a.json"), firstDone);
  EXPECT_LT(firstDone, at("renamed c.json"));
  EXPECT_LT(at("renamed c.json"), steps.size());
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "journal removed .change-journal"), 2);

  // A write outside a change comes after the changes handed over before it.
  {
    FileSystem::Change third;
    FileSystem::WriteFileAtomic(a, "a3");
    FileSystem::WriteFileAtomic(b, "b3");
  }
  // Checked on disk straight after the call, with no WaitForWrites; the check after the wait shows
  // that a3 does not land on top later.
  EXPECT_TRUE(FileSystem::WriteFileAtomic(a, "a4"));
  EXPECT_EQ(OnDisk(a), "a4");
  ASSERT_TRUE(FileSystem::WaitForWrites());
  EXPECT_EQ(OnDisk(a), "a4");
  EXPECT_EQ(OnDisk(b), "b3");
}

TEST_F(SaveWriter, AFailedChangeIsToldOnTheCommittingThreadAndWrittenWithTheNext) {
  const fs::path a = dataDir_ / "a.json", b = dataDir_ / "b.json", c = dataDir_ / "c.json";
  for (const auto& [file, text] : {std::pair{a, "a0"}, {b, "b0"}, {c, "c0"}}) ASSERT_TRUE(FileSystem::WriteFileAtomic(file, text));
  std::vector<std::pair<int, std::thread::id>> heard;
  FileSystem::SetFailureListener([&](int err, const std::string&) { heard.emplace_back(err, std::this_thread::get_id()); });
  FileSystem::SetFaultHook([](FileSystem::Step s) { return s == FileSystem::Step::Sync ? ENOSPC : 0; });
  {
    FileSystem::Change change;
    FileSystem::WriteFileAtomic(a, "a1");
    FileSystem::WriteFileAtomic(b, "b1");
  }
  FileSystem::SetFaultHook(nullptr);  // once the change was tried
  // True even though the change failed: the file still holds a0, while ReadFile gives a1, which
  // waits for the retry.
  ASSERT_TRUE(FileSystem::WaitForWrites());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, ENOSPC);
  EXPECT_EQ(heard[0].second, std::this_thread::get_id());
  EXPECT_EQ(OnDisk(a), "a0");
  EXPECT_EQ(FileSystem::ReadFile(a).value_or(""), "a1");
  {
    // a is not written here, so a1 on disk can only come from the retry; b must end as b2, not as
    // the retried b1.
    FileSystem::Change next;
    FileSystem::WriteFileAtomic(b, "b2");
    FileSystem::WriteFileAtomic(c, "c2");
  }
  ASSERT_TRUE(FileSystem::WaitForWrites());
  EXPECT_EQ(OnDisk(a), "a1");
  EXPECT_EQ(OnDisk(b), "b2");
  EXPECT_EQ(OnDisk(c), "c2");
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SaveWriter, AFlushThatCannotFinishInTimeSaysSoAndALaterOneFinishes) {
  const fs::path a = dataDir_ / "a.json", b = dataDir_ / "b.json";
  std::string logged;
  std::mutex logMutex;
  engine::Log::SetSink([&](engine::Log::Level, std::string_view line) {
    std::lock_guard<std::mutex> lock(logMutex);
    logged += std::string(line) + "\n";
  });
  // Declared after the log and its mutex, so it is destroyed first and the writer is let go while
  // both still exist.
  WriterGate gate;
  {
    FileSystem::Change change;
    FileSystem::WriteFileAtomic(a, "a1");
    FileSystem::WriteFileAtomic(b, "b1");
  }
  gate.WaitUntilHeld();
  EXPECT_FALSE(FileSystem::FinishPending(std::chrono::milliseconds(50)));
  {
    std::lock_guard<std::mutex> lock(logMutex);
    EXPECT_NE(logged.find("not written within 50 ms"), std::string::npos) << logged;
  }
  gate.Open();
  // The same change is finished here: running out of time gave up the waiting, not the write.
  EXPECT_TRUE(FileSystem::FinishPending());
  EXPECT_EQ(OnDisk(a), "a1");
  EXPECT_EQ(OnDisk(b), "b1");
}

// A process that ends (main returns, exit) while its writer still writes
// waits for the changes handed over: the next start finds them whole.
TEST_F(SaveWriter, TheProcessEndWaitsForTheChangesHandedOver) {
  const fs::path a = dataDir_ / "a.json", b = dataDir_ / "b.json";
  // A child process is used because exit has to run for real without ending the test.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A slow disk: every step takes a while.
    FileSystem::SetStepHook([](const char*, const fs::path&) { ::usleep(20000); });
    for (int n = 1; n <= 3; ++n) {
      FileSystem::Change change;
      FileSystem::WriteFileAtomic(a, "a" + std::to_string(n));
      FileSystem::WriteFileAtomic(b, "b" + std::to_string(n));
    }
    // exit runs the atexit handlers and static destructors, which _exit would skip; the wait for
    // the writer has to happen there.
    std::exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(OnDisk(a), "a3");
  EXPECT_EQ(OnDisk(b), "b3");
  // A journal left behind would mean that the last change was not finished.
  EXPECT_FALSE(fs::exists(dataDir_ / ".change-journal"));
}

}  // namespace
}  // namespace reliability
