// The tutorial's hole in the dark layer: its size and centre in the layer's
// units, the shrink from a larger hole, the glide, and which touches the
// layer stops.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/app/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "tutorial/GuideController.h"
#include "view_fixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using stowlark::GuideController;
using stowlark::GuideType;
using stowlark::TranslateType;

// A scene of the board with its boxes, the dark layer above it and a GuideController woken on that
// layer with two materials. The cases call Guide, drive the controller by hand through Run or
// Update, and read the result in two ways: the floats and vectors left in the materials, and the
// box numbers that real taps leave in taps_.
class GuideMask : public gametest::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // Below: three boxes in a row, a fourth one hidden.
    board_ = CommonLayer().CreateChild("board");
    board_->sizeDelta = {10, 10};
    board_->anchoredPosition = {0, 200};
    // Centres 200 apart with boxes 160 wide leave gaps of 40, so boxes 0 to 2 together span -280
    // to 280, centred on box 1.
    const float xs[] = {-200, 0, 200, 400};
    for (int i = 0; i < 4; ++i) {
      Node* box = board_->CreateChild("box" + std::to_string(i));
      box->sizeDelta = {160, 120};
      box->anchoredPosition = {xs[i], 0};
      box->AddComponent<engine::Image>();
      box->AddComponent<engine::Button>().onClick.AddListener([this, i] { taps_.push_back(i); });
    }
    // Counting the hidden box would stretch the framed span to 480 on the right and move its
    // centre to 100, so a hole that included it would fail the size and centre checks.
    board_->Child(3)->SetActive(false);
    // Above: the dark layer over the whole canvas.
    layer_ = CommonLayer().CreateChild("dark");
    layer_->StretchToParent();
    // Awake refuses a layer without an Image, so this must come before the call below.
    layer_->AddComponent<engine::Image>().color = {0, 0, 0, 0.8f};
    rect_ = std::make_shared<engine::Material>("rect");
    rect_->SetFloat("_SliderX", 0);
    rect_->SetFloat("_SliderY", 0);
    circle_ = std::make_shared<engine::Material>("circle");
    circle_->SetFloat("_Slider", 0);
    ASSERT_TRUE(mask_.Awake(*layer_, rect_, circle_));
  }

  // The centre of a node in the dark layer's units.
  Vec2 InLayer(const Node& n) const { return layer_->InverseTransformPoint(n.WorldCenter()); }
  // Steps the controller alone at 60 frames a second; the host does not run. The 1e-9 keeps
  // rounding in the summed t from adding a frame: 0.5 s is meant to be 30 updates, not 31.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) mask_.Update(1.0 / 60);
  }
  // Presses and releases at one point through the Stage, so the dark layer gets its chance to stop
  // the touch before a box can record it. The host step follows before the caller reads taps_.
  void TapAt(Vec2 p) {
    engine::Stage::PointerDown(p);
    engine::Stage::PointerUp(p);
    host_.Step();
  }

  Node* board_ = nullptr;
  Node* layer_ = nullptr;
  std::shared_ptr<engine::Material> rect_, circle_;
  GuideController mask_;
  std::vector<int> taps_;
};

