/*
 * Turns the SVG of a place into that of one look at one hour. PlaceAt() first copies in the
 * scenery that the place refers to, then removes the elements of other hours and looks, so that
 * both steps cover borrowed things too. Except by day, a Tinter then multiplies the colours that
 * are left by the light of the hour. What glows keeps its colours, and its references are led to
 * untinted copies, which are added last.
 */
#include "pictures/place.h"

#include <algorithm>
#include <set>

#include "pictures/support.h"
#include "pictures/xml.h"

namespace pictures {
namespace {

// Gradients and symbols get tinted, so what glows refers to untinted copies, whose ids start with this.
constexpr std::string_view kUntinted = "untinted-";

// One of some alternatives, such as the hours: what names any of them shows only in those that it names.
struct Choice {
  std::vector<std::string> alternatives;
  std::string chosen;

  // An element of class "dusk night" shows at both hours, and one that names none of the
  // alternatives always shows.
  bool Hides(const Element& element) const {
    return !element.HasClass(chosen) && std::ranges::any_of(alternatives, [&](const std::string& other) {
      return element.HasClass(other);
    });
  }
};

// A hidden element goes with everything inside it. The choices are applied together: class "night
// blossom" shows only in the blossom look at night.
void KeepWhatShows(Element& parent, const std::vector<Choice>& choices) {
  std::erase_if(parent.children, [&](const Element& child) {
    return child.attributes.contains("class") &&
           std::ranges::any_of(choices, [&](const Choice& choice) { return choice.Hides(child); });
  });
  for (Element& child : parent.children) KeepWhatShows(child, choices);
}

// The index points into the tree, which must neither change its children nor go away while the
// index is in use. Of elements with the same id, the last one counts.
void IndexById(const Element& element, std::map<std::string, const Element*>& index) {
  if (const std::string id = element.Get("id"); !id.empty()) index[id] = &element;
  for (const Element& child : element.children) IndexById(child, index);
}

bool IsLink(const std::string& attribute) { return attribute.ends_with("href"); }

// The id that an attribute refers to, or nothing.
std::string ReferredId(const std::string& attribute, const std::string& value) {
  if (!value.starts_with(IsLink(attribute) ? "#" : "url(#")) return "";
  const size_t start = value.find('#') + 1;
  // In "url(#sky)" the id starts at 5 and the bracket is at 8, which leaves three letters. A link
  // has no bracket, so the count becomes huge and substr takes all the rest.
  return value.substr(start, value.find(')') - start);
}

void ListReferences(const Element& element, std::vector<std::string>& ids) {
  for (const auto& [name, value] : element.attributes)
    if (std::string id = ReferredId(name, value); !id.empty()) ids.push_back(std::move(id));
  for (const Element& child : element.children) ListReferences(child, ids);
}

Element BorrowedScenery(const Element& place, const Element& scenery) {
  std::map<std::string, const Element*> defined, offered;
  IndexById(place, defined);
  IndexById(scenery, offered);
  std::vector<std::string> wanted;
  ListReferences(place, wanted);
  Element borrowed{.tag = "defs"};
  // The list grows during the loop, as borrowed things have references of their own: a tree filled
  // with a bark pattern adds the bark. Hence an index, which stays valid when the vector moves.
  for (size_t next = 0; next < wanted.size(); ++next) {
    const std::string id = wanted[next];
    if (defined.contains(id)) continue;
    if (!offered.contains(id)) Fail("neither the place nor the scenery has '#{}'", id);
    const Element& thing = *offered[id];
    // Marks the thing and all ids inside it as present, so that it is borrowed once and things
    // that refer to each other do not loop for ever.
    IndexById(thing, defined);
    ListReferences(thing, wanted);
    borrowed.children.push_back(thing);
  }
  return borrowed;
}

std::string Tinted(std::string text, Colour light) {
  if (text == "white") return light.Hex();
  // Stepping on by one passes the # of a colour just written, which would otherwise be tinted
  // again.
  for (size_t at = 0; (at = text.find('#', at)) != text.npos; ++at) {
    const size_t length = std::min(text.find_first_of(" ;})\n", at), text.size()) - at;
    const auto colour = ParseColour(std::string_view(text).substr(at, length));
    // A # after a bracket begins a reference, whose id may look like a colour, as in url(#add).
    if (colour && (at == 0 || text[at - 1] != '(')) text.replace(at, length, (*colour * light).Hex());
  }
  return text;
}

class Tinter {
 public:
  // Keeps pointers into `original`, which must outlive the tinter and be another tree than the one
  // being tinted, or the copies would be tinted too.
  Tinter(const Element& original, Colour light) : light_(light) { IndexById(original, originals_); }

  void Tint(Element& element) {
    // The brightness of a mask decides how much shows through it, so tinting it would make things
    // fade.
    if (element.tag == "mask") return;
    if (element.HasClass("glow")) return ReferToUntinted(element);
    element.text = Tinted(element.text, light_);
    for (auto& [name, value] : element.attributes)
      if (!IsLink(name)) value = Tinted(value, light_);
    for (Element& child : element.children) Tint(child);
  }

  Element copies{.tag = "defs"};

 private:
  void ReferToUntinted(Element& element) {
    // Turns "url(#lamp)" into "url(#untinted-lamp)". A reference to an id that the place does not
    // have is left alone.
    for (auto& [name, value] : element.attributes)
      if (Copy(ReferredId(name, value))) value.insert(value.find('#') + 1, kUntinted);
    for (Element& child : element.children) ReferToUntinted(child);
  }

  bool Copy(const std::string& id) {
    if (!originals_.contains(id)) return false;
    // The id is noted before its own references are followed, so a circle of references ends here.
    if (!copied_.insert(id).second) return true;
    Element copy = *originals_[id];
    copy.attributes["id"].insert(0, kUntinted);
    ReferToUntinted(copy);
    copies.children.push_back(std::move(copy));
    return true;
  }

  Colour light_;
  std::map<std::string, const Element*> originals_;
  std::set<std::string> copied_;
};

}  // namespace

Colour LightAt(const std::string& time) { return time == "day" ? Colour{} : ToColour(time); }

std::vector<std::string> Variants(const Element& root) { return Split(root.Get("data-variants")); }

std::string PlaceAt(const std::string& svg, const Element& scenery, const std::string& time,
                    const std::string& variant) {
  Element place = ParseXml(svg);
  place.children.push_back(BorrowedScenery(place, scenery));
  const std::vector<std::string> variants = Variants(place);
  // An empty look means the first one. With no looks at all there are no alternatives, and nothing
  // is hidden on that account.
  KeepWhatShows(place, {{{kTimes.begin(), kTimes.end()}, time},
                        {variants, variant.empty() && !variants.empty() ? variants[0] : variant}});
  // By day nothing is tinted, whatever lights the root names.
  if (time == "day") return ToXml(place);
  const Element original = place;
  // A look may have a light of its own at an hour, as a room with its lamps out has at night.
  std::string own_light = variant.empty() ? "" : place.Get("data-" + variant + "-" + time);
  if (own_light.empty()) own_light = place.Get("data-" + time);
  Tinter tinter(original, own_light.empty() ? LightAt(time) : ToColour(own_light));
  tinter.Tint(place);
  // Added only after the tinting, which would otherwise reach the copies.
  place.children.push_back(std::move(tinter.copies));
  return ToXml(place);
}

}  // namespace pictures
