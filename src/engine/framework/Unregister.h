#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Handle returned by every registration; calling UnRegister() drops the
// callback. Handles are copyable and idempotent.
class Unregister {
 public:
  Unregister() = default;
  explicit Unregister(std::function<void()> undo)
      : undo_(std::make_shared<std::function<void()>>(std::move(undo))) {}

  // Drops the registration; harmless when already dropped.
  void UnRegister() {
    if (undo_ && *undo_) {
      auto fn = std::move(*undo_);
      *undo_ = nullptr;
      fn();
    }
  }

 private:
  std::shared_ptr<std::function<void()>> undo_;
};

// Collects registrations to drop together (a panel drops its own when it is
// destroyed).
class UnregisterList {
 public:
  void Add(Unregister handle) { handles_.push_back(std::move(handle)); }
  void UnRegisterAll() {
    auto handles = std::move(handles_);
    handles_.clear();
    for (auto& h : handles) h.UnRegister();
  }
  ~UnregisterList() { UnRegisterAll(); }

 private:
  std::vector<Unregister> handles_;
};

}  // namespace engine
