/*
 * Reads XML into a tree of elements and text runs with a single forward pass, and writes such a
 * tree back. The parser's constructor moves to the root tag, ReadElement and ReadChild then call
 * each other down the tree, and every search goes through MoveTo, which rejects a file that ends
 * early.
 */
#include "pictures/xml.h"

#include <algorithm>

#include "pictures/support.h"

namespace pictures {
namespace {

constexpr std::string_view kSpace = " \t\r\n";

class Parser {
 public:
  explicit Parser(std::string_view xml) : xml_(xml) {
    do {
      Until("<");
    } while (Skip("<?", "?>") || Skip("<!--", "-->") || Skip("<!", ">"));
  }

  Element ReadElement() {
    Element element = ReadStartTag();
    if (Take("/>")) return element;
    Take(">");
    while (!Take("</")) ReadChild(element);
    if (Until(" \n>") != element.tag) Reject("<" + element.tag + "> is not closed");
    // An empty opening text fits anywhere, so this just moves past the ">".
    Skip("", ">");
    return element;
  }

  Element ReadStartTag() {
    Take("<");
    Element element{.tag = Until(" \t\r\n/>")};
    for (SkipSpace(); !At(">") && !At("/>"); SkipSpace()) {
      const std::string name = Until("= ");
      Until("\"'");
      // The quote that opens the value is the one that ends it, so a value in double quotes may
      // contain apostrophes.
      const std::string_view quote = xml_.substr(at_++, 1);
      element.attributes[name] = Until(quote);
      ++at_;
    }
    return element;
  }

 private:
  void ReadChild(Element& parent) {
    const size_t start = at_;
    if (Skip("<!--", "-->")) return;
    // The text keeps its CDATA marks, so ToXml writes it back unchanged and a "<" inside is not
    // taken for a tag.
    if (Skip("<![CDATA[", "]]>"))
      parent.children.push_back({.text = std::string(xml_.substr(start, at_ - start))});
    else
      parent.children.push_back(At("<") ? ReadElement() : Element{.text = Until("<")});
  }

  bool At(std::string_view text) const { return xml_.substr(at_).starts_with(text); }
  bool Take(std::string_view text) { return At(text) && (at_ += text.size(), true); }
  void SkipSpace() { MoveTo(xml_.find_first_not_of(kSpace, at_)); }

  bool Skip(std::string_view open, std::string_view close) {
    if (!Take(open)) return false;
    MoveTo(xml_.find(close, at_));
    return Take(close);
  }

  std::string Until(std::string_view stops) {
    const size_t start = at_;
    MoveTo(xml_.find_first_of(stops, at_));
    return std::string(xml_.substr(start, at_ - start));
  }

  void MoveTo(size_t position) {
    // Rejects before at_ moves, so the reported line is where the unfinished part was being read,
    // not the end of the file.
    if (position == xml_.npos) Reject("the file ends too soon");
    at_ = position;
  }

  [[noreturn]] void Reject(const std::string& why) const {
    Fail("line {}: {}", 1 + std::count(xml_.begin(), xml_.begin() + at_, '\n'), why);
  }

  std::string_view xml_;
  size_t at_ = 0;
};

}  // namespace

std::string Element::Get(const std::string& attribute) const {
  const auto found = attributes.find(attribute);
  return found == attributes.end() ? "" : found->second;
}

bool Element::HasClass(std::string_view name) const {
  // Compares whole words: class="skin-dark" does not have the class skin.
  return std::ranges::count(Split(Get("class")), name) > 0;
}

Element ParseXml(std::string_view xml) { return Parser(xml).ReadElement(); }

Element ParseXmlRoot(std::string_view xml) { return Parser(xml).ReadStartTag(); }

std::string ToXml(const Element& element) {
  if (element.tag.empty()) return element.text;
  std::string xml = "<" + element.tag;
  // Values are written in double quotes, so a double quote inside one, as from a single-quoted
  // attribute, becomes an apostrophe. The map writes attributes in alphabetical order.
  for (const auto& [name, value] : element.attributes)
    xml += " " + name + "=\"" + Replaced(value, "\"", "'") + "\"";
  xml += ">";
  for (const Element& child : element.children) xml += ToXml(child);
  return xml + "</" + element.tag + ">";
}

}  // namespace pictures
