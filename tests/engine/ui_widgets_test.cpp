/*
 * Checks a slider, a toggle and an input field: the value each holds, the nodes that show it and
 * who gets told. The slider is driven by pointer events through a dispatcher, the other two by
 * direct calls. Listeners record what they hear, so the tests also show when a change is silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// A slider 200 units wide from x = 100 to 300 at y = 50, with a fill and a handle.
struct SliderRig {
  SliderRig() {
    root->anchorMin = root->anchorMax = root->pivot = {0, 0};
    root->sizeDelta = {720, 1560};
    Node* n = root->CreateChild("slider");
    n->anchorMin = n->anchorMax = {0, 0};
    // The pivot is in the middle, so a centre of 200 and a width of 200 give the span 100..300.
    n->anchoredPosition = {200, 50};
    n->sizeDelta = {200, 20};
    n->AddComponent<Image>();
    fill = n->CreateChild("fill");
    handle = n->CreateChild("handle");
    slider = &n->AddComponent<Slider>();
    slider->fill = fill;
    slider->handle = handle;
  }
  std::unique_ptr<Node> root = Node::Create("root");
  // Declared after root, which it dereferences while being built.
  InputDispatcher input{*root};
  Node* fill;
  Node* handle;
  Slider* slider;
};

TEST(SliderWidget, PressAndDragSetTheValueAlongItsWidth) {
  SliderRig rig;
  rig.slider->minValue = 0;
  rig.slider->maxValue = 10;
  std::vector<float> heard;
  rig.slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  struct Case {
    bool whole;
    // The value is (x - 100) / 200 of the range: 150 gives 2.5. With whole numbers 213 gives 5.65,
    // rounded to 6, and 207 gives 5.35, rounded to 5.
    float down, up, value;  // a press, dragged to `up` (past the ends clamps)
  } cases[] = {{false, 150, 150, 2.5f}, {false, 150, 50, 0}, {false, 150, 400, 10}, {true, 213, 213, 6},
               {true, 207, 207, 5}};
  for (auto& c : cases) {
    rig.slider->wholeNumbers = c.whole;
    rig.input.PointerDown({c.down, 50});
    rig.input.PointerMove({c.up, 50});
    rig.input.PointerUp({c.up, 50});
    EXPECT_FLOAT_EQ(rig.slider->Value(), c.value) << c.up;
    EXPECT_FLOAT_EQ(rig.fill->anchorMax.x, c.value / 10) << c.up;
    EXPECT_FLOAT_EQ(rig.handle->anchorMin.x, c.value / 10) << c.up;
  }
  // A value is told only when it changes. The second case starts at 2.5 already, so its press is
  // silent and just the drag to 0 is heard.
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 0, 2.5f, 10, 6, 5}));
  rig.input.PointerDown({120, 50});
  rig.input.PointerMove({180, 52});
  rig.input.PointerUp({180, 52});
  // Whole numbers are still on: the press gives 1 and the drag 4; the change in y plays no part.
  EXPECT_FLOAT_EQ(rig.slider->Value(), 4);
  rig.slider->interactable = false;
  rig.input.PointerDown({300, 50});
  EXPECT_FLOAT_EQ(rig.slider->Value(), 4);
}

TEST(ToggleWidget, GraphicFollowsTheStateAndSilentSetsNotifyNobody) {
  auto root = Node::Create("root");
  Node* check = root->CreateChild("check");
  auto& toggle = root->AddComponent<Toggle>();
  toggle.graphic = check;
  int heard = 0;
  toggle.onValueChanged.AddListener([&](bool) { ++heard; });
  // The second argument set to false keeps the listeners quiet, but the graphic still follows.
  toggle.SetIsOn(false, false);
  EXPECT_FALSE(check->ActiveSelf());
  // The toggle is off already, so this is no change and nobody is told.
  toggle.SetIsOn(false);
  EXPECT_EQ(heard, 0);
  toggle.SetIsOn(true);
  EXPECT_TRUE(check->ActiveSelf());
  EXPECT_EQ(heard, 1);
}

TEST(InputFieldWidget, PlaceholderShowsWhileEmpty) {
  auto root = Node::Create("root");
  Node* shown = root->CreateChild("text");
  shown->AddComponent<Text>();
  Node* hint = root->CreateChild("hint");
  auto& field = root->AddComponent<InputField>();
  field.textComponent = shown;
  field.placeholder = hint;
  field.SetText("");
  EXPECT_TRUE(hint->ActiveSelf());
  field.SetText("abc");
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_EQ(shown->GetComponent<Text>()->text, "abc");
  field.Focus();
  root->SetActive(false);  // a hidden field takes no typing
  InputField::TypeText("d");
  EXPECT_EQ(field.Text(), "abc");
  // The focus is shared by all fields, so it is given up before the field dies with root.
  field.Unfocus();
}

}  // namespace
}  // namespace engine
