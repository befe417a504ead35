#pragma once
// The one shape of every screen and popup.
//
//   class ShopPanel : public engine::Panel {
//    protected:
//     void OnInit(engine::PanelData*) override {
//       Bind(textCoin, "textCoinNumber");          // typed and required: see below
//       Bind(rowTemplate, "propCommodityExample"); // a template whose copies are rows
//       OnClick(btnClose, [this] { Close(); });    // replaces earlier listeners
//       Later(0.5, [this] { ... });                // dropped when the panel closes
//     }
//     bool OnBack() override;                      // the back key, asked top-down
//    private:
//     engine::Widget<engine::Text> textCoin;
//     engine::Widget<engine::Button> btnClose;
//     engine::Template<CommodityRow> rowTemplate;
//   };
//
// Bindings are typed and required: a widget the layout lacks, or one
// without the component it is bound as, fails the panel's opening (an
// error line naming the panel and the widget; Open returns null), so screen
// code never checks a bound widget. A widget that may be absent is bound
// with Need::Optional. Rows of lists and templates are reached through
// Template<Row> and Rows<Row> (engine/panels/Binder.h), and a fixed part of
// the layout whose widgets repeat names used elsewhere through
// BindRow(row, "partName"); their names are checked when the panel opens.
// Screen code finds no node by a path.
//
// The click sound is the button's own ("clickSound" in the layout, the
// game's click by default, "" for none): OnClick never decides it.
//
// A panel is registered by name in its layer folder's Register() function
// (PanelService::Register<ShopPanel>("ShopPanel")) and opened by name from
// anywhere (PanelService::Open("ShopPanel")). Its node tree is built from the
// layout of its name; a sub-panel that lives inside another panel's layout
// is attached to that node instead (PanelService::Attach) and closes with
// its owner. When a panel closes, its registrations are dropped and every
// tween and timer bound to a node of its tree is killed, so nothing it
// started outlives it and nothing another panel started dies with it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/Unregister.h"
#include "engine/panels/Binder.h"
#include "engine/panels/Layer.h"
#include "engine/panels/PanelData.h"
#include "engine/ui/NodeRef.h"

namespace engine {

class Node;
class PanelService;

class Button;


// Hooks, in order: OnInit(data) once → OnOpen(data) on every Open → OnShow;
// later OnHide / OnShow as it is hidden and shown; OnFirstActivation once,
// at the start of the first frame in which it is active; OnDestroy when it
// closes.
class Panel {
 public:
  virtual ~Panel() = default;
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // The panel's root node (named after the panel).
  Node& Root() const;
  Layer GetLayer() const { return layer_; }
  bool IsShown() const { return shown_; }
  bool IsClosing() const { return closing_; }
  const std::string& Name() const { return name_; }
  PanelData* Data() const { return data_.get(); }
  // The data as the panel's own type, or null.
  template <typename T>
  T* DataAs() const {
    return dynamic_cast<T*>(data_.get());
  }
  // The panel this one is attached inside; null for a panel of its own.
  Panel* Owner() const { return owner_; }

  // Drops the registration when the panel is destroyed.
  void UnregisterWhenDestroyed(Unregister handle) { registrations_.Add(std::move(handle)); }

  void Show();
  void Hide();
  // Closes at the end of the frame; the panel may call this on itself.
  void Close();

  // A card popup that hides while a question popup shows over it (the
  // question shows it again when it goes), so that cards never stack.
  virtual bool StepsAsideForPopups() const { return false; }

  // The layout to build; the class name by default.
  virtual std::string LayoutName() const { return name_; }

  // A guard for callbacks that may outlive the panel (a sequence bound to
  // no node of its tree): false once the panel is closing.
  std::function<bool()> AliveGuard() const;
  // Runs `fn` after `seconds` of game time (0: the next frame) unless the
  // panel has closed by then.
  void Later(double seconds, std::function<void()> fn);

