/*
 * Turns the component objects of a layout into engine components. AddTo ties a type name to its
 * known keys, a read function and, where needed, a finish function. The layout loader calls the
 * read function while the tree is still growing: it adds the component and overwrites the defaults
 * for which the JSON has a value. The finish function runs once the whole tree stands, because it
 * resolves paths to child nodes that do not exist earlier. Most read functions report success by
 * the error string still being empty, so the caller must pass in an empty one.
 */
#include "engine/assets/BuiltinComponentReaders.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Animator.h"
#include "engine/assets/LayoutValues.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchThroughRect.h"
#include "engine/platform/Language.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

using V = LayoutValues;
using Json = nlohmann::json;

bool ReadImage(Node& node, const Json& j, std::string* e) {
  auto& image = node.AddComponent<Image>();
  if (auto v = V::ReadString(j, "sprite", e)) image.sprite = *v;
  if (auto v = V::ReadColor(j, "color", e)) image.color = *v;
  // Read after "color" so that it replaces that colour's alpha: "#FF000080" with an "alpha" of
  // 0.25 ends up at 0.25.
  if (auto v = V::ReadFloat(j, "alpha", e)) image.color.a = *v;
  if (auto v = V::ReadBool(j, "raycastTarget", e)) image.raycastTarget = *v;
  if (auto v = V::ReadFloat(j, "fillAmount", e)) image.fillAmount = *v;
  if (auto v = V::ReadBool(j, "preserveAspect", e)) image.preserveAspect = *v;
  if (auto v = V::ReadBool(j, "hidesBelow", e)) image.hidesBelow = *v;
  if (auto v = V::ReadBool(j, "silhouette", e)) image.silhouette = *v;
  if (auto it = j.find("material"); it != j.end()) {
    if (!it->is_object()) {
      *e = "\"material\" must be an object";
      return false;
    }
    // The image gets a material of its own, not shared with other images. A "shader" that is not a
    // string throws, which LayoutLoader::Build turns into an error, while floats and colours of
    // the wrong kind below are just left out.
    auto material = std::make_shared<Material>(it->value("shader", std::string()));
    if (auto floats = it->find("floats"); floats != it->end() && floats->is_object())
      for (auto& [k, f] : floats->items())
        if (f.is_number()) material->SetFloat(k, f.get<float>());
    if (auto colors = it->find("colors"); colors != it->end() && colors->is_object())
      for (auto& [k, c] : colors->items())
        if (auto color = V::ParseColor(c)) material->SetColor(k, *color);
    image.material = material;
  }
  // Must follow the sprite, whose size it looks up. The loader has applied the node's "size" key
  // before any component is read, so a native size set here takes precedence over it.
  if (auto v = V::ReadBool(j, "nativeSize", e); v && *v) Resources::SetNativeSize(image);
  return e->empty();
}

bool ReadText(Node& node, const Json& j, std::string* e) {
  auto& text = node.AddComponent<Text>();
  // An empty text is treated like a missing one: no source is set and "context" is not looked at.
  if (auto v = V::ReadString(j, "text", e); v && !v->empty()) {
    // A layout's text is a source text of the catalogue, in the current
    // language and again after each switch. "context" tells apart two uses
    // of one source text that translate differently.
    std::string context = V::ReadString(j, "context", e).value_or("");
    // The strings are captured by value because the function is called again after a language
    // switch, when the JSON document may be long gone.
    text.source = [msgid = *v, context] { return Language::Translate(context, msgid); };
    text.text = text.fromSource = text.source();
  }
  // The cast drops the fraction, so 24.9 becomes 24.
  if (auto v = V::ReadFloat(j, "fontSize", e)) text.fontSize = static_cast<int>(*v);
  if (auto v = V::ReadColor(j, "color", e)) text.color = *v;
  if (auto v = V::ReadFloat(j, "alpha", e)) text.color.a = *v;
  if (auto v = V::ReadAlign(j, "alignment", e)) text.alignment = *v;
  if (auto v = V::ReadBool(j, "wrap", e)) text.wrap = *v;
  if (auto v = V::ReadBool(j, "bold", e)) text.bold = *v;
  if (auto v = V::ReadBool(j, "richText", e)) text.richText = *v;
  if (auto v = V::ReadFloat(j, "lineSpacing", e)) text.lineSpacing = *v;
  if (auto v = V::ReadBool(j, "raycastTarget", e)) text.raycastTarget = *v;
  if (auto v = V::ReadBool(j, "bestFit", e)) text.bestFit = *v;
  if (auto v = V::ReadFloat(j, "minFontSize", e)) text.minFontSize = static_cast<int>(*v);
  return e->empty();
}

bool ReadOutline(Node& node, const Json& j, std::string* e) {
  auto& outline = node.AddComponent<Text2DOutline>();
  if (auto v = V::ReadColor(j, "color", e)) outline.color = *v;
  if (auto v = V::ReadFloat(j, "width", e)) outline.width = *v;
  return e->empty();
}

