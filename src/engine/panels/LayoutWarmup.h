#pragma once
#include <functional>
#include <string>

#include "engine/panels/Layer.h"

namespace engine {

class Node;

// Layouts the game expects to open soon, named ahead so that a host can
// have their textures made before the first frame that shows them. The
// game names them (it knows its screens); the host builds one a frame.
class LayoutWarmup {
 public:
  struct Options {
    Layer layer = Layer::Common;
    // Hidden nodes count too (popups and templates the screen shows later).
    bool hidden = false;
    // Completes the built tree as the screen does when it opens (parts it
    // adds from other layouts); runs on a tree nobody else sees.
    std::function<void(Node& tree)> complete;
  };
  // Queues a layout (once while queued).
  static void Add(const std::string& layout, Options options);
  static void Add(const std::string& layout) { Add(layout, Options()); }
  // Builds the oldest queued layout as it would open in its layer, over the
  // current canvas, and hands its tree to `prepare`; false when none is
  // queued. A missing layout is skipped.
  static bool Next(const std::function<void(const Node& tree, bool hidden)>& prepare);
  static size_t Queued();
  static void Clear();
};

}  // namespace engine
