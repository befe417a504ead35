#pragma once
// The board's plain records: item kinds and tiles, boxes (saved and live),
// small-level rows and undo steps.
#include <memory>
#include <string>
#include <vector>

#include "core/JsonRecord.h"
#include "engine/framework/BindableProperty.h"
#include "puzzle/ISpecialEffect.h"
#include "puzzle/PuzzleTypes.h"

namespace stowlark {

// An item kind of the catalogue, or one tile on the board.
struct StorageItemConfig {
  int LevelID = 0;
  int SmallLevelId = 0;  // 0 in tiles
  int ItemID = 0;
  std::string ItemImgAddress;
  stowlark::ItemState ItemState = ItemState::Normal;

  // Copies a kind or tile into this tile; SmallLevelId stays 0 so a tile
  // never claims the row that defined its kind.
  void SetItem(const StorageItemConfig& other);
  // A tile copy of this kind or tile.
  StorageItemConfig TileCopy() const;
  bool IsBarrier() const { return ItemState == ItemState::Barrier; }

  bool operator==(const StorageItemConfig&) const = default;
};
STOWLARK_JSON_RECORD_DECLARE(StorageItemConfig)

using ItemList = std::vector<StorageItemConfig>;
using ItemListPtr = std::shared_ptr<ItemList>;

// One box as saved in "TidyBox".
struct StorageBox {
  std::vector<StorageItemConfig> StorageItems;
  stowlark::BoxState BoxState = BoxState::Locked;
};
STOWLARK_JSON_RECORD_DECLARE(StorageBox)

// A live box. The tile list is observed by identity: editing it in place
// notifies nobody until Notify(); setting a new list notifies.
struct StorageBoxBindableProperty {
  engine::BindableProperty<ItemListPtr> StorageItems{std::make_shared<ItemList>()};
  engine::BindableProperty<stowlark::BoxState> BoxState{BoxState::Locked};

  ItemList& Items() { return *StorageItems.MutableValue(); }
  const ItemList& Items() const { return *StorageItems.Value(); }
  int Count() const { return static_cast<int>(StorageItems.Value()->size()); }
  bool Empty() const { return StorageItems.Value()->empty(); }
  // The top tile; the box must not be empty.
  const StorageItemConfig& Top() const { return StorageItems.Value()->back(); }

  // A new live box with tile copies of this one's tiles and the same state.
  std::shared_ptr<StorageBoxBindableProperty> Copy() const;
  // The save record of this box (tile copies, current state).
  StorageBox SetStorageBox() const;
};

using BoxPtr = std::shared_ptr<StorageBoxBindableProperty>;
using BoxList = std::vector<BoxPtr>;

// A list of boxes copied box by box: no record is shared with the source.
BoxList CopyBoxes(const BoxList& boxes);
// Whether two box lists hold equal tiles and states, box by box.
bool SameBoard(const BoxList& a, const BoxList& b);

// One small level of the table "StorageItemLevelConfig".
struct StorageItemLevelConfig {
  int LevelId = 0;
  int SmallLevelId = 0;
  std::string ItemImgAddress;
  int ItemNumber = 0;
  std::string ItemMaxAddress;
  int BoxNumber = 0;
  int PayBoxNumber = 0;
  int UnLockBoxNumber = 0;
  int CurrentMaxNumber = 0;
  int Target1 = 0;
  int Target2 = 0;
  int Target3 = 0;
  int Target4 = 0;
  int TargetFinish = 0;
  int AwardProb = 0;
  std::string SpecialEffects;

  // Parses config.SpecialEffects into effect objects, in text order
  // (defined with the effects, in StoragePlaySystemEffects.cpp).
  static std::vector<std::shared_ptr<ISpecialEffect>> GetSpecialEffectKeys(const StorageItemLevelConfig& config);
};
STOWLARK_JSON_RECORD_DECLARE(StorageItemLevelConfig)

// A small-level row with its parsed effects.
struct StorageItemLevelConfigEffect {
  StorageItemLevelConfig ItemLevelConfig;
  std::vector<std::shared_ptr<ISpecialEffect>> SpecialEffects;

  void SetStorageItemLevelConfigEffect(const StorageItemLevelConfig& config);
};

// One undo step: the kind of the action and the board just before it.
struct UndoEntry {
  ClickState Kind = ClickState::NoOperation;
  BoxList Boxes;
};
using UndoStack = std::vector<UndoEntry>;  // back() is the top

// One tile position: box index and position in the box (0 = bottom).
struct BoxItemID {
  int BoxID = 0;
  int ItemID = 0;
  bool operator==(const BoxItemID&) const = default;
};

}  // namespace stowlark
