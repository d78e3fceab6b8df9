// Pages that hand the story to a chat on the player's phone, and go on when she leaves it.
#pragma once

#include "story/pages/story_page.h"

namespace sixkeys {

// A strip that ends on a new message (kit/ChatEntryPage). From its end the chat can also be passed over.
class ChatEntryPage : public StoryPage {
 public:
  int ChatNum = -1;  // The chat's stage; -1 is none.
  Ref<Node> But_Tips;

  virtual void Clic_OpenChat();
  // Goes on without the chat.
  virtual void ClickBtn();
  void SlidingDetection(float value);
  void ResetLogic() override { chat_opened_ = false; }

 protected:
  void Initial() override;

  Ref<Button> _clickBtn;
  FIELDS(ChatNum, But_Tips, _clickBtn);
  METHODS(Clic_OpenChat, ClickBtn, SlidingDetection);

 private:
  bool chat_opened_ = false;
};

// A phone that calls for attention (kit/ChatOpenerPage).
class DrivingInteractionBase : public TiaoMan_Controller_Chapter {
 public:
  Ref<Node> But_Tips;
  Ref<Node> Image_Tips;  // Its picture replaces the button's after the chat.
  int ChatNum = -1;
  FIELDS(But_Tips, Image_Tips, ChatNum);

  virtual void Clic_OpenChat();
  virtual void OpenChatComeback();
  METHODS(Clic_OpenChat);

 protected:
  void Initial() override { CallForAttention(true); }
  void CallForAttention(bool calling) const;
  // Shows the page again, with its message read.
  void ShowRead();
};

}  // namespace sixkeys
