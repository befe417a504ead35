#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ui/Component.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/NodeRef.h"

namespace engine {

// One object of the scene: a name, an active flag, a place in the tree, a UI
// rectangle (RectTransform) and a list of components. A parent owns its
// children; Destroy() removes a node at the end of the frame.
//
// Coordinates are canvas units, y up. The rectangle follows the usual
// anchor model: the node's size is the parent's size × (anchorMax −
// anchorMin) + sizeDelta; its pivot sits at the anchor reference point
// (the parent's rectangle at lerp(anchorMin, anchorMax, pivot)) plus
// anchoredPosition. A node without a parent anchors to a zero-size parent
// rectangle at the origin, so its anchoredPosition is its world position.
// The transform to the parent is translate(localPosition) · rotate(z) ·
// scale(localScale); "world" means canvas coordinates of the root.
class Node {
 public:
  explicit Node(std::string name = "GameObject");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> Create(std::string name) { return std::make_unique<Node>(std::move(name)); }

  // --- Plain rectangle fields, read by the renderer and layouts. ---
  std::string name;
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 localScale{1.0f, 1.0f};
  float localRotationZ = 0.0f;  // degrees, counter-clockwise

  // --- Activity. ---
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active) { activeSelf_ = active; }

  // --- Tree. ---
  Node* Parent() const { return parent_; }
  Node& Root();
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  // Makes a new child at the end of the sibling list.
  Node* CreateChild(std::string childName);
  // Adopts a detached node at `index` (end when out of range).
  Node* AddChild(std::unique_ptr<Node> child, size_t index = static_cast<size_t>(-1));
  // Takes this node out of its parent; the caller owns it.
  std::unique_ptr<Node> Detach();
  // Moves the node under `newParent` (end of its children). With
  // worldPositionStays the world position, rotation and scale are kept;
  // otherwise the local fields are. A parentless node cannot be moved (it
  // is owned elsewhere) and the call is refused with a log line.
  bool SetParent(Node* newParent, bool worldPositionStays = true);
  bool IsChildOf(const Node& ancestor) const;

  // --- Sibling order: later siblings draw on top. ---
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // --- Lookup. ---
  // Resolves a path: names separated by '/', "[i]" the i-th child (from 0),
  // "name[i]" the i-th child of that name, a leading "**/" the first match
  // at any depth below this node (depth first, in sibling order). Inactive
  // nodes are included; null when nothing matches.
  Node* Find(std::string_view path) const;
  // As Find, but only nodes active in the hierarchy match.
  Node* FindActive(std::string_view path) const;
  // The first direct child of that name.
  Node* FindChild(std::string_view childName) const;
  // Names from the root down, joined by '/'.
  std::string Path() const;

  // --- Copies and removal. ---
  // A deep copy under `parent` (at its end) with the same local fields and
  // components, named "NAME(Clone)"; children keep their names.
  Node* Clone(Node* parent) const;
  std::unique_ptr<Node> CloneDetached() const;
  // Removes the node and its subtree at the end of the frame
  // (FlushDestroyQueue). Until then it stays in the tree.
  void Destroy();
  // Destroy() for every child (at the end of the frame).
  void DestroyAllChildren();
  bool IsDestroyQueued() const { return destroyQueued_; }
  // Deletes every node destroyed since the last flush; called once per frame.
  static void FlushDestroyQueue();
  static size_t DestroyQueueSize();

  // Held while a pass walks the tree without running game code (drawing,
  // hit testing): adding, removing or reordering children meanwhile is a
  // bug and trips an assertion instead of corrupting the walk.
  class TraversalGuard {
   public:
    TraversalGuard() { ++TraversalDepth(); }
    ~TraversalGuard() { --TraversalDepth(); }
    TraversalGuard(const TraversalGuard&) = delete;
    TraversalGuard& operator=(const TraversalGuard&) = delete;
  };
  static bool IsTraversing() { return TraversalDepth() > 0; }

  // --- Components. ---
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // This node or the first descendant (depth first) that has a T.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Every T on this node and below, depth first in sibling order.
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectComponents<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // --- Rectangle and positions. ---
  // Width and height of the rectangle.
  Vec2 Size() const;
  // The rectangle in the node's own space (the pivot is the origin).
  Rect LocalRect() const;
  // The pivot in the parent's space (what Unity calls localPosition).
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);
  // The pivot in canvas coordinates.
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 world);
  // The anchoredPosition that puts the pivot at a world point.
  Vec2 AnchoredPositionForWorld(Vec2 world) const;
  // Own space → parent space and own space → canvas.
  Affine LocalToParent() const;
  Affine LocalToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
  // Bounding box of the rectangle's corners in canvas coordinates.
  Rect WorldRect() const;
  Vec2 WorldCenter() const { return TransformPoint(LocalRect().Center()); }
  // Whether a canvas point lies inside the (possibly rotated) rectangle.
  bool ContainsWorldPoint(Vec2 world) const;
  // Product of the scales from the root down.
  Vec2 WorldScale() const;
  // Sum of the z rotations from the root down, in degrees.
  float WorldRotationZ() const;
  // Sets the rectangle to exactly `size` whatever the anchors.
  void SetSize(Vec2 size);
  // Anchors all four sides to the parent's edges with zero offsets.
  void StretchToParent();

 private:
  template <typename T>
  void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->CollectComponents(out, includeInactive);
  }
  static int& TraversalDepth() {
    static int depth = 0;
    return depth;
  }
  void Attach(std::unique_ptr<Component> component);
  Rect ParentRect() const;
  std::unique_ptr<Node> CopyTree() const;
  Node* FindImpl(std::string_view path, bool activeOnly) const;

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyQueued_ = false;
  std::shared_ptr<int> alive_;  // NodeRef watches this
  friend class NodeRef;
};

}  // namespace engine
