// Texts follow a language switch: layout texts and texts set through their
// source are made again in the open panels' trees; a text code has set to
// something else since keeps it, and panels hear of the switch.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets_temp_package.h"
#include "engine/assets/Resources.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Language.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Translation.h"
#include "support/MoFile.h"

namespace engine {
namespace {

// Holds the two kinds of text a panel makes in code: "count", which has a source function that is
// called again on a switch, and filled, a plain string that the panel must renew itself.
class SignPanel : public Panel {
 public:
  int switches = 0;
  std::string filled;

 protected:
  void OnInit(PanelData*) override {
    // The source runs at once, so "count" shows its text as soon as the panel is open. It has to
    // translate inside the function; a string made beforehand would stay in the old language.
    SetTextSource(Root().Find("count"), [] { return Fmt(TrN("{0} 件", "{0} 件", 3), {"3"}); });
    Fill();
  }
  void OnLanguageChanged() override {
    ++switches;
    Fill();
  }

 private:
  void Fill() { filled = Tr("开始游戏"); }
};

class TranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("layouts/SignPanel.json", R"({"anchors": "stretch", "children": [
      {"name": "title", "components": [{"type": "Text", "text": "开始游戏"}]},
      {"name": "state", "components": [{"type": "Text", "text": "关闭", "context": "switch"}]},
      {"name": "label", "components": [{"type": "Text", "text": "关闭"}]},
      {"name": "count", "components": [{"type": "Text", "text": "0"}]},
      {"name": "hidden", "active": false, "components": [{"type": "Text", "text": "开始游戏"}]}]})");
    // In a MO file \x04 joins a context to its message, which lets the same word have two
    // translations here. The temporary stream closes at the end of the statement, so the catalogue
    // is complete before anything reads it.
    std::ofstream(assets.Dir() / "locale" / "en.mo", std::ios::binary) << testsupport::MoFile(
        {{"", "Plural-Forms: nplurals=2; plural=(n != 1);\n"},
         {"开始游戏", "Play"},
         {"关闭", "Close"},
         {std::string("switch\x04") + "关闭", "Off"},
         {std::string("{0} 件\0{0} 件", 13), std::string("{0} piece\0{0} pieces", 20)}});
    Language::Reset();
    PanelService::Instance().Reset();
  }
  void TearDown() override {
    // The panel service and the language outlive a test, so an open panel or a chosen language
    // would leak into the next one.
    PanelService::Instance().Reset();
    Language::Reset();
  }
  static std::string TextAt(Node& root, const char* path) { return root.Find(path)->GetComponent<Text>()->text; }

  TempAssets assets = [] {
    TempAssets a;
    // An ofstream creates no folders, so this one has to exist before SetUp() writes the
    // catalogue.
    std::filesystem::create_directories(a.Dir() / "locale");
    return a;
  }();
};

TEST_F(TranslationTest, ALayoutIsBuiltInTheCurrentLanguage) {
  ASSERT_TRUE(Language::Set("en"));
  auto root = Resources::Template("SignPanel");
  ASSERT_TRUE(root);
  EXPECT_EQ(TextAt(*root, "title"), "Play");
  // "state" and "label" have the same source text; only the context makes one "Off" and the other
  // "Close".
  EXPECT_EQ(TextAt(*root, "state"), "Off");
  EXPECT_EQ(TextAt(*root, "label"), "Close");
  EXPECT_EQ(TextAt(*root, "count"), "0");
}

TEST_F(TranslationTest, ASwitchRemakesTheOpenTextsButKeepsWhatCodeWrote) {
  SignPanel* panel = PanelService::Instance().Open<SignPanel>();
  ASSERT_TRUE(panel);
  Node& root = panel->Root();
  EXPECT_EQ(TextAt(root, "title"), "开始游戏");
  EXPECT_EQ(TextAt(root, "count"), "3 件");
  root.Find("label")->GetComponent<Text>()->text = "12345";  // the screen wrote a number there

  // One call renews the whole open tree before it returns; no frame step is needed.
  ASSERT_TRUE(Language::Set("en"));
  EXPECT_EQ(TextAt(root, "title"), "Play");
  EXPECT_EQ(TextAt(root, "state"), "Off");
  EXPECT_EQ(TextAt(root, "hidden"), "Play");  // hidden nodes too: shown later, they are right
  EXPECT_EQ(TextAt(root, "count"), "3 pieces");
  EXPECT_EQ(TextAt(root, "label"), "12345");
  EXPECT_EQ(panel->switches, 1);
  EXPECT_EQ(panel->filled, "Play");

  ASSERT_TRUE(Language::Set("zh"));
  EXPECT_EQ(TextAt(root, "title"), "开始游戏");
  // The way back starts from the kept source text and context, not from the "Off" on show.
  EXPECT_EQ(TextAt(root, "state"), "关闭");
  EXPECT_EQ(panel->switches, 2);
}

TEST_F(TranslationTest, ACopyOfATemplateFollowsTheSwitchToo) {
  auto* panel = PanelService::Instance().Open<SignPanel>();
  ASSERT_TRUE(panel);
  // The copy must carry the source text along with the visible one, or it would stay in Chinese.
  Node* copy = panel->Root().Find("title")->Clone(&panel->Root());
  ASSERT_TRUE(Language::Set("en"));
  EXPECT_EQ(copy->GetComponent<Text>()->text, "Play");
}

}  // namespace
}  // namespace engine
