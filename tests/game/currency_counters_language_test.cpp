// The counters write amounts as the language does and read them back.
#include <gtest/gtest.h>

#include "engine/platform/Language.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/CurrencyCounters.h"

namespace {

// Shows an amount in a text node under each language and parses it back, so that grouping marks
// added for display do not spoil the number read.
TEST(CurrencyCountersLanguage, AmountsAreWrittenAsTheLanguageWritesThemAndReadBack) {
  const struct {
    const char* language;
    // The fraction is cut off, not rounded: 12345.7 shows as 12345, where rounding would give
    // 12346.
    float value;
    const char* shown;
    int read;
  } cases[] = {{"zh", 12345.7f, "12345", 12345}, {"en", 12345.7f, "12,345", 12345}, {"en", 999.0f, "999", 999}};
  for (const auto& c : cases) {
    ASSERT_TRUE(engine::Language::Set(c.language));
    auto counter = engine::Node::Create("counter");
    counter->AddComponent<engine::Text>();
    stowlark::ShowCounterNumber(counter.get(), c.value);
    EXPECT_EQ(counter->GetComponent<engine::Text>()->text, c.shown) << c.language;
    EXPECT_EQ(stowlark::ShownNumber(engine::NodeRef(counter.get())), c.read) << c.language;
  }
  // The language is global state, so it is reset for the tests that follow.
  engine::Language::Reset();
}

}  // namespace
