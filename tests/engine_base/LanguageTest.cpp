/*
 * Checks the way from catalogue bytes to translated text: parsing plural rules, reading MO files,
 * then choosing a language and formatting with it. The first tests work on strings in memory. The
 * fixture's tests write catalogues into a temporary assets folder, because the language state
 * finds them there by file name. That state is shared by the whole process, so it is reset around
 * each of those tests. Chinese is the language of the source texts and needs no catalogue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Language.h"
#include "engine/platform/MessageCatalogue.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PluralRule.h"
#include "engine/platform/Preferences.h"
#include "support/MoFile.h"
#include "support/TempDataDir.h"

namespace {

using engine::Language;
using engine::MessageCatalogue;
using engine::PluralRule;
using testsupport::MoFile;

const std::string kHeader = "Language: en\nPlural-Forms: nplurals=2; plural=(n != 1);\n";

// The entry with the empty message is the header that carries the plural rule. The \x04 parts a
// context from its message, and a NUL parts the singular from the plural.
std::string EnglishMo() {
  return MoFile({{"", kHeader},
                 {"开始游戏", "Play"},
                 {"关闭", "Close"},
                 {std::string("switch\x04") + "关闭", "Off"},
                 {std::string("{0} 秒\0{0} 秒", 13), std::string("{0} second\0{0} seconds", 22)},
                 {"未翻译", ""}});
}

TEST(PluralRule, PicksTheFormOfEachLanguagesRule) {
  struct Case {
    const char* rule;
    std::vector<std::pair<uint64_t, int>> forms;  // n -> form
  };
  const Case cases[] = {
      {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {101, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {25, 2}, {104, 1}}},
      {"nplurals=4; plural=n==1 ? 0 : n==2 ? 1 : !(n%5) ? 2 : 3;", {{1, 0}, {2, 1}, {10, 2}, {7, 3}}},
      // A rule pointing past the last form gets the last; a division by zero is 0.
      {"nplurals=2; plural=n;", {{0, 0}, {1, 1}, {9, 1}}},
      {"nplurals=2; plural=n/0 + n%0;", {{5, 0}}},
  };
  for (const Case& c : cases) {
    const auto rule = PluralRule::Parse(c.rule);
    ASSERT_TRUE(rule) << c.rule;
    for (auto [n, form] : c.forms) EXPECT_EQ(rule->FormFor(n), form) << c.rule << " n=" << n;
  }
}

TEST(PluralRule, RefusesRulesThatDoNotParse) {
  // This rule and the next are well formed but nested 5000 deep. The parser has to refuse them at
  // some depth, since following them by recursion could exhaust the stack.
  const std::string deep = "nplurals=2; plural=" + std::string(5000, '(') + "n" + std::string(5000, ')') + ";";
  std::string chain = "nplurals=2; plural=";
  for (int i = 0; i < 5000; ++i) chain += "n==1 ? 0 : ";
  chain += "1;";
  for (const std::string& rule : {std::string("plural=(n != 1);"), std::string("nplurals=2;"),
                                  std::string("nplurals=0; plural=0;"), std::string("nplurals=2; plural=(n != ;"),
                                  std::string("nplurals=2; plural=n ? 1;"), std::string("nplurals=2; plural=x;"), deep,
                                  chain})
    EXPECT_FALSE(PluralRule::Parse(rule)) << rule.substr(0, 60);
}

TEST(MessageCatalogue, FindsMessagesByContextAndPluralsByCount) {
  const auto catalogue = MessageCatalogue::Parse(EnglishMo());
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->Find("", "开始游戏"), "Play");
  EXPECT_EQ(catalogue->Find("", "关闭"), "Close");
  EXPECT_EQ(catalogue->Find("switch", "关闭"), "Off");
  // An unknown context does not fall back to the entry without one.
  EXPECT_FALSE(catalogue->Find("other", "关闭"));
  EXPECT_FALSE(catalogue->Find("", "没有的"));
  EXPECT_FALSE(catalogue->Find("", "未翻译"));  // an empty translation is none
  EXPECT_EQ(catalogue->FindPlural("", "{0} 秒", 1), "{0} second");
  // The singular text is the key; the count goes through the header's rule, where 3 != 1 picks
  // form 1.
  EXPECT_EQ(catalogue->FindPlural("", "{0} 秒", 3), "{0} seconds");
  EXPECT_EQ(catalogue->Plurals().Forms(), 2);
}

TEST(MessageCatalogue, RefusesBrokenFilesAndSaysWhy) {
  const std::string good = EnglishMo();
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string hugeCount = good;
  // In a MO header the number of messages starts at byte 8. This makes it more than 16 million,
  // which the file cannot hold, so the count must be checked against the size before it is used.
  hugeCount[8] = char(0xff), hugeCount[9] = char(0xff), hugeCount[10] = char(0xff);
  // The messages here are fine, yet a plural rule that does not parse makes the whole file
  // unusable.
  const std::string badRule = MoFile({{"", "Plural-Forms: nplurals=2; plural=(n !=;\n"}, {"开始游戏", "Play"}});
  for (const std::string& bytes : {std::string(), std::string("\xde\x12\x04\x95", 4), badMagic, hugeCount,
                                   good.substr(0, good.size() - 20), badRule}) {
    std::string why;
    EXPECT_FALSE(MessageCatalogue::Parse(bytes, &why)) << bytes.size();
    EXPECT_FALSE(why.empty());
  }
}

// The catalogues of a temporary assets folder, and a fresh data folder.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::Paths::AssetsDir();
    assets_ = data_.Path() / "assets";
    std::filesystem::create_directories(assets_ / "locale");
    engine::Paths::SetAssetsDir(assets_);
    Write("en", EnglishMo());
    // Comes last, so that the language state starts over with the new folder and its catalogue in
    // place.
    Language::Reset();
  }
  void TearDown() override {
    // The state is dropped while the temporary folder is still set, then the earlier path is put
    // back for other tests.
    Language::Reset();
    engine::Paths::SetAssetsDir(previous_);
  }
  void Write(const std::string& code, const std::string& bytes) {
    std::ofstream(assets_ / "locale" / (code + ".mo"), std::ios::binary) << bytes;
  }

  testsupport::TempDataDir data_;
  std::filesystem::path previous_, assets_;
};

TEST_F(LanguageTest, SwitchesToACatalogueAndTellsOnce) {
  std::vector<std::string> told;
  auto handle = Language::Changed().Register([&](const std::string& code) { told.push_back(code); });
  EXPECT_EQ(engine::Tr("开始游戏"), "开始游戏");
  ASSERT_TRUE(Language::Set("en"));
  // Choosing the current language succeeds, but told gets no second "en".
  EXPECT_TRUE(Language::Set("en"));  // no change, nothing told
  EXPECT_EQ(Language::Current(), "en");
  EXPECT_EQ(engine::Tr("开始游戏"), "Play");
  EXPECT_EQ(engine::TrC("switch", "关闭"), "Off");
  EXPECT_EQ(engine::Fmt(engine::TrN("{0} 秒", "{0} 秒", 1), {"1"}), "1 second");
  EXPECT_EQ(engine::Fmt(engine::TrN("{0} 秒", "{0} 秒", 5), {"5"}), "5 seconds");
  EXPECT_EQ(engine::Tr("没有的"), "没有的");  // a text the catalogue lacks stays as written
  ASSERT_TRUE(Language::Set("zh"));
  EXPECT_EQ(engine::Tr("开始游戏"), "开始游戏");
  EXPECT_EQ(told, (std::vector<std::string>{"en", "zh"}));
  // The event outlives this test while the listener refers to the local told, so it must be
  // removed here.
  handle.UnRegister();
}

TEST_F(LanguageTest, TheLanguageAfterTheLastIsTheFirst) {
  // The new file is seen without a reset. The order is zh, then the catalogues by code, then zh
  // again; an unknown code also leads to zh.
  Write("fr", EnglishMo());
  EXPECT_EQ(Language::After("zh"), "en");
  EXPECT_EQ(Language::After("en"), "fr");
  EXPECT_EQ(Language::After("fr"), "zh");
  EXPECT_EQ(Language::After("xx"), "zh");
}

TEST_F(LanguageTest, RefusesLanguagesWithoutACatalogueAndKeepsTheTextsOfABrokenOne) {
  EXPECT_FALSE(Language::Set("fr"));
  // A code that holds a path is refused, and the current language stays as it was.
  EXPECT_FALSE(Language::Set("../en"));
  EXPECT_EQ(Language::Current(), "zh");
  Write("xx", "not a catalogue");
  // The list goes by the files present and does not look inside, so the broken one is in it.
  EXPECT_EQ(Language::Available(), (std::vector<std::string>{"zh", "en", "xx"}));
  // Switching to a broken catalogue still succeeds; lookups then find nothing and give the source
  // text.
  ASSERT_TRUE(Language::Set("xx"));
  EXPECT_EQ(Language::Current(), "xx");
  EXPECT_EQ(engine::Tr("开始游戏"), "开始游戏");
}

TEST_F(LanguageTest, StartsInTheForcedTheKeptOrTheSystemsLanguage) {
  Language::Start(std::string("en"), {"zh_CN"});  // the command line, not kept
  EXPECT_EQ(Language::Current(), "en");
  EXPECT_FALSE(engine::Preferences::HasKey(Language::kPreferenceKey));
  // Reset() forgets the running language but not the stored preference, so it stands for a restart
  // of the program.
  Language::Reset();
  Language::Start(std::nullopt, {"zh_TW", "en"});  // first start: the system's, kept
  EXPECT_EQ(Language::Current(), "zh");
  EXPECT_EQ(engine::Preferences::GetString(Language::kPreferenceKey), "zh");
  Language::Reset();
  ASSERT_TRUE(Language::Choose("en"));  // the settings
  Language::Reset();
  // Reading the preferences again shows that the choice was really written out, not just held in
  // memory. It then wins over the system's zh_CN.
  engine::Preferences::Reload();
  Language::Start(std::nullopt, {"zh_CN"});
  EXPECT_EQ(Language::Current(), "en");
}

TEST(Language, ChineseForZhLocalesEnglishForTheRest) {
  // The first locale that is not empty decides, even if a later one is Chinese. Case does not
  // matter, and "zh" must be the whole language part: "zhx" counts as another language.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"zh_CN"}, "zh"}, {{"zh-Hant-TW"}, "zh"}, {{"ZH"}, "zh"},   {{"zh"}, "zh"},          {{"en_US", "zh_CN"}, "en"},
      {{"de"}, "en"},    {{"zu"}, "en"},         {{"zhx"}, "en"},  {{}, "en"},              {{"", "zh_CN"}, "zh"},
  };
  for (const auto& [locales, want] : cases) EXPECT_EQ(Language::ForLocales(locales), want) << ::testing::PrintToString(locales);
}

TEST(Language, FormatsPlaceholdersAndNumbers) {
  EXPECT_EQ(engine::Fmt("{1} of {0}", {"a", "b"}), "b of a");
  // A placeholder without an argument and a lone brace stay as written, and one argument may be
  // used twice.
  EXPECT_EQ(engine::Fmt("{0}{0} {2} {", {"x"}), "xx {2} {");
  // Back to Chinese, which writes numbers without group marks.
  Language::Reset();
  EXPECT_EQ(Language::Number(1234567), "1234567");
  EXPECT_EQ(Language::Number(-5), "-5");
}

TEST_F(LanguageTest, EnglishGroupsThousands) {
  ASSERT_TRUE(Language::Set("en"));
  EXPECT_EQ(Language::Number(999), "999");
  EXPECT_EQ(Language::Number(1000), "1,000");
  EXPECT_EQ(Language::Number(-1234567), "-1,234,567");
  // The smallest value has no positive counterpart in int64_t, so the digits cannot be had by
  // simply negating it.
  EXPECT_EQ(Language::Number(INT64_MIN), "-9,223,372,036,854,775,808");
}

}  // namespace
