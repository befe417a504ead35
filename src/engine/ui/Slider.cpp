/*
 * Keeps a slider's number and its visuals in step. Pointer positions and normalized values are
 * turned into a value and pass through SetValue, which clamps, stores, redraws and only then tells
 * listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Node.h"

namespace engine {

void Slider::SetValue(float value, bool notify) {
  // The bounds are ordered first because std::clamp is undefined when the low bound exceeds the
  // high one, so a reversed range (min 10, max 0) still works.
  float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized, bool notify) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f), notify);
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  if (Node* f = fill.Get()) f->anchorMax.x = n;
  if (Node* h = handle.Get()) h->anchorMin.x = h->anchorMax.x = n;
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
  if (!interactable || !enabled) return;
  const Node& node = GetNode();
  const Rect r = node.LocalRect();
  if (r.w <= 0) return;
  const Vec2 local = node.InverseTransformPoint(canvasPoint);
  SetNormalizedValue((local.x - r.x) / r.w);
}

}  // namespace engine
