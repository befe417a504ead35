#pragma once
#include <type_traits>

#include "engine/ui/Node.h"
#include "engine/ui/NodeRef.h"

namespace engine {

// Whether a bound widget must be in the layout. A required one that is
// missing (or lacks the component asked for) fails the panel's opening.
enum class Need { Required, Optional };

// A widget bound by name: a node of a layout known to carry component T
// (T = Node for the node itself). Reads as empty once the node is gone, or
// for an optional widget the layout does not have; a required widget of an
// open panel is always there, so screen code uses it without checking.
template <typename T>
class Widget {
 public:
  Widget() = default;

  T* Get() const {
    Node* node = node_.Get();
    if (!node) return nullptr;
    if constexpr (std::is_same_v<T, Node>) {
      return node;
    } else {
      return node->GetComponent<T>();
    }
  }
  T& operator*() const { return *Get(); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // The node carrying the widget (for moving, showing, flying to it).
  Node& GetNode() const { return *node_.Get(); }
  const NodeRef& Ref() const { return node_; }

  // Shows or hides the widget's node.
  void SetShown(bool shown) const { GetNode().SetActive(shown); }
  bool IsShown() const { return GetNode().ActiveSelf(); }

 private:
  friend class Binder;
  NodeRef node_;
};

}  // namespace engine
