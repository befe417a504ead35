/*
 * Forwards a host's calls to the panel service: sizes and pointer input go in, the UI root and the
 * fitted canvas come out. Each function that dispatches input opens a FileSystem::Change on its
 * stack first, so the change spans the whole dispatch and ends on return. The quit request does
 * not touch the panels; it is one flag that is set, polled and cleared here.
 */
#include "engine/app/Stage.h"

#include "engine/platform/FileSystem.h"

#include "engine/panels/PanelService.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"

namespace engine {

Node& Stage::Root() { return PanelService::Instance().UIRoot(); }

void Stage::Resize(int widthPx, int heightPx) { PanelService::Instance().SetScreenSize(widthPx, heightPx); }

CanvasView Stage::View() {
  const Canvas& canvas = PanelService::Instance().GetCanvas();
  CanvasView view;
  view.scale = canvas.ScaleFactor();
  view.area = canvas.VisibleArea();
  view.canvasWidth = canvas.Size().x;
  return view;
}

// Each input event's handlers write as one change (a tap that moves to the
// next level writes the slots, the board and the preferences together).
void Stage::PointerDown(Vec2 canvas) {
  FileSystem::Change change;
  PanelService::Instance().Input().PointerDown(canvas);
}
void Stage::PointerMove(Vec2 canvas) {
  FileSystem::Change change;
  PanelService::Instance().Input().PointerMove(canvas);
}
void Stage::PointerUp(Vec2 canvas) {
  FileSystem::Change change;
  PanelService::Instance().Input().PointerUp(canvas);
}
void Stage::PointerCancel() {
  FileSystem::Change change;
  PanelService::Instance().Input().PointerCancel();
}
bool Stage::Back() {
  FileSystem::Change change;
  return PanelService::Instance().Input().Back();
}

bool Stage::TypeText(const std::string& utf8) {
  // Tested before the change is opened, so text that no field takes opens none.
  if (!InputField::Focused()) return false;
  FileSystem::Change change;
  InputField::TypeText(utf8);
  return true;
}

namespace {
bool& QuitFlag() {
  // Shared by the three functions below. Asking does not reset it: a request stands until
  // ClearQuitRequest.
  static bool requested = false;
  return requested;
}
}  // namespace

void Stage::RequestQuit() { QuitFlag() = true; }
bool Stage::QuitRequested() { return QuitFlag(); }
void Stage::ClearQuitRequest() { QuitFlag() = false; }

}  // namespace engine
