#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Architecture;

// Base of every system: one area of state, initialised once by the
// architecture after the last registration.
class System {
 public:
  virtual ~System() = default;
  virtual void OnInit() {}

  Architecture& GetArchitecture() const { return *architecture_; }
  template <typename T>
  T& GetSystem() const;
  template <typename T>
  T& GetUtility() const;

 private:
  friend class Architecture;
  Architecture* architecture_ = nullptr;
};

// Base of the single utility (storage).
class Utility {
 public:
  virtual ~Utility() = default;
};

// A command executes at once, on the caller's thread, when sent.
class Command {
 public:
  virtual ~Command() = default;
  virtual void OnExecute() = 0;

 protected:
  Architecture& GetArchitecture() const { return *architecture_; }
  template <typename T>
  T& GetSystem() const;
  template <typename T>
  T& GetUtility() const;
  template <typename C>
  void SendCommand(C&& command) const;

 private:
  friend class Architecture;
  Architecture* architecture_ = nullptr;
};

// A command that returns a value to its sender.
template <typename R>
class QueryCommand : public Command {
 public:
  R result{};
};

// Registry of systems and one utility, by type. Systems are initialised in
// registration order once InitAll() runs; a system registered afterwards is
// initialised at once.
class Architecture {
 public:
  virtual ~Architecture() = default;

  template <typename Interface, typename Impl = Interface>
  Impl& RegisterSystem(std::unique_ptr<Impl> system) {
    Impl& ref = *system;
    system->architecture_ = this;
    const auto key = std::type_index(typeid(Interface));
    if (systems_.count(key)) throw std::logic_error(std::string("system registered twice: ") + typeid(Interface).name());
    systems_[key] = system.get();
    order_.push_back(std::move(system));
    if (initialised_) ref.OnInit();
    return ref;
  }

  template <typename Interface, typename Impl>
  Impl& RegisterUtility(std::unique_ptr<Impl> utility) {
    Impl& ref = *utility;
    utilityKey_ = std::type_index(typeid(Interface));
    utility_ = std::move(utility);
    return ref;
  }

  template <typename T>
  T& GetSystem() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it == systems_.end()) throw std::logic_error(std::string("system not registered: ") + typeid(T).name());
    return *static_cast<T*>(it->second);
  }

  template <typename T>
  bool HasSystem() const {
    return systems_.count(std::type_index(typeid(T))) != 0;
  }

  template <typename T>
  T& GetUtility() {
    if (!utility_ || utilityKey_ != std::type_index(typeid(T)))
      throw std::logic_error(std::string("utility not registered: ") + typeid(T).name());
    return *dynamic_cast<T*>(utility_.get());
  }

  // Executes the command at once; nested sends complete before this returns.
  template <typename C>
  void SendCommand(C&& command) {
    command.architecture_ = this;
    command.OnExecute();
  }

  // Executes a query command and returns its result.
  template <typename C>
  auto SendQuery(C&& command) {
    SendCommand(command);
    return std::move(command.result);
  }

  // Calls OnInit of every registered system, in registration order, once.
  void InitAll() {
    if (initialised_) return;
    initialised_ = true;
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->OnInit();
  }

  bool IsInitialised() const { return initialised_; }

 private:
  std::unordered_map<std::type_index, System*> systems_;
  std::vector<std::unique_ptr<System>> order_;
  std::unique_ptr<Utility> utility_;
  std::type_index utilityKey_ = std::type_index(typeid(void));
  bool initialised_ = false;
};

template <typename T>
T& System::GetSystem() const { return architecture_->GetSystem<T>(); }
template <typename T>
T& System::GetUtility() const { return architecture_->GetUtility<T>(); }
template <typename T>
T& Command::GetSystem() const { return architecture_->GetSystem<T>(); }
template <typename T>
T& Command::GetUtility() const { return architecture_->GetUtility<T>(); }
template <typename C>
void Command::SendCommand(C&& command) const { architecture_->SendCommand(std::forward<C>(command)); }

}  // namespace engine
