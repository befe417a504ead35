/*
 * Checks when a BindableProperty calls its callbacks and when it stays silent. SetValue compares
 * the new value with the held one and notifies on a difference, Notify calls without a comparison,
 * and SetValueWithoutEvent stores without calling. Callbacks run synchronously inside the setter,
 * so plain local counters and logs show both the number and the order of calls.
 */
#include "engine/framework/BindableProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::BindableProperty;

TEST(BindableProperty, EqualValueNotifiesNobody) {
  BindableProperty<int> p(3);
  int calls = 0;
  p.Register([&](const int&) { ++calls; });
  p.SetValue(3);
  EXPECT_EQ(calls, 0);
  p.SetValue(4);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(p.Value(), 4);
}

TEST(BindableProperty, ListEqualityIsIdentity) {
  using List = std::shared_ptr<std::vector<int>>;
  // The value is a shared pointer, so equality compares addresses and not the numbers in the list.
  BindableProperty<List> p(std::make_shared<std::vector<int>>(std::vector<int>{1, 2}));
  int calls = 0;
  p.Register([&](const List&) { ++calls; });

  p.Value()->push_back(3);  // in place: nobody hears
  p.SetValue(p.Value());    // same object: still nobody
  EXPECT_EQ(calls, 0);

  p.SetValue(std::make_shared<std::vector<int>>(*p.Value()));  // equal content, new object
  EXPECT_EQ(calls, 1);

  // The value is unchanged here, so the second call comes from Notify alone.
  p.Notify();
  EXPECT_EQ(calls, 2);
}

TEST(BindableProperty, RegisterWithInitValueCallsAtOnceAndUnregisterStops) {
  BindableProperty<std::string> p(std::string("a"));
  std::vector<std::string> seen;
  auto handle = p.RegisterWithInitValue([&](const std::string& v) { seen.push_back(v); });
  p.SetValue("b");
  handle.UnRegister();
  handle.UnRegister();  // idempotent
  p.SetValue("c");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST(BindableProperty, SilentSetterChangesWithoutNotifying) {
  BindableProperty<int> p(1);
  int calls = 0;
  p.Register([&](const int&) { ++calls; });
  p.SetValueWithoutEvent(9);
  EXPECT_EQ(p.Value(), 9);
  EXPECT_EQ(calls, 0);
}

TEST(BindableProperty, NestedSettersCompleteInsideTheOuterOneInRegistrationOrder) {
  BindableProperty<int> a(0), b(0);
  std::vector<std::string> log;
  a.Register([&](const int& v) {
    log.push_back("a1:" + std::to_string(v));
    // This setter runs b's callback to its end before returning: 2 * 10 logs "b:20" between the
    // two a1 entries, and a2 follows after that.
    b.SetValue(v * 10);
    log.push_back("a1-after-b");
  });
  a.Register([&](const int& v) { log.push_back("a2:" + std::to_string(v)); });
  b.Register([&](const int& v) { log.push_back("b:" + std::to_string(v)); });
  a.SetValue(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1:2", "b:20", "a1-after-b", "a2:2"}));
}

TEST(BindableProperty, CallbackMayUnregisterItselfAndOthersDuringNotify) {
  BindableProperty<int> p(0);
  int first = 0, second = 0;
  // Declared before the callbacks, which capture both handles by reference and use them after h2
  // has been assigned.
  engine::Unregister h1, h2;
  h1 = p.Register([&](const int&) {
    ++first;
    h1.UnRegister();
    h2.UnRegister();
  });
  h2 = p.Register([&](const int&) { ++second; });
  p.SetValue(1);
  p.SetValue(2);
  EXPECT_EQ(first, 1);
  // second was still registered when the notification began, but it is removed before its turn and
  // must be skipped.
  EXPECT_EQ(second, 0);
  EXPECT_EQ(p.CallbackCount(), 0u);
}
