// The shop screen: one row per locked activity building, the divider, one
// commodity per prop; buying with coins, the grey look when they fall short,
// and the rebuild when an advert unlocks an activity.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/ShopSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "shell/AdRewards.h"
#include "shell/PopUpTip.h"
#include "shell/ShellLayer.h"
#include "shell/ShopPanel.h"
#include "view_fixture.h"

namespace gametest {
namespace {

using engine::Node;
using stowlark::AwardType;
using stowlark::PlayerType;
using stowlark::ShopPanel;

// Opens the shop over a table of two activities and checks what it lists, sells and rebuilds; the
// rows made here differ in id and name alone. SetUp writes that table before installing the
// systems, then replaces the advert route with a recorder, so tapping an activity's button ends as
// an entry in offers_. Rewards are applied directly instead, without an advert being played. Open
// sets the coins before the shop appears, so its first look already reflects them. The helpers
// search the tree on each call, and their results should be fetched again after a rebuild.
Json Activity(int id, const std::string& name) {
  return {{"FitmentActivityLevelID", id},
          {"FitmentActivityPageAddress", "activityTreasureBox"},
          {"FitmentActivityPageCompletedAddress", "activityTreasureBox"},
          {"FitmentActivityBackGroundAddress", "panelBackground"},
          {"FitmentActivityBuildingAddress", "FitmentBuilding01"},
          {"FitmentActivityBuildingName", name},
          {"FitmentActivityBuildingLine", "fitmentRoom01Line"},
          {"FitmentActivityBuildingChangeNumber", 1},
          {"FitmentActivityBuildingChangeAddress", "fitmentRoom01"},
          {"FitmentActivityIndoorBuildingAddress", "FitmentBuilding02"},
          {"FitmentActivityIndoorBuildingLine", "fitmentRoom02Line"},
          {"ActivityPropAddress", "activityTreasureBox"},
          {"ActivityPropName", name}};
}

class ShopPanelTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    WriteTable("FitmentActivityConfig", Json::array({Activity(1, "甜品店"), Activity(2, "花房")}));
    stowlark::ShopSystem::Install();
    stowlark::FitmentLevelDataSystem::Install();
    stowlark::RegisterShellLayer();
    // The route is static and the lambda captures this, so it must not outlive the fixture.
    // TearDown clears it before the base class takes the rest down.
    stowlark::AdvertRouting::SetRoute([this](AwardType type, int id, int) { offers_.push_back({type, id}); });
  }
  void TearDown() override {
    stowlark::AdvertRouting::SetRoute(nullptr);
    ViewFixture::TearDown();
  }
  ShopPanel& Open(int coins) {
    System<stowlark::PlayerDataSystem>().Price(PlayerType::Coin).SetValue(coins);
    auto* shop = engine::PanelService::Instance().Open<ShopPanel>();
    EXPECT_NE(shop, nullptr);
    host_.Step();
    return *shop;
  }
  // Activities and the divider share one container and are told apart by how their names begin.
  // The child order is kept, and the tests rely on it matching the table order.
  static std::vector<Node*> Rows(const ShopPanel& shop, const char* name) {
    std::vector<Node*> out;
    for (Node* child : LiveChildren(*Part(shop, "propGenerator")))
      if (child->name.starts_with(name)) out.push_back(child);
    return out;
  }
  static std::vector<Node*> Commodities(const ShopPanel& shop) { return LiveChildren(*Part(shop, "propCommodity")); }
  static Node& Buy(Node* commodity) { return *commodity->Find("btnPurchase"); }
  // A button with no material of its own counts as normal; grey needs the _Gray value to be
  // exactly 1.
  static bool Grey(Node& button) {
    auto& material = button.GetComponent<engine::Image>()->material;
    return material && material->GetFloat("_Gray") == 1.0f;
  }
  // Kept apart from Grey because a commodity that costs too much looks grey but still takes taps,
  // so that it can show its tip.
  static bool Interactable(Node& button) { return button.GetComponent<engine::Button>()->interactable; }
  int Slot(PlayerType type) { return System<stowlark::PlayerDataSystem>().Value(type); }
  // The text of the pop-up tip on screen, "" when none shows.
  static std::string TipOnScreen() {
    Node* tip = engine::PanelService::Instance().FindActive("Top/" + std::string(stowlark::PopUpTip::kNodeName));
    return tip ? tip->Find("**/textTIps")->GetComponent<engine::Text>()->text : "";
  }

  std::vector<std::pair<AwardType, int>> offers_;
};

