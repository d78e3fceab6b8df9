/*
 * Draws text with tappable links and inline pictures. Each frame OnUpdate compares the text with
 * its own last output; if somebody has set a new one, it strips the markup, notes the byte range
 * of each link and picture, and puts the pictures over blanks left in the text. Clicks are matched
 * later against the boxes of the noted ranges, so these hold only for the text that was last
 * written. A small component also opens the privacy page from any link.
 */
#include "services/dialogs/link_image_text.h"

#include <regex>

#include "core/sys_define.h"
#include "engine/base/strings.h"
#include "engine/device/device.h"
#include "engine/ui/canvas.h"

namespace sixkeys {
namespace {

// The lazy groups stop at the first closing tag; greedy ones would join two links into one. [\s\S]
// also lets a label run over line breaks.
const std::regex s_HrefRegex(R"(<a href=([\s\S]*?)>([\s\S]*?)</a>)");
const std::regex s_ImageRegex(R"(<quad name=([\s\S]+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)");

// Goes through the text in order: what the pattern matches, and what lies between.
void Scan(std::string text, const std::regex& pattern, auto between, auto matched) {
  // The match points into the text, so both callbacks must be done with it before the text is cut
  // down to the rest. For "a<a href=x>b</a>c" the calls are between "a", then matched, then
  // between "c".
  for (std::smatch match; std::regex_search(text, match, pattern); text = match.suffix()) {
    between(match.prefix());
    matched(match);
  }
  between(text);
}

// Opens the privacy policy, whichever of the agreement's links is tapped.
class RolePrivacy : public Component {
  void OnStarted() override { _mtext->onHrefClick.Add(Own(&RolePrivacy::OnClickOpenPrivacy)); }
  void OnClickOpenPrivacy() { TheDevice().OpenWebPage(BuildSetting("PrivacyPolicyURL")); }

  Ref<LinkImageText> _mtext;
  FIELDS(_mtext);
};
COMPONENT(RolePrivacy, Component);

}  // namespace

COMPONENT(LinkImageText, Text);

void LinkImageText::OnUpdate() {
  if (text() == m_OutputText) return;
  ReadMarkup(text());
  // Set before the pictures are placed, since their boxes are measured on the drawn text. It also
  // makes the comparison above hold in the next frame.
  SetText(m_OutputText);
  PlacePictures();
}

void LinkImageText::ReadMarkup(const std::string& markup) {
  for (const InlinePicture& picture : std::exchange(pictures_, {}))
    if (picture.image) DestroyNow(picture.image->node());
  m_OutputText.clear();
  m_HrefInfos.clear();
  Scan(
      markup, s_HrefRegex, [this](const std::string& plain) { AppendWithPictures(plain); },
      [this](const std::smatch& link) {
        // Offsets count the output, not the markup: "Go <a href=x>here</a>" gives start 3 and end
        // 7. Pictures inside the label fall into the range, so they can be tapped as well.
        const size_t start = m_OutputText.size();
        AppendWithPictures(link[2]);
        m_HrefInfos.push_back({start, m_OutputText.size(), link[1]});
      });
}

void LinkImageText::AppendWithPictures(const std::string& markup) {
  Scan(
      markup, s_ImageRegex, [this](const std::string& plain) { m_OutputText += plain; },
      [this](const std::smatch& tag) { AppendPicture(tag[1], tag[2].str()); });
}

void LinkImageText::AppendPicture(const std::string& name, std::string_view size_text) {
  const auto number = static_cast<float>(ParseNumber(ReplaceAll(size_text, "%", "")).value_or(0));
  // A percentage is taken of the font size: at size 40, "50%" gives 20, while "48" is used as it
  // is.
  const float side = size_text.ends_with('%') ? size() * number / 100 : number;
  const Ref<Image> image = Node::Create("Picture", node())->Add<Image>();
  image->picture = funLoadSprite(name);
  // Otherwise the picture could take the tap meant for the link under it.
  image->takes_hits = false;
  image->node()->SetSize({side, side});
  const size_t start = m_OutputText.size();
  // A full-width blank is as wide as it is tall.
  m_OutputText += fmt::format("<size={}>\u3000</size>", side);
  pictures_.push_back({start, m_OutputText.size(), image});
}

void LinkImageText::PlacePictures() {
  // A resize can come after new markup was set and before it is read; the stored ranges would then
  // not fit the text.
  if (text() != m_OutputText) return;
  for (const InlinePicture& picture : pictures_)
    for (const Rect box : BoxesOf(picture.start, picture.end))
      if (picture.image) picture.image->node()->SetLocalPosition(box.centre());
}

List<HrefInfo> LinkImageText::GetHrefInfos() const {
  List<HrefInfo> links = m_HrefInfos;
  // Worked out on a copy at each call, because the boxes move with the layout while the ranges
  // stay.
  for (HrefInfo& link : links) link.boxes = BoxesOf(link.startIndex, link.endIndex);
  return links;
}

void LinkImageText::OnClick(const PointerEvent& event) {
  const Vec2 point = ScreenToLocal(node(), event.position);
  for (const HrefInfo& link : GetHrefInfos())
    for (const Rect box : link.boxes)
      if (box.Contains(point)) return onHrefClick(link.name);
}

}  // namespace sixkeys
