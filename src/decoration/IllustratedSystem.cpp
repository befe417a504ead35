/*
 * Hooks the album's system into Stowlark when RegisterDecorationLayer calls Install.
 */
#include "decoration/IllustratedSystem.h"

#include <memory>

#include "core/Stowlark.h"

namespace stowlark {

void IllustratedSystem::Install() {
  Stowlark::Provide<IllustratedSystem>();
}

}  // namespace stowlark
