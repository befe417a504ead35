/*
 * Breaks text with a toy measure of 10 px per code point and compares the lines, joined by bars,
 * with expected ones. Width then depends on the count alone, so a limit says directly how many
 * characters fit. The first two tests hold words and punctuation together; the last covers units
 * too wide for a line, which must be split and reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LineBreaker.h"

namespace {

using engine::LineBreaker;
using engine::RichText;

// Every code point is 10 px wide, so a limit of 40 holds four of them.
int TenPerCodePoint(const std::string& text, size_t) { return 10 * int(RichText::CodePointCount(text)); }

// The lines joined by "|".
std::string Lines(const LineBreaker::Result& r) {
  std::string out;
  for (size_t i = 0; i < r.lines.size(); ++i) {
    if (i) out += '|';
    // Pieces are run together without a mark, so a change of run within a line does not show.
    for (const auto& piece : r.lines[i].pieces) out += piece.text;
  }
  return out;
}

LineBreaker::Result Break(std::vector<std::string> runs, int limitPx) {
  std::vector<RichText::Run> rich;
  // Each string becomes a run of its own, as a change of colour would make it.
  for (auto& text : runs) rich.push_back({std::move(text), {}, false});
  return LineBreaker::Break(rich, limitPx, TenPerCodePoint);
}

TEST(LineBreaker, BreaksBetweenWordsAndCharactersButNeverBeforeClosingNorAfterOpeningPunctuation) {
  const struct {
    const char* why;
    std::vector<std::string> runs;
    int limitPx;
    const char* lines;
  } cases[] = {
      {"ideographs fill each line", {"一二三四五六"}, 40, "一二三四|五六"},
      {"no wrapping without a limit", {"一二三四五六"}, 0, "一二三四五六"},
      {"a comma never starts a line", {"收纳整理，好的"}, 40, "收纳整|理，好的"},
      {"a full stop never stands alone", {"一二三四。"}, 40, "一二三|四。"},
      {"an opening bracket never ends a line", {"一二三（四）"}, 40, "一二三|（四）"},
      {"corner quotes stay with their words", {"他说「好」"}, 30, "他说|「好」"},
      {"punctuation in another colour stays with the character before it", {"一二三", "，四"}, 30, "一二|三，四"},
      {"ASCII punctuation after an ideograph", {"一二三!"}, 30, "一二|三!"},
      {"explicit line breaks", {"一二\n三"}, 0, "一二|三"},
      {"English breaks between words and swallows the space", {"tidy boxes"}, 60, "tidy|boxes"},
      {"English quotes stay with their word", {"the “Song” is"}, 80, "the|“Song”|is"},
      {"English punctuation is part of its word", {"yes, it is"}, 40, "yes,|it|is"},
  };
  // With a limit of 30, the runs "一二三" and "，四" give "一二|三，四": the comma would come fourth, may
  // not start the next line, and so takes "三" down with it.
  for (const auto& c : cases) {
    const LineBreaker::Result r = Break(c.runs, c.limitPx);
    EXPECT_EQ(Lines(r), c.lines) << c.why;
    EXPECT_FALSE(r.splitUnit) << c.why;
    // A limit of 0 means no wrapping, so such rows have no width to keep to.
    for (const auto& line : r.lines)
      if (c.limitPx > 0) EXPECT_LE(line.width, c.limitPx) << c.why;
  }
}

TEST(LineBreaker, TheClosingAndOpeningPunctuationOfChineseTextKeepsToItsCharacter) {
  for (const char* closing : {"。", "，", "、", "！", "？", "）", "」", "』", "…", "：", "；", "”"}) {
    ASSERT_TRUE(LineBreaker::MayNotStartLine(closing)) << closing;
    // Two characters fit, so the mark comes third and pulls "二" down with it.
    EXPECT_EQ(Lines(Break({std::string("一二") + closing}, 20)), std::string("一|二") + closing) << closing;
  }
  for (const char* opening : {"（", "「", "『", "“", "《"}) {
    ASSERT_TRUE(LineBreaker::MayNotEndLine(opening)) << opening;
    // The mark would fit as the second character but may not end the line, so it moves down too.
    EXPECT_EQ(Lines(Break({std::string("一") + opening + "二"}, 20)), std::string("一|") + opening + "二") << opening;
  }
  for (const char* plain : {"一", "a", "1", " "}) {
    EXPECT_FALSE(LineBreaker::MayNotStartLine(plain)) << plain;
    EXPECT_FALSE(LineBreaker::MayNotEndLine(plain)) << plain;
  }
}

TEST(LineBreaker, AUnitWiderThanALineIsBrokenAndSaysSo) {
  const struct {
    const char* why;
    const char* text;
    int limitPx;
    const char* lines;
  } cases[] = {
      {"a word longer than a line", "aaaaaa", 30, "aaa|aaa"},
      {"a character and its full stop wider than the line", "好。", 10, "好|。"},
      {"the split word's first letters fill the line it starts on", "ab cdefgh", 40, "ab c|defg|h"},
  };
  // In "ab cdefgh" at 40 the word fits no line, so it starts in the room after "ab " with "c",
  // goes on with "defg" and leaves "h". In "好。" at 10 the punctuation rule gives way to the width.
  for (const auto& c : cases) {
    const LineBreaker::Result r = Break({c.text}, c.limitPx);
    EXPECT_EQ(Lines(r), c.lines) << c.why;
    EXPECT_TRUE(r.splitUnit) << c.why;
  }
}

}  // namespace
