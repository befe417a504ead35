#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/NodeRef.h"

namespace engine {

class Node;

// Delayed calls and waiting routines, run once per frame in the order they
// fall due (ties in the order made). An entry bound to a node is dropped
// silently once the node is gone. Entries made while the scheduler runs
// wait for the next frame, so a routine that schedules itself cannot loop
// within one frame.
class Scheduler {
 public:
  using Id = uint64_t;

  // The one scheduler; it cannot be made or copied elsewhere.
  static Scheduler& Instance();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls `fn` once `seconds` of game time have passed (0: the next frame).
  Id After(double seconds, std::function<void()> fn, NodeRef bound = {});
  // Calls `fn` in the next frame's scheduler step.
  Id NextFrame(std::function<void()> fn, NodeRef bound = {});
  // Calls `fn` in the first frame step in which `condition` holds, checked
  // from the next frame on.
  Id WaitUntil(std::function<bool()> condition, std::function<void()> fn, NodeRef bound = {});
  // Drops an entry; false when it already ran or was cancelled.
  bool Cancel(Id id);
  // Drops the entries bound to `root` or to a node below it (a closing
  // panel's timers); returns how many.
  int CancelTree(const Node& root);
  void CancelAll();
  bool IsPending(Id id) const;
  size_t PendingCount() const { return entries_.size(); }

  // Advances the scheduler's clock and runs what fell due.
  void Update(double deltaSec);
  double Now() const { return now_; }

 private:
  Scheduler() = default;
  struct Entry {
    Id id;
    double due;
    std::function<bool()> condition;  // set for WaitUntil
    std::function<void()> fn;
    NodeRef bound;
  };
  Id Add(Entry entry);

  std::vector<Entry> entries_;
  std::vector<Entry> running_;  // due in the current update, not yet run
  double now_ = 0.0;
  Id nextId_ = 1;
};

}  // namespace engine
