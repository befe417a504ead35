/*
 * Builds the UI root with one node per layer and runs panels through their life cycle on it. Open
 * leads to Reopen for a panel already open and to Adopt for a new one; AttachPanel instead puts a
 * sub-panel on a node its owner already has. Close stops a panel but leaves the object in panels_,
 * marked closing, until FlushPendingCloses takes it out and destroys it, which is why the lookups
 * skip closing entries. FailIfUnbound closes a panel whose bindings failed, after OnInit and again
 * after its first activation.
 */
#include "engine/panels/PanelService.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/platform/Language.h"
#include "engine/platform/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/BackKeyHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Translation.h"

namespace engine {

PanelService& PanelService::Instance() {
  // Never destroyed: panels may reach other services while the process ends.
  static PanelService* service = new PanelService();
  return *service;
}

PanelService::PanelService() : root_(Node::Create("UIRoot")), input_(*root_) {
  BuildRoot();
  input_.SetBackHandler([this] { return HandleBack(); });
  // The service lives as long as the process: the registration too.
  languageChange_ = Language::Changed().Register([this](const std::string&) { Retranslate(); });
}

void PanelService::Retranslate() {
  RetranslateTree(*root_);
  // OpenPanels returns a separate list and closing a panel does not delete it, so a hook may open
  // or close panels during this loop.
  for (Panel* panel : OpenPanels()) panel->OnLanguageChanged();
}

void PanelService::BuildRoot() {
  root_->anchorMin = root_->anchorMax = {0, 0};
  root_->pivot = {0, 0};
  root_->anchoredPosition = {0, 0};
  root_->sizeDelta = canvas_.Size();
  // Layers are created in enum order: the index in layers_ must equal the Layer value LayerNode
  // casts, and later siblings lie on top.
  for (int i = 0; i < kLayerCount; ++i) {
    Node* layer = root_->CreateChild(LayerName(static_cast<Layer>(i)));
    layer->StretchToParent();
    layers_[i] = layer;
  }
}

Node& PanelService::LayerNode(Layer layer) { return *layers_[static_cast<int>(layer)]; }

void PanelService::SetScreenSize(int widthPx, int heightPx) {
  canvas_.SetScreenSize(widthPx, heightPx);
  // The layer nodes stretch to the root, so resizing the root is enough to resize them too.
  root_->sizeDelta = canvas_.Size();
}

// Turns a type's mangled name into its bare class name: "engine::ShopPanel" becomes "ShopPanel".
// If demangling fails, the mangled name is used. The demangler allocates its result with malloc,
// hence the free, which accepts null.
std::string PanelService::ClassName(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {
std::function<void(const std::string&)>& ClickSoundPlayer() {
  static std::function<void(const std::string&)> play;
  return play;
}
}  // namespace

void PanelService::SetClickSound(std::function<void(const std::string&)> play) {
  ClickSoundPlayer() = std::move(play);
}

void PanelService::PlayClickSound(const std::optional<std::string>& sound) {
  // A sound that is set but empty means silence; an unset one reaches the player as an empty
  // string, leaving the choice of a default to it.
  if (sound && sound->empty()) return;
  if (auto& play = ClickSoundPlayer()) play(sound ? *sound : std::string());
}

void PanelService::Register(const std::string& name, std::type_index type, Factory factory) {
  // Registering a name again replaces its earlier type and factory.
  registry_.insert_or_assign(name, Registration{type, std::move(factory)});
}

std::vector<std::string> PanelService::RegisteredNames() const {
  std::vector<std::string> names;
  for (auto& [name, r] : registry_) names.push_back(name);
  return names;
}

void PanelService::ClearRegistry() { registry_.clear(); }

std::string PanelService::NameOf(std::type_index type) const {
  for (auto& [name, r] : registry_)
    if (r.type == type) return name;
  return ClassName(type.name());
}

// Listeners hear the request even if the name is not registered. An open panel is looked up by
// type, not name, so two names registered for one class share one panel, and `layer` is ignored
// when it is reopened. A panel that closes itself during opening is still returned; it stays valid
// until the next flush.
Panel* PanelService::Open(const std::string& name, std::shared_ptr<PanelData> data, Layer layer) {
  openRequested.Invoke(name);
  auto it = registry_.find(name);
  if (it == registry_.end()) {
    Log::Info(name + " is not built yet");
    return nullptr;
  }
  if (Panel* open = Find(it->second.type)) {
    Reopen(*open, std::move(data));
    return open;
  }
  std::unique_ptr<Panel> panel = it->second.factory();
  Panel* raw = panel.get();
  if (!Adopt(std::move(panel), it->second.type, name, std::move(data), layer)) return nullptr;
  return raw;
}

// Sub-panels are found by name too. A closing panel is skipped, so the name can be opened again
// before the old one is destroyed.
Panel* PanelService::Get(const std::string& name) const {
  for (auto& e : panels_)
    if (!e.panel->closing_ && e.panel->name_ == name) return e.panel.get();
  return nullptr;
}

void PanelService::Close(const std::string& name) {
  if (Panel* p = Get(name)) p->Close();
}

// Makes the bare object without adding it to panels_ or giving it a tree or a service, so no hook
// runs.
std::unique_ptr<Panel> PanelService::Instantiate(const std::string& name) const {
  auto it = registry_.find(name);
  if (it == registry_.end()) return nullptr;
  return it->second.factory();
}

Panel* PanelService::Find(std::type_index type) const {
  for (auto& e : panels_)
    if (e.type == type && !e.panel->closing_) return e.panel.get();
  return nullptr;
}

Node* PanelService::FindPath(std::string_view path, bool activeOnly) const {
  auto find = [activeOnly, path](const Node& from) { return activeOnly ? from.FindActive(path) : from.Find(path); };
  if (Node* found = find(*root_)) return found;
  if (path.starts_with("**/")) return nullptr;
  for (int i = kLayerCount; i-- > 0;)
    if (Node* found = find(*layers_[i])) return found;
  return nullptr;
}

const std::vector<std::string>& PanelService::BindingFailures(const std::string& name) const {
  static const std::vector<std::string> kNone;
  auto it = bindingFailures_.find(name);
  return it == bindingFailures_.end() ? kNone : it->second;
}

bool PanelService::FailIfUnbound(Panel& panel) {
  if (panel.missing_.empty()) return false;
  std::string list;
  for (const std::string& name : panel.missing_) list += (list.empty() ? "\"" : ", \"") + name + "\"";
  Log::Error(panel.name_ + " cannot open: its layout lacks " + list);
  bindingFailures_[panel.name_] = panel.missing_;
  // An owner cannot run with a broken part.
  if (panel.owner_) {
    // The owner records the miss under a prefixed name, such as "TabPanel/btnBuy".
    for (const std::string& name : panel.missing_) panel.owner_->NoteMissing(panel.name_ + "/" + name);
    // An owner not yet activated fails at its own next check, after OnInit or first activation.
    // Once activated it has no check ahead, so it is failed here.
    if (panel.owner_->activated_) FailIfUnbound(*panel.owner_);
  }
  Close(panel);
  return true;
}

bool PanelService::Adopt(std::unique_ptr<Panel> panel, std::type_index type, std::string name,
                         std::shared_ptr<PanelData> data, Layer layer) {
  Panel& p = *panel;
  p.service_ = this;
  p.name_ = std::move(name);
  p.layer_ = layer;
  p.data_ = std::move(data);
  // LayoutName() returns name_ by default, so the name must be set before this call.
  std::unique_ptr<Node> tree = Resources::Template(p.LayoutName());
  if (!tree) {
    Log::Error("PanelService: no layout for " + p.name_ + "; it opens empty");
    tree = Node::Create(p.name_);
    tree->StretchToParent();
  }
  tree->name = p.name_;
  tree->SetActive(false);
  p.root_ = LayerNode(layer).AddChild(std::move(tree));
  // The panel is listed before OnInit so that the hook can attach sub-panels or close the panel.
  // `p` stays valid because the list moves the pointer, not the object.
  panels_.push_back({type, std::move(panel)});
  p.OnInit(p.data_.get());
  if (FailIfUnbound(p)) return false;
  // Each hook may close the panel, so closing_ is tested again before the next step; closing
  // itself does not count as a failure.
  if (p.closing_) return true;
  p.OnOpen(p.data_.get());
  if (!p.closing_) Show(p);
  return true;
}

bool PanelService::AttachPanel(std::unique_ptr<Panel> panel, std::type_index type, std::string name, Panel& owner,
                               Node* root) {
  if (!root) {
    Log::Error(owner.name_ + ": no node for the sub-panel " + name);
    return false;
  }
  Panel& p = *panel;
  p.service_ = this;
  p.owner_ = &owner;
  p.name_ = std::move(name);
  p.layer_ = owner.layer_;
  p.root_ = root;
  // The sub-panel takes its shown state from the layout's node.
  p.shown_ = root->ActiveSelf();
  panels_.push_back({type, std::move(panel)});
  p.OnInit(nullptr);
  if (FailIfUnbound(p)) return false;
  if (p.closing_) return true;
  p.OnOpen(nullptr);
  // Show would return early because shown_ is already true, so the hook is called directly.
  if (p.shown_ && !p.closing_) p.OnShow();
  return true;
}

void PanelService::Reopen(Panel& panel, std::shared_ptr<PanelData> data) {
  panel.data_ = std::move(data);
  // Becoming the last sibling puts the panel on top of its layer, which also changes its place in
  // OpenPanels. OnShow follows only if it was hidden.
  if (Node* root = panel.root_.Get()) root->SetAsLastSibling();
  panel.OnOpen(panel.data_.get());
  if (!panel.closing_) Show(panel);
}

void PanelService::Show(Panel& panel) {
  Node* root = panel.root_.Get();
  if (panel.shown_ || panel.closing_ || !root) return;
  root->SetActive(true);
  // The flag is set before the hook, so a nested Show from OnShow does nothing.
  panel.shown_ = true;
  panel.OnShow();
}

void PanelService::Hide(Panel& panel) {
  Node* root = panel.root_.Get();
  if (!panel.shown_ || !root) return;
  root->SetActive(false);
  panel.shown_ = false;
  panel.OnHide();
}

void PanelService::Close(Panel& panel) {
  if (panel.closing_) return;
  // The panel its closing brings back on top of its layer, if any.
  Panel* below = nullptr;
  // This is worked out before the panel is marked closing, since OpenPanels would then omit it.
  // With a menu under a shop, closing the shop finds the menu; closing the menu finds nothing.
  if (!panel.owner_ && panel.shown_) {
    std::vector<Panel*> layer;
    for (Panel* open : OpenPanels())
      if (open->layer_ == panel.layer_) layer.push_back(open);
    if (layer.size() >= 2 && layer.back() == &panel) below = layer[layer.size() - 2];
  }
  // Sub-panels close with their owner, before it.
  for (Panel* sub : AttachedTo(panel)) Close(*sub);
  // Hiding comes before the closing mark, so OnHide runs while lookups by name or type still find
  // the panel.
  Hide(panel);
  panel.closing_ = true;
  // Guards handed out by AliveGuard return false from here on, although the object lives until the
  // flush.
  panel.life_.reset();
  // Nothing the panel started runs once it is closing.
  if (Node* root = panel.root_.Get()) {
    TweenManager::Instance().KillTree(root);
    Scheduler::Instance().CancelTree(*root);
  }
  // Tested again at the end, because hooks run above may have hidden or closed that panel.
  if (below && below->shown_ && !below->closing_) below->OnUncovered();
}

// Returns a copy in attachment order, so callers can close panels while walking it.
std::vector<Panel*> PanelService::AttachedTo(const Panel& owner) const {
  std::vector<Panel*> out;
  for (auto& e : panels_)
    if (e.panel->owner_ == &owner && !e.panel->closing_) out.push_back(e.panel.get());
  return out;
}

// Lists panels from bottom to top by the order of nodes in the tree, not of panels_. Hidden panels
// are included, sub-panels are not.
std::vector<Panel*> PanelService::OpenPanels() const {
  std::vector<Panel*> out;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    for (auto& child : layers_[layer]->Children()) {
      for (auto& e : panels_)
        if (!e.panel->closing_ && !e.panel->owner_ && e.panel->root_.Get() == child.get()) out.push_back(e.panel.get());
    }
  }
  return out;
}

bool PanelService::HandleBack() {
  // Top-down in drawing order: an overlay that is no panel (an advert)
  // takes the key before the panels it covers.
  for (int layer = kLayerCount; layer-- > 0;) {
    const auto& children = layers_[layer]->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      Node& node = **child;
      if (!node.ActiveSelf() || node.IsDestroyQueued()) continue;
      Panel* p = PanelAt(node);
      if (!p) {
        auto* handler = node.GetComponent<BackKeyHandler>();
        if (handler && handler->enabled && handler->onBack && handler->onBack()) return true;
        continue;
      }
      if (!p->shown_) continue;
      // Sub-panels are asked before their owner, the last attached first.
      auto subs = AttachedTo(*p);
      for (auto sub = subs.rbegin(); sub != subs.rend(); ++sub)
        if ((*sub)->shown_ && (*sub)->OnBack()) return true;
      if (p->OnBack()) return true;
    }
  }
  return false;
}

