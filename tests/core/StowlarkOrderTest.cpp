// The order in which Stowlark registers and initialises the systems of the
// layers above the core: the app's order first, then install order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "CoreFixture.h"
#include "core/Stowlark.h"

namespace {

// Shared by both systems, whose OnInit calls append to it, so its content is the order of
// initialisation. It has to be emptied before each start that is compared.
std::vector<std::string> inits;

struct SystemA : engine::System {
  void OnInit() override { inits.push_back("A"); }
};
struct SystemB : engine::System {
  void OnInit() override { inits.push_back("B"); }
};

class StowlarkOrderTest : public CoreFixture {
 protected:
  // The order and the factories are static state of Stowlark and would otherwise carry over into
  // later tests of the same process.
  void TearDown() override {
    stowlark::Stowlark::SetOrder({});
    stowlark::Stowlark::SetFactory<SystemA>(nullptr);
    stowlark::Stowlark::SetFactory<SystemB>(nullptr);
    CoreFixture::TearDown();
  }
};

TEST_F(StowlarkOrderTest, TheAppsOrderComesFirstThenTheOrderOfInstalling) {
  // Systems the order does not name follow in install order: with only SystemB named, B comes
  // first and then A.
  const struct {
    const char* name;
    std::vector<std::type_index> order;
    bool replaceA;
    std::vector<std::string> inits;
  } cases[] = {
      {"install order", {}, false, {"A", "B"}},
      {"the app's order", {typeid(SystemB), typeid(SystemA)}, false, {"B", "A"}},
      {"an order naming one of them", {typeid(SystemB)}, false, {"B", "A"}},
      {"a replaced factory keeps its place", {}, true, {"A", "B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Providing a system again keeps its old place, so both factories are removed first to let
    // each case install from an empty start.
    stowlark::Stowlark::SetFactory<SystemA>(nullptr);
    stowlark::Stowlark::SetFactory<SystemB>(nullptr);
    stowlark::Stowlark::Provide<SystemA>();
    stowlark::Stowlark::Provide<SystemB>();
    if (c.replaceA) stowlark::Stowlark::Provide<SystemA>();
    stowlark::Stowlark::SetOrder(c.order);
    // Order and factories take effect when the architecture is built, so the running one is
    // dropped and Interface() builds the next.
    stowlark::Stowlark::ResetForTests();
    inits.clear();
    auto& architecture = stowlark::Stowlark::Interface();
    EXPECT_EQ(inits, c.inits);
    EXPECT_TRUE(architecture.HasSystem<SystemA>());
    EXPECT_TRUE(architecture.HasSystem<SystemB>());
  }
}

TEST_F(StowlarkOrderTest, AnOrderNamingASystemTwiceIsRefused) {
  // The repeat is refused by SetOrder itself, before any architecture is built from it.
  EXPECT_THROW(stowlark::Stowlark::SetOrder({typeid(SystemA), typeid(SystemB), typeid(SystemA)}), std::logic_error);
}

TEST_F(StowlarkOrderTest, ASystemLeftOutIsNotRegisteredAndAskingForItFailsLoudly) {
  stowlark::Stowlark::Provide<SystemA>();
  // A null factory takes SystemB out of the set, so the start succeeds without it and only the
  // request for it throws.
  stowlark::Stowlark::SetFactory<SystemB>(nullptr);
  stowlark::Stowlark::ResetForTests();
  auto& architecture = stowlark::Stowlark::Interface();
  EXPECT_TRUE(architecture.HasSystem<SystemA>());
  EXPECT_THROW(architecture.GetSystem<SystemB>(), std::logic_error);
}

}  // namespace
