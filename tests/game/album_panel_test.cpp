// The collection album: cards, the details view with its strip, and the
// mystery boxes.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

#include "ads_fixture.h"
#include "core/LevelSystem.h"
#include "decoration/IllustratedPanel.h"
#include "decoration/IllustratedSystem.h"
#include "engine/assets/Resources.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "puzzle/StoragePlaySystem.h"
#include "support/TempDataDir.h"

namespace adstest {
namespace {

using stowlark::IllustratedPanel;

// Drives the album panel by tapping its named widgets and reads back sprites, texts and
// visibility, after a first check of the strip arithmetic that needs no panel. The fixture
// installs the album's system; a test then marks levels as cleared, opens the panel and goes from
// a card to the details view, whose strip and box button change what is shown. Levels are cleared
// before the panel opens, because cards and strip are checked as they stand after opening.
// Expected values come from the level configuration or the panel's list of cleared levels where
// possible, so a change in the tables does not break the tests.
TEST(AlbumStrip, PositionOfEachChildOfTheStrip) {
  struct Case {
    int index, count;
    float position;
  } cases[] = {
      {0, 3, 0.0f}, {1, 3, 0.5f}, {2, 3, 1.0f},  // levels 1/2/3 of 3
      {0, 1, 0.0f},                              // a single card
      {1, 2, 1.0f},                              // the last of two
      {1, 5, 0.25f}, {3, 5, 0.75f},             // index / (n - 1) from three on
      {7, 5, 1.0f},                              // past the end: the end
  };
  // The divisor is count - 1: child 3 of 5 gives 3 / 4 = 0.75, and child 7 of 5 would give 1.75
  // but is held at 1. A single card would divide by zero, so it has a case of its own.
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(IllustratedPanel::StripPosition(c.index, c.count, 200.0f), c.position)
        << c.index << " of " << c.count;
}

class AlbumTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    stowlark::IllustratedSystem::Install();
  }
  // Despite the field's name, true is the cleared state: after Clear({1, 2, 3}) the panel reports
  // three cleared levels. Ids are level numbers and start at 1.
  void Clear(std::initializer_list<int> levels) {
    auto& system = stowlark::Stowlark::Interface().GetSystem<stowlark::LevelSystem>();
    for (int id : levels) system.LevelDataBindable.at(id)->LevelLocked.SetValue(true);
  }
  IllustratedPanel& Open() {
    auto* panel = engine::PanelService::Instance().Open<IllustratedPanel>();
    EXPECT_NE(panel, nullptr);
    host_.Step();
    return *panel;
  }
  // Looks the panel up again on each call, so no stale reference is kept. Once the panel has
  // closed the lookup yields null, so this and the helpers built on it need an open panel.
  IllustratedPanel& Panel() { return *engine::PanelService::Instance().Get<IllustratedPanel>(); }
  // A widget of the album's layout, by name.
  engine::Node* W(const std::string& name) { return Panel().Root().Find("**/" + name); }
  // The large picture of the details view (the cards have one of the name too).
  engine::Node* BigPicture() { return W("characterInfo")->Find("character"); }
  // Cards count from 0 and levels from 1, so Card(4) is level 5.
  engine::Node* Card(int i) { return W("CharacterGeneratorContent")->Child(i); }
  // The index counts cleared levels, not all levels, since the strip holds no locked ones.
  engine::Node* StripFrame(int i) { return W("detailCharacterGeneratorContent")->Child(i)->Find("normalFrame"); }
  static std::string SpriteOf(engine::Node* node) { return node->GetComponent<engine::Image>()->sprite; }
  // Lets a test see a handler that was registered twice, which would make one tap act twice.
  static size_t Listeners(engine::Node* node) { return node->GetComponent<engine::Button>()->onClick.ListenerCount(); }
  float StripPosition() {
    return W("detailScrollRect")->GetComponent<engine::ScrollView>()->HorizontalNormalizedPosition();
  }
  // Reads the children alone, in layout order; a picture on the container itself is left out.
  std::vector<std::string> BoxSprites() {
    std::vector<std::string> out;
    for (auto& box : W("mysteryBoxShow")->Children()) out.push_back(SpriteOf(box.get()));
    return out;
  }
  // The expected box pictures, one per configuration row of the level and in row order, so they
  // can be compared directly with BoxSprites().
  std::vector<std::string> TopItems(int level) {
    std::vector<std::string> out;
    for (auto& row : stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>().GetLevelConfig(level))
      out.push_back(row.ItemMaxAddress);
    return out;
  }
  // Takes the parents into account: a widget that is active inside a hidden view counts as not
  // shown.
  bool Shown(const std::string& name) { return W(name)->ActiveInHierarchy(); }
};

