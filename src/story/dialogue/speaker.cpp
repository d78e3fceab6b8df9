/*
 * Places a speaker's bubble and dims the portrait. Say takes the part to show, picks the speech or
 * thought picture, lays it out and arranges it; OnUpdate arranges it again once the speaker has
 * moved, and adjusts the brightness. Placement starts from the tip, moves onto the screen, then
 * clear of bubbles already placed in this frame, so those who speak together stack in the order
 * they are placed. For this, speakers read each other's placed_ and placed_in_frame_, which
 * Arrange sets.
 */
#include "story/dialogue/speaker.h"

#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "story/dialogue/dialogue_widget.h"

namespace sixkeys {
namespace {

constexpr float kTailLength = 60, kTailInset = 96, kTipOffset = 26;
constexpr float kScreenMargin = 30, kHomeButtonRoom = 230, kNameTagRoom = 44;
constexpr float kListening = 0.88f, kDimSpeed = 0.8f;

Rect Shifted(Rect rect, Vec2 by) { return {rect.min + by, rect.max + by}; }

}  // namespace

COMPONENT(Speaker, Component);

void Speaker::Say(const Ref<Node>& body) {
  body_ = body;
  others_ = Others();
  if (below_) node()->BringToFront();
  ChooseBubble();
  RebuildLayout(body_);
  Arrange();
}

void Speaker::OnUpdate() {
  if (speaking() && node()->world_position() != placed_at_) Arrange();
  if (has_portrait()) Dim();
}

bool Speaker::has_portrait() const {
  const Ref<Image> portrait = Get<Image>();
  return portrait && portrait->enabled();
}

List<Ref<Speaker>> Speaker::Others() const {
  const Ref<DialogueWidget> widget = GetInParents<DialogueWidget>();
  List<Ref<Speaker>> others = widget ? widget->GetAllInChildren<Speaker>(true) : List<Ref<Speaker>>();
  std::erase_if(others, [this](const Ref<Speaker>& other) { return other.get() == this; });
  return others;
}

void Speaker::ChooseBubble() const {
  const Ref<Text> label = body_->TryFind<Text>("Text");
  if (!label || !thought_) return;
  // Both brackets are needed: a text that merely starts with one is speech.
  const bool thinks = label->text().starts_with("（") && label->text().ends_with("）");
  body_->Find<Image>("")->picture = thinks ? thought_ : speech_;
  body_->parent()->Find("Corner/Tail")->SetActive(!thinks);
  body_->parent()->Find("Corner/Dots")->SetActive(thinks);
}

void Speaker::Arrange() {
  const Vec2 tip = Find("DialogBox")->local_position(), size = body_->size();
  // With a body 100 high the centre lies 60 + 50 = 110 from the tip, so the near edge leaves 60
  // for the tail.
  const Vec2 wanted = tip + Vec2{0, (below_ ? -1 : 1) * (kTailLength + size.y / 2)};
  placed_ = ClearOfOthers(KeptOnScreen(Rect::Around(wanted, size)));
  placed_at_ = node()->world_position();
  placed_in_frame_ = Time().frame;

  const Rect body = Shifted(placed_, -tip);
  body_->SetLocalPosition(body.min + size * body_->pivot());
  if (body_->name == "ImageDialog") return;
  if (const Ref<Node> tail = body_->parent()->TryFind(body_->name == "Dialog" ? "Corner" : "CornerTwo"))
    PlaceTail(tail, body);
}

Rect Speaker::KeptOnScreen(Rect body) const {
  const Vec2 low = ScreenToLocal(node(), {}), high = ScreenToLocal(node(), ScreenSize());
  // With the screen's left edge at -900 and the body's at -950, the first term is 80 and moves the
  // body right; a side that is inside its margin adds 0.
  Vec2 by{
      std::max(0.f, low.x + kScreenMargin - body.min.x) + std::min(0.f, high.x - kScreenMargin - body.max.x),
      0};
  // A dialogue that is scrolled out of sight takes its bubbles with it.
  if (body.max.y > low.y && body.min.y < high.y)
    by.y = std::max(0.f, low.y + kScreenMargin - body.min.y) +
           std::min(0.f, high.y - kHomeButtonRoom - body.max.y);
  return Shifted(body, by);
}

Rect Speaker::BodySeenBy(const Speaker& other) const {
  // From this speaker's space through the world into the other's. The added room keeps name tags
  // from being covered.
  const Transform seen = other.node()->world_transform().Inverse() * node()->world_transform();
  return seen.Bounds({placed_.min - Vec2{0, kNameTagRoom}, placed_.max + Vec2{0, kNameTagRoom}});
}

// Only those who speak in the same frame count: the others' bubbles are closing.
Rect Speaker::ClearOfOthers(Rect body) const {
  // A push past one bubble can run into another that was already looked at. Pushes go one way
  // only, so each clears a bubble for good and one pass per other speaker is enough.
  for (int pass = 0; pass < others_.count(); ++pass) {
    for (const Ref<Speaker>& other : others_) {
      if (!other || !other->speaking() || other->placed_in_frame_ != Time().frame) continue;
      const Rect taken = other->BodySeenBy(*this);
      if (body.Overlaps(taken))
        body = Shifted(body, {0, below_ ? taken.min.y - body.max.y : taken.max.y - body.min.y});
    }
  }
  return body;
}

// The tail's picture points down and to the left; it is turned to lean towards the speaker.
void Speaker::PlaceTail(const Ref<Node>& tail, Rect body) const {
  const float lean = body.centre().x < -1 || ScreenPositionOf(node()).x > ScreenSize().x / 2 ? -1 : 1;
  // A body narrower than 192 has the tail at its middle, where both limits meet. One from 0 to 400
  // holds it between 96 and 304, though the lean asks for 26.
  const float inset = std::min(kTailInset, body.size().x / 2);
  const float x = std::min(std::max(lean * kTipOffset, body.min.x + inset), body.max.x - inset);
  tail->SetScale({lean, below_ ? -1 : 1});
  tail->SetLocalPosition({x, below_ ? body.max.y + 4 : body.min.y});

  const Ref<Node> name = body_->TryFind("Name");
  if (!name) return;
  // A tail on top shares the edge with the tag, which then stands beside it.
  constexpr float kTagMargin = 36, kTailRoom = 50;
  // With a tag 100 wide and a tail on top at 200, the tag goes to 50. With the tail at 150 only 0
  // would be left before it, so the tag goes to 200.
  const float at = x - body.min.x, before_tail = at - kTailRoom - name->size().x;
  const float left = !below_ ? kTagMargin : before_tail >= kTagMargin ? before_tail : at + kTailRoom;
  name->SetAnchoredPosition({std::min(left, body.size().x - name->size().x), name->anchored_position().y});
}

void Speaker::Dim() {
  if (others_.empty()) others_ = Others();
  const bool listening = !speaking() && std::ranges::any_of(others_, [](const Ref<Speaker>& other) {
    return other && other->speaking() && other->has_portrait();
  });
  const float wanted = listening ? kListening : 1;
  if (brightness_ == wanted) return;
  // Going from 1 to 0.88 takes 0.15 s. Blue drops less, to 0.916, and alpha keeps whatever a fade
  // has set.
  brightness_ = MoveTowards(brightness_, wanted, kDimSpeed * FrameTime());
  Color& color = Get<Image>()->color;
  color = {brightness_, brightness_, Lerp(brightness_, 1.f, 0.3f), color.a};
}

}  // namespace sixkeys
