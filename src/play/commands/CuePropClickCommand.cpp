/*
 * Shows a hint for the pair of boxes Hint::Choose finds in the model, or a sliding tip when it
 * finds none. The pulses run without end, so every touched tile goes into the panel's
 * initialScales and its sequence into tweeners, the two lists needed to stop them and put the
 * sizes back.
 */
#include "play/commands/CuePropClickCommand.h"

#include <utility>

#include "core/Stowlark.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"
#include "play/commands/ShowPopUpCommand.h"
#include "puzzle/Hint.h"

namespace stowlark {

using engine::Node;
using engine::Tweens;

void CuePropClickCommand::OnExecute() {
  const auto choice = Hint::Choose(panel_.Model());
  if (!choice) {
    if (panel_.tipsText) {
      // A copy per tip, so overlapping tips each run their own slide.
      Node* tip = panel_.tipsText->Clone(&panel_.Root().Root());
      tip->anchoredPosition = {0, 0};
      tip->SetActive(true);
      Stowlark::Interface().SendCommand(ShowPopUpCommand(*tip, true));
    }
    engine::Log::Info("*******************当前没有相等的item的*******************");
    return;
  }
  // Shut while the hint runs, so a second press cannot lay another pulse over the same tiles.
  if (panel_.cueProp)
    if (auto* b = panel_.cueProp->GetComponent<engine::Button>()) b->interactable = false;
  // Each box keeps its own count, since the two top runs may differ in length.
  const std::pair<int, int> boxes[] = {{choice->pair.first, choice->firstCount},
                                       {choice->pair.second, choice->secondCount}};
  for (const auto& [box, count] : boxes) {
    if (box < 0 || box >= static_cast<int>(panel_.tidyBoxTransform.size()) || !panel_.tidyBoxTransform[box]) continue;
    const auto tiles = StoragePanel::GetChildAll(*panel_.tidyBoxTransform[box]);
    // Keeps the start index from wrapping below zero. With 6 tiles and a count of 2, tiles 4 and 5
    // pulse.
    const int n = std::min<int>(count, static_cast<int>(tiles.size()));
    for (size_t k = tiles.size() - n; k < tiles.size(); ++k) {
      Node& tile = *tiles[k];
      // Noted before the first tween touches the tile's scale.
      panel_.initialScales.emplace_back(&tile);
      auto seq = Tweens::NewSequence();
      seq->Append(Tweens::Scale(tile, 1.1f, 0.2));
      seq->Append(Tweens::Scale(tile, 0.9f, 0.2));
      seq->Append(Tweens::Scale(tile, 1.05f, 0.2));
      seq->Append(Tweens::Scale(tile, 0.95f, 0.2));
      // One pass lasts 0.8 seconds; Yoyo plays it backwards next, so the size does not jump
      // between passes.
      seq->SetLoops(-1, engine::LoopType::Yoyo);
      panel_.tweeners.push_back(seq);
    }
  }
}

}  // namespace stowlark
