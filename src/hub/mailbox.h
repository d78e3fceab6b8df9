// The home page's mailbox: announcements, letters and messages. No server delivers any to this build, so in
// the game it stays empty.
#pragma once

#include "engine/engine.h"
#include "story/widgets/load_image.h"

namespace sixkeys {

struct MailboxInfo {
  int ID = 0;
  int Type = 0;  // 0 an announcement, 1 a letter, 2 a message.
  std::string SubtitleText;
  std::string UpdatedAt;  // "2030/03/05 12:00:00". A mail that changes after it was read is unread again.
  // An announcement has its text; a letter its text and its closing; a message its link's label, the link,
  // and the addresses of pictures. Two stores have lists of their own.
  List<std::string> ContentTextList, ContentTextList_Oppo, ContentTextList_Vivo;
  std::string ContentBannerImage;
  FIELDS(ID, Type, SubtitleText, UpdatedAt, ContentTextList, ContentTextList_Oppo, ContentTextList_Vivo,
         ContentBannerImage);
};

class Mailbox : public Component {
 public:
  void CallBack_GetMailboxData(List<MailboxInfo> mailbox);
  void OnClickItem(const MailboxInfo& mail);

 private:
  static constexpr int kNoPanel = -1, kListPanel = 0;

  void OnEnabled() override;
  void GetMailboxData();
  void SwitchPanel(int index);
  void AnnouncementPanel_SetData(const MailboxInfo& mail);
  void LetterPanel_SetData(const MailboxInfo& mail);
  void MessagePanel_SetData(const MailboxInfo& mail);
  void But_OpenUrl();
  void OnClick_Return();

  int currentIndex = kNoPanel;
  std::string NeedOpenURL;

  // The list first, and then one for each type of mail.
  List<Ref<Node>> HeadTitleList, ContentPanelList;
  List<Template> entries;  // By type.
  Template picture_row;
  Ref<Node> empty_note, MailboxPanel_Content, MessagePanel_Content;
  Ref<Text> AnnouncementPanel_ContentText, LetterPanel_ContentText, LetterPanel_ContentEndText,
      MessagePanel_ButtonText;
  Ref<LoadImage> AnnouncementPanel_ContentBottomImage, LetterPanel_ContentBottomImage;
  FIELDS(HeadTitleList, ContentPanelList, entries, picture_row, empty_note, MailboxPanel_Content,
         MessagePanel_Content, AnnouncementPanel_ContentText, LetterPanel_ContentText,
         LetterPanel_ContentEndText, MessagePanel_ButtonText, AnnouncementPanel_ContentBottomImage,
         LetterPanel_ContentBottomImage);
  METHODS(CallBack_GetMailboxData, But_OpenUrl, OnClick_Return);
};

}  // namespace sixkeys
