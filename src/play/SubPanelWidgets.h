#pragma once
// Shared wiring of the play screen's sub-panels (win, pause, reset, game
// over): finding their named widgets and binding their buttons.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace stowlark {

// Finds a sub-panel below the play screen's root and its widgets by name,
// logging each one that is missing.
class SubPanelFinder {
 public:
  SubPanelFinder(engine::Node& storagePanelRoot, const char* panelName);

  // The sub-panel's node; null (and logged) when the play screen lacks it.
  engine::Node* Root() const { return root_; }
  // Points the slot at the first node of that name below the sub-panel.
  void Find(engine::NodeRef& slot, const char* name);
  // True when the sub-panel and every widget asked for were found.
  bool Complete() const { return root_ && complete_; }

 private:
  std::string panelName_;
  engine::Node* root_ = nullptr;
  bool complete_ = true;
};

engine::Button* ButtonOf(engine::Node* node);
engine::Toggle* ToggleOf(engine::Node* node);
void SetText(engine::Node* node, const std::string& value);

// Replaces the button's listeners with the action.
void BindButton(engine::Node* node, std::function<void()> action);
// Replaces the button's listeners with the click sound and the action.
void BindWithClick(engine::Node* node, std::function<void()> action);
// Drops the listeners of buttons that may outlive the panel that bound them.
void ClearClicks(std::initializer_list<engine::NodeRef*> buttons);

}  // namespace stowlark
