#include "story/dialogue/simple_dialogues.h"

#include "engine/engine.h"

namespace sixkeys {
namespace {

constexpr int kNarrator = -1;

struct PlainLine {
  explicit PlainLine(const std::string& line) {
    // "Hello&2" gives the words "Hello" and speaker 2. A text without "&", or with no number after
    // the first one, ends in Fail.
    const List<std::string> parts = Split(line, "&");
    const std::optional<long long> number = parts.count() > 1 ? ParseInteger(parts[1]) : std::nullopt;
    if (!number) Fail(fmt::format("\"{}\" does not end in &speaker", line));
    words = parts[0];
    speaker = *number;
  }

  std::string words;
  int speaker;
};

void CheckLines(const List<std::string>& lines) {
  for (const std::string& line : lines) PlainLine{line};
}

void ShowAtNativeSize(const Ref<Image>& image, const Picture& picture) {
  image->picture = picture;
  image->SetNativeSize();
}

// Fixes a bubble's width, by its layout element, once its text has grown that wide.
class Dialog_Controller : public Component {
  void OnUpdate() override {
    const Ref<Node> text = Find("Text");
    const bool wide = text->size().x >= _textMaxWidth;
    Find<LayoutElement>("")->SetEnabled(wide);
    if (!wide) RebuildLayout(text);
  }

