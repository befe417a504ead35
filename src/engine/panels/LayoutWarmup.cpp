#include "engine/panels/LayoutWarmup.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Node.h"

namespace engine {
namespace {
std::deque<std::pair<std::string, LayoutWarmup::Options>>& Queue() {
  static std::deque<std::pair<std::string, LayoutWarmup::Options>> queue;
  return queue;
}
}  // namespace

void LayoutWarmup::Add(const std::string& layout, Options options) {
  auto& queue = Queue();
  if (std::none_of(queue.begin(), queue.end(), [&](auto& q) { return q.first == layout; }))
    queue.emplace_back(layout, std::move(options));
}

bool LayoutWarmup::Next(const std::function<void(const Node& tree, bool hidden)>& prepare) {
  auto& queue = Queue();
  if (queue.empty()) return false;
  const auto [layout, options] = std::move(queue.front());
  queue.pop_front();
  std::unique_ptr<Node> tree = Resources::Template(layout);
  if (!tree) return true;
  // A stand-in of the UI root and the layer: the same rectangles, so the
  // tree lays out as the panel will.
  const Node& uiRoot = PanelService::Instance().UIRoot();
  Node root(uiRoot.name);
  root.anchorMin = uiRoot.anchorMin;
  root.anchorMax = uiRoot.anchorMax;
  root.pivot = uiRoot.pivot;
  root.anchoredPosition = uiRoot.anchoredPosition;
  root.sizeDelta = uiRoot.sizeDelta;
  root.localScale = uiRoot.localScale;
  Node* holder = root.CreateChild(LayerName(options.layer));
  holder->StretchToParent();
  Node* built = holder->AddChild(std::move(tree));
  if (options.complete) options.complete(*built);
  prepare(*built, options.hidden);
  return true;
}

size_t LayoutWarmup::Queued() { return Queue().size(); }

void LayoutWarmup::Clear() { Queue().clear(); }

}  // namespace engine
