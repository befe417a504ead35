/*
 * Stores the state and shows or hides the graphic before listeners run, so they see both updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Node.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  if (Node* g = graphic.Get()) g->SetActive(on);
  if (changed && notify) onValueChanged.Invoke(on);
}

}  // namespace engine
