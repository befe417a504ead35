/*
 * Connects the tutorial to the rest of the program and reports its state for the automation dump.
 * Registration puts the system, the panel and the box set-up handler in place; the dump later
 * reads the step from the system and the rest from the open guide panel.
 */
#include "tutorial/TutorialLayer.h"

#include <nlohmann/json.hpp>

#include "core/Stowlark.h"
#include "engine/app/StateDump.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/StoragePanel.h"
#include "tutorial/GuidePanel.h"
#include "tutorial/GuidePlayHooks.h"
#include "tutorial/GuideSystem.h"

namespace stowlark {

namespace {

nlohmann::ordered_json DumpGuide() {
  nlohmann::ordered_json out;
  out["step"] = Stowlark::Exists() ? Stowlark::Interface().GetSystem<GuideSystem>().GuideStepNumber.Value() : 0;
  GuidePanel* panel = GuidePanel::Current();
  out["open"] = panel != nullptr;
  // Without a guide panel the section holds just the step and the open flag.
  if (!panel) return out;
  // A guide suspended behind a blocking screen counts as not shown.
  out["shown"] = panel->IsShown() && !panel->IsSuspended();
  out["guideId"] = panel->GuideID();
  out["guiding"] = panel->IsGuiding();
  out["lifted"] = panel->IsLifted();
  out["dialogueShown"] = panel->DialogueShown();
  out["arrowShown"] = panel->ArrowShown();
  engine::Node* target = panel->Target();
  out["target"] = target ? target->name : "";
  out["targetParent"] = target && target->Parent() ? target->Parent()->name : "";
  out["line"] = panel->Line();
  const GuideController& mask = const_cast<GuidePanel*>(panel)->Mask();
  const engine::Rect hole = mask.Shape().HoleCanvasRect();
  out["maskTarget"] = mask.target ? mask.target->name : "";
  out["maskBlocks"] = mask.mask && mask.mask->raycastTarget;
  out["hole"] = {hole.x, hole.y, hole.w, hole.h};
  out["skipShown"] = panel->SkipShown();
  return out;
}

}  // namespace

void RegisterTutorialLayer() {
  GuideSystem::Install();
  auto& panels = engine::PanelService::Instance();
  panels.Register<GuidePanel>("GuidePanel");
  engine::StateDump::Register("guide", DumpGuide);
  // The handle outlives the call, so registering again first drops the earlier handler; otherwise
  // one box set-up would run the hook twice.
  static engine::Unregister boxesSetUp;
  boxesSetUp.UnRegister();
  boxesSetUp = StoragePanel::BoxesSetUp().Register([](StoragePanel& panel) { GuidePlayHooks::OnBoxesSetUp(panel); });
}

}  // namespace stowlark
