/*
 * Maps an award type to its name.
 */
#include "core/AwardType.h"

namespace stowlark {

const char* AwardTypeName(AwardType type) {
  // Indexed by enum value, so the order must follow AwardType: 5 gives "PayBoxUnLocked", and 10
  // fails the range check.
  static const char* names[] = {"GetCoin",          "GetDecoration",  "BackProp",         "RefreshProp",
                                "CueProp",          "PayBoxUnLocked", "ActivityBuilding", "WinPanelDouble",
                                "FitmentWinDouble", "PushForMore"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < kAwardTypeCount ? names[i] : "?";
}

}  // namespace stowlark
