/*
 * Builds ready-made tweens by wrapping a getter and a setter in a Tweener and registering it with
 * the TweenManager. Most factories go through Between, where the capture step stores the start
 * value when the tween begins and the apply step blends from it on each render. The lambdas hold
 * raw pointers to the node or component; the tweener's binding to the node keeps them from running
 * once the node is gone. Number has no node, so whatever its setter uses must live as long as the
 * tween.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// t isn't clamped, so an overshooting ease goes past b: from 0 to 10 at t = 1.1 gives 11.
float LerpValue(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
Vec2 LerpValue(Vec2 a, Vec2 b, double t) { return {LerpValue(a.x, b.x, t), LerpValue(a.y, b.y, t)}; }
Color LerpValue(Color a, Color b, double t) {
  return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}

// The tween is registered before the caller chains its ease, delay or loops. That works because
// nothing moves until the manager's next Update.
TweenPtr Start(TweenPtr tween) {
  TweenManager::Instance().Add(tween);
  return tween;
}

// A tweener from the value read at its start to `end`.
template <typename T, typename Get, typename Set>
TweenPtr Between(Node& node, double durationSec, T end, Get get, Set set) {
  // Shared storage, because capture and apply are separate function objects that must see the same
  // start value, even after being copied.
  auto start = std::make_shared<T>();
  return Start(std::make_shared<Tweener>(
      durationSec, NodeRef(&node), [start, get] { *start = get(); },
      [start, end, set](double p) { set(LerpValue(*start, end, p)); }));
}

}  // namespace

TweenPtr Tweens::Move(Node& node, Vec2 world, double durationSec) {
  Node* n = &node;
  return Between(node, durationSec, world, [n] { return n->WorldPosition(); },
                 [n](Vec2 v) { n->SetWorldPosition(v); });
}

TweenPtr Tweens::LocalMove(Node& node, Vec2 local, double durationSec) {
  Node* n = &node;
  return Between(node, durationSec, local, [n] { return n->LocalPosition(); },
                 [n](Vec2 v) { n->SetLocalPosition(v); });
}

// The setter takes the current y on each render instead of one saved at the start, so LocalMoveX
// and LocalMoveY can run on one node together.
TweenPtr Tweens::LocalMoveX(Node& node, float x, double durationSec) {
  Node* n = &node;
  return Between(node, durationSec, x, [n] { return n->LocalPosition().x; },
                 [n](float v) { n->SetLocalPosition({v, n->LocalPosition().y}); });
}

TweenPtr Tweens::LocalMoveY(Node& node, float y, double durationSec) {
  Node* n = &node;
  return Between(node, durationSec, y, [n] { return n->LocalPosition().y; },
                 [n](float v) { n->SetLocalPosition({n->LocalPosition().x, v}); });
}

TweenPtr Tweens::AnchorPos(Node& node, Vec2 anchored, double durationSec) {
  Node* n = &node;
  return Between(node, durationSec, anchored, [n] { return n->anchoredPosition; },
                 [n](Vec2 v) { n->anchoredPosition = v; });
}

TweenPtr Tweens::AnchorPosX(Node& node, float x, double durationSec) {
  Node* n = &node;
  return Between(node, durationSec, x, [n] { return n->anchoredPosition.x; },
                 [n](float v) { n->anchoredPosition.x = v; });
}

TweenPtr Tweens::AnchorPosY(Node& node, float y, double durationSec) {
  Node* n = &node;
  return Between(node, durationSec, y, [n] { return n->anchoredPosition.y; },
                 [n](float v) { n->anchoredPosition.y = v; });
}

TweenPtr Tweens::JumpAnchorPos(Node& node, Vec2 anchored, float power, int jumps, double durationSec) {
  Node* n = &node;
  auto start = std::make_shared<Vec2>();
  // With a count of 0 the phase would stay 0 and the node would slide without jumping.
  const int count = jumps < 1 ? 1 : jumps;
  return Start(std::make_shared<Tweener>(
      durationSec, NodeRef(n), [start, n] { *start = n->anchoredPosition; },
      [start, n, anchored, power, count](double p) {
        Vec2 v = LerpValue(*start, anchored, p);
        // Progress outside 0..1 from an overshooting ease follows the straight line, without an
        // arc.
        if (p > 0 && p < 1) {
          const double phase = p * count - std::floor(p * count);  // 0..1 inside one jump
          // 4 * phase * (1 - phase) is 0 at both ends of a jump and 1 in its middle, so power is
          // the peak height. With 2 jumps, p = 0.25 gives phase 0.5 and the full height.
          v.y += static_cast<float>(power * 4.0 * phase * (1.0 - phase));
        }
        n->anchoredPosition = v;
      }));
}

TweenPtr Tweens::Scale(Node& node, float scale, double durationSec) { return Scale(node, Vec2{scale, scale}, durationSec); }

TweenPtr Tweens::Scale(Node& node, Vec2 scale, double durationSec) {
  Node* n = &node;
  return Between(node, durationSec, scale, [n] { return n->localScale; }, [n](Vec2 v) { n->localScale = v; });
}

TweenPtr Tweens::SizeDelta(Node& node, Vec2 size, double durationSec) {
  Node* n = &node;
  return Between(node, durationSec, size, [n] { return n->sizeDelta; }, [n](Vec2 v) { n->sizeDelta = v; });
}

// Doesn't use Between, which needs its end value up front: here the end can depend on the angle
// the node has when the tween begins, so capture works out both.
TweenPtr Tweens::RotateZ(Node& node, float degrees, double durationSec, RotateMode mode) {
  Node* n = &node;
  auto range = std::make_shared<std::pair<float, float>>();  // start, end
  return Start(std::make_shared<Tweener>(
      durationSec, NodeRef(n),
      [range, n, degrees, mode] {
        const float start = n->localRotationZ;
        // FastBeyond360 keeps this end as it is, so 0 to 720 makes two full turns.
        float end = degrees;
        if (mode == RotateMode::LocalAxisAdd) {
          end = start + degrees;
        } else if (mode == RotateMode::Fast) {
          // fmod keeps the sign, so delta starts within -360..360 and the two corrections bring it
          // to above -180 and up to 180. From 350 to 10 it goes -340, then 20, and the end is 370:
          // the stored angle may leave 0..360. An exact half turn always goes in the positive
          // direction.
          float delta = std::fmod(degrees - start, 360.0f);
          if (delta > 180.0f) delta -= 360.0f;
          if (delta <= -180.0f) delta += 360.0f;
          end = start + delta;
        }
        *range = {start, end};
      },
      [range, n](double p) { n->localRotationZ = LerpValue(range->first, range->second, p); }));
}

TweenPtr Tweens::Fade(Image& image, float alpha, double durationSec) {
  Image* i = &image;
  return Between(image.GetNode(), durationSec, alpha, [i] { return i->color.a; }, [i](float v) { i->color.a = v; });
}

TweenPtr Tweens::Fade(Text& text, float alpha, double durationSec) {
  Text* t = &text;
  return Between(text.GetNode(), durationSec, alpha, [t] { return t->color.a; }, [t](float v) { t->color.a = v; });
}

// Writes alpha along with the other channels, so if a Fade runs on the same image, whichever
// renders later in the frame decides the alpha.
TweenPtr Tweens::ColorTo(Image& image, Color color, double durationSec) {
  Image* i = &image;
  return Between(image.GetNode(), durationSec, color, [i] { return i->color; }, [i](Color v) { i->color = v; });
}

TweenPtr Tweens::ColorTo(Text& text, Color color, double durationSec) {
  Text* t = &text;
  return Between(text.GetNode(), durationSec, color, [t] { return t->color; }, [t](Color v) { t->color = v; });
}

TweenPtr Tweens::FillAmount(Image& image, float amount, double durationSec) {
  Image* i = &image;
  return Between(image.GetNode(), durationSec, amount, [i] { return i->fillAmount; },
                 [i](float v) { i->fillAmount = v; });
}

// The length and the rich-text choice are fixed here, so changing richText during the tween has no
// effect on it. There is no start value to capture; the first render replaces the label's old
// text.
TweenPtr Tweens::Typing(Text& text, std::string fullText, double durationSec) {
  Text* t = &text;
  auto markup = std::make_shared<std::string>(std::move(fullText));
  const bool rich = text.richText;
  const size_t length = rich ? RichText::VisibleLength(*markup) : RichText::CodePointCount(*markup);
  return Start(std::make_shared<Tweener>(
      durationSec, NodeRef(&text.GetNode()), nullptr, [t, markup, length, rich](double p) {
        // An overshooting ease could go below 0, and converting a negative double to size_t is
        // undefined.
        const double clamped = p < 0 ? 0 : (p > 1 ? 1 : p);
        // The small addend makes up for rounding: a product of 2.9999999999 shows 3 characters,
        // not 2.
        const auto shown = static_cast<size_t>(std::floor(clamped * static_cast<double>(length) + 1e-9));
        t->text = rich ? RichText::Prefix(*markup, shown) : RichText::PlainPrefix(*markup, shown);
      }));
}

TweenPtr Tweens::Number(float from, float to, double durationSec, std::function<void(float)> setter) {
  return Start(std::make_shared<Tweener>(durationSec, NodeRef(), nullptr,
                                         [from, to, setter](double p) {
                                           if (setter) setter(LerpValue(from, to, p));
                                         }));
}

// Tweens made by the other factories are in the manager's list too; once nested in a sequence they
// are skipped by Update and dropped from that list.
SequencePtr Tweens::NewSequence() {
  auto sequence = std::make_shared<Sequence>();
  TweenManager::Instance().Add(sequence);
  return sequence;
}

}  // namespace engine