  // Names asked for by Bind or OnClick that the tree lacks or that lack the
  // component they are bound as (empty when the layout has every widget
  // the panel needs). A panel with any does not open.
  const std::vector<std::string>& MissingBindings() const { return missing_; }

 protected:
  Panel() = default;

  // Points `slot` at the first node named `name` below the root (depth
  // first; for a sub-panel, then below its owner's root) that carries a T.
  template <typename T>
  void Bind(Widget<T>& slot, std::string_view name, Need need = Need::Required) {
    Binder binder = MakeBinder();
    binder(slot, name, need);
  }
  // Binds the template named `name` (hidden from now on) and checks the
  // names its rows bind against it.
  template <typename Row>
  void Bind(Template<Row>& slot, std::string_view name) {
    Widget<Node> node;
    Bind(node, name);
    slot.prototype_ = node.Ref();
    if (!node) return;
    node->SetActive(false);
    Row probe;
    Binder rowBinder(node.Get(), nullptr, RowMiss(name));
    probe.Bind(rowBinder);
  }
  // Binds a group of widgets at once: `view` is a struct with
  // `void Bind(engine::Binder&)`, as a row is (a view drawn both by the
  // panel and on a tree built ahead, a region of a screen).
  template <typename View>
  void BindAll(View& view) {
    Binder binder = MakeBinder();
    view.Bind(binder);
  }
  // Binds every child of the container named `name` as a Row.
  template <typename Row>
  void Bind(Rows<Row>& slot, std::string_view name) {
    Widget<Node> node;
    Bind(node, name);
    slot.container_ = node.Ref();
    slot.rows_.clear();
    if (!node) return;
    for (auto& child : node->Children()) {
      Row row;
      Binder rowBinder(child.get(), nullptr, RowMiss(name));
      row.Bind(rowBinder);
      slot.rows_.push_back(std::move(row));
    }
  }
  // Binds the node named `name` as a Row: a fixed part of the layout whose
  // widgets repeat names used elsewhere (two tabs, each with its "label").
  template <typename Row>
  void BindRow(Row& row, std::string_view name) {
    Widget<Node> node;
    Bind(node, name);
    if (!node) return;
    Binder rowBinder(node.Get(), nullptr, RowMiss(name));
    row.Bind(rowBinder);
  }
  // Makes the button named `name` (or `button`) run `fn` alone: earlier
  // listeners are replaced, the click sound plays first unless asked not
  // to, and the listener goes when this panel is destroyed.
  void OnClick(const Widget<Button>& button, std::function<void()> fn);
  // Binds the button named `name` (required) and makes it run `fn`.
  void OnClick(std::string_view name, std::function<void()> fn);
  // As OnClick, for a button of another tree lent to this panel.
  void OnClick(Node* button, std::function<void()> fn);

  virtual void OnInit(PanelData* /*data*/) {}
  virtual void OnOpen(PanelData* /*data*/) {}
  virtual void OnFirstActivation() {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  // The panel above it on its layer closed: it is on top again (a menu
  // back from the screen it opened).
  virtual void OnUncovered() {}
  virtual void OnDestroy() {}
  // The player switched the language: the texts the panel's layout and
  // SetTextSource gave are already made again; a panel fills in here what
  // it wrote itself.
  virtual void OnLanguageChanged() {}
  // The back key; true when handled. Panels are asked top-down; a panel on
  // the popup layer closes itself unless it says otherwise.
  virtual bool OnBack();

 private:
  friend class PanelService;
  Binder MakeBinder();
  std::function<void(const std::string&)> RowMiss(std::string_view container);
  void NoteMissing(const std::string& name);
  PanelService* service_ = nullptr;
  Panel* owner_ = nullptr;
  NodeRef root_;
  Layer layer_ = Layer::Common;
  std::string name_;
  std::shared_ptr<PanelData> data_;
  bool shown_ = false;
  bool activated_ = false;
  bool closing_ = false;
  std::vector<std::string> missing_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::vector<NodeRef> clicked_;  // buttons whose listeners go with the panel
  UnregisterList registrations_;
};

}  // namespace engine
