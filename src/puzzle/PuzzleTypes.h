#pragma once
// Enumerations shared by the board model, its rules and the screens. The
// integer values are the ones written in save files and tables.

namespace stowlark {

// Lock state of one box.
enum class BoxState {
  Locked = 0,
  ToUnLocked = 1,  // earned, waits for a tap
  Unlocked = 2,
  PayLocked = 3,
  PayToUnLocked = 4,  // offered for an advert
  PayUnlocked = 5,
};

// A tile is shown face up, or face down as a stumbling block.
enum class ItemState {
  Normal = 0,
  Barrier = 1,
};

// The kind of the last action and of each undo step.
enum class ClickState {
  NoOperation = 0,
  Move = 1,
  Compound = 2,
  Sort = 3,
  Generate = 4,
  BadCat = 5,
};

// The special effect kinds of a small level (BadDog is the bad cat).
enum class LevelSpecialType {
  Normal = 0,
  StumblingBlock = 1,
  BadDog = 2,
  PropBan = 3,
};

// Which props a prop ban covers.
enum class PropBandType {
  BackProp = 0,
  RefreshProp = 1,
  AllProps = 2,
};

// Enumeration names as they appear in the automation dump ("?" when out of range).
const char* BoxStateName(BoxState state);
const char* ItemStateName(ItemState state);
const char* ClickStateName(ClickState state);
const char* LevelSpecialTypeName(LevelSpecialType type);
const char* PropBandTypeName(PropBandType type);

}  // namespace stowlark