bool ReadButton(Node& node, const Json& j, std::string* e) {
  auto& button = node.AddComponent<Button>();
  if (auto v = V::ReadBool(j, "interactable", e)) button.interactable = *v;
  if (auto v = V::ReadFloat(j, "pressedScale", e)) button.pressedScale = *v;
  if (auto v = V::ReadString(j, "clickSound", e)) button.clickSound = *v;
  return e->empty();
}

// A node named by a path below `node`; logged when it does not resolve.
NodeRef Below(Node& node, const Json& j, const char* key) {
  auto it = j.find(key);
  // A missing key or a value that is not a string gives an empty reference without a log entry;
  // the warning is kept for a path that was given but leads nowhere. Neither case fails the
  // layout.
  if (it == j.end() || !it->is_string()) return {};
  const std::string path = it->get<std::string>();
  Node* found = path.empty() ? &node : node.Find(path);
  if (!found) Log::Warning("layout: \"" + path + "\" (" + key + ") not found below \"" + node.name + "\"");
  return NodeRef(found);
}

bool ReadToggle(Node& node, const Json& j, std::string* e) {
  auto& toggle = node.AddComponent<Toggle>();
  if (auto v = V::ReadBool(j, "interactable", e)) toggle.interactable = *v;
  if (auto v = V::ReadString(j, "clickSound", e)) toggle.clickSound = *v;
  return e->empty();
}

// The component is there to be found, since the loader queues this step only after ReadToggle has
// succeeded on the same node. The graphic is resolved before the state is set, so that SetIsOn
// already has the node it shows or hides. Without an "isOn" key the toggle starts on.
void FinishToggle(Node& node, const Json& j) {
  auto* toggle = node.GetComponent<Toggle>();
  toggle->graphic = Below(node, j, "graphic");
  toggle->SetIsOn(j.value("isOn", true), false);
}

bool ReadSlider(Node& node, const Json& j, std::string* e) {
  auto& slider = node.AddComponent<Slider>();
  if (auto v = V::ReadFloat(j, "minValue", e)) slider.minValue = *v;
  if (auto v = V::ReadFloat(j, "maxValue", e)) slider.maxValue = *v;
  if (auto v = V::ReadBool(j, "wholeNumbers", e)) slider.wholeNumbers = *v;
  if (auto v = V::ReadBool(j, "interactable", e)) slider.interactable = *v;
  // The result is dropped on purpose: this call just checks the type, so that a wrong value is
  // reported with the component and node name. FinishSlider applies the value.
  V::ReadFloat(j, "value", e);
  return e->empty();
}

// By now the reader has set the range and the whole-number rule, and the two nodes are resolved
// before the value goes in. A missing "value" starts the slider at its minimum, so with a range of
// 5 to 10 it starts at 5.
void FinishSlider(Node& node, const Json& j) {
  auto* slider = node.GetComponent<Slider>();
  slider->fill = Below(node, j, "fill");
  slider->handle = Below(node, j, "handle");
  slider->SetValue(j.value("value", slider->minValue), false);
  slider->UpdateVisuals();
}

bool ReadScrollView(Node& node, const Json& j, std::string* e) {
  auto& scroll = node.AddComponent<ScrollView>();
  if (auto v = V::ReadBool(j, "horizontal", e)) scroll.horizontal = *v;
  if (auto v = V::ReadBool(j, "vertical", e)) scroll.vertical = *v;
  return e->empty();
}

// A missing "viewport" is stored as an empty reference; the default described in the layout format
// is not filled in at this point.
void FinishScrollView(Node& node, const Json& j) {
  auto* scroll = node.GetComponent<ScrollView>();
  scroll->content = Below(node, j, "content");
  scroll->viewport = Below(node, j, "viewport");
}

bool ReadGrid(Node& node, const Json& j, std::string* e) {
  auto& grid = node.AddComponent<GridLayout>();
  if (auto v = V::ReadVec2(j, "cellSize", e)) grid.cellSize = *v;
  if (auto v = V::ReadVec2(j, "spacing", e)) grid.spacing = *v;
  if (auto it = j.find("padding"); it != j.end()) {
    if (!it->is_array() || it->size() != 4) {
      *e = "\"padding\" must be [left, right, top, bottom]";
      return false;
    }
    // The size check above makes the four indexes valid, but not the element types: an entry that
    // is not a number throws and is caught in LayoutLoader::Build. [10, 20, 30, 40] gives left 10,
    // right 20, top 30 and bottom 40.
    grid.paddingLeft = (*it)[0].get<float>();
    grid.paddingRight = (*it)[1].get<float>();
    grid.paddingTop = (*it)[2].get<float>();
    grid.paddingBottom = (*it)[3].get<float>();
  }
  // An unknown name only records the message and reading goes on; the check at the end of the
  // function then fails the component. An unknown startCorner further down would replace this
  // message with its own.
  if (auto v = V::ReadString(j, "constraint", e)) {
    if (*v == "Flexible") grid.constraint = GridLayout::Constraint::Flexible;
    else if (*v == "FixedColumnCount") grid.constraint = GridLayout::Constraint::FixedColumnCount;
    else if (*v == "FixedRowCount") grid.constraint = GridLayout::Constraint::FixedRowCount;
    else *e = "unknown constraint \"" + *v + "\"";
  }
  // The fraction is cut off, so 3.7 columns become 3.
  if (auto v = V::ReadFloat(j, "constraintCount", e)) grid.constraintCount = static_cast<int>(*v);
  if (auto v = V::ReadString(j, "startCorner", e)) {
    if (*v == "UpperLeft") grid.startCorner = GridLayout::Corner::UpperLeft;
    else if (*v == "UpperRight") grid.startCorner = GridLayout::Corner::UpperRight;
    else if (*v == "LowerLeft") grid.startCorner = GridLayout::Corner::LowerLeft;
    else if (*v == "LowerRight") grid.startCorner = GridLayout::Corner::LowerRight;
    else *e = "unknown startCorner \"" + *v + "\"";
  }
  if (auto v = V::ReadAlign(j, "childAlignment", e)) grid.childAlignment = *v;
  if (auto v = V::ReadBool(j, "enabled", e)) grid.enabled = *v;
  return e->empty();
}

