#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/panels/Layer.h"
#include "engine/panels/Panel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputDispatcher.h"

namespace engine {

class Node;

// Opens, finds, shows, hides and closes panels by type, and owns the UI
// root: "UIRoot" (the canvas rectangle) with one child per layer
// ("Background", "Common", "Popup", "Top"), each stretched over the canvas.
// Panel roots go under their layer, so layers draw in order and later
// panels of a layer draw above earlier ones. The back key goes to the shown
// panels top-down until one handles it.
class PanelService {
 public:
  static PanelService& Instance();

  Node& UIRoot() { return *root_; }
  // Resolves a script path (Node::Find syntax) from the UI root. The layer
  // may be left out: "StartPanel/btnStart" finds the panel in whichever
  // layer holds it (top layer first), as does "Common/StartPanel/btnStart".
  Node* Find(std::string_view path) const { return FindPath(path, false); }
  // As Find, but only nodes active in the hierarchy match.
  Node* FindActive(std::string_view path) const { return FindPath(path, true); }
  Node& LayerNode(Layer layer);
  Canvas& GetCanvas() { return canvas_; }
  // The window's drawable size; resizes the canvas and the UI root.
  void SetScreenSize(int widthPx, int heightPx);
  InputDispatcher& Input() { return input_; }

  // Opens T at `layer` (or, when one is open already, opens it again:
  // new data, OnOpen, shown and brought to the front of its layer).
  template <typename T>
  T* Open(std::shared_ptr<PanelData> data = nullptr, Layer layer = Layer::Common) {
    if (T* open = Get<T>()) {
      Reopen(*open, std::move(data));
      return open;
    }
    auto panel = std::make_unique<T>();
    T* raw = panel.get();
    Adopt(std::move(panel), std::type_index(typeid(T)), ClassName(typeid(T).name()), std::move(data), layer);
    return raw;
  }
  // The open panel of type T (not closing), or null.
  template <typename T>
  T* Get() const {
    return dynamic_cast<T*>(Find(std::type_index(typeid(T))));
  }
  template <typename T>
  void Show() {
    if (T* p = Get<T>()) p->Show();
  }
  template <typename T>
  void Hide() {
    if (T* p = Get<T>()) p->Hide();
  }
  template <typename T>
  void Close() {
    if (T* p = Get<T>()) p->Close();
  }

  void Show(Panel& panel);
  void Hide(Panel& panel);
  void Close(Panel& panel);
  // Open panels (closing ones excluded) in drawing order: by layer, then
  // by sibling order inside the layer.
  std::vector<Panel*> OpenPanels() const;
  bool HandleBack();

  // Frame steps: first activations at the start of a frame, closes at its end.
  void RunFirstActivations();
  void FlushPendingCloses();
  // Closes every panel at once and rebuilds an empty UI root (tests).
  void Reset();

  // "ns::StartPanel" → "StartPanel".
  static std::string ClassName(const char* mangled);

 private:
  PanelService();
  struct Entry {
    std::type_index type;
    std::unique_ptr<Panel> panel;
  };
  Panel* Find(std::type_index type) const;
  Node* FindPath(std::string_view path, bool activeOnly) const;
  void Adopt(std::unique_ptr<Panel> panel, std::type_index type, std::string name, std::shared_ptr<PanelData> data,
             Layer layer);
  void Reopen(Panel& panel, std::shared_ptr<PanelData> data);
  void BuildRoot();
  void Destroy(Entry& entry);

  std::unique_ptr<Node> root_;
  Node* layers_[kLayerCount] = {};
  Canvas canvas_;
  InputDispatcher input_;
  std::vector<Entry> panels_;  // in opening order
};

}  // namespace engine
