#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/framework/Unregister.h"

namespace engine {

// A list of callbacks called synchronously in registration order. Callbacks
// may register or unregister others while the event is being sent: removed
// ones are skipped, added ones run from the next send on.
template <typename... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Unregister Register(Callback cb) {
    auto id = nextId_++;
    entries_->push_back({id, std::make_shared<Callback>(std::move(cb))});
    std::weak_ptr<std::vector<Entry>> weak = entries_;
    return Unregister([weak, id] {
      if (auto entries = weak.lock()) {
        for (auto& e : *entries)
          if (e.id == id) e.cb.reset();
      }
    });
  }

  void Send(Args... args) {
    auto entries = entries_;  // keep alive if the owner dies inside a callback
    const size_t count = entries->size();
    for (size_t i = 0; i < count && i < entries->size(); ++i) {
      auto cb = (*entries)[i].cb;  // copy: a callback may unregister itself
      if (cb) (*cb)(args...);
    }
    Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (auto& e : *entries_) n += e.cb ? 1 : 0;
    return n;
  }

  void Clear() { entries_->clear(); }

 private:
  struct Entry {
    uint64_t id;
    std::shared_ptr<Callback> cb;
  };

  void Compact() {
    auto& v = *entries_;
    std::erase_if(v, [](const Entry& e) { return !e.cb; });
  }

  std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
  uint64_t nextId_ = 1;
};

}  // namespace engine
