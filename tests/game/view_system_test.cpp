/*
 * Checks the view code that screens share: anchors looked up by kind, colour lookups, and the
 * icons that fly from one node to another. The anchor and colour tests need no game. The flight
 * tests launch icons between two nodes of the common layer, move the host's clock to chosen
 * moments and look at the active children of the view's holder node. That holder is created by the
 * first flight and kept by a view that outlives the UI, so setup clears it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/Image.h"
#include "play/ScreenAnchors.h"
#include "play/UIViewSystem.h"
#include "view_fixture.h"

namespace {

using engine::Color;
using engine::Node;
using stowlark::CurrencyType;
using stowlark::UIViewSystem;

// For literals known to parse, since the result is dereferenced without a check.
Color Hex(const char* hex) { return *Color::FromHex(hex); }

// A screen drops its anchors when it closes, which may come after the
// anchors themselves are gone (the architecture is torn down first).
TEST(ScreenAnchorsLife, AHandleDroppedAfterTheAnchorsWentDoesNothingAndEarlierOneDropsItsAnchor) {
  // Nodes and the late handle live outside the inner block, so it is the anchors alone that
  // disappear before the handle is used.
  auto menu = engine::Node::Create("menuCoins");
  auto shop = engine::Node::Create("shopCoins");
  engine::Unregister late;
  {
    stowlark::ScreenAnchors anchors;
    late = anchors.Register(stowlark::Anchor::CoinCounter, engine::NodeRef(menu.get()));
    engine::Unregister early = anchors.Register(stowlark::Anchor::CoinCounter, engine::NodeRef(shop.get()));
    EXPECT_EQ(anchors.Find(stowlark::Anchor::CoinCounter), shop.get()) << "the last registered";
    // Registrations of one kind stack: dropping the newer one uncovers the older, as when a shop
    // closes over a menu. A kind nobody registered gives null.
    early.UnRegister();
    EXPECT_EQ(anchors.Find(stowlark::Anchor::CoinCounter), menu.get());
    EXPECT_EQ(anchors.Find(stowlark::Anchor::FragmentCounter), nullptr);
  }
  late.UnRegister();  // the anchors are gone: nothing to touch
}

TEST(ViewColours, ItemNumberTableAndOutlineCoverZeroToNineOnly) {
  const char* table[] = {"#884b2d", "#665d4e", "#677b37", "#98abc2", "#b9802e",
                         "#b66049", "#6687c8", "#4e7d1f", "#a3731a", "#af5985"};
  for (int id = 0; id < 10; ++id) {
    EXPECT_EQ(UIViewSystem::GetIDColor(id), Hex(table[id])) << id;
    EXPECT_EQ(UIViewSystem::GetIDOutLineColor(id), Color::White()) << id;
  }
  // -1 and 10 sit just outside the table. Ids beyond it are neither wrapped nor clamped but give a
  // clear colour.
  for (int id : {-1, 10, 12, 1000}) {
    EXPECT_EQ(UIViewSystem::GetIDColor(id), Color::Clear()) << id;
    EXPECT_EQ(UIViewSystem::GetIDOutLineColor(id), Color::Clear()) << id;
  }
}

TEST(ViewColours, ParsesHashSixHexDigitsAndGivesTransparentBlackOtherwise) {
  const Color green = UIViewSystem::GetColor("#5b862f");
  // The digit pairs are hexadecimal: 5b is 91, 86 is 134 and 2f is 47. Alpha is full because six
  // digits carry none.
  EXPECT_FLOAT_EQ(green.r, 91 / 255.0f);
  EXPECT_FLOAT_EQ(green.g, 134 / 255.0f);
  EXPECT_FLOAT_EQ(green.b, 47 / 255.0f);
  EXPECT_FLOAT_EQ(green.a, 1.0f);
  // Among these are a missing hash, too few digits, a last digit that is not hexadecimal, one
  // digit too many and a space after the hash.
  for (const char* bad : {"", "red", "5b862f", "#5b86", "#5b862g", "#5b862f0", "# 5b862f"})
    EXPECT_EQ(UIViewSystem::GetColor(bad), Color::Clear()) << bad;
}

class ViewFlights : public gametest::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    View().parent = {};  // the instance outlives tests; its holder went with the last UI
    source_ = CommonLayer().CreateChild("source");
    source_->anchoredPosition = {-200, -300};
    target_ = CommonLayer().CreateChild("target");
    // The nodes lie 350 apart across and 900 apart in height, so an icon that never left the
    // source cannot pass for one that arrived.
    target_->anchoredPosition = {150, 600};
  }
  // Needs an earlier flight, since the holder is dereferenced. Inactive children are skipped,
  // which keeps hidden templates out of the count.
  std::vector<Node*> Icons() const {
    std::vector<Node*> out;
    for (Node* n : LiveChildren(*View().parent))
      if (n->ActiveSelf()) out.push_back(n);
    return out;
  }

  // Asked for each time: every test's reset makes a new architecture.
  static UIViewSystem& View() { return UIViewSystem::Instance(); }
  Node* source_ = nullptr;
  Node* target_ = nullptr;
};

TEST_F(ViewFlights, GetSpriteKnowsPackagedNamesOnly) {
  EXPECT_TRUE(View().GetSprite("coinIMG").has_value());
  EXPECT_FALSE(View().GetSprite("noSuchSprite").has_value());
  Node* n = CommonLayer().CreateChild("n");
  auto& image = n->AddComponent<engine::Image>();
  View().SetSprite(image, "coinIMG");
  EXPECT_EQ(image.sprite, "coinIMG");
  // An unknown name empties the sprite rather than leaving the previous picture in place.
  View().SetSprite(image, "noSuchSprite");
  EXPECT_EQ(image.sprite, "");
  EXPECT_NE(View().GetTemplate("TargetItem"), nullptr);
  EXPECT_EQ(View().GetTemplate("NoSuchLayout"), nullptr);
}

TEST_F(ViewFlights, CoinBurstScattersFiveIconsNearTheSourceThatVanishAfterTheirFlight) {
  View().CurrencyPlayAnimation(*source_, *target_, CurrencyType::Coin);
  auto icons = Icons();
  ASSERT_EQ(icons.size(), 5u);
  std::set<std::pair<float, float>> starts;
  for (Node* icon : icons) {
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, "coinIMG");
    const engine::Vec2 d = icon->WorldPosition() - source_->WorldPosition();
    EXPECT_LE(std::fabs(d.x), 50.0f + 1e-3f);
    EXPECT_LE(std::fabs(d.y), 30.0f + 1e-3f);
    // Icons start at scale zero, so they are counted by their active flag and not by being
    // visible.
    EXPECT_EQ(icon->localScale, (engine::Vec2{0, 0}));
    starts.insert({d.x, d.y});
  }
  EXPECT_EQ(starts.size(), 5u) << "each icon draws its own offset";

  host_.Advance(0.85);  // still flying: 0.1 wait + 0.3 hop + 0.5 flight
  EXPECT_EQ(Icons().size(), 5u);
  // This brings the clock to 0.9 s, the sum of wait, hop and flight, when the icons have landed.
  host_.Advance(0.05);
  for (Node* icon : Icons()) {  // those still spinning sit on the counter
    EXPECT_NEAR(icon->WorldPosition().x, target_->WorldPosition().x, 0.5f);
    EXPECT_NEAR(icon->WorldPosition().y, target_->WorldPosition().y, 0.5f);
  }
  // The total is now 1.15 s, just past the latest end at 0.4 + 0.7 = 1.1 s.
  host_.Advance(0.25);  // the longest spin is 0.7 s from 0.4 s
  EXPECT_TRUE(Icons().empty());
  // The hidden templates stay for the next burst.
  EXPECT_NE(View().Coin.Get(), nullptr);
  EXPECT_NE(View().Decoration.Get(), nullptr);
  EXPECT_FALSE(View().Coin->ActiveSelf());
}

TEST_F(ViewFlights, EachKindFliesItsOwnIcon) {
  const struct {
    CurrencyType type;
    bool burst;
    const char* sprite;
    size_t count;
  } cases[] = {{CurrencyType::Coin, true, "coinIMG", 5},
               {CurrencyType::Decoration, true, "decorationFragments", 5},
               {CurrencyType::BackProp, false, "backPropIMG", 1},
               {CurrencyType::RefreshProp, false, "refreshPropIMG", 1},
               {CurrencyType::CueProp, false, "tipsPropIMG", 1}};
  for (const auto& c : cases) {
    // Currencies go through the burst call with five icons, props through the single-icon call.
    if (c.burst) View().CurrencyPlayAnimation(*source_, *target_, c.type);
    else View().PropPlayAnimation(*source_, *target_, c.type);
    auto icons = Icons();
    ASSERT_EQ(icons.size(), c.count) << c.sprite;
    for (Node* icon : icons) EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, c.sprite);
    // Long enough for the icons to vanish; any left over would be counted in the next case.
    host_.Advance(1.2);
  }
}

TEST_F(ViewFlights, HolderIsNamedByTheFirstKindReusedAndMadeAgainAfterTheUIIsRebuilt) {
  View().PropPlayAnimation(*source_, *target_, CurrencyType::BackProp);
  ASSERT_NE(View().parent.Get(), nullptr);
  Node* holder = View().parent.Get();
  EXPECT_EQ(holder->name, "PropAnimation");
  EXPECT_EQ(holder->Parent(), &CommonLayer());

  // A newer sibling pushes the holder off the last place, so the next flight has to move it back
  // to the end.
  CommonLayer().CreateChild("laterPanel");
  View().CurrencyPlayAnimation(*source_, *target_, CurrencyType::Coin);
  EXPECT_EQ(View().parent.Get(), holder);
  EXPECT_EQ(holder->name, "PropAnimation");
  EXPECT_EQ(holder->SiblingIndex(), CommonLayer().ChildCount() - 1) << "drawn above the panels of its layer";

  // Resetting the panels takes the old layer with the holder, source_ and target_, which is why a
  // new source is made and serves as both ends of the flight.
  engine::PanelService::Instance().Reset();
  engine::Node::FlushDestroyQueue();
  Node* source = CommonLayer().CreateChild("source");
  View().CurrencyPlayAnimation(*source, *source, CurrencyType::Decoration);
  ASSERT_NE(View().parent.Get(), nullptr);
  // A currency flight creates the holder this time, so the name differs from the one a prop flight
  // gives.
  EXPECT_EQ(View().parent->name, "NewObjectName");
  EXPECT_EQ(Icons().size(), 5u);
}

TEST_F(ViewFlights, NoIconNoFlight) {
  // Compared with the count before the call, so tweens already running do not matter.
  const size_t before = engine::TweenManager::Instance().ActiveCount();
  View().GetAnimation(nullptr, *source_, *target_);
  EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), before);
}

}  // namespace
