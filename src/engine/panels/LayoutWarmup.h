#pragma once
#include <functional>
#include <string>

#include "engine/panels/Layer.h"

namespace engine {

class Node;

// Layouts the game expects to open soon, named ahead so that a host can
// have their textures made before the first frame that shows them. The
// game names them (it knows its screens); the host hands over a few nodes a
// frame, as long as the frame has time.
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
  // How `layout` is completed whenever it is warmed up, set by the screen
  // that owns it (the screens that name it next need not know it); a
  // completion given to Add runs instead. An empty function removes it.
  static void SetCompletion(const std::string& layout, std::function<void(Node& tree)> complete);
  // Queues a layout (once while queued or being handed over).
  static void Add(const std::string& layout, Options options);
  static void Add(const std::string& layout) { Add(layout, Options()); }
  // Hands nodes of the oldest queued layout, built as it would open in its
  // layer over the current canvas, to `prepare` one by one (the shown ones
  // first, then, if asked for, the hidden ones) while `more()` says the
  // frame has time, one node at least; the rest go the next time. A
  // missing layout is skipped. False when nothing is queued.
  static bool Next(const std::function<void(const Node& node)>& prepare, const std::function<bool()>& more);
  // Layouts queued or being handed over.
  static size_t Queued();
  // Drops what is queued; the completions stay.
  static void Clear();
};

}  // namespace engine
