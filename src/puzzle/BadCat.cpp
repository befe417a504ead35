#include "puzzle/BadCat.h"

#include <algorithm>
#include <set>

#include "engine/platform/Random.h"
#include "puzzle/Generation.h"
#include "puzzle/LevelUpDetectionCommand.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {
namespace {

struct Pair {
  int take;
  int place;
};

std::set<int> KindsIn(const ItemList& items) {
  std::set<int> kinds;
  for (const auto& t : items) kinds.insert(t.ItemID);
  return kinds;
}

std::vector<int> SourceCandidates(const ItemList& take) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(take.size()); ++i)
    if (!take[i].IsBarrier()) out.push_back(i);
  return out;
}

std::vector<int> TargetCandidates(const ItemList& place, int sourceKind) {
  std::vector<int> out;
  for (int j = 0; j < static_cast<int>(place.size()); ++j)
    if (!place[j].IsBarrier() && place[j].ItemID != sourceKind) out.push_back(j);
  return out;
}

// Sources of `take` that have at least one tile to trade with in `place`.
std::vector<int> SwappableSources(const ItemList& take, const ItemList& place) {
  std::vector<int> out;
  for (int i : SourceCandidates(take))
    if (!TargetCandidates(place, take[i].ItemID).empty()) out.push_back(i);
  return out;
}

template <typename T>
const T& Pick(const std::vector<T>& from) {
  return from[engine::Random::Range(0, static_cast<int>(from.size()))];
}

}  // namespace

const std::vector<int>& BadCat::SpecialTakes() {
  static const std::vector<int> takes = {1, 2, 5, 6, 9, 10};
  return takes;
}

std::optional<BadCatSwap> BadCat::BadCatOn(StoragePlaySystem& model, Generation& generation) {
  if (isMove) return std::nullopt;
  model.LastClickState.SetValue(ClickState::BadCat);
  model.SaveStep();

  const auto boxes = model.GetBadCatCanMoveBoxID();
  if (boxes.size() < 2) return std::nullopt;
  std::vector<Pair> pairs;
  for (int t : boxes)
    for (int p : boxes)
      if (p != t && KindsIn(model.TidyBox[t]->Items()) != KindsIn(model.TidyBox[p]->Items())) pairs.push_back({t, p});
  if (pairs.empty()) return std::nullopt;

  Pair pair = Pick(pairs);
  // A pair whose kinds differ only by face-down tiles, or by the one kind
  // its source tiles have, leaves a source without a tile to trade with.
  // Such sources are not drawn; when a whole pair has none, another pair
  // with a possible swap is drawn, and with none the cat gives up.
  auto sources = SwappableSources(model.TidyBox[pair.take]->Items(), model.TidyBox[pair.place]->Items());
  if (sources.empty()) {
    std::vector<Pair> workable;
    for (const auto& p : pairs)
      if (!SwappableSources(model.TidyBox[p.take]->Items(), model.TidyBox[p.place]->Items()).empty())
        workable.push_back(p);
    if (workable.empty()) return std::nullopt;
    pair = Pick(workable);
    sources = SwappableSources(model.TidyBox[pair.take]->Items(), model.TidyBox[pair.place]->Items());
  }

  const auto& take = model.TidyBox[pair.take]->Items();
  const auto& place = model.TidyBox[pair.place]->Items();
  BadCatSwap swap;
  swap.take = pair.take;
  swap.place = pair.place;
  swap.leftClaw = std::count(SpecialTakes().begin(), SpecialTakes().end(), pair.take) > 0;
  swap.sourceChildIndex = Pick(sources);
  swap.targetChildIndex = Pick(TargetCandidates(place, take[swap.sourceChildIndex].ItemID));
  swap.sourceConfig = take[swap.sourceChildIndex];
  swap.targetConfig = place[swap.targetChildIndex];
  isMove = true;
  generation.ResetCatCounter();
  return swap;
}

namespace {

bool Holds(const StoragePlaySystem& model, int box, int index, const StorageItemConfig& tile) {
  if (box < 0 || box >= static_cast<int>(model.TidyBox.size())) return false;
  const auto& items = model.TidyBox[box]->Items();
  return index >= 0 && index < static_cast<int>(items.size()) && items[index] == tile;
}

}  // namespace

bool BadCat::TakeSource(StoragePlaySystem& model, const BadCatSwap& swap) {
  if (!Holds(model, swap.take, swap.sourceChildIndex, swap.sourceConfig) ||
      !Holds(model, swap.place, swap.targetChildIndex, swap.targetConfig))
    return false;
  model.TidyBox[swap.take]->Items()[swap.sourceChildIndex] = swap.targetConfig;
  return true;
}

bool BadCat::PutSource(StoragePlaySystem& model, const BadCatSwap& swap) {
  const bool taken = Holds(model, swap.take, swap.sourceChildIndex, swap.targetConfig);
  if (!taken || !Holds(model, swap.place, swap.targetChildIndex, swap.targetConfig)) {
    if (taken) model.TidyBox[swap.take]->Items()[swap.sourceChildIndex] = swap.sourceConfig;
    return false;
  }
  model.TidyBox[swap.place]->Items()[swap.targetChildIndex] = swap.sourceConfig;
  // The swap sends no list change, so the Done list is brought up to date here.
  LevelUpDetectionCommand::Detect(model, swap.take);
  LevelUpDetectionCommand::Detect(model, swap.place);
  return true;
}

bool BadCat::Apply(StoragePlaySystem& model, const BadCatSwap& swap) {
  return TakeSource(model, swap) && PutSource(model, swap);
}

std::optional<BadCatSwap> BadCat::Swap(StoragePlaySystem& model, Generation& generation) {
  auto swap = BadCatOn(model, generation);
  // The choice was made on this board, so both tiles are where it found them.
  if (swap) Apply(model, *swap);
  return swap;
}

}  // namespace stowlark
