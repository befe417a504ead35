/*
 * Reads a small tag markup in one forward scan, asking ReadTag at each position whether a known
 * tag starts there. Parse turns the text into styled runs, and Strip and VisibleLength build on
 * it, while Prefix does its own scan to keep the tags in its output. Lengths count UTF-8 code
 * points, judged from lead bytes.
 */
#include "engine/ui/RichText.h"

#include <algorithm>

namespace engine {

namespace {

enum class TagKind { None, ColorOpen, ColorClose, BoldOpen, BoldClose };

struct Tag {
  TagKind kind = TagKind::None;
  // Bytes from '<' through '>', so a caller skips the tag by adding this.
  size_t length = 0;
  Color color;
};

// Recognises a tag at the start of `s`.
Tag ReadTag(std::string_view s) {
  if (s.empty() || s[0] != '<') return {};
  const size_t close = s.find('>');
  if (close == std::string_view::npos) return {};
  const std::string_view body = s.substr(1, close - 1);
  Tag tag;
  tag.length = close + 1;
  if (body == "b") {
    tag.kind = TagKind::BoldOpen;
  } else if (body == "/b") {
    tag.kind = TagKind::BoldClose;
  } else if (body == "/color") {
    tag.kind = TagKind::ColorClose;
  } else if (body.starts_with("color=")) {
    std::string_view value = body.substr(6);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    auto c = Color::FromHex(value);
    // The '#' is required, so a value without it leaves the tag as visible text.
    if (!c || value.empty() || value[0] != '#') return {};
    tag.kind = TagKind::ColorOpen;
    tag.color = *c;
  } else {
    return {};
  }
  return tag;
}

// The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes.
size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray byte counts as one
}

}  // namespace

std::vector<RichText::Run> RichText::Parse(std::string_view markup, Color baseColor, bool baseBold) {
  std::vector<Run> runs;
  // The base colour at the bottom is never popped, so back() is valid and surplus closing tags
  // have no effect.
  std::vector<Color> colors{baseColor};
  int boldDepth = 0;
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    runs.push_back({std::move(current), colors.back(), baseBold || boldDepth > 0});
    current.clear();
  };
  for (size_t i = 0; i < markup.size();) {
    const Tag tag = ReadTag(markup.substr(i));
    if (tag.kind == TagKind::None) {
      current += markup[i++];
      continue;
    }
    // Text gathered so far must be stored in the old style before the tag changes it.
    flush();
    switch (tag.kind) {
      case TagKind::ColorOpen: colors.push_back(tag.color); break;
      case TagKind::ColorClose: if (colors.size() > 1) colors.pop_back(); break;
      case TagKind::BoldOpen: ++boldDepth; break;
      case TagKind::BoldClose: if (boldDepth > 0) --boldDepth; break;
      case TagKind::None: break;
    }
    i += tag.length;
  }
  flush();
  return runs;
}

std::string RichText::Strip(std::string_view markup) {
  std::string out;
  for (auto& run : Parse(markup, Color::White())) out += run.text;
  return out;
}

size_t RichText::CodePointCount(std::string_view utf8) {
  size_t count = 0;
  for (size_t i = 0; i < utf8.size(); i += CodePointLength(static_cast<unsigned char>(utf8[i]))) ++count;
  return count;
}

std::string RichText::PlainPrefix(std::string_view utf8, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < utf8.size(); ++n) i += CodePointLength(static_cast<unsigned char>(utf8[i]));
  // A sequence cut off at the end can carry i past the text, hence the limit.
  return std::string(utf8.substr(0, std::min(i, utf8.size())));
}

size_t RichText::VisibleLength(std::string_view markup) { return CodePointCount(Strip(markup)); }

std::string RichText::Prefix(std::string_view markup, size_t visibleCount) {
  std::string out;
  std::vector<std::string_view> open;  // closing tags owed, innermost last
  size_t shown = 0;
  for (size_t i = 0; i < markup.size();) {
    const Tag tag = ReadTag(markup.substr(i));
    if (tag.kind != TagKind::None) {
      // Once enough is shown, closing tags are still copied but an opening tag ends the scan,
      // which avoids adding an empty pair.
      if (shown >= visibleCount && (tag.kind == TagKind::ColorOpen || tag.kind == TagKind::BoldOpen)) break;
      out.append(markup.substr(i, tag.length));
      if (tag.kind == TagKind::ColorOpen) open.push_back("</color>");
      if (tag.kind == TagKind::BoldOpen) open.push_back("</b>");
      if ((tag.kind == TagKind::ColorClose || tag.kind == TagKind::BoldClose) && !open.empty()) open.pop_back();
      i += tag.length;
      continue;
    }
    if (shown == visibleCount) break;
    const size_t len = std::min(CodePointLength(static_cast<unsigned char>(markup[i])), markup.size() - i);
    out.append(markup.substr(i, len));
    i += len;
    ++shown;
  }
  // Closes what is still open, innermost first: "<b>abc</b>" cut to 1 gives "<b>a</b>".
  for (auto it = open.rbegin(); it != open.rend(); ++it) out.append(*it);
  return out;
}

}  // namespace engine
