#pragma once

namespace engine {

// The easing curves (Robert Penner's equations). An ease only remaps the
// progress t in 0..1; back and elastic curves leave 0..1 on the way.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InOutSine,
  OutBack,
  InBack,
  OutElastic,
  OutBounce,
};

// The eased progress for t in 0..1 (t is clamped).
double EaseValue(Ease ease, double t);

// Name as used in layout and animation files ("OutQuad"); nothing matches → false.
bool EaseFromName(const char* name, Ease* out);

}  // namespace engine
