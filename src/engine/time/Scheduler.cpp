#include "engine/time/Scheduler.h"

#include "engine/ui/Node.h"

#include <algorithm>

namespace engine {

namespace {
// Tolerance so that a call due after 0.5 s runs on the frame that reaches
// 0.5 s even when the frame times add up to 0.49999999.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler& Scheduler::Instance() {
  static Scheduler scheduler;
  return scheduler;
}

Scheduler::Id Scheduler::Add(Entry entry) {
  entry.id = nextId_++;
  const Id id = entry.id;
  entries_.push_back(std::move(entry));
  return id;
}

Scheduler::Id Scheduler::After(double seconds, std::function<void()> fn, NodeRef bound) {
  return Add({0, now_ + std::max(0.0, seconds), nullptr, std::move(fn), bound});
}

Scheduler::Id Scheduler::NextFrame(std::function<void()> fn, NodeRef bound) {
  return Add({0, now_, nullptr, std::move(fn), bound});
}

Scheduler::Id Scheduler::WaitUntil(std::function<bool()> condition, std::function<void()> fn, NodeRef bound) {
  return Add({0, now_, std::move(condition), std::move(fn), bound});
}

bool Scheduler::Cancel(Id id) {
  for (auto& e : running_) {
    if (e.id == id && e.fn) {
      e.fn = nullptr;  // an earlier call of this frame cancels a later one
      return true;
    }
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

int Scheduler::CancelTree(const Node& root) {
  auto inTree = [&root](const Entry& e) {
    const Node* node = e.bound.Get();
    return node && (node == &root || node->IsChildOf(root));
  };
  int cancelled = 0;
  for (auto& e : running_)
    if (e.fn && inTree(e)) {
      e.fn = nullptr;
      ++cancelled;
    }
  cancelled += static_cast<int>(std::erase_if(entries_, inTree));
  return cancelled;
}

void Scheduler::CancelAll() {
  entries_.clear();
  for (auto& e : running_) e.fn = nullptr;
}

bool Scheduler::IsPending(Id id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

void Scheduler::Update(double deltaSec) {
  now_ += deltaSec;
  const Id firstNew = nextId_;  // made during this update: next frame
  std::vector<Entry>& due = running_;
  due.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    const bool ready = it->id < firstNew && it->due <= now_ + kEpsilon;
    const bool gone = it->bound.WasSet() && !it->bound;
    if (gone) {
      it = entries_.erase(it);
    } else if (ready && !it->condition) {
      due.push_back(std::move(*it));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
  for (size_t i = 0; i < due.size(); ++i) {
    if (due[i].bound.WasSet() && !due[i].bound) continue;  // an earlier call removed its node
    if (auto fn = std::move(due[i].fn)) fn();
  }
  due.clear();
  // Conditions run after the timed calls, in the order they were made.
  std::vector<Id> waiting;
  for (auto& e : entries_)
    if (e.condition && e.id < firstNew) waiting.push_back(e.id);
  for (Id id : waiting) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;  // cancelled by an earlier call
    if (it->bound.WasSet() && !it->bound) {
      entries_.erase(it);
      continue;
    }
    if (!it->condition()) continue;
    // The condition may have scheduled or cancelled entries: find it again.
    it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;
    auto fn = std::move(it->fn);
    entries_.erase(it);
    if (fn) fn();
  }
}

}  // namespace engine
