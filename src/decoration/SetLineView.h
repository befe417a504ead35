#pragma once
#include <string>
#include <vector>

#include "decoration/Building.h"
#include "decoration/DecorationParts.h"
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace stowlark {

class FitmentDataSystem;
class FitmentLevelDataSystem;

// A collection's title above its cells.
struct CollectionTitleRow {
  engine::Widget<engine::Node> root;
  engine::Widget<engine::Text> name;
  void Bind(engine::Binder& b) {
    b.Self(root);
    b(name, "textCollectionTitleName");
  }
};

// The hexagon cell of a set: its building with the placed pieces, the count,
// the treasure box of an uncollected reward, or the silhouette of a locked set.
struct SetCellRow {
  engine::Widget<engine::Node> root;
  engine::Widget<engine::Node> normal;
  engine::Widget<engine::Text> name;
  engine::Widget<engine::Node> current;
  engine::Widget<engine::Text> count;
  engine::Widget<engine::Image> boxFX;
  engine::Widget<engine::Button> box;
  engine::Widget<engine::Node> dark;
  engine::Widget<engine::Image> outline;
  engine::Widget<engine::Node> lockedTips;
  void Bind(engine::Binder& b) {
    b.Self(root);
    b(normal, "normal");
    b(name, "textDFName");
    b(current, "dFCurrent");
    b(count, "textDFCurrentNumber");
    b(boxFX, "fitmentTreasureBoxFX");
    b(box, "fitmentTreasureBox");
    b(dark, "darkUnderFrameFull");
    b(outline, "unLockedBuilding");
    b(lockedTips, "lockedTips");
  }
};

// The main line: every collection's title and its sets as hexagon cells in
// one scrolling column. A tap on an open or finished set opens its building
// view; the treasure box of a finished set opens its reward.
class SetLineView : public engine::Panel {
 public:
  struct Cell {
    SetCellRow row;
    Building building;
    engine::Widget<engine::Button> tap;
  };

  void Join(const DecorationParts& parts) { parts_ = parts; }
  // Redraws every cell from its set's state, after the repair pass that
  // opens the set after the last finished one.
  void Refresh();
  // Cell i shows set i + 1.
  const std::vector<Cell>& Cells() const { return cells_; }

 protected:
  void OnInit(engine::PanelData* data) override;
  // Lays out the column (attached parts open once, after their bindings
  // are checked).
  void OnOpen(engine::PanelData* data) override;
  void OnDestroy() override { cells_.clear(); }

 private:
  // Lays out one collection's `count` cells below its title at `top`;
  // answers the top of the next title. `setID` runs on across collections.
  float LayCollection(int count, float titleHeight, float top, int& setID);
  void MakeCell(engine::Vec2 at, int setID);
  // The repair pass: opens the set after the last finished one when no set
  // is open.
  void Repair();
  void Draw(Cell& cell, int setID);

  FitmentLevelDataSystem* levels_ = nullptr;
  FitmentDataSystem* pieces_ = nullptr;
  DecorationParts parts_;
  engine::Widget<engine::Node> column_;
  engine::Template<CollectionTitleRow> titles_;
  engine::Template<SetCellRow> cellTemplate_;
  std::vector<Cell> cells_;
};

}  // namespace stowlark