TEST_F(AlbumTest, UnclearedLevelsAreBlackSilhouettesWhoseTapSaysWhichLevelWinsThem) {
  Clear({1, 2, 3});
  Open();
  ASSERT_EQ(W("CharacterGeneratorContent")->ChildCount(), 10u);
  for (int i = 0; i < 10; ++i) {
    engine::Node* picture = Card(i)->Find("character");
    const bool cleared = i < 3;
    const engine::Color colour = picture->GetComponent<engine::Image>()->color;
    // The silhouette is a black tint on the same sprite: red drops to 0 while alpha stays 1, so
    // the shape remains visible.
    EXPECT_EQ(colour.r, cleared ? 1.0f : 0.0f) << i;
    EXPECT_EQ(colour.a, 1.0f) << i;
    EXPECT_EQ(SpriteOf(picture), "character_" + std::to_string(i + 1)) << i;
    EXPECT_EQ(TextOf(Card(i)->Find("characterName")) == "???", !cleared) << i;
    EXPECT_EQ(Listeners(Card(i)->Find("normalFrame")), 1u) << i;
  }
  EXPECT_EQ(Panel().ClearedLevels().size(), 3u);
  // A locked card opens no details: a short tip names the level to clear.
  EXPECT_FALSE(Shown("lockedTip"));
  for (int i : {4, 9}) {
    Click(Card(i)->Find("normalFrame"));
    EXPECT_FALSE(Shown("IllustratedDetailsPanel")) << i;
    EXPECT_TRUE(Shown("lockedTip")) << i;
    EXPECT_EQ(TextOf(W("lockedTipText")), "通关第" + std::to_string(i + 1) + "关解锁") << i;
  }
  host_.Advance(1.0);
  // This tap comes 1.0 s after the previous one. A further 1.0 s later the first tip would be 2.0
  // s old and gone, so seeing it proves the restart; at 1.6 s after this tap it has to be hidden.
  Click(Card(5)->Find("normalFrame"));
  host_.Advance(1.0);
  EXPECT_TRUE(Shown("lockedTip")) << "a new tap gives the tip its time again";
  host_.Advance(0.6);
  EXPECT_FALSE(Shown("lockedTip")) << "the tip goes by itself";
}

TEST_F(AlbumTest, TheDetailsStripScrollsToTheChosenLevel) {
  Clear({1, 2, 3});
  Open();
  const struct {
    int card;
    float position;
  } cases[] = {{2, 1.0f}, {0, 0.0f}, {1, 0.5f}};
  // The order end, start, middle makes the strip move both ways, so a position left over from the
  // previous choice would be noticed.
  for (const auto& c : cases) {
    Click(Card(c.card)->Find("normalFrame"));
    EXPECT_TRUE(Shown("IllustratedDetailsPanel"));
    EXPECT_FALSE(Shown("IllustratedNormalPanel"));
    ASSERT_EQ(W("detailCharacterGeneratorContent")->ChildCount(), 3u);
    EXPECT_FLOAT_EQ(StripPosition(), c.position) << c.card;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SpriteOf(StripFrame(i)), i == c.card ? "selectFrame" : "normalFrame");
    EXPECT_EQ(TextOf(W("btnMysteryBoxText")), "盲盒");
    Click(W("btnClose"));  // back to the cards, not closed
    EXPECT_TRUE(Shown("IllustratedNormalPanel"));
  }
  Click(W("btnClose"));
  host_.Step();
  EXPECT_EQ(engine::PanelService::Instance().Get<IllustratedPanel>(), nullptr) << "from the cards it closes";
}

TEST_F(AlbumTest, TheStripChangesTheCharacterAndTheBoxesButNotTheBoxButtonPicture) {
  Clear({1, 2, 3});
  Open();
  // Index 1 is level 2, which fixes the button's picture at mysterybox_2 for the rest of this
  // visit to the details.
  Click(Card(1)->Find("normalFrame"));
  EXPECT_EQ(SpriteOf(W("btnMysteryBox")), "mysterybox_2");
  Click(StripFrame(2));
  EXPECT_EQ(TextOf(W("nameText")), Panel().ClearedLevels()[2].LevelName);
  EXPECT_EQ(SpriteOf(BigPicture()), "character_3");
  EXPECT_EQ(TextOf(W("textIntroduce")), Panel().ClearedLevels()[2].CharacterIntroduce);
  EXPECT_EQ(SpriteOf(W("btnMysteryBox")), "mysterybox_2");
  EXPECT_EQ(SpriteOf(StripFrame(1)), "normalFrame");
  EXPECT_EQ(SpriteOf(StripFrame(2)), "selectFrame");

  // The boxes of level 3 (the one selected), then level 2's through the strip.
  Click(W("btnMysteryBox"));
  EXPECT_TRUE(Panel().ShowsBoxes());
  EXPECT_TRUE(Shown("mysteryBoxShow"));
  EXPECT_FALSE(BigPicture()->ActiveInHierarchy());
  EXPECT_TRUE(Shown("front"));
  EXPECT_EQ(SpriteOf(W("showCaseFrame")), "showCaseFrame2");
  EXPECT_EQ(SpriteOf(W("btnMysteryBox")), "characterBack");
  EXPECT_EQ(TextOf(W("btnMysteryBoxText")), "角色");
  ASSERT_EQ(W("mysteryBoxShow")->ChildCount(), 10u);
  // Comparing whole lists also compares their lengths, so level 3 has to supply exactly ten rows
  // for the ten boxes.
  EXPECT_EQ(BoxSprites(), TopItems(3));
  // A choice in the strip keeps the current mode: the boxes change to the other level, and the
  // button still offers the way back to the character.
  Click(StripFrame(1));
  EXPECT_EQ(BoxSprites(), TopItems(2));
  EXPECT_EQ(TextOf(W("btnMysteryBoxText")), "角色");

  // Back to the character through the button.
  Click(W("btnMysteryBox"));
  EXPECT_FALSE(Panel().ShowsBoxes());
  EXPECT_TRUE(BigPicture()->ActiveInHierarchy());
  EXPECT_FALSE(Shown("mysteryBoxShow"));
  EXPECT_EQ(TextOf(W("btnMysteryBoxText")), "盲盒");
}

