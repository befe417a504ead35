/*
 * Looks up sprites and layout templates, parses colours and flies reward icons across the common
 * panel layer. Both flight entry points take the same path: make sure a holder node exists, make
 * sure the hidden icon templates hang under it, raise the holder, then clone one template per icon
 * and hand it to GetAnimation. The holder and templates are shared by all flights and outlive
 * them, while each clone belongs to its own tween sequence, which destroys it at the end.
 */
#include "play/UIViewSystem.h"

#include <array>

#include "core/Stowlark.h"
#include "engine/assets/Resources.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"

namespace stowlark {

namespace {

// Each entry must be valid hex, because GetIDColor dereferences the parse result unchecked.
// GetIDColor follows the array's size, but GetIDOutLineColor has 0 to 9 written out, so a longer
// table needs that range changed too.
constexpr std::array<const char*, 10> kIDColors = {"#884b2d", "#665d4e", "#677b37", "#98abc2", "#b9802e",
                                                   "#b66049", "#6687c8", "#4e7d1f", "#a3731a", "#af5985"};

// A node queued for destruction can still be reached through its ref, so it counts as gone here
// and is not built upon.
bool Alive(const engine::NodeRef& ref) { return ref && !ref->IsDestroyQueued(); }

// Uniform in [-halfRange, +halfRange], both ends included.
float Spread(float halfRange) { return -halfRange + engine::Random::Value() * 2.0f * halfRange; }

engine::Node& CommonLayer() { return engine::PanelService::Instance().LayerNode(engine::Layer::Common); }

}  // namespace

UIViewSystem& UIViewSystem::Instance() {
  // The architecture's system or none: without it (the play layer not
  // installed) this throws, as every GetSystem does.
  return Stowlark::Interface().GetSystem<UIViewSystem>();
}

void UIViewSystem::Install() {
  Stowlark::Provide<UIViewSystem>();
}

std::optional<engine::SpriteEntry> UIViewSystem::GetSprite(const std::string& name) const {
  return engine::Resources::Sprite(name);
}

// An unknown name clears the sprite, so an image that is reused does not keep its former picture.
void UIViewSystem::SetSprite(engine::Image& image, const std::string& name) const {
  image.sprite = GetSprite(name) ? name : std::string();
}

std::unique_ptr<engine::Node> UIViewSystem::GetTemplate(const std::string& name) const {
  return engine::Resources::Template(name);
}

engine::Color UIViewSystem::GetIDColor(int id) {
  if (id < 0 || id >= static_cast<int>(kIDColors.size())) return engine::Color::Clear();
  return *engine::Color::FromHex(kIDColors[static_cast<size_t>(id)]);
}

engine::Color UIViewSystem::GetIDOutLineColor(int id) {
  return id >= 0 && id <= 9 ? engine::Color::White() : engine::Color::Clear();
}

// The first character is checked before parsing, so hex digits without "#" give clear even if the
// parser would take them.
engine::Color UIViewSystem::GetColor(const std::string& colorname) {
  if (colorname.empty() || colorname.front() != '#') return engine::Color::Clear();
  return engine::Color::FromHex(colorname).value_or(engine::Color::Clear());
}

// The name counts only when a holder is made. Coin and prop flights share `parent`, so whichever
// runs first names it for both.
void UIViewSystem::EnsureHolder(const char* name) {
  if (Alive(parent)) return;
  engine::Node* holder = CommonLayer().CreateChild(name);
  holder->sizeDelta = {0, 0};
  parent = holder;
}

// Call EnsureHolder first, as `parent` is dereferenced here. A template left under an earlier
// holder is made again, even if still alive, so clones and templates stay under the present one.
engine::Node& UIViewSystem::EnsureIconTemplate(engine::NodeRef& slot, const char* name, const char* sprite) {
  if (!Alive(slot) || slot->Parent() != parent.Get()) {
    engine::Node* icon = parent->CreateChild(name);
    auto& image = icon->AddComponent<engine::Image>();
    SetSprite(image, sprite);
    image.raycastTarget = false;
    // Needs the sprite set above, since the native size comes from it.
    engine::Resources::SetNativeSize(image);
    icon->SetActive(false);
    slot = icon;
  }
  return *slot;
}

engine::Node* UIViewSystem::ShownCopy(const engine::Node& iconTemplate) {
  engine::Node* copy = iconTemplate.Clone(parent.Get());
  copy->SetActive(true);
  return copy;
}

// Both templates are made whichever one flies. Any type other than Decoration flies coins, and
// with coinCount at 5 five clones start together, told apart only by their random offsets, heights
// and spins.
void UIViewSystem::CurrencyPlayAnimation(engine::Node& coinSource, engine::Node& coinTarget, CurrencyType tpe) {
  EnsureHolder("NewObjectName");
  engine::Node& coin = EnsureIconTemplate(Coin, "Coin", "coinIMG");
  engine::Node& fragment = EnsureIconTemplate(Decoration, "Decoration", "decorationFragments");
  // Last among its siblings, the holder is drawn over the rest of the layer.
  parent->SetAsLastSibling();
  const engine::Node& icon = tpe == CurrencyType::Decoration ? fragment : coin;
  for (int i = 0; i < coinCount; ++i) GetAnimation(ShownCopy(icon), coinSource, coinTarget);
}

// A type that is neither BackProp nor CueProp flies the refresh icon.
void UIViewSystem::PropPlayAnimation(engine::Node& propSource, engine::Node& propTarget, CurrencyType tpe) {
  EnsureHolder("PropAnimation");
  engine::Node& cue = EnsureIconTemplate(cueProp, "cueProp", "tipsPropIMG");
  engine::Node& refresh = EnsureIconTemplate(refreshProp, "refreshProp", "refreshPropIMG");
  engine::Node& back = EnsureIconTemplate(backProp, "backProp", "backPropIMG");
  parent->SetAsLastSibling();
  const engine::Node& icon = tpe == CurrencyType::BackProp ? back : tpe == CurrencyType::CueProp ? cue : refresh;
  GetAnimation(ShownCopy(icon), propSource, propTarget);
}

// With the default spreads the icon lands up to 50 units left or right and 30 up or down. A random
// value of 0.75, for example, gives x = -50 + 0.75 × 100 = 25.
void UIViewSystem::SetRandomStartPosition(engine::Node& rect, const engine::Node& source) const {
  const engine::Vec2 offset{Spread(horizontalSpread), Spread(verticalSpread)};
  rect.SetWorldPosition(source.WorldPosition() + offset);
}

// By the defaults the icon waits 0.1 s, grows for 0.2 s while it hops for 0.3 s, and leaves for
// the target at 0.4 s. The move takes 0.5 s and the spin between 0.3 and 0.7 s.
void UIViewSystem::GetAnimation(engine::Node* prop, engine::Node& propSource, engine::Node& propTarget) {
  if (!prop) return;
  SetRandomStartPosition(*prop, propSource);
  // Starts at zero size, so nothing shows during the opening wait.
  prop->localScale = {0, 0};
  const float h = jumpHeight + Spread(jumpHeightVariance);
  const float s = Spread(rotateSpeedVariance);
  const float turn = engine::Random::Range(0, 2) == 0 ? -360.0f : 360.0f;
  // Read once at the start: a target that moves later is not followed, and the callbacks need no
  // reference to it.
  const engine::Vec2 target = propTarget.WorldPosition();

  auto sequence = engine::Tweens::NewSequence();
  sequence->SetTarget(prop);
  sequence->AppendInterval(0.1);
  sequence->Append(engine::Tweens::Scale(*prop, 1.0f, 0.2)->SetEase(engine::Ease::OutBack));
  sequence->Join(engine::Tweens::JumpAnchorPos(*prop, {prop->LocalPosition().x, h}, h, 1, 0.3));
  sequence->Append(engine::Tweens::Move(*prop, target, animationDuration)->SetEase(engine::Ease::InBack));
  sequence->Join(engine::Tweens::RotateZ(*prop, turn, 0.5 + s, engine::RotateMode::FastBeyond360));
  engine::NodeRef icon = prop;
  // The sequence holds its own callback, so a shared pointer captured there would keep it alive
  // for good.
  std::weak_ptr<engine::Sequence> weak = sequence;
  sequence->OnComplete([icon, weak] {
    if (icon) icon->Destroy();
    if (auto self = weak.lock()) self->Kill();
  });
  // A flight stopped early (the screen closed) takes its icon with it.
  sequence->OnKill([icon] {
    if (icon) icon->Destroy();
  });
}

}  // namespace stowlark
