#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/IStorage.h"
#include "core/JsonRecord.h"
#include "core/PlayerRecords.h"
#include "engine/framework/Architecture.h"

namespace stowlark {

// One prop of the packaged table "PropConfig": what one purchase costs and
// gives. PropID is the prop's player slot (BackProp, RefreshProp, CueCard);
// for the CueCard row PropQuantity counts seconds of free hint time.
struct PropConfig {
  int PropID = 0;
  std::string PropName;
  std::string PropAddress;
  int PropPrice = 0;
  int PropQuantity = 0;
};
STOWLARK_JSON_RECORD_DECLARE(PropConfig)

// The prop price table, read once at start. It holds no screen state, so
// the play screen's prop popup may read it as well as the shop.
class PlayerDataSystem;

class ShopSystem : public engine::System {
 public:
  // Provides the system to Stowlark.
  static void Install();

  void OnInit() override;

  // Checks the rows and fills PropConfig; throws TableError when a prop
  // row is missing, repeated or names another slot.
  void SetPropConfig(const std::vector<stowlark::PropConfig>& rows);
  // The row of a prop slot; throws std::out_of_range for other slots.
  const stowlark::PropConfig& Row(PlayerType type) const { return PropConfig.at(type); }

  // Buys one row of a prop: pays its price in coins and adds its quantity.
  // Returns false and changes nothing when the coins fall short or the
  // prop's slot has no room for the whole quantity (the coins would buy
  // less than the row promises). Both slots reach the save in one write.
  bool Buy(PlayerType prop, PlayerDataSystem& player) const;

  // Keyed by PropID; the table order (BackProp, RefreshProp, CueCard) is
  // the key order.
  std::map<PlayerType, stowlark::PropConfig> PropConfig;
  // The rows in table order, for lists.
  std::vector<stowlark::PropConfig> PropConfigRows;

 private:
  IStorage* _storage = nullptr;
};

}  // namespace stowlark