Panel* PanelService::PanelAt(const Node& root) const {
  for (auto& e : panels_)
    if (!e.panel->closing_ && !e.panel->owner_ && e.panel->root_.Get() == &root) return e.panel.get();
  return nullptr;
}

void PanelService::RunFirstActivations() {
  auto activate = [this](Panel* p) {
    if (p->activated_ || p->closing_) return;
    Node* root = p->root_.Get();
    if (!root || !root->ActiveInHierarchy()) return;
    // Set before the hook so that it runs once, even if the hook leads back here.
    p->activated_ = true;
    p->OnFirstActivation();
    // The hook may bind more widgets, so bindings are checked again.
    FailIfUnbound(*p);
  };
  for (Panel* p : OpenPanels()) {
    activate(p);
    // The sub-panels are fetched after the owner's turn: those it attached in its hook are
    // activated in this pass, and those closed with it are left out.
    for (Panel* sub : AttachedTo(*p)) activate(sub);
  }
}

void PanelService::Destroy(Entry& entry) {
  Panel& p = *entry.panel;
  // OnDestroy runs first, while registrations, click listeners and any remaining tree are still in
  // place.
  p.OnDestroy();
  p.registrations_.UnRegisterAll();
  for (NodeRef& ref : p.clicked_)
    if (auto* button = ref ? ref->GetComponent<Button>() : nullptr) button->onClick.RemoveAllListeners();
  p.clicked_.clear();
  Node* root = p.root_.Get();
  if (!root) return;
  // What the panel started ends with it; other panels' animations go on.
  TweenManager::Instance().KillTree(root);
  // Repeated here because Reset and an outside destruction of the root get here without Close, and
  // OnDestroy may have started something new.
  Scheduler::Instance().CancelTree(*root);
  // A sub-panel's node belongs to its owner's layout.
  if (!p.owner_) root->Destroy();
}