TEST_F(ShopPanelTest, ListsTheLockedActivitiesThenOneCommodityPerProp) {
  ShopPanel& shop = Open(500);
  const auto activities = Rows(shop, "activityPropExample");
  ASSERT_EQ(activities.size(), 2u);
  EXPECT_EQ(activities[0]->Find("activityName")->GetComponent<engine::Text>()->text, "甜品店");
  EXPECT_EQ(Rows(shop, "pagingFrame").size(), 1u);
  // Expected titles and prices come from the loaded shop table, so they follow its values. What is
  // pinned is one commodity for each row, in table order.
  const auto& props = System<stowlark::ShopSystem>().PropConfigRows;
  const auto commodities = Commodities(shop);
  ASSERT_EQ(commodities.size(), props.size());
  for (size_t i = 0; i < props.size(); ++i) {
    EXPECT_EQ(commodities[i]->Find("propTitle")->GetComponent<engine::Text>()->text, props[i].PropName);
    EXPECT_EQ(commodities[i]->Find("**/priceNumber")->GetComponent<engine::Text>()->text, std::to_string(props[i].PropPrice));
  }
  // The rows go down the content without overlapping.
  EXPECT_GT(activities[0]->WorldRect().y, activities[1]->WorldRect().y + activities[1]->WorldRect().h - 1);
  // y is a row's lower edge and grows upwards, so the row above must start at the top of the one
  // below, with one unit of slack. If the lower row has y 100 and height 50, its top is 150 and
  // the upper row needs a y above 149.
  EXPECT_GT(activities[1]->WorldRect().y, commodities[0]->WorldRect().y + commodities[0]->WorldRect().h - 1);

  // The second row has index 1 but id 2, so this shows that the offer carries the activity's id
  // and not its place in the list.
  Tap(*activities[1]->Find("btnShopActivityBuy"));
  ASSERT_EQ(offers_.size(), 1u);
  EXPECT_EQ(offers_[0], (std::pair{AwardType::ActivityBuilding, 2}));
}

TEST_F(ShopPanelTest, AnActivityAdvertUnlocksItAndTheOpenShopDropsItsRowEachTime) {
  ShopPanel& shop = Open(500);
  // The shop stays open between the rounds, so the second reward acts on rows that the first
  // rebuild made.
  for (int id : {2, 1}) {
    stowlark::AdReward reward;
    reward.type = AwardType::ActivityBuilding;
    reward.fitmentLevelID = id;
    stowlark::AdRewards::Apply(reward, 0);
    host_.Step();
    // Despite its name, FitmentActivityLocked turns true when the activity has been unlocked.
    EXPECT_TRUE(System<stowlark::FitmentLevelDataSystem>().Activity(id)->FitmentActivityLocked.Value());
  }
  EXPECT_TRUE(Rows(shop, "activityPropExample").empty());
  EXPECT_EQ(Rows(shop, "pagingFrame").size(), 1u) << "the divider is rebuilt from a live template";
  EXPECT_EQ(Commodities(shop).size(), System<stowlark::ShopSystem>().PropConfigRows.size());
  // Unlocked for good: a new shop lists none.
  shop.Close();
  host_.Step();
  EXPECT_TRUE(Rows(Open(500), "activityPropExample").empty());
}

TEST_F(ShopPanelTest, BuyingTakesThePriceAddsTheQuantityAndGreysWhatIsNoLongerAffordable) {
  const auto& undo = System<stowlark::ShopSystem>().Row(PlayerType::BackProp);
  struct Case {
    int coins;
    // One coin short, the exact price and 500 above it, which pins that having exactly the price
    // is enough. At a price of 100, the coins would be 99, 100 and 600, with 99, 0 and 500 left.
    bool buys;
  } cases[] = {{undo.PropPrice - 1, false}, {undo.PropPrice, true}, {undo.PropPrice + 500, true}};
  for (const auto& c : cases) {
    ShopPanel& shop = Open(c.coins);
    // Relies on the BackProp row being first in the shop table, since its price decides the cases.
    Node& button = Buy(Commodities(shop)[0]);
    EXPECT_TRUE(Interactable(button)) << c.coins << ": a refused tap says why";
    EXPECT_EQ(Grey(button), !c.buys) << c.coins;
    const int props = Slot(PlayerType::BackProp);
    engine::AudioService::Instance().TakePlayedSounds();
    Tap(button);
    EXPECT_EQ(Slot(PlayerType::Coin), c.buys ? c.coins - undo.PropPrice : c.coins) << c.coins;
    EXPECT_EQ(Slot(PlayerType::BackProp), c.buys ? props + undo.PropQuantity : props) << c.coins;
    EXPECT_EQ(engine::AudioService::Instance().TakePlayedSounds(),
              c.buys ? std::vector<std::string>{"coinSound"} : std::vector<std::string>{});
    EXPECT_EQ(TipOnScreen(), c.buys ? "" : "金币不足") << c.coins;
    // Every commodity follows the coins left.
    for (Node* commodity : Commodities(shop)) {
      // The price is read from the commodity's own label and the coins after the tap, so a
      // purchase must update the look of the other commodities too.
      const int price = std::stoi(commodity->Find("**/priceNumber")->GetComponent<engine::Text>()->text);
      EXPECT_EQ(Grey(Buy(commodity)), Slot(PlayerType::Coin) < price) << c.coins;
    }
    shop.Close();
    // A tip still on screen would be picked up by the next round, which expects none after a
    // purchase.
    host_.Advance(1.5);  // the tip has gone
  }
}

}  // namespace
}  // namespace gametest
