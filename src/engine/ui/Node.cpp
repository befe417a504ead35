/*
 * Implements the scene tree: ownership of children, path lookup, deep copies, deferred deletion
 * and anchor-based rectangle math. A parent owns its children and each child points back through
 * parent_; AddChild and Detach change both sides together, and SetParent and the sibling calls are
 * built on those two. Destroy only queues a handle, and FlushDestroyQueue later detaches and
 * deletes the nodes. Positions are computed on request by walking up the parents, so no cached
 * transform has to be refreshed after a field changes.
 */
#include "engine/ui/Node.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <optional>

#include "engine/platform/Log.h"

namespace engine {

namespace {

std::vector<NodeRef>& DestroyQueue() {
  // Never destroyed: nodes may still go away while the process exits.
  static auto* queue = new std::vector<NodeRef>();
  return *queue;
}

// One step of a path: a name, an index, or both ("name[i]").
struct PathStep {
  std::string_view name;
  std::optional<size_t> index;
};

// Splits at '/' and peels a trailing "[digits]" off each part: "row[2]" gives the name "row" with
// index 2, and "[2]" an empty name with index 2. An empty part, as in "a//b", makes the whole path
// invalid. One trailing slash is accepted, because nothing is left to parse after it.
std::optional<std::vector<PathStep>> ParsePath(std::string_view path) {
  std::vector<PathStep> steps;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    PathStep step;
    if (!part.empty() && part.back() == ']') {
      const size_t open = part.rfind('[');
      if (open != std::string_view::npos) {
        const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
        size_t value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The number must use up everything between the brackets. Otherwise, as with "[2x]" or a
        // value too large for size_t, the brackets stay part of the name.
        if (ec == std::errc{} && end == digits.data() + digits.size() && !digits.empty()) {
          step.index = value;
          part = part.substr(0, open);
        }
      }
    }
    step.name = part;
    if (step.name.empty() && !step.index) return std::nullopt;
    steps.push_back(step);
  }
  return steps;
}

// The children of `from` that a step selects, in sibling order.
std::vector<Node*> Candidates(const Node& from, const PathStep& step) {
  std::vector<Node*> out;
  if (step.name.empty()) {
    // ParsePath lets a step without a name through only if it has an index, so the dereference is
    // valid. Child() gives null past the end, which leaves the result empty.
    if (Node* c = from.Child(*step.index)) out.push_back(c);
    return out;
  }
  // Counts only children with the right name: among item, label, item, the step "item[1]" picks
  // the third child.
  size_t seen = 0;
  for (auto& child : from.Children()) {
    if (child->name != step.name) continue;
    if (!step.index) {
      out.push_back(child.get());
    } else if (seen++ == *step.index) {
      out.push_back(child.get());
      break;
    }
  }
  return out;
}

// Backtracks over siblings that share a name: if the first "A" has no "B" but the second does,
// "A/B" still finds it. Activity is tested only on the final node, which is enough because
// ActiveInHierarchy checks its ancestors too.
Node* Resolve(const Node& from, const std::vector<PathStep>& steps, size_t i, bool activeOnly) {
  if (i == steps.size()) {
    Node* self = const_cast<Node*>(&from);
    return !activeOnly || self->ActiveInHierarchy() ? self : nullptr;
  }
  for (Node* candidate : Candidates(from, steps[i]))
    if (Node* found = Resolve(*candidate, steps, i + 1, activeOnly)) return found;
  return nullptr;
}

// Depth-first search below `from` for a node where the first step matches
// and the rest of the path resolves.
Node* SearchAnyDepth(const Node& from, const std::vector<PathStep>& steps, bool activeOnly) {
  // Direct children are tried before going deeper, so a direct match wins over one nested under an
  // earlier sibling. `steps` must not be empty.
  for (Node* candidate : Candidates(from, steps[0]))
    if (Node* found = Resolve(*candidate, steps, 1, activeOnly)) return found;
  for (auto& child : from.Children())
    if (Node* found = SearchAnyDepth(*child, steps, activeOnly)) return found;
  return nullptr;
}

}  // namespace

// The int's value is not used. Only the lifetime of alive_ matters, since handles watch it through
// a weak pointer.
Node::Node(std::string nodeName) : name(std::move(nodeName)), alive_(std::make_shared<int>(0)) {}

Node::~Node() {
  // Expires the handles first, so code run by the destructors of components and children already
  // sees this node as gone.
  alive_.reset();
  components_.clear();
  children_.clear();
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->activeSelf_) return false;
  return true;
}

Node& Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

Node* Node::CreateChild(std::string childName) { return AddChild(Create(std::move(childName))); }

// `child` must not be null. The default index is the largest size_t, so it takes the append
// branch.
Node* Node::AddChild(std::unique_ptr<Node> child, size_t index) {
  assert(!IsTraversing() && "tree edited during a traversal");
  Node* raw = child.get();
  raw->parent_ = this;
  if (index >= children_.size()) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  }
  return raw;
}

