#pragma once

namespace stowlark {

// The icon of a reward flight.
enum class CurrencyType {
  BackProp = 0,
  RefreshProp = 1,
  CueProp = 2,
  Coin = 3,
  Decoration = 4,
};

}  // namespace stowlark
