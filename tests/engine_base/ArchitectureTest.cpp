/*
 * Runs the engine's Architecture container through four scenarios: initialisation order, nested
 * commands, failed lookups and double registration, and a registration after start-up. The small
 * systems and commands below append their names to one shared log, and the tests compare it with
 * an exact sequence. A test that reads the log must clear it first, because it outlives each test.
 */
#include "engine/framework/Architecture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> g_log;

struct Storage : engine::Utility {
  int reads = 0;
};

struct Third;
struct First : engine::System {
  void OnInit() override {
    g_log.push_back("First");
    GetUtility<Storage>().reads++;
  }
};
struct Second : engine::System {
  void OnInit() override {
    // Earlier systems are initialised, later ones are registered.
    g_log.push_back("Second");
    GetSystem<First>();
    LookUpThird();
  }
  // Only declared here: the body needs Third, which is still incomplete at this point, so it
  // follows that type's definition.
  void LookUpThird();
};
struct Third : engine::System {
  void OnInit() override { g_log.push_back("Third"); }
};
void Second::LookUpThird() { GetSystem<Third>(); }

struct Inner : engine::Command {
  void OnExecute() override { g_log.push_back("inner"); }
};
struct Outer : engine::Command {
  void OnExecute() override {
    g_log.push_back("outer-begin");
    SendCommand(Inner{});
    g_log.push_back("outer-end");
  }
};
struct Query : engine::QueryCommand<int> {
  // With no First registered, reads stays 0 and the result is 41, which cannot be mistaken for a
  // default zero.
  void OnExecute() override { result = GetUtility<Storage>().reads + 41; }
};
}  // namespace

TEST(Architecture, InitialisesOnceInRegistrationOrderAfterTheLastRegistration) {
  g_log.clear();
  engine::Architecture arch;
  arch.RegisterSystem<First>(std::make_unique<First>());
  arch.RegisterSystem<Second>(std::make_unique<Second>());
  arch.RegisterSystem<Third>(std::make_unique<Third>());
  // First uses Storage in OnInit, yet Storage may come last, because no OnInit runs before
  // InitAll.
  arch.RegisterUtility<Storage>(std::make_unique<Storage>());
  EXPECT_TRUE(g_log.empty());
  arch.InitAll();
  // A repeat must change nothing; running OnInit again would double the log and raise reads to 2.
  arch.InitAll();
  EXPECT_EQ(g_log, (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(arch.GetUtility<Storage>().reads, 1);
}

TEST(Architecture, NestedCommandCompletesBeforeTheOuterContinues) {
  g_log.clear();
  engine::Architecture arch;
  arch.RegisterUtility<Storage>(std::make_unique<Storage>());
  arch.SendCommand(Outer{});
  EXPECT_EQ(g_log, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
  EXPECT_EQ(arch.SendQuery(Query{}), 41);
}

TEST(Architecture, MissingSystemOrDoubleRegistrationIsAnError) {
  engine::Architecture arch;
  EXPECT_THROW(arch.GetSystem<First>(), std::logic_error);
  arch.RegisterSystem<Third>(std::make_unique<Third>());
  EXPECT_THROW(arch.RegisterSystem<Third>(std::make_unique<Third>()), std::logic_error);
}

TEST(Architecture, SystemRegisteredAfterInitIsInitialisedAtOnce) {
  g_log.clear();
  engine::Architecture arch;
  arch.InitAll();
  arch.RegisterSystem<Third>(std::make_unique<Third>());
  EXPECT_EQ(g_log, (std::vector<std::string>{"Third"}));
}
