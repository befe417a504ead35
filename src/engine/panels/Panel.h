#pragma once
#include <memory>
#include <string>

#include "engine/framework/Unregister.h"
#include "engine/panels/Layer.h"
#include "engine/panels/PanelData.h"
#include "engine/ui/NodeRef.h"

namespace engine {

class Node;
class PanelService;

// One screen. The panel service builds its node tree from the layout of
// the panel's own name (assets/layouts/NAME.json, NAME = the class name
// unless LayoutName() says otherwise) and calls the hooks:
//   OnInit(data) once → OnOpen(data) on every Open → OnShow; later OnHide /
//   OnShow as it is hidden and shown; OnFirstActivation once, at the start
//   of the first frame in which it is active; OnDestroy when it closes,
//   after which its registrations are dropped and its nodes destroyed.
class Panel {
 public:
  virtual ~Panel() = default;
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // The panel's root node (named after the panel).
  Node& Root() const;
  Layer GetLayer() const { return layer_; }
  bool IsShown() const { return shown_; }
  bool IsClosing() const { return closing_; }
  const std::string& Name() const { return name_; }
  PanelData* Data() const { return data_.get(); }
  // The data as the panel's own type, or null.
  template <typename T>
  T* DataAs() const {
    return dynamic_cast<T*>(data_.get());
  }

  // Drops the registration when the panel is destroyed.
  void UnregisterWhenDestroyed(Unregister handle) { registrations_.Add(std::move(handle)); }

  void Show();
  void Hide();
  // Closes at the end of the frame; the panel may call this on itself.
  void Close();

  // The layout to build; the class name by default.
  virtual std::string LayoutName() const { return name_; }

 protected:
  Panel() = default;

  virtual void OnInit(PanelData* /*data*/) {}
  virtual void OnOpen(PanelData* /*data*/) {}
  virtual void OnFirstActivation() {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnDestroy() {}
  // The back key; true when handled (panels are asked top-down).
  virtual bool OnBack() { return false; }

 private:
  friend class PanelService;
  PanelService* service_ = nullptr;
  NodeRef root_;
  Layer layer_ = Layer::Common;
  std::string name_;
  std::shared_ptr<PanelData> data_;
  bool shown_ = false;
  bool activated_ = false;
  bool closing_ = false;
  UnregisterList registrations_;
};

}  // namespace engine
