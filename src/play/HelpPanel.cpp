/*
 * Binds the close button and makes a click hide the panel.
 */
#include "play/HelpPanel.h"

namespace stowlark {

void HelpPanel::OnInit(engine::PanelData*) {
  Bind(btnHelpClose, "btnHelpClose");
  OnClick(btnHelpClose.Get(), [this] { Hide(); });
}

}  // namespace stowlark
