/*
 * Fills, opens and closes the bubble box of a speaker. Showing a text, columns or a picture first
 * clears the box, then makes it visible at full size; Open may follow to animate it from nothing,
 * and Close animates it away and clears it. Animations run as tasks of the widget, whose count of
 * opening bubbles is kept in step with them. Attach has to come first, since it sets the widget
 * and the box the rest relies on.
 */
#include "story/dialogue/speaking_role.h"

#include "engine/ui/layout.h"
#include "story/dialogue/speaker.h"
#include "story/tools/game_tools.h"

namespace sixkeys {
namespace {

constexpr char kPictureForm[] = "ImageDialog";

void ShowParts(const Ref<Node>& box, const List<std::string>& paths, bool shown) {
  for (const std::string& path : paths)
    if (const Ref<Node> part = box->TryFind(path)) part->SetActive(shown);
}

}  // namespace

void SpeakingRole::Attach(const Ref<DialogueWidget>& widget, BubbleParts parts) {
  widget_ = widget;
  parts_ = std::move(parts);
  box_ = _tra->Find("DialogBox");
  ShowPortrait(_icon);
}

void SpeakingRole::SetRoleIcon(const Picture& picture) {
  if (picture) ShowPortrait(_icon = picture);
}

void SpeakingRole::ShowPortrait(const Picture& picture) const {
  const Ref<Image> image = _tra->Get<Image>();
  if (!image) return;
  image->picture = picture;
  image->SetEnabled(bool(picture));
  const Ref<Speaker> speaker = _tra->Get<Speaker>();
  if (picture) _tra->SetSize(picture.size() * (speaker ? speaker->portrait_scale : 1));
}

Action SpeakingRole::WhileLineLasts(Action action) const {
  // The turn is noted now and compared when the action is called: one made in turn 4 does nothing
  // in turn 5.
  return widget_->Own([widget = widget_, turn = widget_->turn_, action] {
    if (widget->turn_ == turn) action();
  });
}

void SpeakingRole::AskPage(int speaker, const std::string& text, Action speak) const {
  widget_->before_line ? widget_->before_line(speaker, text, WhileLineLasts(speak)) : speak();
}

void SpeakingRole::BeginForm(const List<std::string>& form) {
  // A running close must stop before the box is filled, or its end would clear the new line. Clear
  // then runs the action which that close left waiting.
  StopAnimation();
  Clear();
  ShowParts(box_, form, true);
  // A stopped animation may have left the box small or half transparent.
  box_->SetScale(1);
  if (const Ref<AlphaGroup> group = box_->Get<AlphaGroup>()) group->SetAlpha(1);
  box_->SetActive(true);
}

void SpeakingRole::Arrange(const Ref<Node>& body) const {
  const Ref<Speaker> speaker = _tra->Get<Speaker>();
  speaker ? speaker->Say(body) : RebuildLayout(box_);
}

void SpeakingRole::ShowText(const std::string& text, int row_length) {
  BeginForm(parts_.text_form);
  const Ref<Node> body = label()->node()->parent();
  if (const Ref<SizeFitter> fitter = body->Get<SizeFitter>()) fitter->SetEnabled(true);
  label()->SetText(BreakRows(text, row_length > 0 ? row_length : widget_->_eachLineMaxNumber));
  Arrange(body);
}

void SpeakingRole::ShowColumns(List<std::string> columns, bool reversed) {
  BeginForm(parts_.column_form);
  // The parameter is a copy, so the line itself keeps its order.
  if (reversed) std::ranges::reverse(columns);
  const Ref<Node> original = box_->Find(parts_.column);
  for (const std::string& text : columns) {
    columns_.push_back(Instantiate(original, original->parent()));
    columns_.back()->GetInChildren<Text>(true)->SetText(text);
    columns_.back()->SetActive(true);
  }
  Arrange(original->parent());
}

void SpeakingRole::ShowPicture(const Picture& picture) {
  BeginForm({kPictureForm});
  const Ref<Image> image = box_->Find<Image>(kPictureForm);
  image->picture = picture;
  image->SetNativeSize();
  Arrange(image->node());
}

void SpeakingRole::Open(BubbleMotion motion, Action opened) {
  if (motion.kind == BubbleMotion::Kind::kNone) return opened();
  SetOpening(true);
  Animate(motion, true, widget_->Own([this, opened] {
    widget_->paused_ = false;
    SetOpening(false);
    opened();
  }));
}

void SpeakingRole::Close(BubbleMotion motion, Action cleared) {
  StopAnimation();
  // Kept in the role rather than in the animation, so a new line that cuts the closing short still
  // runs it through Clear.
  cleared_ = std::move(cleared);
  if (motion.kind == BubbleMotion::Kind::kNone || !box_->active()) return Clear();
  Animate(motion, false, widget_->Own([this] { Clear(); }));
}

void SpeakingRole::Animate(BubbleMotion motion, bool open, Action done) {
  const Action end = widget_->Own([this, done] {
    animation_ = {};  // `done` may animate the box again, which must not stop the routine that runs it.
    done();
  });
  if (motion.kind == BubbleMotion::Kind::kFade) {
    const Ref<AlphaGroup> group = box_->GetOrAdd<AlphaGroup>();
    group->SetAlpha(open ? 0 : 1);
    animation_ = widget_->StartTask(
        GameTools::FadeinFadeout(group, open, motion.refresh, motion.speed, end, motion.delay));
  } else {
    // Opening grows from 0; closing starts from the scale the box has.
    if (open) box_->SetScale(0);
    const Vec2 scale = open ? Vec2{1, 1} : Vec2{};
    animation_ = widget_->StartTask(
        GameTools::ChangeScale(box_, motion.refresh, motion.speed, scale, end, motion.delay));
  }
}

void SpeakingRole::StopAnimation() {
  animation_.Stop();
  SetOpening(false);
}

void SpeakingRole::SetOpening(bool opening) {
  // Adds 1 when this role starts to open, takes 1 away when it stops and adds 0 when nothing
  // changes, so StopAnimation can call it at any time without upsetting the count.
  widget_->opening_bubbles_ += opening - std::exchange(opening_, opening);
  widget_->RefreshTaps();
}

void SpeakingRole::Clear() {
  if (const Ref<Text> text = box_->TryFind<Text>(parts_.text)) text->SetText("");
  for (const Ref<Node>& column : std::exchange(columns_, {})) DestroyNow(column);
  for (const List<std::string>& form : {parts_.text_form, parts_.column_form, {kPictureForm}})
    ShowParts(box_, form, false);
  box_->SetActive(false);
  // Last, because the action may fill the box again; emptied first, so that the Clear this causes
  // doesn't run it twice.
  std::exchange(cleared_, {})();
}

}  // namespace sixkeys
