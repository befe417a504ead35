#pragma once

namespace stowlark {

// Registers the decoration layer's panels by name, its systems and the
// "decoration" section of the script driver's dump (its shape is described
// in DecorationLayer.cpp).
void RegisterDecorationLayer();

}  // namespace stowlark
