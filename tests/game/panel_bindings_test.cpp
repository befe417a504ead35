// Every panel a layer registers is built from its layout and finds every
// widget it binds, its attached sub-panels included: a renamed node in a
// layout fails here, not on a player's screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/panels/PanelService.h"
#include "app/GameLayers.h"
#include "view_fixture.h"

namespace gametest {
namespace {

using engine::PanelService;

class PanelBindings : public ViewFixture {};

std::string Names(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return list;
}

TEST_F(PanelBindings, EveryRegisteredPanelFindsEveryWidgetItBinds) {
  engine::Preferences::SetInt("IsNewPlayer", 0);
  stowlark::InstallGameLayers();
  auto& panels = PanelService::Instance();
  const std::vector<std::string> names = panels.RegisteredNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    engine::Panel* panel = panels.Open(name, nullptr, engine::Layer::Common);
    ASSERT_NE(panel, nullptr) << name << " does not open; its layout lacks " << Names(panels.BindingFailures(name));
    host_.Step();  // first activations bind the rest
    EXPECT_EQ(panels.BindingFailures(name), std::vector<std::string>{}) << name;
    EXPECT_EQ(panel->MissingBindings(), std::vector<std::string>{}) << name;
    for (engine::Panel* sub : panels.AttachedTo(*panel))
      EXPECT_EQ(sub->MissingBindings(), std::vector<std::string>{}) << name << " / " << sub->Name();
    panel->Close();
    host_.Step();
  }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// The get-coin reward reaches the flights through the architecture and the
// screens through Instance(): one object, so one holder of flying icons.
TEST_F(PanelBindings, TheViewSystemIsOneObjectHoweverItIsReached) {
  EXPECT_EQ(&stowlark::UIViewSystem::Instance(), &stowlark::Stowlark::Interface().GetSystem<stowlark::UIViewSystem>());
}

}  // namespace
}  // namespace gametest
