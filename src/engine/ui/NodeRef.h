#pragma once
#include <memory>

namespace engine {

class Node;

// A weak handle to a node: reads as empty once the node has been deleted
// (at the end of the frame in which it was destroyed). Tweens, timers and
// listeners hold these instead of raw pointers.
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* node);  // NOLINT: a node converts to its handle

  Node* Get() const { return token_.expired() ? nullptr : node_; }
  Node* operator->() const { return Get(); }
  Node& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsEmpty() const { return Get() == nullptr; }
  // True for handles made from a node, even after it is gone.
  bool WasSet() const { return node_ != nullptr; }
  friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.Get() == b.Get(); }

 private:
  Node* node_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace engine
