#include "engine/app/Frame.h"

#include "engine/framework/FrameEvent.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/assets/Animator.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Node.h"

namespace engine {

namespace {
bool stepping = false;
}

bool Frame::IsStepping() { return stepping; }

void Frame::Step(double deltaSec) {
  if (stepping) {
    Log::Error("Frame::Step called inside a frame; ignored");
    return;
  }
  // Away from the screen nothing runs: no timers, tweens or combo window.
  if (Time::IsPaused()) return;
  stepping = true;
  // What the frame's logic writes is committed as one change at its end.
  FileSystem::Change change;
  if (deltaSec < 0) deltaSec = 0;
  deltaSec = Time::TakeFrameDelta(deltaSec);
  Time::BeginFrame(deltaSec);
  PanelService::Instance().RunFirstActivations();
  FrameEvent::Send(static_cast<float>(deltaSec));
  Scheduler::Instance().Update(deltaSec);
  TweenManager::Instance().Update(deltaSec);
  Animator::UpdateAll(deltaSec);
  GridLayout::LayoutAll();
  PanelService::Instance().FlushPendingCloses();
  Node::FlushDestroyQueue();
  stepping = false;
}

}  // namespace engine
