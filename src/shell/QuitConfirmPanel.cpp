#include "shell/QuitConfirmPanel.h"

#include "engine/app/Stage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"

namespace stowlark {

void QuitConfirmPanel::OnInit(engine::PanelData*) {
  Bind(btnQuitConfirm, "btnQuitConfirm");
  Bind(btnQuitCancel, "btnQuitCancel");
  Bind(quitDarkBG, "quitDarkBG");
  OnClick(btnQuitConfirm.Get(), [] { engine::Stage::RequestQuit(); });
  OnClick(btnQuitCancel.Get(), [this] { Close(); });
  OnClick(quitDarkBG.Get(), [this] { Close(); }, engine::ClickSound::None);
}

void QuitConfirmPanel::OnShow() {
  if (engine::Node* frame = FindWidget("quitFrame")) {
    frame->localScale = {0.9f, 0.9f};
    engine::Tweens::Scale(*frame, 1.0f, 0.2)->SetEase(engine::Ease::OutQuad);
  }
}

}  // namespace stowlark
