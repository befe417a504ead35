#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/framework/Event.h"

namespace engine {

namespace detail {
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

// An observable value. Setting an equal value notifies nobody; for
// container-valued properties the value is held through a shared_ptr and
// equality is the identity of the container, so editing the current list in
// place notifies nobody until Notify() is called.
template <typename T>
class BindableProperty {
 public:
  using Callback = std::function<void(const T&)>;

  BindableProperty() = default;
  explicit BindableProperty(T initial) : value_(std::move(initial)) {}
  BindableProperty(const BindableProperty&) = delete;
  BindableProperty& operator=(const BindableProperty&) = delete;

  const T& Value() const { return value_; }
  T& MutableValue() { return value_; }

  // Sets the value and notifies every callback, unless it is equal.
  void SetValue(T newValue) {
    if (Equal(value_, newValue)) return;
    value_ = std::move(newValue);
    changed_.Send(value_);
  }

  // Changes the value without notifying.
  void SetValueWithoutEvent(T newValue) { value_ = std::move(newValue); }

  // Calls every callback with the current value.
  void Notify() { changed_.Send(value_); }

  Unregister Register(Callback cb) { return changed_.Register(std::move(cb)); }

  // Registers and calls the callback at once with the current value.
  Unregister RegisterWithInitValue(Callback cb) {
    auto copy = cb;
    auto handle = changed_.Register(std::move(cb));
    copy(value_);
    return handle;
  }

  size_t CallbackCount() const { return changed_.Count(); }

 private:
  static bool Equal(const T& a, const T& b) {
    if constexpr (detail::IsSharedPtr<T>::value) {
      return a.get() == b.get();
    } else {
      return a == b;
    }
  }

  T value_{};
  Event<const T&> changed_;
};

}  // namespace engine
