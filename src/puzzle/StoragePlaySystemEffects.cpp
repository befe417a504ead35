// The model's special-effect rules: parsing a row's effects, deriving the
// effect settings and the boxes the bad cat may use.
#include <set>

#include "puzzle/SpecialEffects.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

std::vector<std::shared_ptr<ISpecialEffect>> StorageItemLevelConfig::GetSpecialEffectKeys(
    const StorageItemLevelConfig& config) {
  return ParseSpecialEffects(config.SpecialEffects);
}

void StoragePlaySystem::InitEffect() {
  StumblingBlock = false;
  BadCat = false;
  PropBan = false;
  StumblingProbability = 0;
  BadCatIntervals = 0;
  propBanType = PropBandType::BackProp;
  // A later effect of the same class overrides an earlier one.
  for (const auto& effect : CurrentStorageItemConfigEffect.SpecialEffects) {
    if (auto* ban = dynamic_cast<const ::stowlark::PropBan*>(effect.get())) {
      PropBan = true;
      propBanType = ban->PropBandType;
    } else if (auto* block = dynamic_cast<const ::stowlark::StumblingBlock*>(effect.get())) {
      StumblingBlock = true;
      StumblingProbability = block->Probability;
    } else if (auto* cat = dynamic_cast<const BadDog*>(effect.get())) {
      BadCat = true;
      BadCatIntervals = cat->Intervals;
    }
  }
}

std::vector<int> StoragePlaySystem::GetBadCatCanMoveBoxID() const {
  std::vector<int> result;
  std::set<int> seen;
  for (int i = 0; i < static_cast<int>(TidyBox.size()); ++i) {
    const auto& box = *TidyBox[i];
    if (box.BoxState.Value() != BoxState::Unlocked || box.Empty()) continue;
    const auto& items = box.Items();
    const int id = items.back().ItemID;
    if (seen.count(id)) continue;
    // A box with a face-down tile right below its top is left out.
    if (items.size() > 1 && items[items.size() - 2].IsBarrier()) continue;
    result.push_back(i);
    seen.insert(id);
  }
  return result;
}

bool StoragePlaySystem::IsPropBanned(PropBandType prop) const {
  return PropBan && (propBanType == prop || propBanType == PropBandType::AllProps);
}

}  // namespace stowlark
