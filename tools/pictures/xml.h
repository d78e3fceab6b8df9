// Just enough XML to take an SVG apart and put it together again. Entities are kept as they are written.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

struct Element {
  std::string tag;  // Empty for a run of text.
  std::string text;
  std::map<std::string, std::string> attributes;
  std::vector<Element> children;

  std::string Get(const std::string& attribute) const;
  bool HasClass(std::string_view name) const;
};

Element ParseXml(std::string_view xml);
// The root and its attributes alone, which is much quicker.
Element ParseXmlRoot(std::string_view xml);
std::string ToXml(const Element& element);

}  // namespace pictures
