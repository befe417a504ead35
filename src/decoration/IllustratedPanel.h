#pragma once
#include <string>
#include <vector>

#include "core/LevelRecords.h"
#include "engine/assets/Animator.h"
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace stowlark {

class LevelSystem;
class StoragePlaySystem;

// A character card of the album's grid and of the details view's strip.
struct CharacterCardRow {
  engine::Widget<engine::Node> root;
  engine::Widget<engine::Image> picture;
  engine::Widget<engine::Text> name;
  engine::Widget<engine::Image> frame;
  engine::Widget<engine::Button> tap;
  void Bind(engine::Binder& b) {
    b.Self(root);
    b(picture, "character");
    b(name, "characterName");
    b(frame, "normalFrame");
    b(tap, "normalFrame");
  }
};

// The large picture of the details view, its texts and its mystery boxes.
struct CharacterInfoRow {
  engine::Widget<engine::Image> showCase, front;
  engine::Widget<engine::Image> character;
  engine::Widget<engine::Animator> idle;
  engine::Widget<engine::Node> boxes;
  engine::Widget<engine::Text> name;
  engine::Widget<engine::Button> boxButton;
  engine::Widget<engine::Image> boxButtonPicture;
  engine::Widget<engine::Text> boxButtonText;
  void Bind(engine::Binder& b) {
    b(showCase, "showCaseFrame");
    b(front, "front");
    b(character, "character");
    b(idle, "character");
    b(boxes, "mysteryBoxShow");
    b(name, "nameText");
    b(boxButton, "btnMysteryBox");
    b(boxButtonPicture, "btnMysteryBox");
    b(boxButtonText, "btnMysteryBoxText");
  }
};

// A mystery box picture.
struct MysteryBoxRow {
  engine::Widget<engine::Image> picture;
  void Bind(engine::Binder& b) { b.Self(picture); }
};

// The collection album: a card per level, a black silhouette marked "???"
// until the level is cleared, then in colour with its name and a tap into
// the details view (the large picture, its introduction, a strip of the
// cleared characters and the level's mystery boxes, the top item of each of
// its small levels). A tap on a locked card says which level wins it.
class IllustratedPanel : public engine::Panel {
 public:
  // The strip's horizontal position for child `index` of `count` children
  // `childWidth` wide with 10 units between them.
  static float StripPosition(int index, int count, float childWidth);
  // The cleared levels, in the strip's order.
  const std::vector<LevelConfig>& ClearedLevels() const { return cleared_; }
  // Whether the details view shows the mystery boxes (else the character).
  bool ShowsBoxes() const { return showsBoxes_; }

 protected:
  void OnInit(engine::PanelData* data) override;
  void OnOpen(engine::PanelData* data) override;
  bool OnBack() override;

 private:
  void ShowCards();
  void ShowDetails(const LevelConfig& level);
  void ShowLevel(const LevelConfig& level);
  void ScrollTo(int index);
  void ShowBoxes(const LevelConfig& level);
  void FillBoxes(const LevelConfig& level);
  void Select(size_t index);
  void LeaveDetails();
  // A locked card's tap: a short tip of how the level's character is won.
  void ShowLockedTip(int levelID);

  LevelSystem* levels_ = nullptr;
  StoragePlaySystem* play_ = nullptr;
  engine::Widget<engine::Button> close_;
  engine::Widget<engine::Node> cardsPage_, grid_, detailsPage_, strip_;
  engine::Widget<engine::Text> introduction_;
  engine::Widget<engine::Node> lockedTip_;
  engine::Widget<engine::Text> lockedTipText_;
  engine::Widget<engine::ScrollView> stripScroll_;
  engine::Template<CharacterCardRow> card_;
  CharacterInfoRow info_;
  engine::Rows<MysteryBoxRow> boxes_;
  std::vector<CharacterCardRow> stripCards_;
  std::vector<LevelConfig> cleared_;
  size_t selected_ = 0;
  int tipShows_ = 0;
  bool showsBoxes_ = false;
};

}  // namespace stowlark
