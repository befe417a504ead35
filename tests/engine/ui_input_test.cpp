/*
 * Drives an input dispatcher with pointer presses, moves and releases at canvas points and checks
 * which node is hit and what its components report. The fixture owns a 720 × 1560 root, the
 * dispatcher over it and a list of clicked names, which the buttons made by Box() fill. Taps go
 * through the same press and release calls as the longer gestures. Typed and pasted text takes
 * another way: static InputField calls that reach the field a tap has focused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchThroughRect.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    root->anchorMin = root->anchorMax = root->pivot = {0, 0};
    root->sizeDelta = {720, 1560};
  }
  // A 100 × 100 image at a canvas centre, optionally a button.
  Node* Box(Node* parent, const char* name, Vec2 centre, bool button = true) {
    // The node is anchored to the parent's lower-left corner, so that corner is taken off the
    // canvas point. In the scroll test the content's corner is (260, 280), and a centre of (360,
    // 850) becomes (100, 570). The parent's rectangle is read here once, so the parent must have
    // its final place and size before the call.
    Node* n = parent->CreateChild(name);
    n->anchorMin = n->anchorMax = {0, 0};
    n->anchoredPosition = centre - parent->WorldRect().Min();
    n->AddComponent<Image>();
    // The listener keeps the name pointer, not a copy, so name must outlive the node; the callers
    // pass literals.
    if (button) n->AddComponent<Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
    return n;
  }
  void Tap(Vec2 p) {
    input.PointerDown(p);
    input.PointerUp(p);
  }
  std::unique_ptr<Node> root = Node::Create("root");
  // Must stay below root: members are initialised in order of declaration, and this one
  // dereferences root.
  InputDispatcher input{*root};
  std::vector<std::string> clicks;
};

TEST_F(InputTest, TopmostActiveRaycastTargetWins) {
  Node* low = Box(root.get(), "low", {300, 300});
  Node* high = Box(root.get(), "high", {320, 300});
  Node* label = high->CreateChild("label");  // a text child does not take touches
  label->AddComponent<Text>();
  struct Case {
    const char* what;
    Vec2 point;
    Node* expected;
  } cases[] = {
      {"overlap: the later sibling", {310, 300}, high},
      {"only the earlier one", {255, 300}, low},
      {"nothing", {600, 600}, nullptr},
  };
  for (auto& c : cases) EXPECT_EQ(input.HitTest(c.point), c.expected) << c.what;
  high->SetActive(false);
  EXPECT_EQ(input.HitTest({310, 300}), low);
  // The image still covers the point, but without the flag it no longer takes the touch.
  low->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(input.HitTest({310, 300}), nullptr);
}

TEST_F(InputTest, LaterLayersLieAbovePanelsOfEarlierOnes) {
  Node* common = root->CreateChild("Common");
  Node* popup = root->CreateChild("Popup");
  // Both layers are stretched before Box() runs, because it measures from the parent's rectangle.
  common->StretchToParent();
  popup->StretchToParent();
  Box(popup, "dialog", {360, 780});
  Box(common, "under", {360, 780});  // added later, but in the lower layer
  Tap({360, 780});
  EXPECT_EQ(clicks, std::vector<std::string>{"dialog"});
}

TEST_F(InputTest, ClickFiresOnReleaseOverTheSameInteractableButton) {
  Node* a = Box(root.get(), "a", {200, 200});
  Box(root.get(), "b", {500, 200});
  struct Case {
    const char* what;
    Vec2 down, up;
    bool interactable;
    std::vector<std::string> expected;
  } cases[] = {
      {"tap", {200, 200}, {200, 200}, true, {"a"}},
      {"small slide inside", {200, 200}, {205, 203}, true, {"a"}},
      {"released on another button", {200, 200}, {500, 200}, true, {}},
      {"released outside", {200, 200}, {200, 400}, true, {}},
      {"not interactable", {200, 200}, {200, 200}, false, {}},
  };
  // The cases share one button, so the click list and the interactable flag are set afresh in each
  // round. Button a covers 150..250 both ways: a release at (205, 203) is still inside, one at
  // (200, 400) is not.
  for (auto& c : cases) {
    clicks.clear();
    a->GetComponent<Button>()->interactable = c.interactable;
    input.PointerDown(c.down);
    EXPECT_EQ(a->GetComponent<Button>()->IsPressed(), c.interactable) << c.what;
    input.PointerUp(c.up);
    EXPECT_EQ(clicks, c.expected) << c.what;
    // The release ends the pressed state wherever it lands, even over another button.
    EXPECT_FALSE(a->GetComponent<Button>()->IsPressed()) << c.what;
  }
}

TEST_F(InputTest, ListenersAreReplacedNotStacked) {
  Node* a = Box(root.get(), "a", {200, 200}, false);
  auto& button = a->AddComponent<Button>();
  std::vector<int> calls;
  for (int binding = 1; binding <= 3; ++binding) {
    // Without this the tap would report 1, 2 and 3 instead of only the last binding.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([&calls, binding] { calls.push_back(binding); });
  }
  Tap({200, 200});
  EXPECT_EQ(calls, std::vector<int>{3});
  auto id = button.onClick.AddListener([&calls] { calls.push_back(9); });
  // The id removes just the listener added with it; binding 3 stays and answers the second tap.
  button.onClick.RemoveListener(id);
  Tap({200, 200});
  EXPECT_EQ(calls, (std::vector<int>{3, 3}));
}

TEST_F(InputTest, AListenerMayRebindDuringTheClick) {
  Node* a = Box(root.get(), "a", {200, 200}, false);
  auto& button = a->AddComponent<Button>();
  std::vector<std::string> calls;
  button.onClick.AddListener([&] {
    calls.push_back("first");
    // This removes the listener that is running, and the next line still uses its captures, so the
    // event has to keep the closure alive until it returns. The listener added here must also wait
    // for the next click: the first tap gives "first" alone.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([&] { calls.push_back("second"); });
  });
  Tap({200, 200});
  Tap({200, 200});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(InputTest, DragGoesToTheDragHandlerAndCancelsTheClick) {
  Node* piece = Box(root.get(), "piece", {200, 200});
  auto& drag = piece->AddComponent<DragHandler>();
  std::vector<std::string> events;
  drag.onBeginDrag.AddListener([&](const PointerEvent& e) { events.push_back("begin " + std::to_string(int(e.pressPosition.x))); });
  drag.onDrag.AddListener([&](const PointerEvent& e) { events.push_back("drag " + std::to_string(int(e.position.x))); });
  drag.onEndDrag.AddListener([&](const PointerEvent& e) { events.push_back("end " + std::to_string(int(e.position.x))); });
  input.PointerDown({200, 200});
  input.PointerMove({205, 200});  // under the threshold
  // This move passes the threshold and only begins the drag: no "drag 230" is expected. The begin
  // event is read at its press position, 200, not where the threshold was crossed.
  input.PointerMove({230, 200});
  input.PointerMove({260, 200});
  input.PointerUp({260, 200});
  EXPECT_EQ(events, (std::vector<std::string>{"begin 200", "drag 260", "end 260"}));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, ScrollViewDragsItsContentAndClipsTouches) {
  Node* view = Box(root.get(), "view", {360, 780}, false);
  view->sizeDelta = {200, 200};  // viewport 260..460 × 680..880
  Node* content = view->CreateChild("content");
  // With anchor and pivot at the top middle, the content hangs from the viewport's upper edge and
  // covers y 280..880. It is 400 units taller than the viewport, which is the whole scroll range.
  content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
  content->sizeDelta = {200, 600};
  auto& scroll = view->AddComponent<ScrollView>();
  scroll.content = content;
  scroll.horizontal = false;
  Node* item = Box(content, "item", {360, 850});
  Node* hidden = Box(content, "hidden", {360, 500});  // below the viewport
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
  // The point lies on hidden and inside the content, but below 680, where the viewport ends.
  EXPECT_EQ(input.HitTest({360, 500}), nullptr);
  EXPECT_EQ(input.HitTest({360, 850}), item);
  (void)hidden;

  input.PointerDown({360, 850});
  input.PointerMove({360, 870});
  input.PointerMove({380, 1050});  // up by 200; sideways ignored
  input.PointerUp({380, 1050});
  EXPECT_TRUE(clicks.empty());
  // The distance counts from the press: 1050 - 850 = 200 of the 400 units, so the position falls
  // from 1 at the top to 0.5.
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.5f);
  EXPECT_FLOAT_EQ(content->WorldRect().x, 260);
  scroll.ScrollBy({0, 10000});  // clamped at the bottom end
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0);
  scroll.SetVerticalNormalizedPosition(1);
  // At position 1 the content's top edge meets the viewport's top edge again.
  EXPECT_FLOAT_EQ(content->WorldRect().Max().y, 880);
}

TEST_F(InputTest, TouchThroughHoleLetsTouchesReachTheNodesBelow) {
  Box(root.get(), "target", {360, 780});
  Node* mask = root->CreateChild("mask");
  mask->StretchToParent();
  mask->AddComponent<Image>();
  auto& hole = mask->AddComponent<TouchThroughRect>();
  // The hole covers 300..420 × 720..840 and so all of the target, which spans 310..410 × 730..830.
  // Elsewhere the mask takes the touch, and having no button it records no click.
  hole.hole = {300, 720, 120, 120};
  Box(root.get(), "other", {100, 100});
  Tap({360, 780});
  Tap({100, 100});  // blocked by the mask? no: "other" lies above the mask
  Tap({600, 1200});
  EXPECT_EQ(clicks, (std::vector<std::string>{"target", "other"}));
  EXPECT_EQ(input.HitTest({600, 1200}), mask);
}

TEST_F(InputTest, ToggleAndInputFieldTakeClicks) {
  Node* t = Box(root.get(), "toggle", {100, 100}, false);
  auto& toggle = t->AddComponent<Toggle>();
  std::vector<bool> values;
  toggle.onValueChanged.AddListener([&](bool on) { values.push_back(on); });
  Tap({100, 100});
  Tap({100, 100});
  // A new toggle is on, so the first tap turns it off.
  EXPECT_EQ(values, (std::vector<bool>{false, true}));

  Node* f = Box(root.get(), "field", {400, 400}, false);
  Node* label = f->CreateChild("label");
  label->AddComponent<Text>();
  auto& field = f->AddComponent<InputField>();
  field.textComponent = label;
  field.characterLimit = 4;
  std::string ended;
  field.onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  // TypeText() names no field; the text goes to whichever has the focus, and here it is dropped.
  InputField::TypeText("x");  // nothing focused yet
  Tap({400, 400});
  EXPECT_TRUE(field.IsFocused());
  InputField::TypeText("礼物码");
  InputField::TypeText("AB");
  // The limit counts characters, not UTF-8 bytes: the three Chinese ones take nine bytes but leave
  // room for one more, so A fits and B is cut.
  EXPECT_EQ(field.Text(), "礼物码A");
  InputField::Backspace();
  EXPECT_EQ(label->GetComponent<Text>()->text, "礼物码");
  Tap({100, 100});  // a press elsewhere ends editing
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ended, "礼物码");
}

TEST_F(InputTest, PasteKeepsPrintableAsciiWithoutTheSpacesAround) {
  Node* f = Box(root.get(), "field", {400, 400}, false);
  auto& field = f->AddComponent<InputField>();
  field.characterLimit = 12;
  // Paste() is static as well and needs a focused field; this one tap serves all the cases.
  Tap({400, 400});
  const struct {
    const char* pasted;
    const char* text;
  } cases[] = {
      {"  STOWLARK2026\r\n", "STOWLARK2026"},
      {"TIDY 码HOME", "TIDY HOME"},
      {" \t\n", ""},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},  // cut at the field's limit
  };
  for (const auto& c : cases) {
    // Emptied first, so that the limit of 12 applies to the pasted text alone.
    field.SetText("");
    InputField::Paste(c.pasted);
    EXPECT_EQ(field.Text(), c.text) << c.pasted;
  }
}

}  // namespace
}  // namespace engine
