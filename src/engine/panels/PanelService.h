#pragma once
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/framework/Unregister.h"
#include "engine/panels/Layer.h"
#include "engine/panels/Panel.h"
#include "engine/ui/ActionEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputDispatcher.h"

namespace engine {

class Node;

// Opens, finds, shows, hides and closes panels by name or type, and owns the UI
// root: "UIRoot" (the canvas rectangle) with one child per layer
// ("Background", "Common", "Popup", "Top"), each stretched over the canvas.
// Panel roots go under their layer, so layers draw in order and later
// panels of a layer draw above earlier ones. The back key goes to the shown
// panels top-down (a panel's attached sub-panels before the panel) until
// one handles it; a layer's child that is no panel takes it in its place
// there through a BackKeyHandler (the advert over every screen). A closing panel takes its tweens and timers with it.
class PanelService {
 public:
  using Factory = std::function<std::unique_ptr<Panel>()>;

  static PanelService& Instance();
  PanelService(const PanelService&) = delete;
  PanelService& operator=(const PanelService&) = delete;

  // Makes the panel T openable by `name` (its layout's name too).
  template <typename T>
  void Register(const std::string& name) {
    Register(name, std::type_index(typeid(T)), [] { return std::unique_ptr<Panel>(new T()); });
  }
  void Register(const std::string& name, std::type_index type, Factory factory);
  bool IsRegistered(const std::string& name) const { return registry_.count(name) != 0; }
  // The widgets the last failed opening of panel `name` missed (empty when
  // it never failed); every failed opening is also logged as an error.
  const std::vector<std::string>& BindingFailures(const std::string& name) const;
  // Every panel whose opening failed on its bindings, with what it missed.
  const std::map<std::string, std::vector<std::string>>& AllBindingFailures() const { return bindingFailures_; }

  // Every registered name, sorted.
  std::vector<std::string> RegisteredNames() const;
  // Every Open by name, registered or not, in order (tests, the tutorial).
  ActionEvent<const std::string&> openRequested;

  // Opens the panel registered as `name` (as Open<T>: a second open opens
  // it again); null, logged, when no layer registered it or when its layout
  // lacks a widget it binds (see BindingFailures).
  Panel* Open(const std::string& name, std::shared_ptr<PanelData> data = nullptr, Layer layer = Layer::Common);
  // The open panel of that name (not closing), attached ones included.
  Panel* Get(const std::string& name) const;
  void Close(const std::string& name);
  // Builds the registered panel `name` with its layout and no hooks run,
  // for checking layouts against the panel's bindings (content tests).
  std::unique_ptr<Panel> Instantiate(const std::string& name) const;

  // Makes `root`, a node of `owner`'s tree, the root of a new sub-panel T:
  // the same hooks as any panel (OnInit at once, shown as the node is),
  // closed with its owner. Null when `root` is null (logged).
  template <typename T>
  T* Attach(Panel& owner, Node* root) {
    auto panel = std::make_unique<T>();
    T* raw = panel.get();
    if (!AttachPanel(std::move(panel), std::type_index(typeid(T)), ClassName(typeid(T).name()), owner, root))
      return nullptr;
    return raw;
  }

  // Plays a button's click sound: the game's click for an empty name, the
  // named sound otherwise (the game sets the player).
  static void SetClickSound(std::function<void(const std::string& sound)> play);
  // A button's click sound as its layout says: none for "", the game's
  // click when the layout names none.
  static void PlayClickSound(const std::optional<std::string>& sound = std::nullopt);

  Node& UIRoot() { return *root_; }
  // Resolves a script path (Node::Find syntax) from the UI root. The layer
  // may be left out: "StartPanel/btnStart" finds the panel in whichever
  // layer holds it (top layer first), as does "Common/StartPanel/btnStart".
  Node* Find(std::string_view path) const { return FindPath(path, false); }
  // As Find, but only nodes active in the hierarchy match.
  Node* FindActive(std::string_view path) const { return FindPath(path, true); }
  Node& LayerNode(Layer layer);
  Canvas& GetCanvas() { return canvas_; }
  // The window's drawable size; resizes the canvas and the UI root.
  void SetScreenSize(int widthPx, int heightPx);
  InputDispatcher& Input() { return input_; }

