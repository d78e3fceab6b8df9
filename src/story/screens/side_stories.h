// Side stories: the screen that lists, sells and shows them, and the player for those told as a chat.
#pragma once

#include "core/tables.h"
#include "engine/engine.h"

namespace sixkeys {

class Fanwai : public Component {
 public:
  // Places in `popup`.
  static constexpr int kVeil = 0, kTooFewPetals = 1, kTooLittleAffection = 2, kPrice = 3;

  void UpdateUI();
  void OpenWindow(int window);
  // Plays the closing tween, at whose end they are hidden.
  void CloseWindows();
  void HideWindows();
  // Fills in the price window, whose confirm button runs `unlock` once.
  void Offer(const FanwaiData& story, const Picture& icon, Action unlock);
  void OpenViewer(const std::string& title);
  // Puts a story or an ending in the viewer. Empty when there is no such template.
  Ref<Node> Place(const std::string& path);

 private:
  void OnCreated() override;
  void Unlock();
  void Back();
  void Close();

  Ref<Node> spawnTransform, viewTransform, view;
  Template item;
  Ref<Text> petal, cardiacValue;
  List<Ref<Node>> popup;
  List<Ref<Node>> unlockValue;  // The price in affection, and in petals.
  FIELDS(spawnTransform, viewTransform, item, petal, cardiacValue, popup, unlockValue, view);
  METHODS(CloseWindows, HideWindows, Unlock, Back, Close);

  Action itemAction;
  Ref<Node> currentView;
};

// Types a line into the text on its node, which is inside a bubble.
class FanwaiChatAnimation : public Component {
 public:
  void Play(std::string line, Action then = {});
  // Completes the line, and runs what was to follow it.
  void Stop();

  bool _IsPlaying = false;

 private:
  void OnDisabled() override { Stop(); }
  Routine Type();

  float letterPause = 0.1f;
  bool isFinishHide = true;  // The bubble goes a while after the line is complete.
  FIELDS(letterPause, isFinishHide);

  std::string word;
  Action action;
  Running typing_;
};

// Walks the rows of FanwaiOptionContent whose type is `id`, two choices at a time, to one of the endings.
class FanwaiChat : public Component {
 public:
  // Both are set before it starts.
  int id = 0;
  Ref<Fanwai> fanwai;

 private:
  void OnStarted() override;
  void Action();
  void Chat(int type);
  void TurnTo(const FanwaiOptionContent& row);
  Routine SpeakLine();
  void Say(const std::string& line, sixkeys::Action then);
  void ShowPortrait();
  void ShowChoices(bool shown);
  void ShowSelectButton();
  void LoadCaricature(int name);
  Ref<FanwaiChatAnimation> typewriter() const { return content->Find<FanwaiChatAnimation>("Text"); }

  Ref<Node> action, a, b, content;
  Ref<Image> role;
  FIELDS(action, a, b, content, role);
  METHODS(Action, Chat);

  List<FanwaiOptionContent> currentOption;
  FanwaiOptionContent clickOptin;
  int lastChatId = -1;
};

}  // namespace sixkeys
