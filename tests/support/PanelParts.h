#pragma once
// Tests reach a panel's widgets through its node tree, by the names its
// layout gives them, as the script driver does.
#include <string>
#include <string_view>

#include "engine/panels/Panel.h"
#include "engine/ui/Node.h"

namespace testsupport {

// The first node named `name` in the panel's tree (depth first), or null.
inline engine::Node* Part(const engine::Panel& panel, std::string_view name) {
  return panel.Root().Find("**/" + std::string(name));
}

}  // namespace testsupport
