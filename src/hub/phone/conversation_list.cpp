#include "hub/phone/conversation_list.h"

namespace sixkeys {

void ConversationEntry::ShowContact(const std::string& name, const Picture& avatar) {
  Find<Image>("Image_Avatar")->picture = avatar;
  Find<Text>("Text_NickName")->SetText(name);
}

void ConversationEntry::ShowPreview(const std::string& speaker, const std::string& text) {
  // A line that its bubble breaks at a clause runs on here, as the row has two lines of its own, which end
  // in … where the line is longer.
  const std::string words = ReplaceAll(text, "\n", "");
  Find<Text>("Text_Content")->SetText(speaker.empty() ? words : speaker + ":\u00a0" + words);
}

void ConversationList::ClearAllChild() {
  for (const Ref<Node>& row : ScrollViewContent->Children()) DestroyNow(row);
}

void ConversationList::OnClick_Close() {
  closed_at_ = Time().game_time;
  Get<AlphaGroup>()->interactable = false;
  Get<Animator>()->Play("CloseList");
}

void ConversationList::ButtonReturn() {
  Get<AlphaGroup>()->interactable = true;
  SetActive(false);
  Leave();
  // What the phone gives way to comes up under the finger that put it away: the second tap of a quick double
  // tap must not work it unseen, as a page's button that would pass its last line unread.
  if (const float left = static_cast<float>(closed_at_ + kSettleSeconds - Time().game_time); left > 0)
    for (const Ref<Node>& root : SceneRoots()) HoldTapsIn(root, left);
}

COMPONENT(ConversationEntry, Component);
COMPONENT(ConversationList, Component);

}  // namespace sixkeys
