/*
 * Keeps a process-wide list of living grids and lays out their active children. The constructors
 * and the destructor maintain the list, LayoutAll walks it and Place does the work: it derives
 * columns and rows, aligns the whole block inside the padding, then writes anchors, size and
 * position to the children. Children are read afresh on each call, so adding or hiding one needs
 * no notice to the grid.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Node.h"

namespace engine {

namespace {
std::vector<GridLayout*>& Registry() {
  // Never destroyed: nodes may still go away while the process exits.
  static auto* grids = new std::vector<GridLayout*>();
  return *grids;
}

std::vector<Node*> ActiveChildren(const Node& node) {
  std::vector<Node*> out;
  for (auto& c : node.Children())
    if (c->ActiveSelf()) out.push_back(c.get());
  return out;
}

// 0, 0.5 or 1 along x and y (y from the top) for an alignment.
Vec2 AlignmentShare(TextAlign a) {
  // Relies on TextAlign running row by row with three values to a row: 5 gives column 2 and row 1,
  // so {1, 0.5}.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
}  // namespace

GridLayout::GridLayout() { Registry().push_back(this); }
// The copy must register itself too, or LayoutAll would pass it by.
GridLayout::GridLayout(const GridLayout& other) : ComponentOf<GridLayout>(other) {
  cellSize = other.cellSize;
  spacing = other.spacing;
  paddingLeft = other.paddingLeft;
  paddingRight = other.paddingRight;
  paddingTop = other.paddingTop;
  paddingBottom = other.paddingBottom;
  constraint = other.constraint;
  constraintCount = other.constraintCount;
  startCorner = other.startCorner;
  childAlignment = other.childAlignment;
  Registry().push_back(this);
}
GridLayout::~GridLayout() { std::erase(Registry(), this); }

int GridLayout::ColumnCount() const {
  const int n = static_cast<int>(ActiveChildren(GetNode()).size());
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount: return count;
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return std::max(1, (n + count - 1) / count);
    case Constraint::Flexible: break;
  }
  const float width = GetNode().Size().x - paddingLeft - paddingRight;
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // The last column has no spacing after it, so one is added to the width: 320 wide with cells of
  // 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps an exact fit from rounding down.
  return std::max(1, static_cast<int>(std::floor((width + spacing.x + 1e-3f) / step)));
}

void GridLayout::Place() {
  Node& node = GetNode();
  const auto children = ActiveChildren(node);
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  // Capped at the child count, so a short single row is aligned by the cells it really fills.
  const int columns = std::min(ColumnCount(), n);
  const int rows = (n + columns - 1) / columns;
  const Vec2 size = node.Size();
  const Vec2 required{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vec2 share = AlignmentShare(childAlignment);
  const float startX = paddingLeft + (size.x - paddingLeft - paddingRight - required.x) * share.x;
  const float startY = paddingTop + (size.y - paddingTop - paddingBottom - required.y) * share.y;
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col = i % columns;
    int row = i / columns;
    if (fromRight) col = columns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    Node* child = children[static_cast<size_t>(i)];
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = cellSize;
    const float left = startX + col * (cellSize.x + spacing.x);
    const float top = startY + row * (cellSize.y + spacing.y);
    // Anchored to the parent's upper-left corner with y up, hence the minus. With cell 100, pivot
    // 0.5, left 110 and top 0 the position is (160, -50).
    child->anchoredPosition = {left + child->pivot.x * cellSize.x, -top - (1 - child->pivot.y) * cellSize.y};
  }
}

void GridLayout::LayoutAll() {
  // Iterates over a copy, so changes to the registry during the pass cannot invalidate the loop;
  // the lookup below skips grids that have left it.
  const auto grids = Registry();
  for (GridLayout* g : grids) {
    if (std::find(Registry().begin(), Registry().end(), g) == Registry().end()) continue;
    if (g->enabled && g->HasNode() && g->GetNode().ActiveInHierarchy()) g->Place();
  }
}

}  // namespace engine