// One controller serves the three cases in turn, so each Guide call must also replace the hole and
// the material left by the case before.
TEST_F(GuideMask, HolesShrinkFromTwiceTheirSizeOntoTheTarget) {
  const struct {
    GuideType type;
    bool children;
    Vec2 half;  // half extents of the framed box
    Vec2 center;
  } cases[] = {
      {GuideType::Rect, false, {80, 60}, {0, 0}},       // box1 alone
      {GuideType::Rect, true, {280, 60}, {0, 0}},       // the three shown boxes of the board
      {GuideType::Circle, false, {80, 60}, {0, 0}},
  };
  for (const auto& c : cases) {
    Node* target = c.children ? board_ : board_->Child(1);
    // Box 1 is the expected centre even when the whole board is framed, because the shown boxes
    // lie evenly on both sides of it.
    const Vec2 expectCenter = InLayer(*board_->Child(1));
    mask_.Guide(target, c.type, 2.0f, 0.25, TranslateType::Direct, 1.0, c.children);
    const Vec2 center = c.type == GuideType::Rect ? rect_->GetVector2("_Center") : circle_->GetVector2("_Center");
    EXPECT_NEAR(center.x, expectCenter.x, 1e-3f);
    EXPECT_NEAR(center.y, expectCenter.y, 1e-3f);
    EXPECT_EQ(layer_->GetComponent<engine::Image>()->material, c.type == GuideType::Rect ? rect_ : circle_);
    if (c.type == GuideType::Rect) {
      EXPECT_NEAR(rect_->GetFloat("_SliderX"), 2 * c.half.x, 1e-3f) << "starts at scale 2";
      // Half of the 0.25 s shrink takes the factor from 2 to 1.5: for box 1 the half width goes
      // from 160 to 120 on its way to 80.
      mask_.Update(0.125);
      EXPECT_NEAR(rect_->GetFloat("_SliderX"), 1.5f * c.half.x, 1e-3f) << "linear";
      // Together with the 0.125 s above this passes the end of the shrink. The exact comparisons
      // that follow need the last update to land on the target value itself, not close to it.
      Run(0.2);
      EXPECT_EQ(rect_->GetFloat("_SliderX"), c.half.x) << "ends exactly on the target";
      EXPECT_EQ(rect_->GetFloat("_SliderY"), c.half.y);
    } else {
      // The circle has to enclose the corners of the box, so its radius is half the diagonal: for
      // 80 and 60 that is 100, and the shrink starts at 200.
      const float r = std::sqrt(c.half.x * c.half.x + c.half.y * c.half.y);
      EXPECT_NEAR(circle_->GetFloat("_Slider"), 2 * r, 1e-3f);
      Run(0.3);
      EXPECT_EQ(circle_->GetFloat("_Slider"), r) << "half the diagonal";
    }
  }
}

TEST_F(GuideMask, ASlowMoveGlidesTheCentreOverItsTime) {
  // A direct move with no shrink time puts the hole on box 0 at once, which gives the slow move
  // below a known starting point.
  mask_.Guide(board_->Child(0), GuideType::Rect, 1.0f, 0, TranslateType::Direct, 1.0, false);
  const Vec2 from = InLayer(*board_->Child(0)), to = InLayer(*board_->Child(2));
  mask_.Guide(board_->Child(2), GuideType::Rect, 1.0f, 0, TranslateType::Slow, 1.0, false);
  EXPECT_NEAR(rect_->GetVector2("_Center").x, from.x, 1e-3f);
  // Half the time should give half the way. The check fits an even glide as well as an easing that
  // is symmetric about its middle, so it does not fix the curve.
  Run(0.5);
  EXPECT_NEAR(rect_->GetVector2("_Center").x, (from.x + to.x) / 2, 4.0f);
  // The total of 1.1 s exceeds the glide's 1.0 s, so the centre must have arrived and stayed.
  Run(0.6);
  EXPECT_NEAR(rect_->GetVector2("_Center").x, to.x, 1e-3f);
}

