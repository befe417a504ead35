#pragma once
#include <functional>
#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/geometry/Geometry.h"

namespace engine {

class Node;
class Image;
class Text;

// How a z-rotation tween reaches its angle.
enum class RotateMode {
  Fast,            // the shortest way round (never more than 180°)
  FastBeyond360,   // from the current angle straight to the given one: 0 → 360 turns once
  LocalAxisAdd,    // turns by the given angle from the current one
};

// Makers of the common tweens. Each starts playing with the next update,
// reads its start value when it begins and is bound to its node.
class Tweens {
 public:
  // The pivot to a canvas point.
  static TweenPtr Move(Node& node, Vec2 world, double durationSec);
  // The pivot's position in the parent's space.
  static TweenPtr LocalMove(Node& node, Vec2 local, double durationSec);
  static TweenPtr LocalMoveX(Node& node, float x, double durationSec);
  static TweenPtr LocalMoveY(Node& node, float y, double durationSec);
  static TweenPtr AnchorPos(Node& node, Vec2 anchored, double durationSec);
  static TweenPtr AnchorPosX(Node& node, float x, double durationSec);
  static TweenPtr AnchorPosY(Node& node, float y, double durationSec);
  // Jumps of height `power` along the way to the anchored target.
  static TweenPtr JumpAnchorPos(Node& node, Vec2 anchored, float power, int jumps, double durationSec);
  static TweenPtr Scale(Node& node, float scale, double durationSec);
  static TweenPtr Scale(Node& node, Vec2 scale, double durationSec);
  static TweenPtr SizeDelta(Node& node, Vec2 size, double durationSec);
  static TweenPtr RotateZ(Node& node, float degrees, double durationSec, RotateMode mode = RotateMode::Fast);
  static TweenPtr Fade(Image& image, float alpha, double durationSec);
  static TweenPtr Fade(Text& text, float alpha, double durationSec);
  static TweenPtr ColorTo(Image& image, Color color, double durationSec);
  static TweenPtr ColorTo(Text& text, Color color, double durationSec);
  static TweenPtr FillAmount(Image& image, float amount, double durationSec);
  // Types `text` in: the label shows a growing prefix (tags kept whole).
  static TweenPtr Typing(Text& text, std::string fullText, double durationSec);
  // A number from `from` to `to`, handed to `setter` every frame. Not bound
  // to a node unless SetTarget is called.
  static TweenPtr Number(float from, float to, double durationSec, std::function<void(float)> setter);
  // An empty sequence, playing.
  static SequencePtr NewSequence();
};

}  // namespace engine
