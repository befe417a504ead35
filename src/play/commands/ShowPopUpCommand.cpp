/*
 * Plays one tween sequence on the tip node: in from below, a pause, out above, then hide or
 * destroy.
 */
#include "play/commands/ShowPopUpCommand.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;

void ShowPopUpCommand::OnExecute() {
  // Executing the same command object again starts no second sequence.
  if (isAnimation) return;
  isAnimation = true;
  tipsText_.SetActive(true);
  const float h = tipsText_.Size().y;
  // The screen's height in canvas units: the height of the tip's canvas.
  const float screen = tipsText_.Root().Size().y;
  // Half the screen is cut to a whole number: with a screen of 1921 and a tip of 100 this gives
  // -960 - 50 = -1010, while the exit below ends at 50 + 960.5 = 1010.5.
  const float below = -static_cast<float>(static_cast<int>(screen / 2)) - h / 2;
  tipsText_.anchoredPosition.y = below;
  auto seq = engine::Tweens::NewSequence();
  seq->Append(engine::Tweens::AnchorPosY(tipsText_, 0.0f, popDuration)->SetEase(engine::Ease::OutBack));
  seq->AppendInterval(stayTime);
  seq->Append(engine::Tweens::AnchorPosY(tipsText_, h / 2 + screen / 2, popDuration)->SetEase(engine::Ease::InBack));
  // The tip may be destroyed before the sequence ends, so the callback holds a NodeRef and checks
  // it.
  seq->OnComplete([ref = NodeRef(&tipsText_), destroy = destroyWhenDone_] {
    Node* tip = ref.Get();
    if (!tip) return;
    tip->SetActive(false);
    if (destroy) tip->Destroy();
  });
}

}  // namespace stowlark
