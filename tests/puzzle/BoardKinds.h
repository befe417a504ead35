#pragma once
// Boards written as lists of kinds, bottom first; a negative kind is a
// face-down tile. Shared by the rule tests.
#include <memory>
#include <vector>

#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using Kinds = std::vector<int>;

inline Kinds Repeat(int kind, int n) { return Kinds(n, kind); }

inline Kinds Join(Kinds a, const Kinds& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline BoxPtr MakeBox(const Kinds& kinds, BoxState state = BoxState::Unlocked) {
  auto box = std::make_shared<StorageBoxBindableProperty>();
  for (int k : kinds) {
    StorageItemConfig tile;
    tile.ItemID = k < 0 ? -k : k;
    tile.ItemState = k < 0 ? ItemState::Barrier : ItemState::Normal;
    box->Items().push_back(tile);
  }
  box->BoxState.SetValueWithoutEvent(state);
  return box;
}

// Replaces the model's boxes by open boxes holding these kinds.
inline void SetBoard(StoragePlaySystem& model, const std::vector<Kinds>& boxes) {
  model.TidyBox.clear();
  for (const auto& kinds : boxes) model.TidyBox.push_back(MakeBox(kinds));
}

inline Kinds KindsOf(const ItemList& items) {
  Kinds out;
  for (const auto& t : items) out.push_back(t.IsBarrier() ? -t.ItemID : t.ItemID);
  return out;
}

inline Kinds KindsOf(const StorageBoxBindableProperty& box) { return KindsOf(box.Items()); }

}  // namespace stowlark
