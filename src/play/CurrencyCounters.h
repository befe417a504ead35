#pragma once
// The coin and fragment counters of the menu and the decoration screen.
#include <functional>

#include "engine/tween/Sequence.h"
#include "engine/ui/NodeRef.h"

namespace stowlark {

// The number a counter shows; 0 when it shows none.
int ShownNumber(const engine::NodeRef& counter);
// Shows `value` (its whole part) on a counter, as the count does at each step.
void ShowCounterNumber(engine::Node* counter, float value);

// Counts both counters from what they show to `coin` and `fragments` in
// `seconds`, as one sequence bound to `owner`. A newer count replaces the
// one in `running` and starts from the shown numbers (two would fight).
void CountCurrencies(engine::Node& owner, const engine::NodeRef& coinCounter, const engine::NodeRef& fragmentCounter,
                     int coin, int fragments, double seconds, engine::SequencePtr& running,
                     std::function<void()> onComplete = {});

}  // namespace stowlark
