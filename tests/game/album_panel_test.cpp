// The collection album: cards, the details view with its strip, and the
// mystery boxes.
#include "ads_fixture.h"
#include "core/LevelSystem.h"
#include "decoration/IllustratedPanel.h"
#include "decoration/IllustratedSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "puzzle/StoragePlaySystem.h"

namespace adstest {
namespace {

using stowlark::IllustratedPanel;

// Follows the album from its cards through the details view to the mystery boxes. The arithmetic
// of the strip is checked without a panel; the other tests use AlbumTest, which marks levels
// cleared, opens the panel and reads sprites, texts and visibility from its nodes. Cards exist for
// cleared and uncleared levels alike, while levelGenerator and the strip hold the cleared ones.
// Panel() asks the service for the panel at each use and dereferences the answer, so it must not
// be called once the panel has closed.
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
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(IllustratedPanel::StripPosition(c.index, c.count, 200.0f), c.position)
        << c.index << " of " << c.count;
}

// Card and strip indices start at 0 but level ids at 1: Card(1) is level 2. In the strip this
// match holds as long as the cleared levels run from 1 without a gap, as they do in these tests.
class AlbumTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    stowlark::IllustratedSystem::Install();
  }
  void Clear(std::initializer_list<int> levels) {
    auto& system = stowlark::Stowlark::Interface().GetSystem<stowlark::LevelSystem>();
    // LevelLocked set to true is what makes a level count as cleared: its card then gets colours,
    // a name and a click action.
    for (int id : levels) system.LevelDataBindable.at(id)->LevelLocked.SetValue(true);
  }
  IllustratedPanel& Open() {
    auto* panel = engine::PanelService::Instance().Open<IllustratedPanel>();
    EXPECT_NE(panel, nullptr);
    host_.Step();
    return *panel;
  }
  IllustratedPanel& Panel() { return *engine::PanelService::Instance().Get<IllustratedPanel>(); }
  engine::Node* Card(int i) { return Panel().CharacterGeneratorContent->Child(i); }
  engine::Node* StripFrame(int i) { return Panel().detailCharacterGeneratorContent->Child(i)->Find("normalFrame"); }
  static std::string SpriteOf(engine::Node* node) { return node->GetComponent<engine::Image>()->sprite; }
  // Counting listeners shows whether a click could do something without having to click.
  static size_t Listeners(engine::Node* node) { return node->GetComponent<engine::Button>()->onClick.ListenerCount(); }
  float StripPosition() {
    return Panel().detailScrollRect->GetComponent<engine::ScrollView>()->HorizontalNormalizedPosition();
  }
  std::vector<std::string> BoxSprites() {
    // Keeps the order of mysteryBoxList, so comparing it with TopItems checks which box shows
    // which item, not just the set of pictures.
    std::vector<std::string> out;
    for (auto& box : Panel().mysteryBoxList) out.push_back(SpriteOf(box.Get()));
    return out;
  }
  std::vector<std::string> TopItems(int level) {
    std::vector<std::string> out;
    // Expected pictures come from the level's own configuration rows, so a change of level data
    // does not break the tests.
    for (auto& row : stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>().GetLevelConfig(level))
      out.push_back(row.ItemMaxAddress);
    return out;
  }
  bool Shown(const engine::NodeRef& node) { return node->ActiveInHierarchy(); }
};

TEST_F(AlbumTest, UnclearedLevelsAreBlackSilhouettesWithoutAnAction) {
  Clear({1, 2, 3});
  Open();
  ASSERT_EQ(Panel().CharacterGeneratorContent->ChildCount(), 10u);
  for (int i = 0; i < 10; ++i) {
    engine::Node* picture = Card(i)->Find("character");
    const bool cleared = i < 3;
    const engine::Color colour = picture->GetComponent<engine::Image>()->color;
    // Red stands in for the whole tint, 1 on a cleared card and 0 on a black one; alpha stays 1 in
    // both cases, so the silhouette is drawn and not hidden.
    EXPECT_EQ(colour.r, cleared ? 1.0f : 0.0f) << i;
    EXPECT_EQ(colour.a, 1.0f) << i;
    EXPECT_EQ(SpriteOf(picture), "character_" + std::to_string(i + 1)) << i;
    EXPECT_EQ(TextOf(Card(i)->Find("characterName")) == "???", !cleared) << i;
    EXPECT_EQ(Listeners(Card(i)->Find("normalFrame")), cleared ? 1u : 0u) << i;
  }
  EXPECT_EQ(Panel().levelGenerator.size(), 3u);
}

TEST_F(AlbumTest, TheDetailsStripScrollsToTheChosenLevel) {
  Clear({1, 2, 3});
  Open();
  // The choices jump from last to first to middle, so the strip has to move each time. Card 1 of
  // three gives 1 / (3 - 1) = 0.5.
  const struct {
    int card;
    float position;
  } cases[] = {{2, 1.0f}, {0, 0.0f}, {1, 0.5f}};
  for (const auto& c : cases) {
    Click(Card(c.card)->Find("normalFrame"));
    EXPECT_TRUE(Shown(Panel().IllustratedDetailsPanel));
    EXPECT_FALSE(Shown(Panel().IllustratedNormalPanel));
    ASSERT_EQ(Panel().detailCharacterGeneratorContent->ChildCount(), 3u);
    EXPECT_FLOAT_EQ(StripPosition(), c.position) << c.card;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SpriteOf(StripFrame(i)), i == c.card ? "selectFrame" : "normalFrame");
    // The label names the view the button leads to: "盲盒" while the character shows, "角色" while the
    // boxes show.
    EXPECT_EQ(TextOf(Panel().btnMysteryBoxText.Get()), "盲盒");
    Click(Panel().btnClose.Get());  // back to the cards, not closed
    EXPECT_TRUE(Shown(Panel().IllustratedNormalPanel));
  }
  // The same button has two meanings: in the details view it returns to the cards, and on the
  // cards it closes the panel, so leaving altogether takes two clicks.
  Click(Panel().btnClose.Get());
  host_.Step();
  EXPECT_EQ(engine::PanelService::Instance().Get<IllustratedPanel>(), nullptr) << "from the cards it closes";
}

