/*
 * Checks when a grid layout places the children of its node and how many columns it picks. The
 * fixture builds a root, a grid node and its layout; the tests add cells, step a frame or call
 * Place(), then compare anchored positions with worked values.
 */
#include <gtest/gtest.h>

#include "engine/app/Frame.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Node.h"

namespace engine {
namespace {

class GridTest : public ::testing::Test {
 protected:
  GridTest() {
    root->anchorMin = root->anchorMax = root->pivot = {0, 0};
    root->sizeDelta = {720, 1560};
    grid = root->CreateChild("grid");
    grid->sizeDelta = {330, 600};
    layout = &grid->AddComponent<GridLayout>();
    layout->cellSize = {100, 100};
    layout->spacing = {10, 20};
  }
  // The grid has no cell at (-999, -999), so a child still there has not been placed.
  Node* Add() {
    Node* n = grid->CreateChild("cell");
    n->anchoredPosition = {-999, -999};
    return n;
  }
  std::unique_ptr<Node> root = Node::Create("root");
  Node* grid;
  GridLayout* layout;
};

TEST_F(GridTest, PlacesNewChildrenInTheFramesLayoutPassNotAtOnce) {
  Node* a = Add();
  Node* b = Add();
  EXPECT_EQ(a->anchoredPosition, (Vec2{-999, -999}));  // not yet
  Frame::Step(1.0 / 60);
  // Top-left anchored cells, pivots at their centres, three columns in 330 units.
  EXPECT_EQ(a->anchoredPosition, (Vec2{50, -50}));
  EXPECT_EQ(b->anchoredPosition, (Vec2{160, -50}));
  Node* c = Add();
  Node* d = Add();
  EXPECT_EQ(d->anchoredPosition, (Vec2{-999, -999}));
  // Cells repeat every 110 units across and 120 down; d is the fourth, so it wraps to column 0 at
  // y = -50 - 120 = -170.
  Frame::Step(1.0 / 60);
  EXPECT_EQ(c->anchoredPosition, (Vec2{270, -50}));
  EXPECT_EQ(d->anchoredPosition, (Vec2{50, -170}));
}

TEST_F(GridTest, DisabledGridLeavesChildrenWhereTheyAre) {
  Node* a = Add();
  Frame::Step(1.0 / 60);
  layout->enabled = false;
  a->anchoredPosition = {7, 7};
  Add();
  Frame::Step(1.0 / 60);
  EXPECT_EQ(a->anchoredPosition, (Vec2{7, 7}));
}

TEST_F(GridTest, InactiveChildrenTakeNoCellAndConstraintsFixTheColumns) {
  struct Case {
    GridLayout::Constraint constraint;
    int count;
    // Flexible gives 3, as 3 × 100 + 2 × 10 = 320 fits in 330 and a fourth column would need 430.
    int expectedColumns;
  } cases[] = {{GridLayout::Constraint::Flexible, 0, 3},
               {GridLayout::Constraint::FixedColumnCount, 2, 2},
               {GridLayout::Constraint::FixedRowCount, 2, 2}};  // four active children in two rows
  for (int i = 0; i < 5; ++i) Add();
  grid->Child(1)->SetActive(false);
  for (auto& c : cases) {
    layout->constraint = c.constraint;
    layout->constraintCount = c.count;
    EXPECT_EQ(layout->ColumnCount(), c.expectedColumns);
    // Place() lays out at once, so the cases need no frame step.
    layout->Place();
    // The third child is the second active one: column 1 of row 0.
    EXPECT_EQ(grid->Child(2)->anchoredPosition, (Vec2{160, -50}));
  }
}

}  // namespace
}  // namespace engine
