#pragma once
#include <functional>

namespace stowlark {

class StoragePanel;

// Where the play screen hands over to screens built elsewhere: the win and
// game-over panels, pause, help and the pay-box advert offer. Each is one
// call site in StoragePanel; the layer that builds the other screen sets
// its hook at start. An unset hook leaves the event in the panel's state
// (and the dump) only.
struct StoragePanelHooks {
  // The end of the screen's initialisation and of its first activation.
  std::function<void(StoragePanel&)> onInit;
  std::function<void(StoragePanel&)> onFirstActivation;
  std::function<void(StoragePanel&)> openWinPanel;
  std::function<void(StoragePanel&)> openGameOverPanel;
  std::function<void(StoragePanel&)> openPausePanel;
  std::function<void(StoragePanel&)> openHelpPanel;
  std::function<void(StoragePanel&, int box)> offerPayBox;

  static StoragePanelHooks& Instance();
};

}  // namespace stowlark
