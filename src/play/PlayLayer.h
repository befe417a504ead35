#pragma once

namespace stowlark {

// Installs the play layer: its panels by name (StoragePanel, EndPanel), its
// preference keys, the click sound every panel's OnClick plays, its dump
// sections and UIViewSystem's slot.
void RegisterPlayLayer();

}  // namespace stowlark