TEST_F(GuideMask, OnlyTouchesInsideTheHoleReachTheBoardAndWithoutATargetAllDo) {
  mask_.Guide(board_->Child(0), GuideType::Rect, 2.0f, 0.25, TranslateType::Direct, 1.0, false);
  // The blocked box is tapped first, so a list holding just 0 shows both that this tap was stopped
  // and that the next one got through. Even at the starting scale of 2 the hole spans -360 to -40
  // in board units, which leaves out box 1 at 0.
  TapAt(board_->Child(1)->WorldCenter());
  TapAt(board_->Child(0)->WorldCenter());
  EXPECT_EQ(taps_, std::vector<int>{0}) << "box 1 lies outside the hole";
  EXPECT_TRUE(mask_.Catches(board_->Child(1)->WorldCenter()));

  // A null target takes the hole away and opens the whole layer to touches, the reverse of what a
  // hole of size zero might suggest. The list grows from the 0 recorded before.
  mask_.Guide(nullptr, GuideType::Rect, 2.0f, 0.25, TranslateType::Direct, 1.0, false);
  EXPECT_EQ(rect_->GetFloat("_SliderX"), 0.0f) << "no hole to draw";
  TapAt(board_->Child(1)->WorldCenter());
  TapAt(board_->Child(2)->WorldCenter());
  EXPECT_EQ(taps_, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(mask_.Catches({10, 10}));
}

// A refused Awake leaves the controller asleep but usable: once the image exists and both
// materials are given, the same object wakes. One material may fill both roles.
TEST(GuideMaskWake, MissingImageOrMaterialStopsTheController) {
  Node layer("dark");
  GuideController mask;
  auto m = std::make_shared<engine::Material>("m");
  EXPECT_FALSE(mask.Awake(layer, m, m)) << "no image";
  layer.AddComponent<engine::Image>();
  EXPECT_FALSE(mask.Awake(layer, m, nullptr)) << "no circle material";
  EXPECT_FALSE(mask.IsAwake());
  EXPECT_TRUE(mask.Awake(layer, m, m));
}

}  // namespace

namespace {

// The hole follows its target wherever the window or the layout moves it,
// and so do the touches it lets through.
TEST_F(GuideMask, TheHoleFollowsItsTargetAfterAResizeOrALayoutChange) {
  const struct {
    const char* name;
    std::function<void(Node& board)> change;
  } cases[] = {
      {"a window of 720 x 2100", [](Node&) { engine::PanelService::Instance().SetScreenSize(720, 2100); }},
      {"a window of 720 x 1800", [](Node&) { engine::PanelService::Instance().SetScreenSize(720, 1800); }},
      {"the board moved by its layout", [](Node& board) { board.anchoredPosition = {0, -350}; }},
  };
  // The window size and the board's place are put back first, because a case leaves its change
  // behind for the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PanelService::Instance().SetScreenSize(720, 1560);
    board_->anchoredPosition = {0, 200};
    host_.Step();
    Node& box = *board_->Child(0);
    // Scale 1 with no shrink time makes the hole equal to the box at once, so it can be compared
    // directly with the box's rectangle.
    mask_.Guide(&box, GuideType::Rect, 1.0f, 0, TranslateType::Direct, 1.0, false);
    const Vec2 before = box.WorldCenter();
    c.change(*board_);
    host_.Step();
    // Without a real move, a hole that never follows its target would pass the checks below.
    ASSERT_GT(std::abs(box.WorldCenter().y - before.y), 50.0f) << "the change moves the box";
    // Guide is not called again: a plain update has to pick up the target's new place after the
    // host step has applied the change.
    mask_.Update(1.0 / 60);
    const engine::Rect hole = mask_.Shape().HoleCanvasRect(), now = box.WorldRect();
    EXPECT_NEAR(hole.x, now.x, 0.01f);
    EXPECT_NEAR(hole.y, now.y, 0.01f);
    EXPECT_NEAR(hole.w, now.w, 0.01f);
    EXPECT_NEAR(hole.h, now.h, 0.01f);
    const Vec2 drawn = rect_->GetVector2("_Center"), expected = InLayer(box);
    EXPECT_NEAR(drawn.x, expected.x, 0.01f);
    EXPECT_NEAR(drawn.y, expected.y, 0.01f);
    taps_.clear();
    TapAt(box.WorldCenter());
    EXPECT_EQ(taps_, std::vector<int>{0}) << "the framed box takes the tap where it is now";
    // The move is only known to exceed 50 and the box is 120 units high, so its old centre may
    // still lie inside the new rectangle, where a touch is rightly let through.
    const bool outside = before.x < now.x || before.x > now.x + now.w || before.y < now.y || before.y > now.y + now.h;
    if (outside) EXPECT_TRUE(mask_.Catches(before)) << "its old place is dark";
  }
  engine::PanelService::Instance().SetScreenSize(720, 1560);
}

}  // namespace