TEST_F(AlbumTest, LeavingWhileTheBoxesShowReopensOnTheCharacter) {
  Clear({1, 2});
  Open();
  Click(Card(0)->Find("normalFrame"));
  Click(W("btnMysteryBox"));
  Click(W("btnClose"));
  // The box mode must not survive the trip back to the cards, although the panel itself was never
  // closed in between.
  Click(Card(1)->Find("normalFrame"));
  EXPECT_FALSE(Panel().ShowsBoxes());
  EXPECT_TRUE(BigPicture()->ActiveInHierarchy());
  EXPECT_FALSE(Shown("mysteryBoxShow"));
  // Level 1's boxes were shown last, so this also proves that they are filled anew for level 2.
  Click(W("btnMysteryBox"));
  EXPECT_EQ(BoxSprites(), TopItems(2));
}

TEST_F(AlbumTest, OnlyTheBoxPicturesAreTakenAndNeverMoreThanThereAre) {
  // A layout whose box container has a picture of its own and only four
  // boxes, fewer than the small levels.
  testsupport::TempDataDir dir;
  // The packaged directory is remembered before the switch, because it is both the source of the
  // copies and the value to restore.
  const std::filesystem::path packaged = engine::Paths::AssetsDir(), assets = dir.Path() / "assets";
  std::filesystem::create_directories(assets);
  for (const char* sub : {"tables", "layouts"})
    std::filesystem::copy(packaged / sub, assets / sub, std::filesystem::copy_options::recursive);
  for (const char* file : {"sprites.json", "animations.json"}) std::filesystem::copy_file(packaged / file, assets / file);
  const auto layout = assets / "layouts" / "IllustratedPanel.json";
  auto doc = stowlark::Json::parse(*engine::FileSystem::ReadFile(layout));
  // A std::function rather than auto, since the lambda has to call itself to walk down the layout
  // tree.
  std::function<void(stowlark::Json&)> trim = [&](stowlark::Json& node) {
    if (node.value("name", "") == "mysteryBoxShow") {
      node["components"] = stowlark::Json::array({{{"type", "Image"}, {"sprite", "showCaseFrame"}}});
      // Keeps children 0 to 3 and drops the rest; the container must have at least four for this
      // iterator arithmetic to be valid.
      node["children"].erase(node["children"].begin() + 4, node["children"].end());
      return;
    }
    if (node.contains("children"))
      for (auto& child : node["children"]) trim(child);
  };
  trim(doc);
  ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(layout, doc.dump()));
  // The destructor restores the directory even when an ASSERT returns early. Declared after the
  // temporary directory, it is destroyed first, so the path is switched back before that directory
  // goes. Resources are cleared at both switches so that nothing loaded from one directory serves
  // the other.
  struct UseAssets {
    std::filesystem::path back;
    explicit UseAssets(const std::filesystem::path& dir, std::filesystem::path packagedDir) : back(std::move(packagedDir)) {
      engine::Paths::SetAssetsDir(dir);
      engine::Resources::Clear();
    }
    ~UseAssets() {
      engine::Paths::SetAssetsDir(back);
      engine::Resources::Clear();
    }
  } use(assets, packaged);
  Clear({1});
  Open();
  ASSERT_EQ(W("mysteryBoxShow")->ChildCount(), 4u);
  const std::string own = SpriteOf(W("mysteryBoxShow"));
  Click(Card(0)->Find("normalFrame"));
  Click(W("btnMysteryBox"));
  const auto items = TopItems(1);
  // Without more items than boxes the limit would not be put to the test.
  ASSERT_GT(items.size(), 4u);
  EXPECT_EQ(BoxSprites(), std::vector<std::string>(items.begin(), items.begin() + 4)) << "the first ones change";
  EXPECT_EQ(SpriteOf(W("mysteryBoxShow")), own) << "the container's own picture is no box";
}

}  // namespace
}  // namespace adstest
