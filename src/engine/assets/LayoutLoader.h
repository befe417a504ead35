#pragma once
// Layout files: assets/layouts/NAME.json describes one node tree.
//
// A node is a JSON object; every key is optional:
//   "name":      "Title"                 node name (default "GameObject")
//   "active":    true
//   "anchors":   "stretch"               a preset for anchorMin/anchorMax:
//                center, stretch, top, bottom, left, right, top-left,
//                top-right, bottom-left, bottom-right, top-stretch,
//                bottom-stretch, left-stretch, right-stretch
//   "anchorMin": [0.5, 0.5]   "anchorMax": [0.5, 0.5]   (override "anchors")
//   "pivot":     [0.5, 0.5]
//   "pos":       [x, y]                  anchoredPosition, canvas units
//   "size":      [w, h]                  sizeDelta (with stretched anchors:
//                                        the amount added to the parent's size)
//   "scale":     [1, 1]   or a number
//   "rotation":  0                       z rotation in degrees
//   "components": [ {"type": "Image", ...}, ... ]
//   "children":  [ node, ... ]           in sibling order (later on top)
//   "layout":    "OtherName"             starts the node as a copy of
//                layouts/OtherName.json; the rectangle keys given here
//                override its root's, and "components" and "children" given
//                here are added to what it already has.
//
// Colours are "#RRGGBB" or "#RRGGBBAA". Components and their keys:
//   Image:    sprite, color, alpha, raycastTarget, fillAmount, preserveAspect,
//             nativeSize (true: size from the sprite catalogue),
//             material {shader, floats {name: n}, colors {name: colour}}
//   Text:     text, fontSize, color, alpha, alignment (UpperLeft … LowerRight),
//             wrap, bold, richText, lineSpacing, raycastTarget,
//             bestFit (default true: shrinks to fit its rectangle),
//             minFontSize (default 20: the smallest size best fit uses)
//   Text2DOutline: color, width
// Paths in component keys are resolved below the component's node with
// Node::Find once the whole tree is built ("" = the node itself).
//   Button:   interactable, pressedScale
//   Toggle:   isOn, interactable, graphic (path below this node of the node
//             shown while on)
//   Slider:   value, minValue, maxValue, wholeNumbers, interactable,
//             fill (path of the fill node), handle (path of the handle node)
//   ScrollView: content (path), viewport (path; default this node),
//             horizontal, vertical (inertia and elasticity are accepted
//             and ignored: the content stops where the finger leaves it)
//   GridLayout: enabled, cellSize [w,h], spacing [x,y], padding [left,right,top,bottom],
//             constraint ("Flexible", "FixedColumnCount", "FixedRowCount"),
//             constraintCount, startCorner ("UpperLeft", "UpperRight",
//             "LowerLeft", "LowerRight"), childAlignment (as Text alignment)
//   InputField: text, placeholder (path of a Text node), textComponent
//             (path of the Text that shows the value), characterLimit,
//             interactable
//   DragHandler: (no keys)
//   TouchThroughRect: target (path; touches inside its rectangle pass)
//   Animator: clip (played on start), speed
// Unknown keys are logged and ignored; an unknown component type fails the
// layout.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Node;

class LayoutLoader {
 public:
  // Builds the tree; null (and *error set) when the document is not a
  // valid layout.
  static std::unique_ptr<Node> Build(const nlohmann::json& doc, std::string* error);

  // Adds a component type the layouts may name. The reader adds the
  // component to the node and reads its keys; it returns false with
  // *error set when a value is wrong. Paths named in keys are resolved
  // by `Finish`, which runs after the whole tree is built.
  struct ComponentReader {
    std::vector<std::string> keys;  // besides "type"; others are logged
    std::function<bool(Node& node, const nlohmann::json& keys, std::string* error)> read;
    std::function<void(Node& node, const nlohmann::json& keys)> finish;
  };
  static void RegisterComponent(const std::string& type, ComponentReader reader);
};

}  // namespace engine
