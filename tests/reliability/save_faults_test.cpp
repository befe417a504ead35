// Saves that fail while the player plays (no space, permission denied, a
// failing fsync, a failing rename), injected through the file layer's
// seam: the failure reaches the log, the previous save stays intact and
// readable, play goes on, and the next save that succeeds writes the
// board as it is then.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "core/StorageSystem.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "game/play_fixture.h"

namespace reliability {
namespace {

using engine::FileSystem;

// One failure to inject: the step that fails, the errno it fails with, and a label that also
// becomes part of the test's name.
struct FaultCase {
  const char* name;
  FileSystem::Step step;
  int error;
};

const FaultCase kFaults[] = {
    {"no space left while writing", FileSystem::Step::Write, ENOSPC},
    {"permission denied on open", FileSystem::Step::Open, EACCES},
    {"fsync fails", FileSystem::Step::Sync, EIO},
    {"no space left at the rename", FileSystem::Step::Rename, ENOSPC},
};

class SaveFaults : public playtest::PlayFixture, public ::testing::WithParamInterface<FaultCase> {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // Only Error lines are kept. The sink holds this, so TearDown must remove it before the
    // fixture is destroyed.
    engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
      if (level == engine::Log::Level::Error) errors_.emplace_back(line);
    });
  }
  void TearDown() override {
    // The hook is process-wide; it is cleared here even when an ASSERT ended the test early, so
    // the next test does not inherit the fault.
    FileSystem::SetFaultHook(nullptr);
    engine::Log::SetSink(nullptr);
    PlayFixture::TearDown();
  }
  std::string SavedText() { return FileSystem::ReadFile(engine::Paths::DataFile("TidyBox.json")).value_or(""); }
  // The saved board as JSON text, empty when it cannot be read.
  std::string SavedBoard() {
    stowlark::StorageSystem storage;
    auto boxes = storage.LoadPlayerData<std::vector<stowlark::StorageBox>>("TidyBox");
    return boxes ? stowlark::Json(*boxes).dump() : "";
  }
  // Builds the same vector type and dumps it the same way as SavedBoard, so the two strings can be
  // compared directly.
  std::string ModelBoard() {
    std::vector<stowlark::StorageBox> boxes;
    for (const auto& box : Model().TidyBox) boxes.push_back(box->SetStorageBox());
    return stowlark::Json(boxes).dump();
  }
  int Tiles() {
    int n = 0;
    for (const auto& box : Model().TidyBox) n += static_cast<int>(box->Items().size());
    return n;
  }
  bool Logged(const std::string& what) {
    for (const auto& e : errors_)
      if (e.find(what) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> errors_;
};

TEST_P(SaveFaults, PreviousSaveSurvivesAndTheNextSaveCatchesUp) {
  const FaultCase fault = GetParam();
  using stowlark::BoxState;
  OpenWith({{BoxState::Unlocked, {1, 1}}, {BoxState::Unlocked, {2}}, {BoxState::Unlocked, {}}});
  const std::string before = SavedText();
  ASSERT_FALSE(before.empty());
  const std::string beforeBoard = SavedBoard();
  ASSERT_FALSE(beforeBoard.empty());

  // A return of 0 lets a step go ahead; another value is the errno it fails with.
  FileSystem::SetFaultHook([fault](FileSystem::Step step) { return step == fault.step ? fault.error : 0; });
  const int tilesBefore = Tiles();
  Click("btnLaundryBag", 1.0);
  // Without a changed board the file would stay the same anyway, and the checks below would prove
  // nothing.
  ASSERT_GT(Tiles(), tilesBefore) << "the generator drew nothing";
  EXPECT_TRUE(Logged(std::string("save failed")) && Logged(std::strerror(fault.error))) << fault.name;
  EXPECT_TRUE(Logged("TidyBox")) << fault.name;
  // The text shows that no byte changed, the board that it still loads through StorageSystem.
  EXPECT_EQ(SavedText(), before) << fault.name;
  EXPECT_EQ(SavedBoard(), beforeBoard) << fault.name;

  // Play goes on while saves fail.
  TapBox(0);
  TapBox(2, 1.0);
  Click("btnLaundryBag", 1.0);
  ExpectViewsMatchModel();
  EXPECT_EQ(SavedText(), before);

  FileSystem::SetFaultHook(nullptr);
  TapBox(1);
  TapBox(2, 1.0);
  Click("btnLaundryBag", 1.0);
  // The comparison is with the whole model, so the moves made while saves failed have to be in the
  // file too.
  EXPECT_EQ(SavedBoard(), ModelBoard()) << fault.name;
  // A failed save must not leave its temporary file behind; this looks at the data folder itself,
  // not at subfolders.
  for (auto& e : std::filesystem::directory_iterator(data_.Path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           std::string name;
                           // gtest takes only letters, digits and underscores in these names, and
                           // they must differ: "fsync fails" becomes fsyncfails.
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace reliability
