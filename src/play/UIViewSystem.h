#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/SpriteEntry.h"
#include "engine/framework/Architecture.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/NodeRef.h"
#include "play/CurrencyType.h"
#include "play/ScreenAnchors.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace stowlark {

// What every panel draws with: sprites and templates by name from the asset
// package, the colours of item numbers, colour parsing, and the flights of
// coins, fragments and prop icons towards a counter. The flights only show a
// transfer; callers change the counters themselves.
class UIViewSystem : public engine::System {
 public:
  // The one instance: the architecture's system (a logic_error when it is
  // not installed).
  static UIViewSystem& Instance();
  // Installs the factory of the architecture's slot for this system.
  static void Install();

  // The catalogue entry of a sprite; nothing when the package lacks it.
  std::optional<engine::SpriteEntry> GetSprite(const std::string& name) const;
  // Sets the image's sprite, or no sprite when the package lacks the name.
  void SetSprite(engine::Image& image, const std::string& name) const;
  // A new copy of the layout template of that name; null when missing.
  std::unique_ptr<engine::Node> GetTemplate(const std::string& name) const;

  // Entry `id` of the item-number colour table; transparent black outside 0..9.
  static engine::Color GetIDColor(int id);
  // White for 0..9, transparent black otherwise.
  static engine::Color GetIDOutLineColor(int id);
  // "#RRGGBB" (alpha 1) or "#RRGGBBAA"; transparent black when it does not parse.
  static engine::Color GetColor(const std::string& colorname);

  // A burst of coinCount coin or fragment icons from one element to another
  // (tpe Coin or Decoration).
  void CurrencyPlayAnimation(engine::Node& coinSource, engine::Node& coinTarget, CurrencyType tpe);
  // One prop icon (tpe BackProp, RefreshProp or CueProp).
  void PropPlayAnimation(engine::Node& propSource, engine::Node& propTarget, CurrencyType tpe);
  // The flight of one icon: pop up near the source, hop, then spin into the
  // target and vanish. Nothing happens without an icon.
  void GetAnimation(engine::Node* prop, engine::Node& propSource, engine::Node& propTarget);
  // Puts `rect` at the source's world position plus a random spread offset.
  void SetRandomStartPosition(engine::Node& rect, const engine::Node& source) const;

  float horizontalSpread = 50.0f;
  float verticalSpread = 30.0f;
  float jumpHeightVariance = 20.0f;
  float rotateSpeedVariance = 0.2f;
  int coinCount = 5;
  float jumpHeight = 50.0f;
  float animationDuration = 0.5f;

  // The counters and buttons screens point at, by what they are.
  ScreenAnchors& Anchors() { return anchors_; }

  // Holder of the flying icons and the hidden icon templates, on the
  // common panel layer; made again when the UI tree lost it.
  engine::NodeRef parent;
  engine::NodeRef Coin, Decoration;
  engine::NodeRef cueProp, refreshProp, backProp;

 private:
  ScreenAnchors anchors_;
  void EnsureHolder(const char* name);
  engine::Node& EnsureIconTemplate(engine::NodeRef& slot, const char* name, const char* sprite);
  engine::Node* ShownCopy(const engine::Node& iconTemplate);
};

}  // namespace stowlark
