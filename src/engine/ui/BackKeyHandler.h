#pragma once
#include <functional>

#include "engine/ui/Component.h"

namespace engine {

// Makes a node that is not a panel (an advert over every screen) take the
// back key while it is active: the panel service asks it in drawing order,
// before whatever lies below it.
class BackKeyHandler : public ComponentOf<BackKeyHandler> {
 public:
  std::string_view TypeName() const override { return "BackKeyHandler"; }

  // True when the key was handled; a runtime listener, not copied.
  std::function<bool()> onBack;

  BackKeyHandler() = default;
  BackKeyHandler(const BackKeyHandler& other) : ComponentOf(other) {}
};

}  // namespace engine
