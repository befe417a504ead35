#include "engine/panels/LayoutWarmup.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Node.h"

namespace engine {
namespace {

struct State {
  std::deque<std::pair<std::string, LayoutWarmup::Options>> queue;
  std::map<std::string, std::function<void(Node&)>, std::less<>> completions;
  // The layout being handed over: its stand-in root and the nodes to go.
  std::string current;
  std::unique_ptr<Node> root;
  std::vector<const Node*> nodes;
  size_t next = 0;
};

// Made once and never destroyed: a tree torn down after the other statics
// at exit could reach into them.
State& TheState() {
  static State* state = new State;
  return *state;
}

// The nodes below `node` in drawing order: those shown (every ancestor up
// to the built tree active) into `shown`, the others into `hidden`.
void Collect(const Node& node, bool active, std::vector<const Node*>& shown, std::vector<const Node*>& hidden) {
  (active ? shown : hidden).push_back(&node);
  for (auto& child : node.Children()) Collect(*child, active && child->ActiveSelf(), shown, hidden);
}

// Builds the oldest queued layout; false when none is left.
bool Begin(State& s) {
  while (!s.queue.empty()) {
    auto [layout, options] = std::move(s.queue.front());
    s.queue.pop_front();
    std::unique_ptr<Node> tree = Resources::Template(layout);
    if (!tree) continue;
    // A stand-in of the UI root and the layer: the same rectangles, so the
    // tree lays out as the panel will.
    const Node& uiRoot = PanelService::Instance().UIRoot();
    s.root = Node::Create(uiRoot.name);
    s.root->anchorMin = uiRoot.anchorMin;
    s.root->anchorMax = uiRoot.anchorMax;
    s.root->pivot = uiRoot.pivot;
    s.root->anchoredPosition = uiRoot.anchoredPosition;
    s.root->sizeDelta = uiRoot.sizeDelta;
    s.root->localScale = uiRoot.localScale;
    Node* holder = s.root->CreateChild(LayerName(options.layer));
    holder->StretchToParent();
    Node* built = holder->AddChild(std::move(tree));
    if (options.complete) {
      options.complete(*built);
    } else if (auto owned = s.completions.find(layout); owned != s.completions.end()) {
      owned->second(*built);
    }
    // The built tree counts as shown: it opens hidden and is then shown.
    std::vector<const Node*> hidden;
    s.nodes.clear();
    Collect(*built, true, s.nodes, hidden);
    if (options.hidden) s.nodes.insert(s.nodes.end(), hidden.begin(), hidden.end());
    s.next = 0;
    s.current = layout;
    return true;
  }
  return false;
}

}  // namespace

void LayoutWarmup::SetCompletion(const std::string& layout, std::function<void(Node& tree)> complete) {
  State& s = TheState();
  if (complete) {
    s.completions[layout] = std::move(complete);
  } else {
    s.completions.erase(layout);
  }
}

void LayoutWarmup::Add(const std::string& layout, Options options) {
  State& s = TheState();
  if (s.current == layout || std::any_of(s.queue.begin(), s.queue.end(), [&](auto& q) { return q.first == layout; }))
    return;
  s.queue.emplace_back(layout, std::move(options));
}

bool LayoutWarmup::Next(const std::function<void(const Node& node)>& prepare, const std::function<bool()>& more) {
  State& s = TheState();
  if (s.current.empty() && !Begin(s)) return false;
  do {
    prepare(*s.nodes[s.next++]);
  } while (s.next < s.nodes.size() && more());
  if (s.next >= s.nodes.size()) {
    s.current.clear();
    s.root.reset();
    s.nodes.clear();
  }
  return true;
}

size_t LayoutWarmup::Queued() {
  const State& s = TheState();
  return s.queue.size() + (s.current.empty() ? 0 : 1);
}

void LayoutWarmup::Clear() {
  State& s = TheState();
  s.queue.clear();
  s.current.clear();
  s.nodes.clear();
  s.root.reset();
}

}  // namespace engine
