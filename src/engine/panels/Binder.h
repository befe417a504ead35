#pragma once
// Binding a layout's widgets by name, with their types. A Binder resolves
// names below one root (a panel's, a template's, a row's) and lists every
// name it could not resolve; a panel whose required widgets are missing
// does not open, so screen code never guards a bound widget.
//
// Rows of generated lists and of fixed containers are plain structs that
// name their widgets in one function:
//
//   struct CommodityRow {
//     engine::Widget<engine::Node> root;
//     engine::Widget<engine::Text> title;
//     engine::Widget<engine::Button> buy;
//     void Bind(engine::Binder& b) { b.Self(root); b(title, "propTitle"); b(buy, "btnPurchase"); }
//   };
//   engine::Template<CommodityRow> commodity;   // Bind(commodity, "propCommodityExample")
//   CommodityRow row = commodity.Make(parent);  // a shown copy, bound
//
// Binding the template checks the row's names against it when the panel
// opens, so the panel-bindings test sees every name a screen uses.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/panels/Widget.h"
#include "engine/ui/Node.h"

namespace engine {

template <typename Row>
class Template;

class Binder {
 public:
  // Resolves below `root`; `fallback` (a sub-panel's owner) is searched when
  // the root lacks a name. `onMiss` hears every unresolved required name.
  explicit Binder(Node* root, Node* fallback = nullptr, std::function<void(const std::string&)> onMiss = {})
      : root_(root), fallback_(fallback), onMiss_(std::move(onMiss)) {}

  // Points `slot` at the first node named `name` below the root (depth
  // first) that carries a T.
  template <typename T>
  void operator()(Widget<T>& slot, std::string_view name, Need need = Need::Required) {
    Node* node = Resolve(name);
    if (node) {
      if constexpr (!std::is_same_v<T, Node>) {
        if (!node->GetComponent<T>()) {
          Mistyped(name);
          node = nullptr;
        }
      }
    }
    slot.node_ = NodeRef(node);
    if (!node && need == Need::Required) Miss(name);
  }
  // Binds the template named `name` (hidden from now on) and checks the
  // names its rows bind against it; a row's miss is named "name/widget".
  template <typename Row>
  void operator()(Template<Row>& slot, std::string_view name);
  // Points `slot` at the root itself.
  template <typename T>
  void Self(Widget<T>& slot) {
    slot.node_ = NodeRef(root_);
    if constexpr (!std::is_same_v<T, Node>) {
      if (root_ && !root_->GetComponent<T>()) {
        Mistyped(root_->name);
        slot.node_ = NodeRef();
        Miss(root_->name);
      }
    }
  }
  Node* Root() const { return root_; }
  const std::vector<std::string>& Missing() const { return missing_; }

 private:
  Node* Resolve(std::string_view name) const;
  void Mistyped(std::string_view name) const;
  void Miss(std::string_view name);

  Node* root_;
  Node* fallback_;
  std::function<void(const std::string&)> onMiss_;
  std::vector<std::string> missing_;
};

// A template node of a layout (kept hidden) whose copies are rows of type
// Row; Row has `void Bind(engine::Binder&)`.
template <typename Row>
class Template {
 public:
  Node& Prototype() const { return *prototype_.Get(); }
  explicit operator bool() const { return static_cast<bool>(prototype_); }

  // A shown copy of the template at the end of `parent`, bound as a Row.
  Row Make(Node& parent) const {
    Node* copy = Prototype().Clone(&parent);
    copy->SetActive(true);
    return BindRow(*copy);
  }
  // The rows of `parent`'s children made from this template, bound again
  // (after a rebuild of the list elsewhere).
  static Row BindRow(Node& rowRoot) {
    Row row;
    Binder binder(&rowRoot);
    row.Bind(binder);
    return row;
  }

 private:
  friend class Panel;
  friend class Binder;
  NodeRef prototype_;
};

template <typename Row>
void Binder::operator()(Template<Row>& slot, std::string_view name) {
  Widget<Node> node;
  (*this)(node, name);
  slot.prototype_ = node.Ref();
  if (!node) return;
  node->SetActive(false);
  Row probe;
  Binder rowBinder(node.Get(), nullptr, [this, prefix = std::string(name) + "/"](const std::string& missed) {
    Miss(prefix + missed);
  });
  probe.Bind(rowBinder);
}

// The children of a container node, each bound as a Row (a fixed list in a
// layout: the boxes of a board, the cards of an album page).
template <typename Row>
class Rows {
 public:
  size_t Size() const { return rows_.size(); }
  Row& operator[](size_t i) { return rows_.at(i); }
  const Row& operator[](size_t i) const { return rows_.at(i); }
  auto begin() { return rows_.begin(); }
  auto end() { return rows_.end(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }
  Node& Container() const { return *container_.Get(); }

 private:
  friend class Panel;
  NodeRef container_;
  std::vector<Row> rows_;
};

}  // namespace engine
