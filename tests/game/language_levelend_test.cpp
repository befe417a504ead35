// The game-over panel and the end panel in every language the game speaks:
// pictures in the screenshot folder (one subfolder per language), and in
// English no text shown on them holds a Chinese character.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Language.h"
#include "engine/ui/Text.h"
#include "levelend_fixture.h"
#include "play/EndPanel.h"

namespace levelendtest {
namespace {

// Walks the bytes of a UTF-8 string and decodes three-byte sequences, whose first byte has the
// form 1110xxxx; continuation bytes fail that test and are passed over. The bytes E5 85 B3 give
// 0x5173, inside the second range. The other ranges catch CJK punctuation and full-width forms.
// Testing i + 2 against the size keeps the reads inside the string and copes with empty text.
bool HoldsChinese(const std::string& text) {
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xF0) != 0xE0) continue;
    const uint32_t cp = (uint32_t(c & 0x0F) << 12) | (uint32_t(text[i + 1] & 0x3F) << 6) | uint32_t(text[i + 2] & 0x3F);
    if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF)) return true;
  }
  return false;
}

void ChineseTexts(const Node& node, const std::string& path, std::vector<std::string>& out) {
  // An inactive node ends the walk for its whole subtree, since its texts are not on screen.
  if (!node.ActiveInHierarchy()) return;
  const std::string here = path + "/" + node.name;
  if (auto* text = node.GetComponent<engine::Text>(); text && HoldsChinese(text->text))
    out.push_back(here + ": \"" + text->text + "\"");
  for (const auto& child : node.Children()) ChineseTexts(*child, here, out);
}

class LanguageLevelEndTest : public LevelEndFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    // The language is chosen before the base fixture builds its screens, and reset after they are
    // torn down.
    ASSERT_TRUE(engine::Language::Set(GetParam()));
    LevelEndFixture::SetUp();
  }
  void TearDown() override {
    LevelEndFixture::TearDown();
    engine::Language::Reset();
  }
  void Shot(const std::string& name) {
    // The folder is derived from the running program, not the working directory: a binary at
    // build/bin/tests writes to build/screenshots/en.
    const auto dir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "screenshots" / GetParam();
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(host_.SaveShot((dir / (name + ".png")).string()));
    if (GetParam() == "zh") return;
    std::vector<std::string> chinese;
    ChineseTexts(engine::PanelService::Instance().UIRoot(), "", chinese);
    // Each offending text becomes its own failure with its node path, so one run lists them
    // together.
    for (const std::string& line : chinese) ADD_FAILURE() << name << ": " << line;
  }
};

INSTANTIATE_TEST_SUITE_P(Languages, LanguageLevelEndTest, ::testing::Values("zh", "en"),
                         [](const auto& info) { return info.param; });

TEST_P(LanguageLevelEndTest, GameOverAndEndPanels) {
  SetSlot(PlayerType::Coin, 150);
  const std::vector<int> mixed = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
  // Five boxes of ten tiles alternate between two kinds, so none holds a single kind, and the
  // game-over panel must be up at once.
  OpenWith({{BoxState::Unlocked, mixed}, {BoxState::Unlocked, mixed}, {BoxState::Unlocked, mixed},
            {BoxState::Unlocked, mixed}, {BoxState::Unlocked, mixed}});
  ASSERT_TRUE(Set().gameOver->IsShown());
  Shot("game_over");
  ButtonOf(PartOf(*Set().gameOver, "btnGameOverReset")).onClick.Invoke();
  host_.Advance(0.1);
  ASSERT_TRUE(Set().reset->IsShown());
  Shot("reset_short_of_coins");
  panel_->Close();
  stowlark::EndPanel::Open();
  host_.Advance(1.2);
  Shot("end");
}

// The richest win: a prop row and an advert that adds both props.
TEST_P(LanguageLevelEndTest, WinPanelWithEveryAdvertAmount) {
  // Set before Win(), which brings up the panel that shows the rewards.
  Model().CurrentItemLevelConfig.AwardProb = 2;
  Win();
  host_.Advance(0.5);
  Shot("win_advert_amounts");
}

}  // namespace
}  // namespace levelendtest
