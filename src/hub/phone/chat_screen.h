// What the chat screens of both phones share: bubbles, lines that arrive one by one, and the reply panel.
// A subclass says where the lines and the history come from.
#pragma once

#include <optional>

#include "engine/engine.h"

namespace sixkeys {

// In a history, between the lines of two stages.
inline constexpr int kChatSeparator = -1;
inline constexpr int kMostReplyOptions = 3;

struct ChatLine {
  int id = 0;
  std::string speaker, text;
  Picture avatar;
  bool is_own = false, needs_reply = false;
  List<int> options;
  int next = 0;
};

// One bubble. The six housemates have a colour, and a feed behind their avatar.
class ChatItem : public Component {
 public:
  void Show(const ChatLine& line);
  // Whether its face is on the left and opens a feed.
  bool OthersFaceOpensFeed() const;

 private:
  Color GetBGColor() const;
  void OnClick_Avatar();

  std::string Name;
  bool own_ = false;
  METHODS(OnClick_Avatar);
};

class ChatScreen : public Component {
 protected:
  virtual std::optional<ChatLine> LineOf(int id) const = 0;
  virtual void AddHistoryMessage(int id) = 0;
  virtual void OnLeaving() = 0;

  // Shows the history, and stops at its last line until ActiveChat.
  void Open(const std::string& title, const List<int>& history, bool bWaitDialogEnd);
  void ActiveChat();
  void LowerReplyPanel();
  // Whether the topmost bubble is someone else's, with a feed behind the face.
  bool TopFaceOpensFeed() const;

 private:
  void OnUpdate() override;
  std::optional<ChatLine> UnsaidLineOf(int id) const;
  void ContinueSingleChat();
  void Pause();
  void RaiseReplyPanel();
  // Both give the new bubble.
  Ref<Node> Say(const ChatLine& line);
  Ref<Node> AddBubble(const ChatLine& line);
  Routine UpdateScrollbarValue();
  void ShowInInputBox(std::string reply);
  int ChosenSlot() const;

  void OnClick_ToggleItem();
  void OnClick_Send();
  void OnClick_Close();
  void OpenChatAnimEnd();
  void ButtonReturn() { SetActive(false); }

  std::optional<ChatLine> LastDialogInfo;
  List<int> said_;  // Since the last separator.
  bool bIsPopUpReplyOption = false;
  int raised_for_ = 0;  // How many replies the raised panel shows.
  Running scrolling_;

  Ref<Scrollbar> TopScrollViewScrollbar;
  Ref<Node> TopScrollViewContent, Image_TextBG;
  Template left_bubble, right_bubble, separator;
  Ref<Text> Text_Title;
  Ref<Button> Button_Send, Button_Return;
  Ref<sixkeys::ToggleGroup> ToggleGroup;
  List<Ref<Toggle>> ChatReplyOptionItems;
  float ChatWaitInterval = 2;
  FIELDS(TopScrollViewScrollbar, TopScrollViewContent, Image_TextBG, left_bubble, right_bubble, separator,
         Text_Title, Button_Send, Button_Return, ToggleGroup, ChatReplyOptionItems, ChatWaitInterval);
  METHODS(OnClick_ToggleItem, OnClick_Send, OnClick_Close, OpenChatAnimEnd, ButtonReturn);
};

}  // namespace sixkeys