TEST_F(AlbumTest, TheStripChangesTheCharacterAndTheBoxesButNotTheBoxButtonPicture) {
  Clear({1, 2, 3});
  Open();
  Click(Card(1)->Find("normalFrame"));
  EXPECT_EQ(SpriteOf(Panel().btnMysteryBox.Get()), "mysterybox_2");
  Click(StripFrame(2));
  EXPECT_EQ(TextOf(Panel().nameText.Get()), Panel().levelGenerator[2].LevelName);
  EXPECT_EQ(SpriteOf(Panel().character.Get()), "character_3");
  EXPECT_EQ(TextOf(Panel().textIntroduce.Get()), Panel().levelGenerator[2].CharacterIntroduce);
  // Still the picture of level 2, set when its card was clicked, although the strip has moved the
  // selection to level 3. The boxes shown below follow the selection, not this picture.
  EXPECT_EQ(SpriteOf(Panel().btnMysteryBox.Get()), "mysterybox_2");
  EXPECT_EQ(SpriteOf(StripFrame(1)), "normalFrame");
  EXPECT_EQ(SpriteOf(StripFrame(2)), "selectFrame");

  // The boxes of level 3 (the one selected), then level 2's through the strip.
  Click(Panel().btnMysteryBox.Get());
  EXPECT_TRUE(Panel().isSteryboxShow);
  EXPECT_TRUE(Shown(Panel().mysteryBoxShow));
  EXPECT_FALSE(Shown(Panel().character));
  EXPECT_TRUE(Shown(Panel().front));
  EXPECT_EQ(SpriteOf(Panel().showCaseFrame.Get()), "showCaseFrame2");
  EXPECT_EQ(SpriteOf(Panel().btnMysteryBox.Get()), "characterBack");
  EXPECT_EQ(TextOf(Panel().btnMysteryBoxText.Get()), "角色");
  ASSERT_EQ(Panel().mysteryBoxList.size(), 10u);
  EXPECT_EQ(BoxSprites(), TopItems(3));
  // With the boxes showing, a strip click swaps their pictures and stays in the box view, so the
  // label does not change.
  Click(StripFrame(1));
  EXPECT_EQ(BoxSprites(), TopItems(2));
  EXPECT_EQ(TextOf(Panel().btnMysteryBoxText.Get()), "角色");

  // Back to the character through the button.
  Click(Panel().btnMysteryBox.Get());
  EXPECT_FALSE(Panel().isSteryboxShow);
  EXPECT_TRUE(Shown(Panel().character));
  EXPECT_FALSE(Shown(Panel().mysteryBoxShow));
  EXPECT_EQ(TextOf(Panel().btnMysteryBoxText.Get()), "盲盒");
}

TEST_F(AlbumTest, LeavingWhileTheBoxesShowReopensOnTheCharacter) {
  Clear({1, 2});
  Open();
  Click(Card(0)->Find("normalFrame"));
  Click(Panel().btnMysteryBox.Get());
  Click(Panel().btnClose.Get());
  Click(Card(1)->Find("normalFrame"));
  // The box view must be reset on the way out. If the flag survived, level 2 would open on its
  // boxes and the next button click would switch away from them.
  EXPECT_FALSE(Panel().isSteryboxShow);
  EXPECT_TRUE(Shown(Panel().character));
  EXPECT_FALSE(Shown(Panel().mysteryBoxShow));
  Click(Panel().btnMysteryBox.Get());
  EXPECT_EQ(BoxSprites(), TopItems(2));
}

TEST_F(AlbumTest, OnlyTheBoxPicturesAreTakenAndNeverMoreThanThereAre) {
  Clear({1});
  Open();
  // A picture on the container itself is no box.
  Panel().mysteryBoxShow->AddComponent<engine::Image>();
  // Collects the boxes a second time, now with an Image on the container as well. The list must
  // still come out at ten, so the container is left out and a repeated run does not pile up
  // entries.
  Panel().IllustratedNormalPanelInit();
  ASSERT_EQ(Panel().mysteryBoxList.size(), 10u);
  for (auto& box : Panel().mysteryBoxList) EXPECT_NE(box.Get(), Panel().mysteryBoxShow.Get());
  // Fewer pictures than small levels: the first ones change, nothing else.
  Panel().mysteryBoxList.resize(4);
  Click(Card(0)->Find("normalFrame"));
  Click(Panel().btnMysteryBox.Get());
  const auto items = TopItems(1);
  // Box i takes row i, so four boxes show the first four rows and the rest go unused. Level 1
  // needs at least four rows for this range to be valid.
  EXPECT_EQ(BoxSprites(), std::vector<std::string>(items.begin(), items.begin() + 4));
}

}  // namespace
}  // namespace adstest
