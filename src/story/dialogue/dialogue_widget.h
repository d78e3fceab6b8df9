// What the dialogue widgets share: the tap area, opening and closing, and the rules for when a tap counts.
// The close action runs once for each closing, and no animation's end releases taps that a page holds.
#pragma once

#include "engine/ui/controls.h"

namespace sixkeys {

inline constexpr int kAnySpeaker = -1;

// Breaks the text after every `row_length` characters, as long as three more follow. 0 makes no breaks.
std::string BreakRows(std::string_view text, int row_length);

class DialogueWidget : public Component {
 public:
  Action _OpenAction, _CloseAction;
  // The page's say before each line: it gets the speaker, the text and what shows the line.
  Callback<int, std::string, Action> before_line;
  bool _isUseAnimation = true;
  int _eachLineMaxNumber = 0;
  FIELDS(_isUseAnimation, _eachLineMaxNumber);

  // Only the first call does anything.
  void Initial();
  void OpenAndClose(bool open);
  // True holds the dialogue and closes its bubbles; false lets it go on.
  void StopDialogue(bool stop);
  // Holds the dialogue with its bubbles open. Taps go to whatever lies behind it.
  void StopDialogueTwo();
  // Switches taps off until they are switched on again, or the next bubble has opened.
  void OpenMarkClick(bool open);

  virtual void Silence() = 0;
  // Whether `before_line` can be given this line.
  virtual bool HasLine(int /*speaker*/, std::string_view /*text*/) const { return false; }

 protected:
  virtual void SetUp() = 0;
  virtual void Tap() = 0;
  virtual Routine Fade(bool in);
  bool set_up() const { return set_up_; }
  // Continuations of earlier lines do nothing from now on. The line comes up where the finger has just
  // tapped, and holds taps a moment: however quickly its bubble opens, the second tap of a quick double tap
  // must not pass it unread.
  void BeginLine();
  // While busy, taps are swallowed rather than passed to what lies behind.
  void SetBusy(bool busy);
  void Shut();

 private:
  friend class SpeakingRole;
  Routine FadeAndSettle(bool open);
  void Settle(bool open);
  void RefreshTaps();

  Running fade_;
  int turn_ = 0, opening_bubbles_ = 0;
  bool set_up_ = false, held_ = false, paused_ = false, busy_ = false, closing_ = false, shut_ = false;
};

}  // namespace sixkeys
