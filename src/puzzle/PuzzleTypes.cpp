/*
 * Turns the puzzle enums into fixed text by using the enum's number as an index into a table of
 * names. Each table must therefore follow the numeric order of its enum, and a new enum value
 * needs its name at the same position.
 */
#include "puzzle/PuzzleTypes.h"

#include <iterator>

namespace stowlark {
namespace {
template <size_t N>
const char* NameAt(const char* const (&names)[N], int i) {
  // N comes from the table itself: with six box names, 5 is the last valid index, and 6 or -1
  // gives "?".
  return i >= 0 && i < static_cast<int>(N) ? names[i] : "?";
}
}  // namespace

const char* BoxStateName(BoxState state) {
  static const char* const names[] = {"Locked", "ToUnLocked", "Unlocked", "PayLocked", "PayToUnLocked", "PayUnlocked"};
  return NameAt(names, static_cast<int>(state));
}

const char* ItemStateName(ItemState state) {
  static const char* const names[] = {"Normal", "Barrier"};
  return NameAt(names, static_cast<int>(state));
}

const char* ClickStateName(ClickState state) {
  static const char* const names[] = {"NoOperation", "Move", "Compound", "Sort", "Generate", "BadCat"};
  return NameAt(names, static_cast<int>(state));
}

const char* LevelSpecialTypeName(LevelSpecialType type) {
  static const char* const names[] = {"Normal", "StumblingBlock", "BadDog", "PropBan"};
  return NameAt(names, static_cast<int>(type));
}

const char* PropBandTypeName(PropBandType type) {
  static const char* const names[] = {"BackProp", "RefreshProp", "AllProps"};
  return NameAt(names, static_cast<int>(type));
}

}  // namespace stowlark
