#pragma once

namespace stowlark {

// Registers the decoration screens by name (and the album, the get-decoration panel and IllustratedSystem) and the "decoration" section of
// the script driver's dump (its shape is described in DecorationLayer.cpp).
void RegisterDecorationLayer();

}  // namespace stowlark
