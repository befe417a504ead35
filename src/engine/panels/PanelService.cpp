#include "engine/panels/PanelService.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "engine/ui/Node.h"

namespace engine {

PanelService& PanelService::Instance() {
  // Never destroyed: panels may reach other services while the process ends.
  static PanelService* service = new PanelService();
  return *service;
}

PanelService::PanelService() : root_(Node::Create("UIRoot")), input_(*root_) {
  BuildRoot();
  input_.SetBackHandler([this] { return HandleBack(); });
}

void PanelService::BuildRoot() {
  root_->anchorMin = root_->anchorMax = {0, 0};
  root_->pivot = {0, 0};
  root_->anchoredPosition = {0, 0};
  root_->sizeDelta = canvas_.Size();
  for (int i = 0; i < kLayerCount; ++i) {
    Node* layer = root_->CreateChild(LayerName(static_cast<Layer>(i)));
    layer->StretchToParent();
    layers_[i] = layer;
  }
}

Node& PanelService::LayerNode(Layer layer) { return *layers_[static_cast<int>(layer)]; }

void PanelService::SetScreenSize(int widthPx, int heightPx) {
  canvas_.SetScreenSize(widthPx, heightPx);
  root_->sizeDelta = canvas_.Size();
}

std::string PanelService::ClassName(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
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

void PanelService::Adopt(std::unique_ptr<Panel> panel, std::type_index type, std::string name,
                         std::shared_ptr<PanelData> data, Layer layer) {
  Panel& p = *panel;
  p.service_ = this;
  p.name_ = std::move(name);
  p.layer_ = layer;
  p.data_ = std::move(data);
  std::unique_ptr<Node> tree = Resources::Template(p.LayoutName());
  if (!tree) {
    Log::Error("PanelService: no layout for " + p.name_ + "; it opens empty");
    tree = Node::Create(p.name_);
    tree->StretchToParent();
  }
  tree->name = p.name_;
  tree->SetActive(false);
  p.root_ = LayerNode(layer).AddChild(std::move(tree));
  panels_.push_back({type, std::move(panel)});
  p.OnInit(p.data_.get());
  if (p.closing_) return;
  p.OnOpen(p.data_.get());
  if (!p.closing_) Show(p);
}

void PanelService::Reopen(Panel& panel, std::shared_ptr<PanelData> data) {
  panel.data_ = std::move(data);
  if (Node* root = panel.root_.Get()) root->SetAsLastSibling();
  panel.OnOpen(panel.data_.get());
  if (!panel.closing_) Show(panel);
}

void PanelService::Show(Panel& panel) {
  Node* root = panel.root_.Get();
  if (panel.shown_ || panel.closing_ || !root) return;
  root->SetActive(true);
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
  Hide(panel);
  panel.closing_ = true;
}

std::vector<Panel*> PanelService::OpenPanels() const {
  std::vector<Panel*> out;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    for (auto& child : layers_[layer]->Children()) {
      for (auto& e : panels_)
        if (!e.panel->closing_ && e.panel->root_.Get() == child.get()) out.push_back(e.panel.get());
    }
  }
  return out;
}

bool PanelService::HandleBack() {
  auto open = OpenPanels();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    Panel* p = *it;
    if (p->shown_ && !p->closing_ && p->OnBack()) return true;
  }
  return false;
}

void PanelService::RunFirstActivations() {
  for (Panel* p : OpenPanels()) {
    if (p->activated_ || p->closing_) continue;
    Node* root = p->root_.Get();
    if (!root || !root->ActiveInHierarchy()) continue;
    p->activated_ = true;
    p->OnFirstActivation();
  }
}

void PanelService::Destroy(Entry& entry) {
  Panel& p = *entry.panel;
  p.OnDestroy();
  p.registrations_.UnRegisterAll();
  if (Node* root = p.root_.Get()) root->Destroy();
}

void PanelService::FlushPendingCloses() {
  // A panel's OnDestroy may close others: repeat until none is left.
  for (;;) {
    auto it = std::find_if(panels_.begin(), panels_.end(), [](const Entry& e) { return e.panel->closing_; });
    if (it == panels_.end()) break;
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
    Destroy(entry);
  }
}

void PanelService::Reset() {
  for (auto& e : panels_) e.panel->closing_ = true;
  FlushPendingCloses();
  Node::FlushDestroyQueue();
  root_ = Node::Create("UIRoot");
  BuildRoot();
  input_.SetRoot(*root_);
}

}  // namespace engine
