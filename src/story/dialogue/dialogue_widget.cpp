/*
 * Keeps the state of opening, closing and holding a dialogue in flags, from which the button's
 * state is worked out anew. Initial wires the tap and lets the subclass set itself up. Opening and
 * closing run through a fade, or skip it, and end in Settle, which calls the page's action. Held,
 * paused and shut switch the button off; busy, closing and opening bubbles leave it on but not
 * interactable.
 */
#include "story/dialogue/dialogue_widget.h"

#include "engine/base/strings.h"
#include "story/tools/game_tools.h"

namespace sixkeys {

COMPONENT(DialogueWidget, Component);

std::string BreakRows(std::string_view text, int row_length) {
  constexpr int kShortestRow = 3;
  std::string rows;
  int first = 0;
  // Ten characters in rows of 4 break once, into 4 and 6, as a second break would leave just 2.
  for (const int count = CharacterCount(text); row_length > 0 && count - first >= row_length + kShortestRow;
       first += row_length)
    rows += Substring(text, first, row_length) + "\n";
  return rows + Substring(text, first);
}

void DialogueWidget::Initial() {
  if (std::exchange(set_up_, true)) return;
  Find<Button>("")->on_click.Add(Own(&DialogueWidget::Tap));
  StopDialogue(false);
  SetUp();
}

void DialogueWidget::BeginLine() {
  ++turn_;
  Find<Button>("")->HoldTaps();
}

void DialogueWidget::OpenAndClose(bool open) {
  // A second close during the fade is ignored, which keeps the close action to one run; an opening
  // does break off a closing.
  if (!open && closing_) return;
  fade_.Stop();
  closing_ = !open;
  RefreshTaps();
  if (!_isUseAnimation) return Settle(open);
  fade_ = StartTask(FadeAndSettle(open));
}

Routine DialogueWidget::Fade(bool in) {
  return GameTools::FadeinFadeout(GetOrAdd<AlphaGroup>(), in, 0.1f, 0.1f);
}

Routine DialogueWidget::FadeAndSettle(bool open) {
  co_await Fade(open);
  fade_ = {};  // The page may open the widget again from its callback, which must not stop this routine.
  Settle(open);
}

void DialogueWidget::Settle(bool open) {
  // The flags are settled before the action runs, because it may open or close the widget again.
  closing_ = false;
  shut_ = !open;
  RefreshTaps();
  open ? _OpenAction() : _CloseAction();
}

void DialogueWidget::StopDialogue(bool stop) {
  held_ = stop;
  if (!stop) paused_ = shut_ = false;
  RefreshTaps();
  if (stop && set_up_) Silence();
}

void DialogueWidget::StopDialogueTwo() {
  held_ = true;
  RefreshTaps();
}

void DialogueWidget::OpenMarkClick(bool open) {
  paused_ = !open;
  if (open) shut_ = false;
  RefreshTaps();
}

void DialogueWidget::SetBusy(bool busy) {
  busy_ = busy;
  RefreshTaps();
}

void DialogueWidget::Shut() {
  shut_ = true;
  RefreshTaps();
}

void DialogueWidget::RefreshTaps() {
  const Ref<Button> button = Find<Button>("");
  button->SetEnabled(!held_ && !paused_ && !shut_);
  button->interactable = !busy_ && !closing_ && opening_bubbles_ == 0;
  Find<Image>("")->takes_hits = !held_;
}

}  // namespace sixkeys