void PanelService::FlushPendingCloses() {
  // A panel's OnDestroy may close others: repeat until none is left.
  for (;;) {
    auto it = std::find_if(panels_.begin(), panels_.end(), [](const Entry& e) { return e.panel->closing_; });
    if (it == panels_.end()) break;
    // The entry leaves the list before its OnDestroy runs, as that hook may change panels_; the
    // search then starts over with a fresh iterator.
    Entry entry = std::move(*it);
    panels_.erase(it);
    Destroy(entry);
  }
  // Panels whose root someone else destroyed go too.
  for (auto it = panels_.begin(); it != panels_.end();) {
    if (it->panel->root_.Get()) {
      ++it;
      continue;
    }
    Entry entry = std::move(*it);
    it = panels_.erase(it);
    // These panels did not go through Close, so they get OnDestroy without OnHide.
    Destroy(entry);
  }
}

void PanelService::Reset() {
  bindingFailures_.clear();
  openRequested.RemoveAllListeners();
  // Marking directly skips Close, so OnHide and OnUncovered do not run; OnDestroy still does, in
  // the flush below.
  for (auto& e : panels_) e.panel->closing_ = true;
  FlushPendingCloses();
  Node::FlushDestroyQueue();
  // Panels and queued nodes go before the old tree is replaced. The layer pointers and the input's
  // root refer to that tree, so both are renewed straight after. The registry is kept.
  root_ = Node::Create("UIRoot");
  BuildRoot();
  input_.SetRoot(*root_);
}

}  // namespace engine
