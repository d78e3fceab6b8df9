// What the lists of both phones share: a row for each conversation, and the way out.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class ConversationEntry : public Component {
 public:
  Ref<Node> GetRedPoint() const { return Find("Image_Avatar/Image_RedPoint"); }
  void SetRedPoint(bool bShow) { GetRedPoint()->SetActive(bShow); }

 protected:
  void ShowContact(const std::string& name, const Picture& avatar);
  // Only a group's preview has a speaker.
  void ShowPreview(const std::string& speaker, const std::string& text);

 private:
  virtual void OnClick() = 0;
  METHODS(OnClick);
};

class ConversationList : public Component {
 protected:
  template <class Entry>
  Ref<Entry> AddEntry() {
    return Instantiate<Entry>(entry, ScrollViewContent);
  }
  void ClearAllChild();
  // Runs once the list has closed and is hidden.
  virtual void Leave() = 0;

  Ref<Node> ScrollViewContent;
  Ref<Button> Button_Return;

 private:
  void OnClick_Close();
  void ButtonReturn();

  Template entry;
  double closed_at_ = 0;  // When the phone was put away, in game time.
  FIELDS(ScrollViewContent, Button_Return, entry);
  METHODS(OnClick_Close, ButtonReturn);
};

}  // namespace sixkeys
