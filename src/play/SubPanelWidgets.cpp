/*
 * Looks up a sub-panel's widgets by name and wires their clicks, tolerating absent nodes. The
 * finder locates the sub-panel once and searches below it; a single miss leaves it incomplete for
 * good, so a caller requests all its widgets before checking the result. The helper functions
 * accept a null node and then change nothing.
 */
#include "play/SubPanelWidgets.h"

#include "engine/platform/Log.h"
#include "play/ButtonExtensions.h"

namespace stowlark {

SubPanelFinder::SubPanelFinder(engine::Node& storagePanelRoot, const char* panelName) : panelName_(panelName) {
  root_ = storagePanelRoot.Find(std::string("**/") + panelName);
  if (!root_) engine::Log::Error(panelName_ + ": the play screen has no \"" + panelName_ + "\"");
}

void SubPanelFinder::Find(engine::NodeRef& slot, const char* name) {
  if (!root_) {
    // The constructor has already logged the absent sub-panel, so its widgets are not reported one
    // by one.
    complete_ = false;
    return;
  }
  slot = root_->Find(std::string("**/") + name);
  if (!slot) {
    engine::Log::Error(panelName_ + ": no node \"" + name + "\"");
    complete_ = false;
  }
}

engine::Button* ButtonOf(engine::Node* node) { return node ? node->GetComponent<engine::Button>() : nullptr; }
engine::Toggle* ToggleOf(engine::Node* node) { return node ? node->GetComponent<engine::Toggle>() : nullptr; }

void SetText(engine::Node* node, const std::string& value) {
  if (auto* text = node ? node->GetComponent<engine::Text>() : nullptr) text->text = value;
}

void BindButton(engine::Node* node, std::function<void()> action) {
  auto* button = ButtonOf(node);
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

// The sound starts before the action runs, so it does not depend on what the action does to the
// panel.
void BindWithClick(engine::Node* node, std::function<void()> action) {
  // One listener, so the binding replaces the button's listeners as a whole.
  BindButton(node, [action = std::move(action)] {
    ButtonExtensions::PlayClickSound();
    action();
  });
}

void ClearClicks(std::initializer_list<engine::NodeRef*> buttons) {
  for (engine::NodeRef* ref : buttons)
    if (auto* button = ButtonOf(ref->Get())) button->onClick.RemoveAllListeners();
}

}  // namespace stowlark
