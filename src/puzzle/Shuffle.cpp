#include "puzzle/Shuffle.h"

#include <algorithm>
#include <map>

#include "puzzle/StoragePlaySystem.h"

namespace stowlark {
namespace {

// Face-up tiles cut into piles: kinds by count, highest first (ties keep the
// order of first appearance), each kind in runs of ten, then the piles by
// size, largest first (ties keep their order).
std::vector<ItemList> GroupIntoPiles(const ItemList& normals) {
  std::vector<int> kindOrder;
  std::map<int, ItemList> byKind;
  for (const auto& tile : normals) {
    auto& list = byKind[tile.ItemID];
    if (list.empty()) kindOrder.push_back(tile.ItemID);
    list.push_back(tile);
  }
  std::stable_sort(kindOrder.begin(), kindOrder.end(),
                   [&](int a, int b) { return byKind[a].size() > byKind[b].size(); });
  std::vector<ItemList> piles;
  for (int kind : kindOrder) {
    const auto& tiles = byKind[kind];
    for (size_t start = 0; start < tiles.size(); start += Shuffle::kCapacity) {
      const size_t end = std::min(tiles.size(), start + Shuffle::kCapacity);
      piles.emplace_back(tiles.begin() + start, tiles.begin() + end);
    }
  }
  std::stable_sort(piles.begin(), piles.end(), [](const ItemList& a, const ItemList& b) { return a.size() > b.size(); });
  return piles;
}

// Each barrier goes to the bottom of a pile with room, the last open box's
// pile first. Returns how many barriers were placed.
size_t TuckBarriers(std::vector<ItemList>& piles, const ItemList& barriers, int openBoxes) {
  size_t next = 0;
  for (int i = openBoxes - 1; i >= 0 && next < barriers.size(); --i) {
    if (i >= static_cast<int>(piles.size())) continue;
    auto& pile = piles[i];
    while (static_cast<int>(pile.size()) < Shuffle::kCapacity && next < barriers.size())
      pile.insert(pile.begin(), barriers[next++]);
  }
  return next;
}

// Tiles of the piles beyond the open boxes fill the kept piles from the last
// one leftwards.
void FoldSurplus(std::vector<ItemList>& piles, int openBoxes) {
  ItemList extra;
  for (size_t p = openBoxes; p < piles.size(); ++p) extra.insert(extra.end(), piles[p].begin(), piles[p].end());
  piles.resize(openBoxes);
  auto& last = piles[openBoxes - 1];
  const size_t room = Shuffle::kCapacity - std::min<size_t>(Shuffle::kCapacity, last.size());
  if (extra.size() <= room) {
    last.insert(last.end(), extra.begin(), extra.end());
    return;
  }
  size_t next = 0;
  last.insert(last.end(), extra.begin(), extra.begin() + room);
  next = room;
  for (int i = openBoxes - 2; i >= 0 && next < extra.size(); --i) {
    const size_t take = std::min(extra.size() - next, Shuffle::kCapacity - piles[i].size());
    piles[i].insert(piles[i].end(), extra.begin() + next, extra.begin() + next + take);
    next += take;
  }
}

// For every tile of the board, in box order, the first unused pile place
// holding a tile of the same kind and state.
std::vector<ShuffleTileMove> MatchTiles(const BoxList& boxes, const std::vector<ItemList>& piles) {
  std::vector<std::vector<bool>> used;
  for (const auto& pile : piles) used.emplace_back(pile.size(), false);
  std::vector<ShuffleTileMove> moves;
  for (int b = 0; b < static_cast<int>(boxes.size()); ++b) {
    const auto& items = boxes[b]->Items();
    for (int q = 0; q < static_cast<int>(items.size()); ++q) {
      bool found = false;
      for (int j = 0; j < static_cast<int>(piles.size()) && !found; ++j) {
        for (int k = 0; k < static_cast<int>(piles[j].size()) && !found; ++k) {
          if (used[j][k] || piles[j][k].ItemID != items[q].ItemID || piles[j][k].ItemState != items[q].ItemState)
            continue;
          used[j][k] = true;
          moves.push_back({b, q, j, k});
          found = true;
        }
      }
    }
  }
  return moves;
}

}  // namespace

ShuffleResult Shuffle::Plan(const BoxList& boxes, int openBoxes) {
  ShuffleResult result;
  result.openBoxes = std::clamp(openBoxes, 0, static_cast<int>(boxes.size()));
  const int a = result.openBoxes;
  ItemList normals, barriers;
  for (int b = 0; b < a; ++b)
    for (const auto& tile : boxes[b]->Items()) (tile.IsBarrier() ? barriers : normals).push_back(tile);

  auto piles = GroupIntoPiles(normals);
  const size_t placed = barriers.empty() ? 0 : TuckBarriers(piles, barriers, a);
  const bool folded = a > 0 && static_cast<int>(piles.size()) >= a;
  if (folded) FoldSurplus(piles, a);
  // Barriers that found no pile with room (only possible with fewer piles
  // than open boxes, all full) stay on the board: they fill the first open
  // boxes that got no pile, in their original order.
  for (size_t next = placed; next < barriers.size();) {
    piles.emplace_back();
    while (piles.back().size() < static_cast<size_t>(kCapacity) && next < barriers.size())
      piles.back().push_back(barriers[next++]);
  }
  result.reordered = !barriers.empty() || folded;
  result.moves = MatchTiles(boxes, piles);
  result.piles = std::move(piles);
  return result;
}

void Shuffle::Apply(BoxList& boxes, const ShuffleResult& result) {
  for (int i = 0; i < result.openBoxes; ++i) boxes[i]->Items().clear();
  const int filled = std::min(result.openBoxes, static_cast<int>(result.piles.size()));
  for (int i = 0; i < filled; ++i) boxes[i]->StorageItems.SetValue(std::make_shared<ItemList>(result.piles[i]));
}

bool Shuffle::Changes(const BoxList& boxes, const ShuffleResult& plan) {
  for (int i = 0; i < plan.openBoxes; ++i) {
    const bool piled = i < static_cast<int>(plan.piles.size());
    if (piled ? boxes[i]->Items() != plan.piles[i] : !boxes[i]->Items().empty()) return true;
  }
  return false;
}

std::optional<ShuffleResult> Shuffle::Use(StoragePlaySystem& model, engine::BindableProperty<int>& props) {
  if (props.Value() <= 0) return std::nullopt;
  auto result = Plan(model.TidyBox, model.GetUnLockedBox());
  if (!Changes(model.TidyBox, result)) return std::nullopt;
  model.LastClickState.SetValue(ClickState::Sort);
  model.SaveStep();
  props.SetValue(props.Value() - 1);
  Apply(model.TidyBox, result);
  model.Save();
  return result;
}

ShuffleResult Shuffle::Run(StoragePlaySystem& model) {
  auto result = Plan(model.TidyBox, model.GetUnLockedBox());
  Apply(model.TidyBox, result);
  model.Save();
  return result;
}

}  // namespace stowlark
