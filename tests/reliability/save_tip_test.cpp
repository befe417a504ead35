// The player is told, over the screen they are on, why progress cannot be
// saved (one tip per failure streak, again when a new streak starts) and
// that progress came back from a backup.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "game/play_fixture.h"
#include "shell/SaveFailureTip.h"

namespace reliability {
namespace {

using engine::FileSystem;
using stowlark::PlayerType;
using stowlark::SaveFailureTip;

class SaveTip : public playtest::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    SaveFailureTip::Install();
  }
  void TearDown() override {
    FileSystem::SetFaultHook(nullptr);
    PlayFixture::TearDown();
  }
  // The texts of the tips named `name` now over the screen.
  std::vector<std::string> Tips(const char* name) {
    std::vector<std::string> texts;
    auto& top = engine::PanelService::Instance().LayerNode(engine::Layer::Top);
    for (size_t i = 0; i < top.ChildCount(); ++i) {
      engine::Node* tip = top.Child(i);
      if (tip->name != name || !tip->ActiveInHierarchy()) continue;
      if (engine::Node* label = tip->Find("textTIps")) texts.push_back(label->GetComponent<engine::Text>()->text);
    }
    return texts;
  }
  // A move, once its save was tried (the writer tells of it at the next frame).
  void Play() {
    TapBox(0);
    TapBox(2, 0.1);
    FileSystem::WaitForWrites();
  }
};

TEST_F(SaveTip, EachKindOfFailureIsNamedOncePerStreak) {
  const struct {
    int err;
    const char* says;
  } cases[] = {
      {ENOSPC, "存储空间不足"},
      {EROFS, "只读"},
      {EACCES, "没有存储权限"},
      {EIO, "存储设备出错"},
  };
  OpenWith({{stowlark::BoxState::Unlocked, {1, 1}}, {stowlark::BoxState::Unlocked, {2}}, {stowlark::BoxState::Unlocked, {}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    FileSystem::SetFaultHook([&](FileSystem::Step s) { return s == FileSystem::Step::Write ? c.err : 0; });
    Play();
    host_.Advance(0.1);
    auto tips = Tips(SaveFailureTip::kNodeName);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_NE(tips[0].find(c.says), std::string::npos) << tips[0];
    EXPECT_NE(tips[0].find("无法保存"), std::string::npos) << tips[0];
    // More failures of the same streak add no tip; the tip goes.
    Play();
    host_.Advance(4.0);
    EXPECT_TRUE(Tips(SaveFailureTip::kNodeName).empty());
    // A save that succeeds ends the streak: the next failure tells again.
    FileSystem::SetFaultHook(nullptr);
    Play();
    host_.Advance(0.1);
    EXPECT_TRUE(Tips(SaveFailureTip::kNodeName).empty());
  }
}

TEST_F(SaveTip, ProgressRestoredFromABackupIsTold) {
  OpenWith({{stowlark::BoxState::Unlocked, {1, 1}}, {stowlark::BoxState::Unlocked, {2}}, {stowlark::BoxState::Unlocked, {}}});
  Players().Price(PlayerType::Coin).SetValue(600);
  Players().Price(PlayerType::Coin).SetValue(700);
  std::ofstream(engine::Paths::DataFile("PlayerData.json"), std::ios::trunc) << "{";
  stowlark::Stowlark::ResetForTests();
  EXPECT_EQ(Players().Value(PlayerType::Coin), 600);
  host_.Advance(0.1);
  const auto tips = Tips(SaveFailureTip::kRestoredNodeName);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0], SaveFailureTip::kRestoredText);
  host_.Advance(0.1);
  EXPECT_EQ(Tips(SaveFailureTip::kRestoredNodeName).size(), 1u) << "told once";
}

}  // namespace
}  // namespace reliability
