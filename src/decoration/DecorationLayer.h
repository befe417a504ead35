#pragma once

namespace stowlark {

// Registers the decoration layer's panels by name and its systems.
void RegisterDecorationLayer();

}  // namespace stowlark
