// Back from the background, a level in play waits behind the pause panel;
// a screen that was not in play is left as it was.
#include <gtest/gtest.h>

#include "engine/app/AppLifecycle.h"
#include "levelend_fixture.h"

namespace levelendtest {
namespace {

// A screen opened over the play screen.
class CoverPanel : public engine::Panel {};

class PlayReturnTest : public LevelEndFixture {
 protected:
  void TearDown() override {
    engine::AppLifecycle::Reset();
    LevelEndFixture::TearDown();
  }
  void AwayAndBack() {
    engine::AppLifecycle::EnterBackground();
    host_.Advance(1.0);
    engine::AppLifecycle::EnterForeground();
    host_.Advance(0.1);
  }
};

TEST_F(PlayReturnTest, InPlayTheReturnOpensThePausePanel) {
  OpenPanel();
  AwayAndBack();
  EXPECT_TRUE(Set().pause->IsShown());
  EXPECT_FALSE(Set().help->IsShown());
}

TEST_F(PlayReturnTest, OutOfPlayTheReturnLeavesTheScreenAsItWas) {
  const struct {
    const char* what;
    std::function<void(PlayReturnTest&)> before;
  } cases[] = {
      {"the help panel is open", [](PlayReturnTest& t) { t.Click("btnHelp"); }},
      {"the level is won", [](PlayReturnTest& t) { t.Win(); }},
      {"another screen lies above", [](PlayReturnTest&) {
         engine::PanelService::Instance().Open<CoverPanel>(nullptr, engine::Layer::Popup);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenPanel();
    c.before(*this);
    AwayAndBack();
    EXPECT_FALSE(Set().pause->IsShown());
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace levelendtest
