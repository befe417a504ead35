#pragma once
// What the main menu shows of the player's place in the game: drawn by the
// open menu whenever the place changes, and by its warm-up on a tree built
// ahead, so the pictures made ahead are the ones the menu opens with.
#include <string>
#include <vector>

#include "core/LevelRecords.h"
#include "engine/panels/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "puzzle/BoardRecords.h"

namespace stowlark {

class LevelSystem;
class PlayerDataSystem;
class StoragePlaySystem;

namespace mainmenu {

// The level bar of `level`: one entry per small level, those before
// `smallLevel` won (their item and colours), `smallLevel` itself marked as
// the one played next, those after it the silhouettes of their items; the
// slider under it. The start button names the small level it starts.
struct LevelBar {
  int level = 0;
  int smallLevel = 0;
  std::vector<StorageItemLevelConfig> smallLevels;
};
LevelBar LevelBarOf(const LevelSystem& levels, const PlayerDataSystem& players, const StoragePlaySystem& model,
                    int smallLevel);

// One entry of the level bar.
struct LevelEntry {
  engine::Widget<engine::Node> root, currentMark;
  engine::Widget<engine::Image> base, levelImage;
  engine::Widget<engine::Text> levelName;
  engine::Widget<engine::Text2DOutline> levelNameOutline;
  void Bind(engine::Binder& b) {
    b.Self(root);
    b(currentMark, "currentMark");
    b(base, "base");
    b(levelImage, "levelImage");
    b(levelName, "levelName");
    b(levelNameOutline, "levelName");
  }
};

// The menu's widgets that show the player's place.
class MenuView {
 public:
  void Bind(engine::Binder& b);

  // The level's character: its picture, name and line.
  void ShowCharacter(const LevelConfig& level);
  // The level's mystery box.
  void ShowMysteryBox(const LevelConfig& level);
  void ShowLevelBar(const LevelBar& bar);
  // The whole menu for the player's place now, the counters at the numbers
  // they count to.
  void ShowAll();

  const engine::Widget<engine::Text>& CoinCounter() const { return textCoinNumber_; }
  const engine::Widget<engine::Text>& FragmentCounter() const { return textFragments_; }
  const engine::Widget<engine::Node>& DialogBox() const { return dialogBox_; }
  const engine::Widget<engine::Image>& Character() const { return character_; }

 private:
  engine::Widget<engine::Image> character_, mysteryBox_;
  engine::Widget<engine::Text> characterName_, dialogText_, textCoinNumber_, textFragments_, startLabel_;
  engine::Widget<engine::Node> dialogBox_, levelGenerator_;
  engine::Widget<engine::Slider> slider_;
  engine::Template<LevelEntry> levelTemplate_;
};

// The warm-up's completion: binds a menu tree built ahead and shows the
// player's place on it (logged and left alone when the tree lacks a widget;
// the menu would not open on such a layout either).
void ShowAll(engine::Node& menu);

}  // namespace mainmenu
}  // namespace stowlark
