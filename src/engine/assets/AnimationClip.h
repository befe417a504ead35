#pragma once
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/geometry/Geometry.h"

namespace engine {

// A keyframed animation of node properties, from assets/animations.json:
//
// {"clips": {"NAME": {"duration": 1.0, "loop": true, "tracks": [
//     {"path": "",      "property": "scale",  "keys": [{"t": 0, "v": 1}, {"t": 0.5, "v": [1.2, 1.2], "ease": "OutQuad"}]},
//     {"path": "Glow",  "property": "alpha",  "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]},
//     {"path": "Badge", "property": "active", "keys": [{"t": 0, "v": false}, {"t": 0.5, "v": true}]}]}}}
//
// "path" finds the animated node below the animator's node ("" = itself,
// the syntax of Node::Find). Properties: "position" (anchored, [x, y]),
// "scale" ([x, y] or one number), "rotation" (degrees), "size" ([w, h]),
// "alpha" and "color" (of the node's Image, else its Text; colours as in
// layouts), and the stepped "active" (true/false) and "sprite" (a name).
// Between two keys a value moves with the ease of the later key (linear
// unless set); before the first key and after the last it holds. A clip
// may set "fps": its poses then change at most that often (see Animator),
// which suits slow idle loops: the frames between show nothing new and
// are not drawn.
struct AnimationKey {
  double time = 0.0;
  float number[4] = {0, 0, 0, 0};  // x, y / r, g, b, a / a single number in [0]
  std::string text;                // sprite names
  bool flag = false;               // active
  Ease ease = Ease::Linear;
};

struct AnimationTrack {
  enum class Property { Position, Scale, Rotation, Size, Alpha, Color, Active, Sprite };
  std::string path;
  Property property = Property::Position;
  std::vector<AnimationKey> keys;  // by time
};

struct AnimationClip {
  std::string name;
  double duration = 0.0;
  bool loop = false;
  double fps = 0.0;  // > 0: poses change at most this many times a second
  std::vector<AnimationTrack> tracks;
};

}  // namespace engine
