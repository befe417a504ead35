#pragma once
// Reading and setting the common widget parts of a node in one line; each
// does nothing for a null node or one without the component.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace engine {

template <typename C>
C* ComponentIn(const Node* node) {
  return node ? node->GetComponent<C>() : nullptr;
}

inline void SetText(const Node* node, const std::string& value) {
  if (auto* text = ComponentIn<Text>(node)) text->text = value;
}

inline void SetInteractable(const Node* node, bool interactable) {
  if (auto* button = ComponentIn<Button>(node)) button->interactable = interactable;
}

}  // namespace engine
