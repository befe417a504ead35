#pragma once
// The purpose of a rewarded advert. It lives in the core because offers
// are made from every screen layer (play, decoration, shell).

namespace stowlark {

enum class AwardType {
  GetCoin = 0,
  GetDecoration = 1,
  BackProp = 2,
  RefreshProp = 3,
  CueProp = 4,
  PayBoxUnLocked = 5,
  ActivityBuilding = 6,
  WinPanelDouble = 7,
  FitmentWinDouble = 8,
  PushForMore = 9,
};
inline constexpr int kAwardTypeCount = 10;

// Fragments one GetDecoration advert pays (the screens show this number).
inline constexpr int kGetDecorationFragments = 10;

// The member's name ("?" when out of range), for logs.
const char* AwardTypeName(AwardType type);

}  // namespace stowlark
