/*
 * Maps a tween's linear progress to eased progress and finds a curve by its name. The curves are
 * pure functions of t that start at 0 and end at 1, so an eased tween still lands on its end
 * value.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

namespace {
constexpr double kBack = 1.70158;  // 10 % overshoot

// Four parabolas of equal steepness, each shifted to its own low point and meeting the next at 1:
// at t = 2 / 2.75 the second gives 0.25 + 0.75.
double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}
}  // namespace

double EaseValue(Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  using std::numbers::pi;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    // Dips below 0 first: t = 0.5 gives about -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    // The ends are returned as they are because the decaying wave has not quite died out: at t = 1
    // the formula would give about 1.0005.
    case Ease::OutElastic:
      // Period 0.3 of the duration, amplitude 1.
      if (t == 0 || t == 1) return t;
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * pi / 3)) + 1;
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}

// Matches exactly, case included; without a match `*out` keeps the caller's value. A new curve
// needs an entry here as well as a case in EaseValue.
bool EaseFromName(const char* name, Ease* out) {
  static const struct {
    const char* name;
    Ease ease;
  } names[] = {{"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
               {"InOutQuad", Ease::InOutQuad}, {"InOutSine", Ease::InOutSine},   {"OutBack", Ease::OutBack},
               {"InBack", Ease::InBack},       {"OutElastic", Ease::OutElastic}, {"OutBounce", Ease::OutBounce}};
  for (auto& n : names) {
    if (std::strcmp(n.name, name) == 0) {
      *out = n.ease;
      return true;
    }
  }
  return false;
}

}  // namespace engine
