// One speaker of a dialogue widget: a portrait, and below it in the tree a "DialogBox" that shows one of a
// text, columns of text, or a picture. A new animation of the box replaces the one running.
#pragma once

#include "story/dialogue/dialogue_widget.h"

namespace sixkeys {

// A line hook: it gets the continuation that shows the line.
using LineHook = Callback<Action>;

struct BubbleMotion {
  enum class Kind { kNone, kFade, kScale };
  Kind kind = Kind::kNone;
  float speed = 0, refresh = 0, delay = 0;
};

// Paths below "DialogBox". The nodes of a form are shown and hidden together; missing ones are skipped.
struct BubbleParts {
  List<std::string> text_form, column_form;
  std::string text, column;
};

class SpeakingRole {
 public:
  Picture _icon;
  Ref<Node> _tra;

  // It stays the speaker's portrait. No picture changes nothing.
  void SetRoleIcon(const Picture& picture);

 protected:
  void Attach(const Ref<DialogueWidget>& widget, BubbleParts parts);
  bool attached() const { return bool(box_); }
  // Gives the page its say first. `speak` is dropped if the dialogue has moved on when it is called.
  void AskPage(int speaker, const std::string& text, Action speak) const;
  Action WhileLineLasts(Action action) const;

  void ShowPortrait(const Picture& picture) const;
  void ShowText(const std::string& text, int row_length);
  void ShowColumns(List<std::string> columns, bool reversed);
  void ShowPicture(const Picture& picture);
  Ref<Text> label() const { return box_->Find<Text>(parts_.text); }

  // The widget takes no taps while a bubble opens.
  void Open(BubbleMotion motion, Action opened);
  // Clears the bubble at the end, and then runs `cleared`.
  void Close(BubbleMotion motion, Action cleared);

  Ref<DialogueWidget> widget_;

 private:
  void BeginForm(const List<std::string>& form);
  void Arrange(const Ref<Node>& body) const;
  void StopAnimation();
  void Animate(BubbleMotion motion, bool open, Action done);
  void SetOpening(bool opening);
  void Clear();

  BubbleParts parts_;
  Ref<Node> box_;
  List<Ref<Node>> columns_;
  Running animation_;
  Action cleared_;
  bool opening_ = false;
};

}  // namespace sixkeys
