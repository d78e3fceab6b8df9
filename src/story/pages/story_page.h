// A page with the devices that chapters repeat: dialogues, lines that set things off, a table of steps that
// taps run one by one, and fades and moves to build them from. docs/pages.md has examples.
//
// Either a dialogue has the turn, or the box does: the tap area behind it that runs the next step. The page
// hands the turn back and forth by itself, and finishes when neither has anything left.
#pragma once

#include <functional>

#include "story/dialogue/ab_dialogue.h"
#include "story/dialogue/situational_dialogue.h"
#include "story/flow/page.h"

namespace sixkeys {

// Something that a page does. It is a lambda of one of three kinds: it takes nothing and is done at once; it
// gives a Routine; or it takes an Action, which it calls when it is done.
class Deed {
 public:
  Deed() = default;
  template <class Lambda>
    requires std::is_invocable_v<Lambda> || std::is_invocable_v<Lambda, Action>
  Deed(Lambda lambda) {
    if constexpr (std::is_invocable_v<Lambda, Action>) {
      with_end_ = lambda;
    } else if constexpr (std::is_invocable_r_v<Routine, Lambda>) {
      routine_ = lambda;
    } else {
      instant_ = lambda;
    }
  }

  explicit operator bool() const { return instant_ || lasts(); }
  bool lasts() const { return routine_ || with_end_; }
  void Run(Component& page, Action done) const;

 private:
  std::function<void()> instant_;
  std::function<Routine()> routine_;
  std::function<void(Action)> with_end_;
};

// A node of the page: a handle to it or to one of its components, or the end of its path ("One/Che").
struct PagePart {
  PagePart(const char* path) : path(path) {}
  PagePart(std::string path) : path(std::move(path)) {}
  template <class T>
  PagePart(const Ref<T>& object) : node(object->node()) {}

  std::string path;
  Ref<Node> node;
};

class StoryPage : public TiaoMan_Controller_Chapter {
 public:
  void Initiate() override;
  // Shows the route panel if the page has one, and otherwise ends the page.
  void Finish();
  // Checks that the lines and replies named in Script are in the template.
  void Lint() const override;
  // With `camera_at_home`, it first hands the chapter's canvas to the camera.
  void Click_But_BackHone() override;
  // The page stands still until the box is tapped.
  bool awaits_tap() const { return _isInitial && _boxbtn && _boxbtn->enabled() && !dialogue_has_turn_; }

 protected:
  // Declares the page's triggers and steps, and does nothing else: lint runs it too. Initial follows it.
  virtual void Script() {}

  // --- For Script. A line is looked for in all the page's dialogues; the speaker may be kAnySpeaker.

  // Before the line shows. A deed that takes time holds the dialogue and the line until it is done.
  void OnLine(int speaker, std::string line, Deed deed);
  // The same, but once the line shows the dialogue is held and the box has the turn, until Resume.
  void HoldAt(int speaker, std::string line, Deed deed = {});
  // Before every line that the speaker says alone, in one dialogue or in all.
  void BeforeLinesOf(int speaker, Deed deed, std::string dialogue = {});
  void OnReply(std::string reply, Deed deed);
  // What the next tap on the box does. The box is off meanwhile, and comes back on unless the step has opened
  // or resumed a dialogue, or called EnableBox itself.
  void Step(Deed deed) { steps_.push_back(std::move(deed)); }
  // Once, when the strip is scrolled down to that value.
  void AtScroll(float value, Deed deed) { scroll_marks_.emplace_back(value, std::move(deed)); }

  // --- Dialogues and the box

  // Shows and opens it. When it closes, `then` runs like a step; without one the box gets the turn, or the
  // page finishes if no step is left.
  void OpenDialogue(const PagePart& dialogue, Deed then = {});
  // The same inside a routine, which goes on when the dialogue has closed.
  Routine Talk(PagePart dialogue);
  // These act on the dialogue opened last.
  void Hold();
  void Resume();
  void Silence();
  void EnableBox(bool enabled = true);
  // Runs a step without counting it.
  void RunStep(int index);

  // --- Scenery. A speed of 0 is `_speedValue`; a fade takes one second at speed 1.

  Ref<Node> At(const PagePart& part) const;
  void Show(const PagePart& part) const { At(part)->SetActive(true); }
  void Hide(const PagePart& part) const { At(part)->SetActive(false); }
  void SetPicture(const PagePart& part, const Picture& picture) const;
  // FadeIn shows the node first, and FadeOut hides it afterwards.
  Routine FadeIn(PagePart part, float speed = 0);
  Routine FadeOut(PagePart part, float speed = 0);
  Routine CrossFade(PagePart from, PagePart to, float speed = 0);
  // Fades out, changes the picture and fades in again.
  Routine SwapPicture(PagePart part, Picture picture, float speed = 0);
  // To a local position, in units a second; and to a scale, in scale a second.
  Routine MoveTo(PagePart part, Vec2 point, float speed);
  Routine ScaleTo(PagePart part, float scale, float speed);
  // Zooms in by `step` every `frames` frames until the scale is at least `target`.
  Routine Scales(PagePart part, float frames, float step, float target);
  // Takes the strip from the player's hands and rolls it to that value, at `speed` of its length a second.
  Routine ScrollTo(float value, float speed);

  // How the chapter's canvas is drawn.
  void SetCanvasMode(RenderMode mode) const;

  // The page's first of each, unless the template names one. The box is the node with the tag StepBox.
  Ref<ScrollView> _scrollRect;
  Ref<SituationalDialogue> _situationalDialogue;
  Ref<AB_Dialogue> _aB_Dialogue;
  Ref<Button> _boxbtn;
  float _refreshValeu = 0.001f, _speedValue = 1.5f;
  int _clickIndex = 0;  // The steps taken.

 private:
  struct Trigger {
    int speaker;
    std::optional<std::string> line;
    std::string dialogue;
    Deed deed;
    bool holds = false;
  };
  struct Cue {
    Ref<DialogueWidget> dialogue;
    int speaker;
    std::string line;
    Action speak;
  };

  void FindParts();
  void Listen();
  void RunTriggers(Cue cue, int first);
  void Replied(std::string reply);
  void Scrolled(Vec2 position);
  void BoxClick();
  void Run(const Deed& step);
  void PassTurn();
  void Open(const PagePart& dialogue, Action closed);
  Routine Fade(Ref<Node> node, bool in, float speed);

  FIELDS(_scrollRect, _situationalDialogue, _aB_Dialogue, _boxbtn, _refreshValeu, _speedValue,
         camera_at_home_);
  METHODS(Finish);

  List<Trigger> triggers_;
  List<std::pair<std::string, Deed>> replies_;
  List<std::pair<float, Deed>> scroll_marks_;
  List<Deed> steps_;
  Map<Ref<Node>, Running> fades_;
  Ref<DialogueWidget> dialogue_;  // While it is open.
  bool dialogue_has_turn_ = false, box_decided_ = false, camera_at_home_ = false;
  bool tapped_ = false;  // While a tap on the box runs the first part of its step.
};

// A strip that the player scrolls to its "next" button (kit/ComicPage).
class ComicPage : public StoryPage {};

// These open their dialogue at once, and end with it unless they have steps left (kit/DialoguePage and
// kit/ChoicePage). A page whose dialogue opens later is a StoryPage.
class DialoguePage : public StoryPage {
 protected:
  void Initial() override { OpenDialogue(_situationalDialogue); }
};

class ChoicePage : public StoryPage {
 protected:
  void Initial() override { OpenDialogue(_aB_Dialogue); }
};

}  // namespace sixkeys
