/*
 * Checks how the shop takes in its prop table and finds a row by player slot. A table with one row
 * for each of the ids 0, 1 and 2 is accepted, while a missing, repeated or foreign id throws and
 * leaves the shop's config empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IStorage.h"
#include "core/ShopSystem.h"

namespace {

using stowlark::PlayerType;
using stowlark::PropConfig;

PropConfig Row(int id, int price = 100) { return PropConfig{id, "p" + std::to_string(id), "img", price, 1}; }

TEST(ShopSystem, KeysTheThreePropRowsByTheirSlot) {
  stowlark::ShopSystem shop;
  // The ids arrive as 2, 0, 1, so a lookup by position would give BackProp the price 300; matching
  // on id 0 gives 100.
  shop.SetPropConfig({Row(2, 300), Row(0, 100), Row(1, 200)});
  EXPECT_EQ(shop.Row(PlayerType::BackProp).PropPrice, 100);
  EXPECT_EQ(shop.Row(PlayerType::RefreshProp).PropPrice, 200);
  EXPECT_EQ(shop.Row(PlayerType::CueCard).PropPrice, 300);
  ASSERT_EQ(shop.PropConfigRows.size(), 3u);
  EXPECT_EQ(shop.PropConfigRows[0].PropID, 2);  // table order kept for lists
  EXPECT_THROW(shop.Row(PlayerType::Coin), std::out_of_range);
}

TEST(ShopSystem, ATableWithoutExactlyOneRowPerPropIsATableError) {
  const std::vector<std::vector<PropConfig>> cases = {
      {Row(0), Row(1)},                  // the hint row is missing
      {Row(0), Row(1), Row(2), Row(1)},  // a prop twice
      {Row(0), Row(1), Row(2), Row(3)},  // coins are no prop
      {},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    stowlark::ShopSystem shop;
    try {
      shop.SetPropConfig(cases[i]);
      ADD_FAILURE() << "case " << i << " was accepted";
    } catch (const stowlark::TableError& e) {
      EXPECT_NE(std::string(e.what()).find("PropConfig"), std::string::npos) << e.what();
    }
    // A rejected table must leave nothing half loaded behind.
    EXPECT_TRUE(shop.PropConfig.empty()) << "case " << i;
  }
}

}  // namespace
