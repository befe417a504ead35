/*
 * Counts the coin and fragment labels from the numbers they show to new ones. The label text is
 * the only record of the shown value here: ShownNumber reads it back, and ShowCounterNumber writes
 * it as the tween runs.
 */
#include "play/CurrencyCounters.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetAccess.h"
#include "engine/platform/Language.h"

namespace stowlark {

// A missing label or a text without digits gives 0, and so does a number too large for int, as
// from_chars then leaves value untouched.
int ShownNumber(const engine::NodeRef& counter) {
  auto* label = engine::ComponentIn<engine::Text>(counter.Get());
  if (!label) return 0;
  // As the language writes it ("12,345" in English): the digits only.
  std::string s;
  for (char c : label->text)
    if (c >= '0' && c <= '9') s += c;
  int value = 0;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

void ShowCounterNumber(engine::Node* counter, float value) {
  engine::SetText(counter, engine::Language::Number(static_cast<long long>(std::floor(value))));
}

void CountCurrencies(engine::Node& owner, const engine::NodeRef& coinCounter, const engine::NodeRef& fragmentCounter,
                     int coin, int fragments, double seconds, engine::SequencePtr& running,
                     std::function<void()> onComplete) {
  const float shownCoin = static_cast<float>(ShownNumber(coinCounter));
  const float shownFragments = static_cast<float>(ShownNumber(fragmentCounter));
  // The start values were read just above, so a count cut short at 150 on its way to 200 goes on
  // from 150.
  if (running) running->Kill();
  // The ref is captured by value because the setter runs after this function returns.
  auto show = [](engine::NodeRef counter) { return [counter](float value) { ShowCounterNumber(counter.Get(), value); }; };
  running = engine::Tweens::NewSequence();
  running->SetTarget(&owner);
  running->Append(engine::Tweens::Number(shownCoin, static_cast<float>(coin), seconds, show(coinCounter)));
  running->Join(engine::Tweens::Number(shownFragments, static_cast<float>(fragments), seconds, show(fragmentCounter)));
  if (onComplete) running->OnComplete(std::move(onComplete));
}

}  // namespace stowlark