  // Opens T at `layer` (or, when one is open already, opens it again:
  // new data, OnOpen, shown and brought to the front of its layer).
  template <typename T>
  T* Open(std::shared_ptr<PanelData> data = nullptr, Layer layer = Layer::Common) {
    if (T* open = Get<T>()) {
      Reopen(*open, std::move(data));
      return open;
    }
    auto panel = std::make_unique<T>();
    T* raw = panel.get();
    if (!Adopt(std::move(panel), std::type_index(typeid(T)), NameOf(std::type_index(typeid(T))), std::move(data), layer))
      return nullptr;
    return raw;
  }
  // The open panel of type T (not closing), or null.
  template <typename T>
  T* Get() const {
    return dynamic_cast<T*>(Find(std::type_index(typeid(T))));
  }
  template <typename T>
  void Show() {
    if (T* p = Get<T>()) p->Show();
  }
  template <typename T>
  void Hide() {
    if (T* p = Get<T>()) p->Hide();
  }
  template <typename T>
  void Close() {
    if (T* p = Get<T>()) p->Close();
  }

  void Show(Panel& panel);
  void Hide(Panel& panel);
  void Close(Panel& panel);
  // Open panels (closing and attached ones excluded) in drawing order: by
  // layer, then by sibling order inside the layer.
  std::vector<Panel*> OpenPanels() const;
  // Makes every text of the tree again in the current language and tells
  // the open panels (run when the language changes).
  void Retranslate();
  // The open sub-panels attached inside `owner`, in attaching order.
  std::vector<Panel*> AttachedTo(const Panel& owner) const;
  bool HandleBack();

  // Frame steps: first activations at the start of a frame, closes at its end.
  void RunFirstActivations();
  void FlushPendingCloses();
  // Closes every panel at once, drops the listeners of openRequested and
  // rebuilds an empty UI root (tests); the registry stays.
  void Reset();
  // Forgets every registered panel (tests).
  void ClearRegistry();

  // "ns::StartPanel" → "StartPanel".
  static std::string ClassName(const char* mangled);

 private:
  PanelService();
  struct Entry {
    std::type_index type;
    std::unique_ptr<Panel> panel;
  };
  Panel* Find(std::type_index type) const;
  // The open panel whose own root is `root` (a layer's child), or null.
  Panel* PanelAt(const Node& root) const;
  Node* FindPath(std::string_view path, bool activeOnly) const;
  // False when the panel could not open (it is closed again).
  bool Adopt(std::unique_ptr<Panel> panel, std::type_index type, std::string name, std::shared_ptr<PanelData> data,
             Layer layer);
  // Closes a panel whose bindings failed; true when it did.
  bool FailIfUnbound(Panel& panel);
  bool AttachPanel(std::unique_ptr<Panel> panel, std::type_index type, std::string name, Panel& owner, Node* root);
  // The registered name of a type, else its class name.
  std::string NameOf(std::type_index type) const;
  struct Registration {
    std::type_index type;
    Factory factory;
  };
  std::map<std::string, Registration> registry_;
  void Reopen(Panel& panel, std::shared_ptr<PanelData> data);
  void BuildRoot();
  void Destroy(Entry& entry);

  std::unique_ptr<Node> root_;
  Node* layers_[kLayerCount] = {};
  Canvas canvas_;
  InputDispatcher input_;
  std::vector<Entry> panels_;  // in opening order
  std::map<std::string, std::vector<std::string>> bindingFailures_;
  Unregister languageChange_;
};

}  // namespace engine
