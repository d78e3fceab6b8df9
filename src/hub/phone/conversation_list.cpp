#include "hub/phone/conversation_list.h"

namespace sixkeys {

void ConversationEntry::ShowContact(const std::string& name, const Picture& avatar) {
  Find<Image>("Image_Avatar")->picture = avatar;
  Find<Text>("Text_NickName")->SetText(name);
}

void ConversationEntry::ShowPreview(const std::string& speaker, const std::string& text) {
  constexpr int kRoom = 36;  // Characters, in the row's two lines.
  const std::string preview = speaker.empty() ? text : speaker + ":\u00a0" + text;
  Find<Text>("Text_Content")
      ->SetText(CharacterCount(preview) <= kRoom ? preview : Substring(preview, 0, kRoom - 1) + "…");
}

void ConversationList::ClearAllChild() {
  for (const Ref<Node>& row : ScrollViewContent->Children()) DestroyNow(row);
}

void ConversationList::OnClick_Close() {
  Get<AlphaGroup>()->interactable = false;
  Get<Animator>()->Play("CloseList");
}

void ConversationList::ButtonReturn() {
  Get<AlphaGroup>()->interactable = true;
  SetActive(false);
  Leave();
}

COMPONENT(ConversationEntry, Component);
COMPONENT(ConversationList, Component);

}  // namespace sixkeys
