#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/ui/NodeRef.h"

namespace engine {

class Node;

// Base of everything attached to a node: a plain bag of fields that the
// renderer, input dispatch and layouts read. A component belongs to exactly
// one node for its whole life.
class Component {
 public:
  virtual ~Component() = default;

  Node& GetNode() const { return *node_; }
  bool HasNode() const { return node_ != nullptr; }
  // The type name used by layouts and dumps ("Image", "Text", ...).
  virtual std::string_view TypeName() const = 0;
  // A copy for Node::Clone; runtime listeners are not copied.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;

  // Maps a handle into a copied tree: nodes inside the copied subtree go to
  // their copies, others stay.
  using RefMap = std::function<NodeRef(const NodeRef&)>;
  // Called on the copy after Node::Clone so its node handles point into the
  // copy (a toggle's graphic, a scroll view's content).
  virtual void RemapRefs(const RefMap&) {}

  // Disabled components are skipped by rendering, hit testing and layout.
  bool enabled = true;

 protected:
  Component() = default;
  Component(const Component& other) : enabled(other.enabled) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class Node;
  Node* node_ = nullptr;
};

// Implements CloneComponent through the copy constructor of Derived.
template <typename Derived>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  ComponentOf() = default;
  ComponentOf(const ComponentOf& other) = default;
};

}  // namespace engine
