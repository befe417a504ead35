/*
 * Builds a node tree from a parsed layout document in two passes. BuildNode works down the JSON:
 * it creates a node or takes an included layout, applies the rectangle keys, runs the component
 * readers and then adds the children. Components with a finish step are queued on the way, and
 * Build runs that queue when the tree is complete. Readers come from one table, which
 * RegisterComponent extends. Unknown keys are logged, while other mistakes end the build with null
 * and a message.
 */
#include "engine/assets/LayoutLoader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/BuiltinComponentReaders.h"
#include "engine/assets/LayoutValues.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "engine/ui/Node.h"

namespace engine {

namespace {

using Readers = std::map<std::string, LayoutLoader::ComponentReader>;

Readers& TheReaders() {
  static Readers readers = [] {
    Readers r;
    BuiltinComponentReaders::AddTo(r);
    return r;
  }();
  return readers;
}

// Anchors are fractions of the parent with y pointing up, so "top" has y = 1. Equal min and max
// pin to a point; "top-stretch", from (0, 1) to (1, 1), spans the full width along the top edge.
struct AnchorPreset {
  const char* name;
  Vec2 min, max;
};

constexpr AnchorPreset kPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},   {"stretch", {0, 0}, {1, 1}},
    {"top", {0.5f, 1}, {0.5f, 1}},            {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},           {"right", {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}},             {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},          {"bottom-right", {1, 0}, {1, 0}},
    {"top-stretch", {0, 1}, {1, 1}},          {"bottom-stretch", {0, 0}, {1, 0}},
    {"left-stretch", {0, 0}, {0, 1}},         {"right-stretch", {1, 0}, {1, 1}},
};

const std::set<std::string> kNodeKeys = {"name",  "active", "anchors",  "anchorMin",  "anchorMax", "pivot",
                                         "pos",   "size",   "scale",    "rotation",   "components",
                                         "children", "layout"};

// Applies the rectangle keys; shared by plain nodes and layout references.
bool ReadRect(Node& node, const nlohmann::json& j, std::string* error) {
  if (auto name = LayoutValues::ReadString(j, "name", error)) node.name = *name;
  if (auto active = LayoutValues::ReadBool(j, "active", error)) node.SetActive(*active);
  if (auto preset = LayoutValues::ReadString(j, "anchors", error)) {
    bool found = false;
    for (auto& p : kPresets) {
      if (*preset == p.name) {
        node.anchorMin = p.min;
        node.anchorMax = p.max;
        found = true;
      }
    }
    if (!found && error->empty()) *error = "unknown anchors preset \"" + *preset + "\"";
  }
  // Read after the preset so that one corner can be overridden: "stretch" with an anchorMin of [0,
  // 0.5] keeps the maximum (1, 1) and covers the upper half.
  if (auto v = LayoutValues::ReadVec2(j, "anchorMin", error)) node.anchorMin = *v;
  if (auto v = LayoutValues::ReadVec2(j, "anchorMax", error)) node.anchorMax = *v;
  if (auto v = LayoutValues::ReadVec2(j, "pivot", error)) node.pivot = *v;
  if (auto v = LayoutValues::ReadVec2(j, "pos", error)) node.anchoredPosition = *v;
  if (auto v = LayoutValues::ReadVec2(j, "size", error)) node.sizeDelta = *v;
  if (auto v = LayoutValues::ReadVec2(j, "scale", error)) node.localScale = *v;
  if (auto v = LayoutValues::ReadFloat(j, "rotation", error)) node.localRotationZ = *v;
  return error->empty();
}

// A finish step waiting for the tree. The pointers are borrowed: nodes stay at their address when
// their owner is moved into a parent, map entries do not move, and the keys live in the caller's
// document, so none of this may outlast Build.
struct Pending {
  Node* node;
  const LayoutLoader::ComponentReader* reader;
  const nlohmann::json* keys;
};

std::unique_ptr<Node> BuildNode(const nlohmann::json& j, int depth, std::vector<Pending>& pending,
                                std::string* error) {
  if (!j.is_object()) {
    *error = "a node must be a JSON object";
    return nullptr;
  }
  // Counts nested "children" within one document and starts again at 0 in each Build; buildDepth
  // limits includes.
  if (depth > 64) {
    *error = "layout nesting is too deep (a layout that includes itself?)";
    return nullptr;
  }
  for (auto& [key, _] : j.items())
    if (!kNodeKeys.count(key)) Log::Warning("layout: unknown node key \"" + key + "\" ignored");

  std::unique_ptr<Node> node;
  if (auto ref = LayoutValues::ReadString(j, "layout", error)) {
    // Taken before ReadRect, so the rectangle keys given here override those of the included root.
    node = Resources::Template(*ref);
    if (!node) {
      *error = "included layout \"" + *ref + "\" could not be built";
      return nullptr;
    }
  } else {
    node = Node::Create("GameObject");
  }
  if (!ReadRect(*node, j, error)) return nullptr;

  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) {
      *error = "\"components\" must be a list";
      return nullptr;
    }
    for (auto& c : *it) {
      // An entry that is not an object, or has no "type", gets an empty type and is turned away by
      // the lookup below.
      const std::string type = c.is_object() ? c.value("type", "") : "";
      auto reader = TheReaders().find(type);
      if (reader == TheReaders().end()) {
        *error = "unknown component type \"" + type + "\" on node \"" + node->name + "\"";
        return nullptr;
      }
      for (auto& [key, _] : c.items()) {
        auto& keys = reader->second.keys;
        if (key != "type" && std::find(keys.begin(), keys.end(), key) == keys.end())
          Log::Warning("layout: " + type + " key \"" + key + "\" ignored on node \"" + node->name + "\"");
      }
      if (!reader->second.read(*node, c, error)) {
        *error = type + " on node \"" + node->name + "\": " + *error;
        return nullptr;
      }
      // Queued before the children are built, so a parent's finish step runs ahead of those of its
      // descendants.
      if (reader->second.finish) pending.push_back({node.get(), &reader->second, &c});
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      *error = "\"children\" must be a list";
      return nullptr;
    }
    for (auto& c : *it) {
      auto child = BuildNode(c, depth + 1, pending, error);
      if (!child) return nullptr;
      node->AddChild(std::move(child));
    }
  }
  return node;
}

thread_local int buildDepth = 0;

}  // namespace

std::unique_ptr<Node> LayoutLoader::Build(const nlohmann::json& doc, std::string* error) {
  std::string localError;
  // The helpers write to the string without a null check and take a non-empty one as failure,
  // hence the stand-by string and the clearing.
  if (!error) error = &localError;
  error->clear();
  // Tested before the increment: the outermost call sees 0, so 17 nested builds pass and the 18th
  // is refused.
  if (buildDepth > 16) {
    *error = "layouts include each other too deeply";
    return nullptr;
  }
  ++buildDepth;
  std::unique_ptr<Node> node;
  // Readers and finish steps may throw on a value of the wrong type; the half-finished tree is
  // then dropped and null returned.
  try {
    std::vector<Pending> pending;
    node = BuildNode(doc, 0, pending, error);
    if (node)
      for (auto& p : pending) p.reader->finish(*p.node, *p.keys);
  } catch (const nlohmann::json::exception& e) {
    *error = std::string("a value has the wrong type: ") + e.what();
    node.reset();
  }
  --buildDepth;
  return node;
}

// An existing type of the same name is replaced, built-in ones included.
void LayoutLoader::RegisterComponent(const std::string& type, ComponentReader reader) {
  TheReaders()[type] = std::move(reader);
}

}  // namespace engine