  float _textMaxWidth = 0;
  FIELDS(_textMaxWidth);
};

}  // namespace

COMPONENT(Dialogue, DialogueWidget);
COMPONENT(QVersionDialogue, Component);
COMPONENT(Dialog_Controller, Component);

void Dialogue::SetUp() {
  Log("对话场景初始话");
  Shut();
  _dialogueRoles.resize(_roleLsit.size());
  for (int i = 0; Role & role : _dialogueRoles) {
    // Attach looks for the box under _tra and shows _icon, so both are set before it.
    role._tra = _roleLsit[i];
    if (_roleIconSprites.HasIndex(i)) role._icon = _roleIconSprites[i];
    role.Attach(this, {.text_form = {"Dialog", "Corner"}, .text = "Dialog/Text"});
    ++i;
  }
  Silence();
  _index = -1;
  if (_DefaultShowOneDialogue) Tap();
}

void Dialogue::SetIndex(int index) {
  _index = index;
  Log("对话场景：{}", index);
  if (!set_up()) return;
  // The bubbles go first, so a line whose speaker has no role, such as -1, leaves the widget
  // silent until the next tap.
  Silence();
  if (index >= _dialogueStrList.count()) return OpenAndClose(false);
  const PlainLine line(_dialogueStrList[index]);
  if (_dialogueRoles.HasIndex(line.speaker)) _dialogueRoles[line.speaker].ShowText(line.words, 0);
}

void Dialogue::Silence() {
  for (Role& role : _dialogueRoles) role.Close({}, {});
}

// The portraits go with the picture when it fades out.
Routine Dialogue::Fade(bool in) {
  // Both the step and the pause: a whole fade is about 20 steps of 0.05 s, roughly a second.
  constexpr float kStep = 0.05f;
  const Ref<Image> picture = Find<Image>("");
  while (in ? picture->color.a < 1 : picture->color.a > 0) {
    picture->color.a += in ? kStep : -kStep;
    for (int i = 0; !in && i < _roleIconSprites.count(); ++i)
      _roleLsit[i]->Find<Image>("")->color.a = picture->color.a;
    co_await Seconds(kStep);
  }
}

void Dialogue::Lint() const { CheckLines(_dialogueStrList); }

void QVersionDialogue::OnCreated() {
  row_ = Find("Rolebox");
  bubble_ = row_->Find("DialogBox/Dialog");
  narrator_ = row_->Find<Image>("IndependentIcon");
  Find<Button>("")->on_click.Add(Own(&QVersionDialogue::Tap));
  bubble_->SetActive(false);
  HideNarrator();
  // Has to follow HideNarrator, which switches the icon off.
  narrator_->SetActive(_isHaveIndependentIcon);
  for (const Picture& silent : _roleSilenceSprites) {
    figures_.push_back(Instantiate<Image>(row_->Find("RoleItem"), row_->Find("Roles")));
    ShowAtNativeSize(figures_.back(), silent);
    figures_.back()->SetActive(true);
  }
  Slide(-33, {});
}

void QVersionDialogue::Tap() {
  // Equality makes the action run once: with 3 lines the fourth tap brings the index to 3, and
  // later taps go past it.
  if (++_dialogIndex == _dialogueStrs.count()) _NexStepAction();
  if (!_dialogueStrs.HasIndex(_dialogIndex)) return;
  bubble_->SetActive(false);
  const PlainLine line(_dialogueStrs[_dialogIndex]);
  const float x = line.speaker == kNarrator ? -1000 : figures_[line.speaker]->node()->local_position().x;
  // A figure at -500 sends the row to 212, one at 500 to -350, one at 0 to -33; the narrator's
  // -1000 picks 212. The words wait for the end of the slide.
  Slide(x < -398.34f ? 212 : x > 468.66f ? -350 : -33, Own([this, line] { Talk(line.speaker, line.words); }));
}

void QVersionDialogue::Slide(float x, Action arrived) {
  slide_.Kill();
  slide_ = TweenMoveX(row_, x, slide_seconds_).OnComplete(arrived);
}

void QVersionDialogue::Talk(int speaker, const std::string& words) {
  for (int i = 0; i < figures_.count(); ++i)
    ShowAtNativeSize(figures_[i], (i == speaker ? _roleTalkSprites : _roleSilenceSprites)[i]);
  HideNarrator();
  speaker == kNarrator ? Narrate(words) : ShowBubble(figures_[speaker]->node()->local_position().x, words);
}

void QVersionDialogue::Narrate(const std::string& words) {
  ShowAtNativeSize(narrator_, _specialRoleTalkSprite);
  narrator_->SetActive(true);
  narrator_->Find<Text>("Dialog/Text")->SetText(words);
  // Taps are off for the half second until the narrator's bubble appears, so the line can't be
  // passed before it is seen.
  Find<Button>("")->interactable = false;
  Delay(0.5f, [this] {
    Log("说话");
    Find<Button>("")->interactable = true;
    narrator_->Find("Dialog")->SetActive(true);
  });
}

void QVersionDialogue::HideNarrator() {
  if (_isHaveIndependentIcon) ShowAtNativeSize(narrator_, _specialRoleSilenceSprite);
  narrator_->Find("Dialog")->SetActive(false);
  narrator_->SetActive(false);
}

// A bubble that would leave the screen is pushed back, and its tail stays over the speaker.
void QVersionDialogue::ShowBubble(float x, const std::string& words) {
  Log("X轴：{}", x);
  bubble_->Find<Text>("Text")->SetText(words);
  bubble_->SetActive(true);
  RebuildLayout(bubble_);
  const float half = bubble_->size().x / 2, wanted = x < -708 ? -580 : std::min(x, 790.f);
  const float left = ScreenToLocal(bubble_->parent(), {}).x,
              right = ScreenToLocal(bubble_->parent(), ScreenSize()).x;
  // With screen edges at -960 and 960, half = 300 and wanted = 790, the centre becomes 660. The
  // left edge is applied last and wins if the bubble is wider than the screen.
  const float centre = std::max(std::min(wanted, right - half), left + half);
  bubble_->SetLocalPosition({centre, 0});
  const Ref<Node> tail = bubble_->Find("Avatar");
  // The tail keeps 90 from the bubble's ends. Below a width of 180 the reach is 0, which puts the
  // tail in the middle and keeps clamp's limits in order.
  const float reach = std::max(half - 90, 0.f);
  tail->SetLocalPosition({std::clamp(x - centre, -reach, reach), tail->local_position().y});
}

void QVersionDialogue::Lint() const { CheckLines(_dialogueStrs); }

}  // namespace sixkeys
