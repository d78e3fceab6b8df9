/*
 * Runs a page as a play of turns between a dialogue and the tap box. Initiate collects the page's
 * parts, lets Script fill the tables of triggers, replies, scroll marks and steps, and only then
 * connects the listeners. Taps, lines, replies and scrolling each look up their table and run
 * deeds. A step switches the box off and PassTurn switches it back on, unless `box_decided_` or
 * `dialogue_has_turn_` says that something else has settled it.
 */
#include "story/pages/story_page.h"

#include "story/pages/route_panel.h"
#include "story/tools/game_tools.h"

namespace sixkeys {
namespace {

// The routine's lambda is taken by value, so that its captures live in this coroutine's frame for
// as long as the routine uses them.
Routine RunThen(std::function<Routine()> routine, Action done) {
  co_await routine();
  done();
}

// The nearest to the top wins.
Ref<Node> FindByEnding(const Ref<Node>& root, const std::string& path) {
  // Goes down level by level, trying the path from each node, so a match under the root beats one
  // under its children.
  for (List<Ref<Node>> level{root}, below; !level.empty(); level = std::exchange(below, {})) {
    for (const Ref<Node>& node : level) {
      if (const Ref<Node> found = node->TryFind(path)) return found;
      std::ranges::copy(node->Children(), std::back_inserter(below));
    }
  }
  return {};
}

}  // namespace

COMPONENT(StoryPage, TiaoMan_Controller_Chapter);
COMPONENT(ComicPage, StoryPage);
COMPONENT(DialoguePage, StoryPage);
COMPONENT(ChoicePage, StoryPage);

void Deed::Run(Component& page, Action done) const {
  if (with_end_) return with_end_(done);
  if (routine_) return void(page.StartTask(RunThen(routine_, done)));
  if (instant_) instant_();
  // An empty deed also ends here at once, which is what lets HoldAt and OpenDialogue do without
  // one.
  done();
}

void StoryPage::Initiate() {
  if (_isInitial) return;
  FindParts();
  Script();
  Listen();
  // Opening the page runs as a step, so the box comes on afterwards by the same rule. Listen has
  // to come before it, or a dialogue opened in Initial could speak without its triggers.
  Run([this] {
    // Without steps, a tap must not end a page that is about something else.
    box_decided_ = steps_.empty();
    TiaoMan_Controller_Chapter::Initiate();
  });
}

void StoryPage::FindParts() {
  if (!_scrollRect) _scrollRect = GetInChildren<ScrollView>(true);
  if (!_situationalDialogue) _situationalDialogue = GetInChildren<SituationalDialogue>(true);
  if (!_aB_Dialogue) _aB_Dialogue = GetInChildren<AB_Dialogue>(true);
  for (const Ref<Button>& button : GetAllInChildren<Button>(true))
    if (!_boxbtn && button->node()->tag == "StepBox") _boxbtn = button;
}

void StoryPage::Listen() {
  if (_boxbtn) _boxbtn->on_click.Add(Own(&StoryPage::BoxClick));
  if (!scroll_marks_.empty()) _scrollRect->on_change.Add(Own(&StoryPage::Scrolled));
  for (const Ref<DialogueWidget>& dialogue : GetAllInChildren<DialogueWidget>(true)) {
    // The line waits for `speak`, which RunTriggers calls once no trigger is left.
    dialogue->before_line = Own([this, dialogue](int speaker, const std::string& line, const Action& speak) {
      RunTriggers({dialogue, speaker, line, speak}, 0);
    });
    if (const auto choices = dialogue.As<AB_Dialogue>()) choices->on_reply = Own(&StoryPage::Replied);
  }
}

void StoryPage::Finish() {
  const Ref<RoutePanel> routes = GetInChildren<RoutePanel>(true);
  if (!routes) return Click_But_Next();
  EnableBox(false);
  routes->SetActive(true);
}

void StoryPage::Click_But_BackHone() {
  if (camera_at_home_) SetCanvasMode(RenderMode::Camera);
  TiaoMan_Controller_Chapter::Click_But_BackHone();
}

void StoryPage::SetCanvasMode(RenderMode mode) const {
  const Ref<Canvas> canvas = GetInParents<Canvas>();
  canvas->mode = mode;
  canvas->Fit();
}

void StoryPage::OnLine(int speaker, std::string line, Deed deed) {
  triggers_.push_back({speaker, std::move(line), {}, std::move(deed)});
}

void StoryPage::HoldAt(int speaker, std::string line, Deed deed) {
  triggers_.push_back({speaker, std::move(line), {}, std::move(deed), true});
}

void StoryPage::BeforeLinesOf(int speaker, Deed deed, std::string dialogue) {
  // With no text given, the trigger matches whatever line the speaker says.
  triggers_.push_back({speaker, {}, std::move(dialogue), std::move(deed)});
}

void StoryPage::OnReply(std::string reply, Deed deed) {
  replies_.emplace_back(std::move(reply), std::move(deed));
}

void StoryPage::RunTriggers(Cue cue, int first) {
  // Matching triggers run one after another in the order of Script. If numbers 0 and 2 match, 0
  // runs, the search goes on from 1 and runs 2, then from 3 it finds nothing and the line is
  // spoken.
  const auto trigger =
      std::find_if(triggers_.begin() + first, triggers_.end(), [&](const Trigger& candidate) {
        return (candidate.speaker == kAnySpeaker || candidate.speaker == cue.speaker) &&
               candidate.line.value_or(cue.line) == cue.line &&
               (candidate.dialogue.empty() || At(candidate.dialogue) == cue.dialogue->node());
      });
  if (trigger == triggers_.end()) return cue.speak();
  const int rest = trigger - triggers_.begin() + 1;
  const bool lasts = trigger->deed.lasts();
  if (trigger->holds) {
    // Holding is put off until the line is due, so later triggers for the same line still run
    // first. The box then gets the turn just before the line shows.
    cue.speak = Own([this, dialogue = cue.dialogue, speak = cue.speak] {
      dialogue_ = dialogue;
      Hold();
      EnableBox();
      speak();
    });
  }
  if (lasts) cue.dialogue->StopDialogueTwo();
  trigger->deed.Run(*this, Own([this, cue, rest, lasts] {
    if (lasts) cue.dialogue->StopDialogue(false);
    RunTriggers(cue, rest);
  }));
}

void StoryPage::Replied(std::string reply) {
  for (const auto& [text, deed] : replies_)
    if (text == reply) deed.Run(*this, {});
}

void StoryPage::Scrolled(Vec2 position) {
  // The deed is taken out before it runs, so its mark cannot fire twice. A jump from 0.9 to 0.3
  // fires marks at 0.8 and 0.5 together.
  for (auto& [value, deed] : scroll_marks_)
    if (position.y <= value) std::exchange(deed, {}).Run(*this, {});
}

void StoryPage::BoxClick() {
  if (steps_.HasIndex(_clickIndex)) {
    tapped_ = true;
    // The count goes up before the step runs, so a dialogue that the step opens sees on closing
    // whether another step is left. Remaining steps come before resuming a held dialogue; only
    // with neither does a tap finish the page.
    RunStep(_clickIndex++);
    tapped_ = false;
    return;
  }
  dialogue_ ? Resume() : Finish();
}

void StoryPage::RunStep(int index) {
  if (steps_.HasIndex(index)) Run(steps_[index]);
}

void StoryPage::Run(const Deed& step) {
  EnableBox(false);
  // EnableBox has just set this; it must be cleared so that only the step's own choice counts.
  box_decided_ = false;
  step.Run(*this, Own(&StoryPage::PassTurn));
}

void StoryPage::PassTurn() {
  if (box_decided_ || dialogue_has_turn_) return;
  EnableBox();
  // After a tap whose step changed the page at once, or the second tap of a quick double tap would pass the
  // change unseen.
  if (tapped_ && _boxbtn) _boxbtn->HoldTaps();
}

void StoryPage::EnableBox(bool enabled) {
  box_decided_ = true;
  if (_boxbtn) _boxbtn->SetEnabled(enabled);
}

void StoryPage::Open(const PagePart& dialogue, Action closed) {
  const Ref<DialogueWidget> widget = dialogue_ = At(dialogue)->Find<DialogueWidget>("");
  dialogue_has_turn_ = true;
  if (_boxbtn) _boxbtn->SetEnabled(false);
  widget->_CloseAction = Own([this, widget, closed] {
    widget->StopDialogueTwo();
    // The state is cleared before `closed` runs, since that may open the next dialogue and set it
    // again.
    dialogue_ = {};
    dialogue_has_turn_ = box_decided_ = false;
    closed();
  });
  widget->SetActive(true);
  widget->Initial();
  widget->OpenAndClose(true);
}

void StoryPage::OpenDialogue(const PagePart& dialogue, Deed then) {
  // With steps left but no `then`, the empty deed is run merely to give the box its turn.
  Open(dialogue, Own([this, then] { then || steps_.HasIndex(_clickIndex) ? Run(then) : Finish(); }));
}

Routine StoryPage::Talk(PagePart dialogue) {
  const auto closed = std::make_shared<bool>(false);
  Open(dialogue, Unowned([closed] { *closed = true; }));
  co_await Until([closed] { return *closed; });
}

void StoryPage::Hold() {
  dialogue_has_turn_ = false;
  // A dialogue must be open here, unlike in Resume and Silence, which do nothing without one.
  dialogue_->StopDialogueTwo();
}

void StoryPage::Resume() {
  if (!dialogue_) return;
  dialogue_has_turn_ = true;
  if (_boxbtn) _boxbtn->SetEnabled(false);
  dialogue_->StopDialogue(false);
}

void StoryPage::Silence() {
  if (dialogue_) dialogue_->Silence();
}

Ref<Node> StoryPage::At(const PagePart& part) const {
  const Ref<Node> found = part.path.empty() ? part.node : FindByEnding(node(), part.path);
  if (!found) Fail(fmt::format("{} has no '{}'", Path(), part.path));
  return found;
}

void StoryPage::SetPicture(const PagePart& part, const Picture& picture) const {
  At(part)->Find<Image>("")->picture = picture;
}

// A new fade replaces the node's running one; two opposite ones would hold each other up for ever.
Routine StoryPage::Fade(Ref<Node> node, bool in, float speed) {
  fades_[node].Stop();
  // At the default speed of 1.5 a fade takes about 0.67 seconds.
  const Running fade = fades_[node] = Start(GameTools::FadeinFadeout(
      node->GetOrAdd<AlphaGroup>(), in, _refreshValeu, speed > 0 ? speed : _speedValue));
  co_await fade;
}

Routine StoryPage::FadeIn(PagePart part, float speed) {
  Show(part);
  co_await Fade(At(part), true, speed);
}

Routine StoryPage::FadeOut(PagePart part, float speed) {
  const Ref<Node> faded = At(part);
  co_await Fade(faded, false, speed);
  faded->SetActive(false);
  // Once hidden, the node gets its full opacity back, so that a plain Show makes it visible again.
  faded->Get<AlphaGroup>()->SetAlpha(1);
}

Routine StoryPage::CrossFade(PagePart from, PagePart to, float speed) {
  co_await FadeOut(from, speed);
  co_await FadeIn(to, speed);
}

Routine StoryPage::SwapPicture(PagePart part, Picture picture, float speed) {
  co_await Fade(At(part), false, speed);
  SetPicture(part, picture);
  co_await Fade(At(part), true, speed);
}

Routine StoryPage::MoveTo(PagePart part, Vec2 point, float speed) {
  return GameTools::TraLocalMove(At(part), _refreshValeu, speed, point);
}

Routine StoryPage::ScaleTo(PagePart part, float scale, float speed) {
  return GameTools::ChangeScale(At(part), _refreshValeu, speed, {scale, scale});
}

Routine StoryPage::Scales(PagePart part, float frames, float step, float target) {
  // The last step may pass the target: from 1 by 0.1 towards 1.25 it ends at 1.3. A node already
  // that large is left alone.
  for (const Ref<Node> zoomed = At(part); zoomed->scale().x < target;) {
    zoomed->SetScale(zoomed->scale() + Vec2{step, step});
    co_await Seconds(FrameTime() * frames);
  }
}

Routine StoryPage::ScrollTo(float value, float speed) {
  _scrollRect->SetEnabled(false);
  // Ends on exact equality, so MoveTowards must stop at the value and not beyond it. From 1 to 0
  // at speed 0.5 takes two seconds, and the view stays disabled afterwards.
  for (float at = _scrollRect->position().y; at != value;) {
    _scrollRect->SetVerticalPosition(at = MoveTowards(at, value, speed * FrameTime()));
    co_await NextFrame();
  }
}

void StoryPage::Lint() const {
  // A page that was never initiated has empty tables; filling them only then avoids declaring
  // everything twice.
  if (triggers_.empty() && replies_.empty()) const_cast<StoryPage*>(this)->Script();
  const List<Ref<DialogueWidget>> dialogues = GetAllInChildren<DialogueWidget>(true);
  for (const Trigger& trigger : triggers_) {
    const auto has_line = [&](const Ref<DialogueWidget>& dialogue) {
      return dialogue->HasLine(trigger.speaker, *trigger.line);
    };
    // Triggers from BeforeLinesOf name no line, so this test must precede the search, which reads
    // it.
    if (trigger.line && std::ranges::none_of(dialogues, has_line))
      ReportError(
          fmt::format("{} waits for speaker {} to say \"{}\"", type().name, trigger.speaker, *trigger.line));
  }
  for (const auto& [reply, deed] : replies_) {
    const auto has_reply = [&](const Ref<AB_Dialogue>& dialogue) { return dialogue->HasReply(reply); };
    if (std::ranges::none_of(GetAllInChildren<AB_Dialogue>(true), has_reply))
      ReportError(fmt::format("{} waits for the reply \"{}\"", type().name, reply));
  }
}

}  // namespace sixkeys
