/*
 * Matches currencies to their counters and keeps the list of registered nodes, which grows at the
 * back and is searched from there, so later screens come first.
 */
#include "play/ScreenAnchors.h"

#include <algorithm>

#include "engine/ui/Node.h"

namespace stowlark {

Anchor CounterOf(CurrencyType type) {
  switch (type) {
    case CurrencyType::BackProp: return Anchor::BackPropCounter;
    case CurrencyType::RefreshProp: return Anchor::RefreshPropCounter;
    case CurrencyType::CueProp: return Anchor::CuePropCounter;
    case CurrencyType::Decoration: return Anchor::FragmentCounter;
    case CurrencyType::Coin: break;
  }
  return Anchor::CoinCounter;
}

// Entries are dropped by id, not by anchor: when two screens share an anchor, closing one must
// leave the other's entry.
engine::Unregister ScreenAnchors::Register(Anchor anchor, engine::NodeRef node) {
  const std::uint64_t id = nextId_++;
  entries_->push_back({id, anchor, std::move(node)});
  // A screen may close after the anchors are gone (the architecture is
  // torn down first): its handle then finds nothing to drop.
  return engine::Unregister([weak = std::weak_ptr<std::vector<Entry>>(entries_), id] {
    if (auto entries = weak.lock()) std::erase_if(*entries, [id](const Entry& e) { return e.id == id; });
  });
}

engine::Node* ScreenAnchors::Find(Anchor anchor) const {
  engine::Node* alive = nullptr;
  for (auto it = entries_->rbegin(); it != entries_->rend(); ++it) {
    if (it->anchor != anchor) continue;
    engine::Node* node = it->node.Get();
    if (!node) continue;
    if (node->ActiveInHierarchy()) return node;
    // Remembers only the latest inactive node and searches on, since an earlier screen's node may
    // be active.
    if (!alive) alive = node;
  }
  return alive;
}

}  // namespace stowlark
