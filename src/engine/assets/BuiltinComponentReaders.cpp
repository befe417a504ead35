#include "engine/assets/BuiltinComponentReaders.h"

#include "engine/assets/LayoutValues.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"

namespace engine {

namespace {

using V = LayoutValues;
using Json = nlohmann::json;

bool ReadImage(Node& node, const Json& j, std::string* e) {
  auto& image = node.AddComponent<Image>();
  if (auto v = V::ReadString(j, "sprite", e)) image.sprite = *v;
  if (auto v = V::ReadColor(j, "color", e)) image.color = *v;
  if (auto v = V::ReadFloat(j, "alpha", e)) image.color.a = *v;
  if (auto v = V::ReadBool(j, "raycastTarget", e)) image.raycastTarget = *v;
  if (auto v = V::ReadFloat(j, "fillAmount", e)) image.fillAmount = *v;
  if (auto v = V::ReadBool(j, "preserveAspect", e)) image.preserveAspect = *v;
  if (auto it = j.find("material"); it != j.end()) {
    if (!it->is_object()) {
      *e = "\"material\" must be an object";
      return false;
    }
    auto material = std::make_shared<Material>(it->value("shader", ""));
    for (auto& [k, f] : it->value("floats", Json::object()).items())
      if (f.is_number()) material->SetFloat(k, f.get<float>());
    for (auto& [k, c] : it->value("colors", Json::object()).items())
      if (auto color = V::ParseColor(c)) material->SetColor(k, *color);
    image.material = material;
  }
  if (auto v = V::ReadBool(j, "nativeSize", e); v && *v) image.SetNativeSize();
  return e->empty();
}

bool ReadText(Node& node, const Json& j, std::string* e) {
  auto& text = node.AddComponent<Text>();
  if (auto v = V::ReadString(j, "text", e)) text.text = *v;
  if (auto v = V::ReadFloat(j, "fontSize", e)) text.fontSize = static_cast<int>(*v);
  if (auto v = V::ReadColor(j, "color", e)) text.color = *v;
  if (auto v = V::ReadFloat(j, "alpha", e)) text.color.a = *v;
  if (auto v = V::ReadAlign(j, "alignment", e)) text.alignment = *v;
  if (auto v = V::ReadBool(j, "wrap", e)) text.wrap = *v;
  if (auto v = V::ReadBool(j, "bold", e)) text.bold = *v;
  if (auto v = V::ReadBool(j, "richText", e)) text.richText = *v;
  if (auto v = V::ReadFloat(j, "lineSpacing", e)) text.lineSpacing = *v;
  if (auto v = V::ReadBool(j, "raycastTarget", e)) text.raycastTarget = *v;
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
  return e->empty();
}

}  // namespace

void BuiltinComponentReaders::AddTo(std::map<std::string, LayoutLoader::ComponentReader>& readers) {
  readers["Image"] = {{"sprite", "color", "alpha", "raycastTarget", "fillAmount", "preserveAspect", "nativeSize",
                       "material"},
                      ReadImage, nullptr};
  readers["Text"] = {{"text", "fontSize", "color", "alpha", "alignment", "wrap", "bold", "richText", "lineSpacing",
                      "raycastTarget"},
                     ReadText, nullptr};
  readers["Text2DOutline"] = {{"color", "width"}, ReadOutline, nullptr};
  readers["Button"] = {{"interactable", "pressedScale"}, ReadButton, nullptr};
}

}  // namespace engine
