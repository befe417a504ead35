/*
 * Binds the help popup's close button, which hides the panel.
 */
#include "play/HelpPanel.h"

namespace stowlark {

void HelpPanel::OnInit(engine::PanelData*) {
  Bind(btnHelpClose_, "btnHelpClose");
  OnClick(btnHelpClose_, [this] { Hide(); });
}

}  // namespace stowlark
