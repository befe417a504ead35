#pragma once
#include "engine/ui/ActionEvent.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A value between minValue and maxValue set by pressing or dragging along
// the node's width (left = min). The fill node's right anchor and the
// handle node's anchors follow the value.
class Slider : public ComponentOf<Slider>, public PointerHandler {
 public:
  std::string_view TypeName() const override { return "Slider"; }

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  NodeRef fill;
  NodeRef handle;
  ActionEvent<float> onValueChanged;

  float Value() const { return value_; }
  // Clamps (and rounds for whole numbers); listeners hear of a change
  // unless `notify` is false.
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized, bool notify = true);
  // Moves fill and handle to the current value.
  void UpdateVisuals();

  void RemapRefs(const RefMap& map) override {
    fill = map(fill);
    handle = map(handle);
  }
  bool TakesDrags() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
  void OnBeginDrag(const PointerEvent& e) override { SetFromPointer(e.position); }
  void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }

 private:
  void SetFromPointer(Vec2 canvasPoint);
  float value_ = 0.0f;
};

}  // namespace engine
