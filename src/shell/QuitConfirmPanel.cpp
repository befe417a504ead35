/*
 * Asks whether to quit: confirming passes the request to the stage, while cancel and the dark
 * background only close the panel.
 */
#include "shell/QuitConfirmPanel.h"

#include "engine/app/Stage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"

namespace stowlark {

void QuitConfirmPanel::OnInit(engine::PanelData*) {
  Bind(btnQuitConfirm_, "btnQuitConfirm");
  Bind(btnQuitCancel_, "btnQuitCancel");
  Bind(quitDarkBG_, "quitDarkBG");
  Bind(quitFrame_, "quitFrame");
  OnClick(btnQuitConfirm_, [] { engine::Stage::RequestQuit(); });
  OnClick(btnQuitCancel_, [this] { Close(); });
  OnClick(quitDarkBG_, [this] { Close(); });
}

void QuitConfirmPanel::OnShow() {
  engine::Node& frame = quitFrame_.GetNode();
  // Reset at each showing, so the frame always grows from 0.9 to full size.
  frame.localScale = {0.9f, 0.9f};
  engine::Tweens::Scale(frame, 1.0f, 0.2)->SetEase(engine::Ease::OutQuad);
}

}  // namespace stowlark