bool ReadInputField(Node& node, const Json& j, std::string* e) {
  auto& field = node.AddComponent<InputField>();
  if (auto v = V::ReadFloat(j, "characterLimit", e)) field.characterLimit = static_cast<size_t>(*v);
  if (auto v = V::ReadBool(j, "interactable", e)) field.interactable = *v;
  // Checked here for its type and applied in FinishInputField, as with the slider's value.
  V::ReadString(j, "text", e);
  return e->empty();
}

// The text goes in last, when the nodes that display it are known and the reader has already set
// the character limit. A missing "text" sets an empty one.
void FinishInputField(Node& node, const Json& j) {
  auto* field = node.GetComponent<InputField>();
  field->textComponent = Below(node, j, "textComponent");
  field->placeholder = Below(node, j, "placeholder");
  field->SetText(j.value("text", ""), false);
}

bool ReadDragHandler(Node& node, const Json&, std::string*) {
  node.AddComponent<DragHandler>();
  return true;
}

bool ReadTouchThrough(Node& node, const Json&, std::string*) {
  node.AddComponent<TouchThroughRect>();
  return true;
}

// The target is searched for below this node, so a layout cannot name a sibling or a parent here.
void FinishTouchThrough(Node& node, const Json& j) {
  node.GetComponent<TouchThroughRect>()->target = Below(node, j, "target");
}

// The clip name is stored without being looked up. A name that does not exist therefore does not
// fail the layout; it comes to light when the animator tries to play it on its first update.
bool ReadAnimator(Node& node, const Json& j, std::string* e) {
  auto& animator = node.AddComponent<Animator>();
  if (auto v = V::ReadString(j, "clip", e)) animator.clip = *v;
  if (auto v = V::ReadFloat(j, "speed", e)) animator.speed = *v;
  return e->empty();
}

}  // namespace

// The entries hold the known keys, the read function and the finish function, in that order;
// nullptr means there is nothing to finish. A key added to a reader must be added to its list too,
// or the loader logs it as ignored although it is applied. Keys used only by a finish function,
// such as "graphic", belong in the list for the same reason.
void BuiltinComponentReaders::AddTo(std::map<std::string, LayoutLoader::ComponentReader>& readers) {
  readers["Image"] = {{"sprite", "color", "alpha", "raycastTarget", "fillAmount", "preserveAspect", "nativeSize",
                       "material", "hidesBelow", "silhouette"},
                      ReadImage, nullptr};
  readers["Text"] = {{"text", "context", "fontSize", "color", "alpha", "alignment", "wrap", "bold", "richText", "lineSpacing",
                      "raycastTarget", "bestFit", "minFontSize"},
                     ReadText, nullptr};
  readers["Text2DOutline"] = {{"color", "width"}, ReadOutline, nullptr};
  readers["Button"] = {{"interactable", "pressedScale", "clickSound"}, ReadButton, nullptr};
  readers["Toggle"] = {{"isOn", "interactable", "graphic", "clickSound"}, ReadToggle, FinishToggle};
  readers["Slider"] = {{"value", "minValue", "maxValue", "wholeNumbers", "interactable", "fill", "handle"},
                       ReadSlider, FinishSlider};
  // "inertia" and "elasticity" are listed just to keep the loader from warning about them; neither
  // function reads them.
  readers["ScrollView"] = {{"content", "viewport", "horizontal", "vertical", "inertia", "elasticity"}, ReadScrollView,
                           FinishScrollView};
  readers["GridLayout"] = {{"cellSize", "spacing", "padding", "constraint", "constraintCount", "startCorner",
                            "childAlignment", "enabled"},
                           ReadGrid, nullptr};
  readers["InputField"] = {{"text", "placeholder", "textComponent", "characterLimit", "interactable"}, ReadInputField,
                           FinishInputField};
  readers["DragHandler"] = {{}, ReadDragHandler, nullptr};
  readers["TouchThroughRect"] = {{"target"}, ReadTouchThrough, FinishTouchThrough};
  readers["Animator"] = {{"clip", "speed"}, ReadAnimator, nullptr};
}

}  // namespace engine
