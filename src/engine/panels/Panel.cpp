#include "engine/panels/Panel.h"

#include "engine/panels/PanelService.h"
#include "engine/ui/Node.h"

namespace engine {

Node& Panel::Root() const { return *root_.Get(); }

void Panel::Show() {
  if (service_) service_->Show(*this);
}

void Panel::Hide() {
  if (service_) service_->Hide(*this);
}

void Panel::Close() {
  if (service_) service_->Close(*this);
}

}  // namespace engine
