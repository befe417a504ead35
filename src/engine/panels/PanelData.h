#pragma once

namespace engine {

// Base of the data a panel is opened with; each panel defines its own.
struct PanelData {
  virtual ~PanelData() = default;
};

}  // namespace engine
