#pragma once
#include <vector>

#include "engine/ui/Component.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/Text.h"

namespace engine {

// Places the active children of its node in a grid of equal cells, row by
// row. It runs in the frame's layout pass (after tweens), so children added
// during a frame are placed at its end and code sees their places from the
// next frame on. Disable it to keep the children where they are.
class GridLayout : public ComponentOf<GridLayout> {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

  GridLayout();
  GridLayout(const GridLayout& other);
  ~GridLayout() override;

  std::string_view TypeName() const override { return "GridLayout"; }

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Corner startCorner = Corner::UpperLeft;
  TextAlign childAlignment = TextAlign::UpperLeft;

  // Places the children now.
  void Place();
  // Columns the current children and width give.
  int ColumnCount() const;
  // The layout pass: places the children of every enabled grid in an active node.
  static void LayoutAll();
};

}  // namespace engine