std::unique_ptr<Node> Node::Detach() {
  assert(!IsTraversing() && "tree edited during a traversal");
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  // Ownership moves out before the erase; erasing the filled slot would delete this node while it
  // is still running.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

bool Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (!parent_) {
    Log::Warning("Node::SetParent: '" + name + "' has no parent, so nothing owns it to move");
    return false;
  }
  // Moving a node under itself or a descendant would make a cycle that owns itself and is cut off
  // from the root.
  if (!newParent || newParent == this || newParent->IsChildOf(*this)) {
    Log::Warning("Node::SetParent: refused for '" + name + "'");
    return false;
  }
  // These depend on the chain of old parents, so they must be read before Detach.
  const Vec2 world = WorldPosition();
  const Vec2 scale = WorldScale();
  const float rotation = WorldRotationZ();
  newParent->AddChild(Detach());
  if (worldPositionStays) {
    const Vec2 parentScale = newParent->WorldScale();
    // Divides out the new parent's scale: a world scale of 2 under a parent scale of 4 becomes
    // 0.5. A zero parent scale cannot be divided out, so the world value is stored as it is.
    localScale = {parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                  parentScale.y != 0 ? scale.y / parentScale.y : scale.y};
    localRotationZ = rotation - newParent->WorldRotationZ();
    SetWorldPosition(world);
  }
  return true;
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

size_t Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

// The index applies to the list after this node has been taken out: moving A to 1 in A, B, C gives
// B, A, C.
void Node::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  // Detach clears parent_, so the parent is remembered first.
  Node* parent = parent_;
  parent->AddChild(Detach(), index);
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

Node* Node::FindImpl(std::string_view path, bool activeOnly) const {
  bool anyDepth = false;
  if (path.starts_with("**/")) {
    anyDepth = true;
    path.remove_prefix(3);
  }
  auto steps = ParsePath(path);
  // Stops malformed and empty paths here, which also keeps steps[0] valid in SearchAnyDepth and
  // prevents an empty path from matching this node itself.
  if (!steps || steps->empty()) return nullptr;
  return anyDepth ? SearchAnyDepth(*this, *steps, activeOnly) : Resolve(*this, *steps, 0, activeOnly);
}

Node* Node::Find(std::string_view path) const { return FindImpl(path, false); }
Node* Node::FindActive(std::string_view path) const { return FindImpl(path, true); }

Node* Node::FindChild(std::string_view childName) const {
  for (auto& child : children_)
    if (child->name == childName) return child.get();
  return nullptr;
}

std::string Node::Path() const {
  if (!parent_) return name;
  return parent_->Path() + "/" + name;
}

// destroyQueued_ is not copied, so the copy of a node awaiting deletion is not itself marked.
// Children are added in their original order, which PairUp relies on.
std::unique_ptr<Node> Node::CopyTree() const {
  auto copy = Create(name);
  copy->anchorMin = anchorMin;
  copy->anchorMax = anchorMax;
  copy->pivot = pivot;
  copy->anchoredPosition = anchoredPosition;
  copy->sizeDelta = sizeDelta;
  copy->localScale = localScale;
  copy->localRotationZ = localRotationZ;
  copy->activeSelf_ = activeSelf_;
  for (auto& c : components_) copy->Attach(c->CloneComponent());
  for (auto& child : children_) copy->AddChild(child->CopyTree());
  return copy;
}

namespace {
// Walks both trees in step by child index, so they must have the same shape.
void PairUp(const Node& original, Node& copy, std::vector<std::pair<const Node*, Node*>>& pairs) {
  pairs.emplace_back(&original, &copy);
  for (size_t i = 0; i < original.ChildCount(); ++i) PairUp(*original.Child(i), *copy.Child(i), pairs);
}
}  // namespace

std::unique_ptr<Node> Node::CloneDetached() const {
  auto copy = CopyTree();
  copy->name += "(Clone)";
  std::vector<std::pair<const Node*, Node*>> pairs;
  PairUp(*this, *copy, pairs);
  // Redirects references that point into the copied subtree to the matching copy and returns
  // outside references unchanged. An empty handle matches no pair, because the originals are live
  // nodes.
  const Component::RefMap map = [&pairs](const NodeRef& ref) {
    for (auto& [from, to] : pairs)
      if (ref.Get() == from) return NodeRef(to);
    return ref;
  };
  // Runs after the whole tree is copied and paired, so a component may refer to any node of the
  // subtree, even one that comes later.
  for (auto& [from, to] : pairs)
    for (auto& c : to->components_) c->RemapRefs(map);
  return copy;
}

Node* Node::Clone(Node* parent) const {
  auto copy = CloneDetached();
  if (!parent) {
    Log::Warning("Node::Clone: no parent given for '" + name + "'");
    return nullptr;
  }
  // The parent takes ownership; the returned pointer is only for access.
  return parent->AddChild(std::move(copy));
}

void Node::Destroy() {
  // The flag keeps a node from being queued twice.
  if (destroyQueued_) return;
  destroyQueued_ = true;
  DestroyQueue().push_back(NodeRef(this));
}

void Node::DestroyAllChildren() {
  for (auto& child : children_) child->Destroy();
}

void Node::FlushDestroyQueue() {
  // Destructors may destroy more nodes; those go in the same flush.
  while (!DestroyQueue().empty()) {
    // Takes the batch out before deleting anything, since a destructor that calls Destroy() would
    // otherwise grow the vector being looped over. Such additions are handled by the next round of
    // the outer loop.
    auto batch = std::move(DestroyQueue());
    DestroyQueue().clear();
    for (auto& ref : batch) {
      Node* node = ref.Get();
      if (!node) continue;  // an ancestor went first
      if (!node->parent_) {
        Log::Warning("Node::Destroy: '" + node->name + "' is a root; its owner must delete it");
        // The root stays alive, so clearing the flag lets a later Destroy() queue it again.
        node->destroyQueued_ = false;
        continue;
      }
      // Detaching first means the parent's list no longer holds the node when its destructor runs.
      node->Detach().reset();
    }
  }
}

size_t Node::DestroyQueueSize() { return DestroyQueue().size(); }

void Node::Attach(std::unique_ptr<Component> component) {
  component->node_ = this;
  components_.push_back(std::move(component));
}

Rect Node::ParentRect() const { return parent_ ? parent_->LocalRect() : Rect{}; }

Vec2 Node::Size() const {
  const Rect p = ParentRect();
  // With a parent 800 wide, anchors 0.25 to 0.75 and sizeDelta.x 20, the width is 800 × 0.5 + 20 =
  // 420. ParentRect() needs the parent's own size, so this recurses towards the root.
  return {p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect Node::LocalRect() const {
  const Vec2 s = Size();
  // Puts the pivot at the origin: a 100 × 40 node with a centred pivot spans from (-50, -20) to
  // (50, 20).
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

namespace {
Vec2 AnchorReference(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
  // For a parent spanning -400 to 400, anchors 0.25 to 0.75 and pivot 0, x is -400 + 800 × 0.25 =
  // -200.
  return {parent.x + parent.w * Lerp(anchorMin.x, anchorMax.x, pivot.x),
          parent.y + parent.h * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
}
}  // namespace

Vec2 Node::LocalPosition() const {
  return AnchorReference(ParentRect(), anchorMin, anchorMax, pivot) + anchoredPosition;
}

void Node::SetLocalPosition(Vec2 position) {
  anchoredPosition = position - AnchorReference(ParentRect(), anchorMin, anchorMax, pivot);
}

Affine Node::LocalToParent() const {
  // Points are scaled first, then rotated, then moved, so rotation and scale act around the pivot.
  return Affine::Translate(LocalPosition()) * Affine::RotateDegrees(localRotationZ) * Affine::Scale(localScale);
}

Affine Node::LocalToWorld() const {
  return parent_ ? parent_->LocalToWorld() * LocalToParent() : LocalToParent();
}

// The pivot is the origin of the node's own space, so its own rotation and scale do not affect it
// and only the parent's transform is needed.
Vec2 Node::WorldPosition() const { return parent_ ? parent_->TransformPoint(LocalPosition()) : LocalPosition(); }

Vec2 Node::AnchoredPositionForWorld(Vec2 world) const {
  const Vec2 local = parent_ ? parent_->InverseTransformPoint(world) : world;
  return local - AnchorReference(ParentRect(), anchorMin, anchorMax, pivot);
}

void Node::SetWorldPosition(Vec2 world) { anchoredPosition = AnchoredPositionForWorld(world); }

Rect Node::WorldRect() const {
  const Affine m = LocalToWorld();
  const Rect r = LocalRect();
  const Vec2 corners[4] = {m.Apply(r.Min()), m.Apply({r.x + r.w, r.y}), m.Apply(r.Max()), m.Apply({r.x, r.y + r.h})};
  Vec2 lo = corners[0], hi = corners[0];
  // Rotation or negative scale can make any corner the extreme one, so all four are compared.
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Node::ContainsWorldPoint(Vec2 world) const {
  const Affine m = LocalToWorld();
  // A zero determinant means the transform has no inverse.
  if (m.a * m.d - m.b * m.c == 0.0f) return false;  // scaled to nothing
  // Testing in the node's own space follows the rotated shape, where WorldRect() would also accept
  // the corners of its bounding box.
  return LocalRect().Contains(m.Inverse().Apply(world));
}

Vec2 Node::WorldScale() const {
  Vec2 s = localScale;
  for (const Node* n = parent_; n; n = n->parent_) s = s * n->localScale;
  return s;
}

float Node::WorldRotationZ() const {
  float r = localRotationZ;
  for (const Node* n = parent_; n; n = n->parent_) r += n->localRotationZ;
  return r;
}

void Node::SetSize(Vec2 size) {
  const Rect p = ParentRect();
  // Solves the formula in Size() for sizeDelta: a width of 300 in an 800-wide parent with anchors
  // 0 to 1 needs -500.
  sizeDelta = {size.x - p.w * (anchorMax.x - anchorMin.x), size.y - p.h * (anchorMax.y - anchorMin.y)};
}

void Node::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With anchors from 0 to 1, a zero sizeDelta makes the size equal the parent's. The pivot, scale
  // and rotation are left alone.
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

}  // namespace engine
