#pragma once
// What the main menu shows of the player's place in the game, put into a
// menu tree (found by name): by the open menu whenever the place changes,
// and by its warm-up on a tree built ahead, so the pictures made ahead are
// the ones the menu opens with.
#include <string>
#include <vector>

#include "core/LevelRecords.h"
#include "puzzle/BoardRecords.h"

namespace engine {
class Node;
}

namespace stowlark {

class LevelSystem;
class PlayerDataSystem;
class StoragePlaySystem;

namespace mainmenu {

// The level's character: its picture, name and line.
void ShowCharacter(engine::Node& menu, const LevelConfig& level);
// The level's mystery box.
void ShowMysteryBox(engine::Node& menu, const LevelConfig& level);

// The level bar of `level`: one entry per small level, those before
// `smallLevel` won (their item and colours), the others locked behind the
// level's stumbling block; the slider under it.
struct LevelBar {
  int level = 0;
  int smallLevel = 0;
  std::vector<StorageItemLevelConfig> smallLevels;
  std::string mark;  // the level's stumbling-block picture
};
LevelBar LevelBarOf(const LevelSystem& levels, const PlayerDataSystem& players, const StoragePlaySystem& model,
                    int smallLevel);
void ShowLevelBar(engine::Node& menu, const LevelBar& bar);

// The whole menu for the player's place now, the counters at the numbers
// they count to (the warm-up's completion).
void ShowAll(engine::Node& menu);

}  // namespace mainmenu
}  // namespace stowlark
