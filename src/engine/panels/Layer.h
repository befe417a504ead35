#pragma once

namespace engine {

// Panel layers, drawn (and hit) in this order: later layers lie on top.
enum class Layer { Background, Common, Popup, Top };

inline constexpr int kLayerCount = 4;
inline const char* LayerName(Layer layer) {
  switch (layer) {
    case Layer::Background: return "Background";
    case Layer::Common: return "Common";
    case Layer::Popup: return "Popup";
    case Layer::Top: return "Top";
  }
  return "Common";
}

}  // namespace engine
