#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The listener list of a widget (onClick, onValueChanged). Listeners run in
// the order added; a listener may add or remove listeners while the event
// runs (the change applies from the next Invoke). Bindings are "replaced,
// not stacked": RemoveAllListeners() then AddListener(...).
template <typename... Args>
class ActionEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  ActionEvent() = default;
  // Copies start empty: runtime listeners belong to the original widget.
  ActionEvent(const ActionEvent&) {}
  ActionEvent& operator=(const ActionEvent&) { return *this; }

  ListenerId AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    const auto snapshot = listeners_;  // listeners may edit the list
    for (auto& e : snapshot) (*e.fn)(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
