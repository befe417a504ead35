#include "engine/panels/Panel.h"

#include <algorithm>

#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"

namespace engine {

Node& Panel::Root() const { return *root_.Get(); }

void Panel::Show() {
  if (service_) service_->Show(*this);
}

void Panel::Hide() {
  if (service_) service_->Hide(*this);
}

void Panel::Close() {
  if (service_) service_->Close(*this);
}

void Panel::NoteMissing(const std::string& name) {
  Log::Error(name_ + ": the layout has no \"" + name + "\" as bound");
  if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) missing_.push_back(name);
}

Binder Panel::MakeBinder() {
  // A sub-panel may drive widgets of its owner's screen.
  Node* fallback = owner_ ? owner_->root_.Get() : nullptr;
  return Binder(root_.Get(), fallback, [this](const std::string& name) { NoteMissing(name); });
}

std::function<void(const std::string&)> Panel::RowMiss(std::string_view container) {
  return [this, prefix = std::string(container) + "/"](const std::string& name) { NoteMissing(prefix + name); };
}

void Panel::OnClick(std::string_view name, std::function<void()> fn) {
  Widget<Button> button;
  Bind(button, name);
  if (button) OnClick(&button.GetNode(), std::move(fn));
}

void Panel::OnClick(const Widget<Button>& button, std::function<void()> fn) {
  if (button) OnClick(&button.GetNode(), std::move(fn));
}

void Panel::OnClick(Node* node, std::function<void()> fn) {
  auto* button = node ? node->GetComponent<Button>() : nullptr;
  if (!button) {
    if (node) NoteMissing(node->name);
    return;
  }
  button->onClick.RemoveAllListeners();
  // One listener, so a later OnClick replaces sound and action together.
  button->onClick.AddListener([button, fn = std::move(fn)] {
    PanelService::PlayClickSound(button->clickSound);
    if (fn) fn();
  });
  // Buttons of another panel's tree (a widget lent to this one) lose the
  // listener when this panel goes. A button bound again is kept once, and
  // buttons already gone are dropped, so the list stays as long as the
  // panel's live buttons.
  std::erase_if(clicked_, [](const NodeRef& ref) { return !ref; });
  if (std::find_if(clicked_.begin(), clicked_.end(), [node](const NodeRef& ref) { return ref.Get() == node; }) ==
      clicked_.end())
    clicked_.emplace_back(node);
}

void Panel::Later(double seconds, std::function<void()> fn) {
  Node* root = root_.Get();
  if (!root || closing_) return;
  Scheduler::Instance().After(seconds, std::move(fn), NodeRef(root));
}

std::function<bool()> Panel::AliveGuard() const {
  std::weak_ptr<int> life = life_;
  return [life] { return !life.expired(); };
}

bool Panel::OnBack() {
  if (layer_ != Layer::Popup || owner_) return false;
  Close();
  return true;
}

}  // namespace engine
