// Every text of every layout, filled with the longest texts the game can
// put there (five-digit amounts, the longest names of the tables, the
// messages the code shows), fits its rectangle at the size best fit draws
// it at, in the reference canvas, the default phone-sized window and the
// smallest window, and its glyphs stay on the card or button it is read on:
// in every language the game speaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "core/DailyAdvertLimit.h"
#include "core/LevelSystem.h"
#include "engine/ads/DemoAdScreen.h"
#include "engine/assets/LayoutLoader.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Language.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "play/PropBar.h"
#include "puzzle/CuePropTimeSystem.h"
#include "puzzle/WinReward.h"
#include "shell/ADManager.h"
#include "shell/MainPanel.h"
#include "shell/SaveFailureTip.h"
#include "shell/SetPanel.h"
#include "shell/ShopPanel.h"

namespace contenttest {
namespace {

using Texts = std::vector<std::string>;

// The largest amount any counter, price or reward shows, as the language
// writes it ("99,999" in English).
std::string Amount() { return engine::Language::Number(99999); }

// Every value of `field` in the rows of a packaged table, as the screens
// show it (a table's texts are source texts of the catalogue).
Texts Column(const std::string& table, const std::string& field) {
  Texts out;
  for (const auto& row : ReadJson("tables/" + table + ".json"))
    if (row.contains(field))
      out.push_back(row[field].is_string() ? engine::Tr(row[field].get<std::string>()) : row[field].dump());
  return out;
}

int MaxOf(const std::string& table, const std::string& field) {
  int most = 0;
  for (const auto& row : ReadJson("tables/" + table + ".json")) most = std::max(most, row.value(field, 0));
  return most;
}

// "name 99/99" as the title bars of the building views write it.
Texts Counted(const Texts& names) {
  Texts out;
  for (const std::string& name : names) out.push_back(engine::Fmt(engine::Tr("{0}{1}/{2}"), {name, "99", "99"}));
  return out;
}

// What the code writes into a text at run time, by the node's path (its
// last names); `bounded` when the values are all it can show (otherwise a
// digit placeholder of the layout also stands for a five-digit amount).
struct Fill {
  std::string path;
  Texts texts;
  bool bounded = false;
};

std::vector<Fill> RunTimeTexts() {
  const Texts levelNames = Column("LevelConfig", "LevelName");
  const int levels = MaxOf("LevelConfig", "LevelID"), smalls = MaxOf("StorageItemLevelConfig", "SmallLevelId");
  Texts titles;  // "小满 10-10": the level's name and its small level
  for (const auto& row : ReadJson("tables/LevelConfig.json"))
    for (int small : {1, smalls})
      titles.push_back(engine::Tr(row.value("LevelName", "")) + " " + stowlark::LevelSystem::SmallLevelName(levels, small));
  Texts smallNames;
  for (int small : {1, smalls}) smallNames.push_back(std::to_string(small));
  // Pieces of a decoration set and placed/total counts have two digits.
  const std::string count = "99/99";
  const Texts buildings = Column("FitmentLevelConfig", "FitmentBuildingName");
  const Texts activities = Column("FitmentActivityConfig", "FitmentActivityBuildingName");

  Texts multipliers, awardNames = {engine::Tr("金币"), engine::Tr("装修碎片")};
  for (int prob = 0; prob < 3; ++prob)
    if (auto row = stowlark::WinRewardTable::Row(prob)) {
      multipliers.push_back(engine::Tr(row->multiplierText));
      if (!row->propName.empty()) awardNames.push_back(engine::Tr(row->propName));
    }
  // Every form the hint badge's time takes, at its longest.
  Texts badgeTimes;
  for (int seconds : {3599, 86399, 99 * 86400, 100 * 86400}) badgeTimes.push_back(stowlark::PropBar::ShortTime(seconds));
  Texts quantities;
  for (const auto& row : ReadJson("tables/PropConfig.json")) {
    const int n = row.value("PropQuantity", 0);
    quantities.push_back("×" + std::to_string(n));
    quantities.push_back(engine::Fmt(engine::TrN("提示 {0} 分钟", "提示 {0} 分钟", uint64_t(n / 60)), {std::to_string(n / 60)}));
  }
  Texts hintTimes;  // the hint time left, up to 100 days
  for (int s : {0, 59, 60, 3599, 3600, 86399, 86400, 863999, 8639999})
    hintTimes.push_back(stowlark::CuePropTimeSystem::ConvertSecondsToDayHours(s));
  // Tile kinds count up through a small level's layers, to two digits.
  const std::string itemId = "99";
  const std::string layers = std::to_string(MaxOf("StorageItemLevelConfig", "TargetFinish"));
  const stowlark::DailyAdvertLimit& limit = stowlark::DailyAdvertLimit::Decoration();
  const Texts tips = {engine::Tr(stowlark::ADManager::kNoAdvertTip), engine::Tr(stowlark::SaveFailureTip::kText),
                      engine::Tr(stowlark::SaveFailureTip::kReadOnlyText), engine::Tr(stowlark::SaveFailureTip::kNoPermissionText),
                      engine::Tr(stowlark::SaveFailureTip::kDeviceErrorText), engine::Tr(stowlark::SaveFailureTip::kRestoredText),
                      engine::Tr(stowlark::PropBar::kBoxesFull),
                      engine::Tr(stowlark::SetPanel::kUsedCodeTip), engine::Tr(stowlark::SetPanel::kWrongCodeTip),
                      engine::Tr(stowlark::PropBar::kNothingToShuffle), engine::Tr(stowlark::ADManager::kWholeAdvertTip),
                      engine::Tr(stowlark::ADManager::kUsedUpTip), engine::Tr(stowlark::ShopPanel::kTooFewCoinsTip),
                      stowlark::MainPanel::GiftTip(10)};

  // The credits as the settings build them.
  std::string credits;
  for (const auto& entry : ReadJson("credits/credits.json").value("credits", nlohmann::json::array())) {
    if (!credits.empty()) credits += "\n\n";
    credits += "<color=#D65A4C>" + engine::Tr(entry.value("title", std::string())) + "</color>\n" +
               engine::Tr(entry.value("role", std::string()));
    for (const char* key : {"copyright", "licence"})
      if (const std::string line = entry.value(key, std::string()); !line.empty()) credits += "\n" + line;
  }
  credits += "\n\n<color=#9A8F83>" + engine::Tr("许可证全文随游戏附带（credits 文件夹）") + "</color>";

  return {
      {"nameRibbon/characterName", levelNames},
      {"characterExample/characterName", levelNames},
      {"nameRibbon/nameText", levelNames},
      {"dialogBox/dialogText", Column("LevelConfig", "CharacterTalkInfo")},
      {"introCard/textIntroduce", Column("LevelConfig", "CharacterIntroduce")},
      {"levelTemplate/levelName", smallNames, true},
      {"StoragePanel/levelTitleText", titles},
      {"levelRibbon/showStorageText", titles},
      {"TargetStrip/targetTitleText",
       {engine::Fmt(engine::TrN("再升<color=#D1FF77>{0}</color>级获得新手办", "再升<color=#D1FF77>{0}</color>级获得新手办",
                                std::stoull(layers)),
                    {layers})}},
      {"targetImage/targetNumber", {itemId}, true},
      {"itemTemplate/itemNumber", {itemId}, true},
      {"itemCarried/itemNumber", {itemId}, true},
      {"Combo/ComboText", {"99"}, true},
      {"compoundImage/compoundText", {engine::Tr("不错！"), engine::Tr("真酷！"), engine::Tr("太棒了！")}, true},
      {"cueProp/numberTips", hintTimes},
      {"cuePropNumberBottom/cuePropText", {"0"}, true},
      {"cuePropTimeBottom/cuePropTimeText", badgeTimes, true},
      {"backPropNumberBottom/backPropText", {"99+"}, true},
      {"resetPropNumberBottom/resetPropText", {"99+"}, true},
      {"generatorBuildingNumber/textGeneratorBuildingNumber", {"99+"}, true},
      {"btnDoubleAwardButton/textAwardText", multipliers},
      {"awardExample/awardName", awardNames},
      {"streakCard/streakAdditionNumber", {Amount()}},
      {"comboCard/comboAdditionNumber", {Amount()}},
      {"musicRow/textMusicState", {engine::TrC("switch", "开启"), engine::TrC("switch", "关闭")}},
      {"voiceRow/textVoiceState", {engine::TrC("switch", "开启"), engine::TrC("switch", "关闭")}},
      {"tipsRow/textTipsState", {engine::TrC("switch", "开启"), engine::TrC("switch", "关闭")}},
      {"btnKeepStreak/coinNumberText", {"200/" + Amount()}},
      {"panel/textBuyNumber", {limit.BuyNumberText(0)}},
      {"panel/textBuyDecorationNumber", {limit.BuyNumberText(0)}},
      {"panel/textBuyCoinNumber", {"×" + Amount()}},
      {"panel/textBuyDecorationNumberTips", {"×" + Amount()}},
      {"activityPropExample/activityName", Column("FitmentActivityConfig", "ActivityPropName")},
      {"propCommodityExample/propTitle", Column("PropConfig", "PropName")},
      {"propCommodityExample/propQuantity", quantities},
      {"btnPurchase/priceNumber", {Amount()}},
      {"shopItemInfoPanel/panel/itemName", Column("PropConfig", "PropName")},
      {"priceRow/propPrices", {Amount()}},
      {"characterInfo/btnMysteryBox/btnMysteryBoxText", {engine::Tr("盲盒"), engine::Tr("角色")}, true},
      {"titleBar/textTitleName", Counted(buildings)},
      {"activityTitleBar/textActivityTitleName", Counted(activities)},
      {"base/signText", activities},
      {"ribbon/textCollectionTitleName", Column("FitmentCollectionConfig", "FitmentCollectionName")},
      {"normal/textDFName", buildings},
      {"dFCurrent/textDFCurrentNumber", {count}, true},
      {"activityBuildingPageExample/trextActivityBuildingNumber", {engine::Tr("未解锁"), count, engine::Tr("已完成")}, true},
      {"guideDialogue/textDialogue", Column("GuideConfig", "GuideString")},
      {"adTipsText/textTIps", tips},
      {"CDKTipsText/textTIps", tips},
      {"thanksCard/creditsText", {credits}},
      {"DemoAdScreen/adCountdownText", {engine::DemoAdScreen::CountdownText(10), engine::DemoAdScreen::CountdownText(0)}},
      {"inputFrame/inputText", Column("SDKConfig", "SDKString")},
      // A code typed up to the field's limit of 20 characters.
      {"inputFrame/inputText", {"WWWWWWWWWWWWWWWWWWWW"}},
  };
}

// The node's path of names from the layout's root (included).
std::string PathOf(const engine::Node& node) {
  std::string path = node.name;
  for (const engine::Node* p = node.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

bool EndsWithPath(const std::string& path, const std::string& tail) {
  return path == tail || (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
                          path[path.size() - tail.size() - 1] == '/');
}

bool IsAmount(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void ForEachText(engine::Node& node, const std::function<void(engine::Node&, engine::Text&)>& fn) {
  if (auto* text = node.GetComponent<engine::Text>()) fn(node, *text);
  for (auto& child : node.Children()) ForEachText(*child, fn);
}

// How one text fares at a view scale (pixels per canvas unit), drawn as the
// renderer draws it: rectangle and sizes in pixels, best fit when on. Node
// scales are left out (tweens change them; the fit scales with them).
struct Outcome {
  engine::TextStyle style;  // as drawn, at the fitted size
  int pixelSize = 0, boxW = 0, boxH = 0;
  engine::TextRasterizer::BlockSize block;
  bool Overflows() const { return block.w > boxW || block.inkH > boxH || block.splitWord; }
};

Outcome Lay(engine::TextRasterizer& texts, const engine::Node& node, const engine::Text& text, const std::string& value,
            float scale) {
  const engine::Rect local = node.LocalRect();
  engine::TextStyle style;
  style.markup = value;
  style.richText = text.richText;
  const engine::TextPixelSizes sizes = engine::PixelSizes(text, scale);
  style.pixelSize = sizes.size;
  style.bold = text.bold;
  style.alignment = text.alignment;
  style.wrapWidthPx = text.wrap ? std::max(1, int(local.w * scale)) : 0;
  style.lineSpacing = text.lineSpacing;
  if (auto* outline = node.GetComponent<engine::Text2DOutline>(); outline && outline->enabled) {
    style.outline = true;
    style.outlinePx = std::max(1, int(std::lround(outline->width * scale)));
  }
  Outcome out;
  out.boxW = int(std::lround(local.w * scale));
  out.boxH = int(std::lround(local.h * scale));
  if (text.bestFit) {
    style.pixelSize = texts.FitPixelSize(style, out.boxW, out.boxH, sizes.minSize);
  }
  out.pixelSize = style.pixelSize;
  out.block = texts.Measure(style);
  out.style = style;
  return out;
}

std::vector<std::string> LayoutNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Asset("layouts")))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// What a text can show: its layout text, the run-time fills of its path
// and, for a digit placeholder, a five-digit amount.
std::vector<std::string> ValuesOf(const engine::Node& node, const engine::Text& text, const std::vector<Fill>& fills,
                                  std::set<std::string>* used) {
  const std::string path = PathOf(node);
  std::vector<std::string> values;
  bool bounded = false;
  for (const Fill& fill : fills)
    if (EndsWithPath(path, fill.path)) {
      values.insert(values.end(), fill.texts.begin(), fill.texts.end());
      bounded = bounded || fill.bounded;
      if (used) used->insert(fill.path);
    }
  if (!text.text.empty()) values.push_back(text.text);
  if (IsAmount(text.text) && !bounded) values.push_back(Amount());
  return values;
}

// Pixels per canvas unit in the smallest window shown (360 × 640).
constexpr float kSmallestWindow = 640.0f / 1560.0f;

// The texts of `root` that overflow, one line each, with what they show.
// `used` collects the fills that matched a text.
std::vector<std::string> Overflows(engine::Node& root, const std::vector<Fill>& fills, engine::TextRasterizer& texts,
                                   std::set<std::string>* used = nullptr) {
  std::vector<std::string> problems;
  ForEachText(root, [&](engine::Node& node, engine::Text& text) {
    const std::string path = PathOf(node);
    const std::vector<std::string> values = ValuesOf(node, text, fills, used);
    // The reference canvas (720 wide), the default window (405 wide) and
    // the smallest window shown, 360 × 640, matched on its height (a wide
    // 1000 × 700 one is matched on height too and draws larger).
    for (float scale : {1.0f, 405.0f / 720.0f, kSmallestWindow})
      for (const std::string& value : values) {
        const Outcome o = Lay(texts, node, text, value, scale);
        if (!o.Overflows()) continue;
        problems.push_back(path + ": \"" + value + "\" needs " + (o.block.splitWord ? "a word broken, " : "") + std::to_string(o.block.w) + "×" +
                           std::to_string(o.block.inkH) + " px at " + std::to_string(o.pixelSize) + " px, has " +
                           std::to_string(o.boxW) + "×" + std::to_string(o.boxH) + " (scale " + std::to_string(scale) +
                           (text.bestFit ? ", best fit" : ", fixed size") + ")");
        break;  // one line per text and scale
      }
  });
  return problems;
}

// Room a glyph keeps from the edge of the sprite it is read on, in canvas units.
constexpr float kRoom = 3.0f;

// The nearest ancestor drawn with a sprite: the card, button or ribbon the
// text is read on; none when the text's rectangle is centred outside it (a
// caption under a button).
const engine::Node* Backing(const engine::Node& node) {
  for (const engine::Node* p = node.Parent(); p; p = p->Parent()) {
    auto* image = p->GetComponent<engine::Image>();
    if (!image || !image->enabled || image->sprite.empty()) continue;
    const engine::Vec2 centre = p->LocalToWorld().Inverse().Apply(node.WorldCenter());
    const engine::Rect r = p->LocalRect();
    const bool inside = centre.x >= r.x && centre.x <= r.x + r.w && centre.y >= r.y && centre.y <= r.y + r.h;
    return inside ? p : nullptr;
  }
  return nullptr;
}

// The texts of `root` whose glyphs, at their fitted size in the reference
// canvas, leave the opaque part of the sprite they sit on (off a card's
// edge, on its bottom border or its shadow), or for outlined texts, leave
// the sprite's rectangle.
std::vector<std::string> OffTheirBacking(engine::Node& root, const std::vector<Fill>& fills,
                                         engine::TextRasterizer& texts, engine::SpriteRasterizer& sprites) {
  std::vector<std::string> problems;
  ForEachText(root, [&](engine::Node& node, engine::Text& text) {
    const engine::Node* backing = Backing(node);
    if (!backing) return;
    const auto& image = *backing->GetComponent<engine::Image>();
    const auto entry = engine::Resources::Sprite(image.sprite);
    engine::Rect card = backing->LocalRect();
    if (!entry || entry->IsEmoji() || card.w < 1 || card.h < 1) return;
    if (image.preserveAspect && entry->w > 0 && entry->h > 0) {
      const float fit = std::min(card.w / entry->w, card.h / entry->h);
      card = {card.x + (card.w - entry->w * fit) * 0.5f, card.y + (card.h - entry->h * fit) * 0.5f, entry->w * fit,
              entry->h * fit};
    }
    const int pxW = std::max(1, int(std::lround(card.w))), pxH = std::max(1, int(std::lround(card.h)));
    const engine::SurfacePtr pixels = sprites.Rasterize(*entry, pxW, pxH);
    if (!pixels) return;
    const engine::Affine toCard = backing->LocalToWorld().Inverse() * node.LocalToWorld();
    auto opaqueAt = [&](engine::Vec2 local) {
      const engine::Vec2 p = toCard.Apply(local);
      const int x = int(std::floor((p.x - card.x) * pxW / card.w)), y = int(std::floor((card.y + card.h - p.y) * pxH / card.h));
      if (x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) return false;
      const Uint32 pixel = static_cast<const Uint32*>(pixels->pixels)[size_t(y) * size_t(pixels->pitch / 4) + size_t(x)];
      return (pixel >> 24) >= 128;  // ARGB8888
    };
    auto onCard = [&](engine::Vec2 local) {
      const engine::Vec2 p = toCard.Apply(local);
      return p.x >= card.x && p.x <= card.x + card.w && p.y >= card.y && p.y <= card.y + card.h;
    };
    const auto* outline = node.GetComponent<engine::Text2DOutline>();
    const bool outlined = outline && outline->enabled;
    const engine::Rect local = node.LocalRect();
    // A hollow frame (a check box) holds what is behind it: nothing to read on.
    if (!opaqueAt(local.Center())) return;
    for (const std::string& value : ValuesOf(node, text, fills, nullptr)) {
      const Outcome o = Lay(texts, node, text, value, 1.0f);
      engine::TextStyle style = o.style;
      const engine::SurfacePtr glyphs = texts.Rasterize(style);
      if (!glyphs) continue;
      // The block placed in the rectangle as the renderer places it.
      const float w = float(glyphs->w), h = float(glyphs->h);
      const int a = int(text.alignment), col = a % 3, row = a / 3;
      const float x = col == 0 ? local.x : col == 1 ? local.x + (local.w - w) * 0.5f : local.x + local.w - w;
      const float top = row == 0 ? local.y + local.h : row == 1 ? local.y + (local.h + h) * 0.5f : local.y + h;
      bool off = false;
      const Uint32* texel = static_cast<const Uint32*>(glyphs->pixels);
      for (int ty = 0; ty < glyphs->h && !off; ++ty)
        for (int tx = 0; tx < glyphs->w && !off; ++tx) {
          if ((texel[size_t(ty) * size_t(glyphs->pitch / 4) + size_t(tx)] >> 24) < 128) continue;
          const engine::Vec2 p{x + float(tx) + 0.5f, top - float(ty) - 0.5f};
          // Plain glyphs keep a little room from the edge: on the border line
          // or right next to it they read as sitting on it. An outline makes
          // a text readable across a border, not off the card.
          off = outlined ? !onCard(p)
                         : !opaqueAt(p) || !opaqueAt({p.x - kRoom, p.y}) || !opaqueAt({p.x + kRoom, p.y}) ||
                               !opaqueAt({p.x, p.y - kRoom}) || !opaqueAt({p.x, p.y + kRoom});
        }
      if (!off) continue;
      problems.push_back(PathOf(node) + ": \"" + value + "\" leaves its backing " + backing->name + " (\"" +
                         image.sprite + "\")");
      break;
    }
  });
  return problems;
}

class TextFit : public ::testing::Test {
 protected:
  engine::FontLibrary fonts_;
  engine::TextRasterizer texts_{fonts_};
};

// The layouts and fills in one language of the game (its texts through the
// packaged catalogue).
class TextFitIn : public TextFit, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override { ASSERT_TRUE(engine::Language::Set(GetParam())); }
  void TearDown() override { engine::Language::Reset(); }
};

INSTANTIATE_TEST_SUITE_P(Languages, TextFitIn, ::testing::ValuesIn(engine::Language::Available()),
                         [](const auto& info) { return info.param; });

TEST(TextFitLanguages, TheGameSpeaksChineseAndEnglish) {
  EXPECT_EQ(engine::Language::Available(), (std::vector<std::string>{"zh", "en"}));
}

TEST_P(TextFitIn, EveryTextOfEveryLayoutFitsItsRectangleWithTheLongestTextItShows) {
  const std::vector<Fill> fills = RunTimeTexts();
  std::set<std::string> used;
  const std::vector<std::string> layouts = LayoutNames();
  ASSERT_FALSE(layouts.empty());
  for (const std::string& name : layouts) {
    auto root = engine::Resources::Template(name);
    ASSERT_TRUE(root) << name;
    for (const std::string& problem : Overflows(*root, fills, texts_, &used)) ADD_FAILURE() << name << ": " << problem;
  }
  // A fill naming no text any more would check nothing.
  for (const Fill& fill : fills) {
    EXPECT_TRUE(used.count(fill.path)) << "no layout has a text at " << fill.path;
    for (const std::string& text : fill.texts) EXPECT_FALSE(text.empty()) << fill.path;
  }
}

TEST_P(TextFitIn, EveryTextLiesOnTheCardOrButtonItIsReadOn) {
  const std::vector<Fill> fills = RunTimeTexts();
  engine::SpriteRasterizer sprites(fonts_);
  for (const std::string& name : LayoutNames()) {
    auto root = engine::Resources::Template(name);
    ASSERT_TRUE(root) << name;
    for (const std::string& problem : OffTheirBacking(*root, fills, texts_, sprites)) ADD_FAILURE() << name << ": " << problem;
  }
}

// The check itself: a text too long for its rectangle at the smallest size
// best fit may use, and a fixed-size text too long at its size, are named;
// one that shrinks into its rectangle, a wrapped one that fits, and an amount
// standing for a five-digit one are judged as drawn.
TEST_F(TextFit, TheCheckNamesTextsThatOverflowAndPassesTextsThatFit) {
  struct Case {
    const char* what;
    const char* text;  // the Text component's keys
    int width, height;
    bool overflows;
  };
  const Case cases[] = {
      {"fits as it is", R"("text": "连胜", "fontSize": 30)", 200, 44, false},
      {"shrinks into its rectangle", R"("text": "连胜加成 + 12345", "fontSize": 30, "wrap": false)", 240, 44, false},
      {"too long even at its minimum", R"("text": "连胜加成 + 12345", "fontSize": 30, "minFontSize": 28, "wrap": false)",
       200, 44, true},
      {"fixed size and too long", R"("text": "连胜加成 + 12345", "fontSize": 30, "bestFit": false, "wrap": false)", 200, 44,
       true},
      {"wraps onto lines that fit", R"("text": "所有的房间都收拾得整整齐齐啦", "fontSize": 30)", 240, 120, false},
      {"wrapped lines taller than the rectangle",
       R"("text": "所有的房间都收拾得整整齐齐啦", "fontSize": 30, "minFontSize": 30)", 240, 60, true},
      {"an amount of five digits in a one-digit place", R"("text": "0", "fontSize": 30, "minFontSize": 30)", 40, 40,
       true},
      {"a word broken between its letters", R"("text": "Unlock", "fontSize": 30, "minFontSize": 30)", 60, 90, true},
      {"a word that shrinks onto one line", R"("text": "Unlock", "fontSize": 30, "minFontSize": 10)", 92, 90, false},
      {"a word that would shrink below the readable minimum", R"("text": "Unlock", "fontSize": 30, "minFontSize": 10)",
       40, 90, true},
  };
  for (const Case& c : cases) {
    const std::string json = std::string(R"({"name": "root", "size": [720, 1560], "children": [{"name": "label", "size": [)") +
                             std::to_string(c.width) + ", " + std::to_string(c.height) +
                             R"(], "components": [{"type": "Text", )" + c.text + "}]}]}";
    std::string error;
    auto root = engine::LayoutLoader::Build(nlohmann::json::parse(json), &error);
    ASSERT_TRUE(root) << c.what << ": " << error;
    const auto problems = Overflows(*root, {}, texts_);
    EXPECT_EQ(!problems.empty(), c.overflows) << c.what << (problems.empty() ? "" : ": " + problems[0]);
    if (!problems.empty()) EXPECT_NE(problems[0].find("label: "), std::string::npos) << problems[0];
  }
}

// The card check on a win-panel-like card (itemCard, 270 × 190): a plain
// label on its bottom border and an outlined amount past its edge are
// named; a centred label, an outlined number across the border but on the
// card, and a caption under the card are not.
TEST_F(TextFit, TheCardCheckNamesTextsOnTheBorderOrOffTheCard) {
  struct Case {
    const char* what;
    const char* node;  // the text node's keys
    bool off;
  };
  const Case cases[] = {
      {"a centred label", R"("pos": [0, 0], "size": [240, 44], "components": [{"type": "Text", "text": "连胜", "fontSize": 32}])",
       false},
      {"a label on the bottom border",
       R"("pos": [-40, -66], "size": [170, 40], "components": [{"type": "Text", "text": "连胜加成 +", "fontSize": 26}])", true},
      {"an outlined amount past the edge",
       R"("pos": [110, -30], "size": [110, 48], "components": [{"type": "Text", "text": "12345", "fontSize": 34,
          "alignment": "MiddleRight", "wrap": false}, {"type": "Text2DOutline", "width": 3}])",
       true},
      {"an outlined number across the border, on the card",
       R"("pos": [0, -84], "size": [100, 30], "components": [{"type": "Text", "text": "12", "fontSize": 24},
          {"type": "Text2DOutline", "width": 2}])",
       false},
      {"a caption under the card",
       R"("pos": [0, -130], "size": [240, 40], "components": [{"type": "Text", "text": "连胜加成", "fontSize": 28}])", false},
  };
  engine::SpriteRasterizer sprites(fonts_);
  for (const Case& c : cases) {
    const std::string json =
        std::string(R"({"name": "root", "size": [720, 1560], "children": [{"name": "card", "size": [270, 190],
           "components": [{"type": "Image", "sprite": "itemCard"}], "children": [{"name": "label", )") +
        c.node + "}]}]}";
    std::string error;
    auto root = engine::LayoutLoader::Build(nlohmann::json::parse(json), &error);
    ASSERT_TRUE(root) << c.what << ": " << error;
    const auto problems = OffTheirBacking(*root, {}, texts_, sprites);
    EXPECT_EQ(!problems.empty(), c.off) << c.what << (problems.empty() ? "" : ": " + problems[0]);
  }
}

}  // namespace
}  // namespace contenttest
