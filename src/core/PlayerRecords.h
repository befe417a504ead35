#pragma once
#include <string>

#include "core/JsonRecord.h"
#include "engine/framework/BindableProperty.h"

namespace stowlark {

// The player's slots.
enum class PlayerType {
  BackProp = 0,
  RefreshProp = 1,
  CueCard = 2,
  Coin = 3,
  CurrentLevel = 4,
  CurrentSmallLevel = 5,
  CurrentStreak = 6,
  MaxStreak = 7,
  CurrentCombo = 8,
  MaxCombo = 9,
  Decoration = 10,
};
inline constexpr int kPlayerTypeCount = 11;
const char* PlayerTypeName(PlayerType type);

// One slot as stored in the table and the save file.
struct PlayerData {
  int PlayerDataType = 0;
  std::string DataName;
  int PlayerPrice = 0;
};
STOWLARK_JSON_RECORD_DECLARE(PlayerData)

// One live slot.
struct PlayerDataBindable {
  int playerDataType = 0;
  stowlark::PlayerType PlayerType = PlayerType::BackProp;
  engine::BindableProperty<int> PlayerPrice;
};

// A redeem code row of the packaged table.
struct SDKConfig {
  int SDKID = 0;
  std::string SDKString;
  int SDKAward = 0;
};
STOWLARK_JSON_RECORD_DECLARE(SDKConfig)

// Whether code row SDKID has been redeemed.
struct SDKData {
  int SDKID = 0;
  bool SDKState = false;
};
STOWLARK_JSON_RECORD_DECLARE(SDKData)

struct SDKDataBindable {
  int SDKID = 0;
  engine::BindableProperty<bool> SDKState;
};

}  // namespace stowlark
