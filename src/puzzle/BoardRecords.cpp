/*
 * Copies, compares and serialises the board's records. Tiles reach live copies and save records
 * alike through TileCopy, and so through SetItem, which keeps one rule for what a tile carries.
 * CopyBoxes builds on the per-box Copy, and SameBoard compares boards by value, so a copied board
 * can be checked against a live one.
 */
#include "puzzle/BoardRecords.h"

#include "core/JsonRecordIO.h"

namespace stowlark {

void StorageItemConfig::SetItem(const StorageItemConfig& other) {
  LevelID = other.LevelID;
  // Equality includes this field, so clearing it lets tiles of one kind match whichever row they
  // came from; a kind with SmallLevelId 3 does not equal its own TileCopy.
  SmallLevelId = 0;
  ItemID = other.ItemID;
  ItemImgAddress = other.ItemImgAddress;
  ItemState = other.ItemState;
}

StorageItemConfig StorageItemConfig::TileCopy() const {
  StorageItemConfig tile;
  tile.SetItem(*this);
  return tile;
}

std::shared_ptr<StorageBoxBindableProperty> StorageBoxBindableProperty::Copy() const {
  auto copy = std::make_shared<StorageBoxBindableProperty>();
  auto items = std::make_shared<ItemList>();
  items->reserve(Items().size());
  for (const auto& tile : Items()) items->push_back(tile.TileCopy());
  // The list is newly allocated, so in-place edits to the live box cannot reach the copy.
  copy->StorageItems.SetValueWithoutEvent(std::move(items));
  copy->BoxState.SetValueWithoutEvent(BoxState.Value());
  return copy;
}

StorageBox StorageBoxBindableProperty::SetStorageBox() const {
  StorageBox record;
  record.StorageItems.reserve(Items().size());
  for (const auto& tile : Items()) record.StorageItems.push_back(tile.TileCopy());
  record.BoxState = BoxState.Value();
  return record;
}

BoxList CopyBoxes(const BoxList& boxes) {
  BoxList copies;
  copies.reserve(boxes.size());
  for (const auto& box : boxes) copies.push_back(box->Copy());
  return copies;
}

bool SameBoard(const BoxList& a, const BoxList& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i]->BoxState.Value() != b[i]->BoxState.Value()) return false;
    // Compares tile contents in order, not list pointers: the same tiles stacked differently make
    // a different board.
    if (a[i]->Items() != b[i]->Items()) return false;
  }
  return true;
}

void StorageItemLevelConfigEffect::SetStorageItemLevelConfigEffect(const StorageItemLevelConfig& config) {
  ItemLevelConfig = config;
  // Parsed from the same row just stored, so a second call replaces row and effects together.
  SpecialEffects = StorageItemLevelConfig::GetSpecialEffectKeys(config);
}

}  // namespace stowlark

namespace stowlark {

// These lists name every field of the three records; a new field needs its own entry.
STOWLARK_JSON_RECORD(StorageItemConfig, LevelID, SmallLevelId, ItemID, ItemImgAddress, ItemState)
STOWLARK_JSON_RECORD(StorageBox, StorageItems, BoxState)
STOWLARK_JSON_RECORD(StorageItemLevelConfig, LevelId, SmallLevelId, ItemImgAddress, ItemNumber,
                     ItemMaxAddress, BoxNumber, PayBoxNumber, UnLockBoxNumber, CurrentMaxNumber, Target1,
                     Target2, Target3, Target4, TargetFinish, AwardProb, SpecialEffects)

}  // namespace stowlark
