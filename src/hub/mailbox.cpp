/*
 * Lists the mails and opens a tapped one in the panel for its type. OnEnabled blanks the page, and
 * CallBack_GetMailboxData builds the rows once it is given the mails. A tapped row marks its mail
 * as read and passes it to the Mailbox above it, which switches panels first and fills the new one
 * after. SwitchPanel alone changes currentIndex, and the return button goes by that index.
 */
#include "hub/mailbox.h"

#include "core/config_data.h"
#include "core/game_manage.h"
#include "engine/device/device.h"

namespace sixkeys {
namespace {

// The values match MailboxInfo::Type, and their order is that of the panels after the list.
enum MailType { kAnnouncement, kLetter, kMessage };

// The result refers into `mail` and lasts no longer than it. A store whose own list is empty gets
// no texts: nothing falls back to the common list.
const List<std::string>& TextsOf(const MailboxInfo& mail) {
  const std::string channel = GetChannelName();
  if (channel == "oppo") return mail.ContentTextList_Oppo;
  return channel == "vivo" ? mail.ContentTextList_Vivo : mail.ContentTextList;
}

}  // namespace

// A row of the list.
class MailboxItem : public Component {
 public:
  void SetData(MailboxInfo mail) {
    mail_ = std::move(mail);
    Subtitle->SetText(mail_.SubtitleText);
    // Asks with the same ID and update time that OnClick stores, so both must parse the time
    // alike.
    Tips->SetActive(!Game().GetMailboxReadInfoByID(mail_.ID, ConfigData::ParseDateTime(mail_.UpdatedAt)));
  }

 private:
  void OnClick() {
    if (analytics_event) Game().BuriedPointFunc(analytics_event);
    Game().SetMailboxReadInfo(mail_.ID, ConfigData::ParseDateTime(mail_.UpdatedAt));
    Tips->SetActive(false);
    GetInParents<Mailbox>()->OnClickItem(mail_);
  }

  MailboxInfo mail_;
  Ref<Text> Subtitle;
  Ref<Node> Tips;
  // Zero sends no event.
  int analytics_event = 0;
  FIELDS(Subtitle, Tips, analytics_event);
  METHODS(OnClick);
};

void Mailbox::OnEnabled() {
  Game().BuriedPointFunc(198);
  SwitchPanel(kNoPanel);
  GetMailboxData();
}

void Mailbox::GetMailboxData() {
  if (!Game().CheckTheNetwork()) Game().NoNetworkOperation(Own(&Mailbox::GetMailboxData));
}

void Mailbox::CallBack_GetMailboxData(List<MailboxInfo> mailbox) {
  // Old rows go first and SwitchPanel runs last, because it counts the rows to decide on the empty
  // note. A mail whose type has no entry gets no row.
  for (const Ref<Node>& row : MailboxPanel_Content->Children()) DestroyNow(row);
  for (const MailboxInfo& mail : mailbox)
    if (entries.HasIndex(mail.Type))
      Instantiate<MailboxItem>(entries[mail.Type], MailboxPanel_Content)->SetData(mail);
  SwitchPanel(kListPanel);
}

void Mailbox::SwitchPanel(int index) {
  // Index 2 shows title 2 and panel 2; index -1 shows no panel, but max(-1, 0) keeps title 0.
  currentIndex = index;
  for (int panel = 0; panel < ContentPanelList.count(); ++panel) {
    // The list's title also stands over the empty mailbox.
    HeadTitleList[panel]->SetActive(panel == std::max(index, kListPanel));
    ContentPanelList[panel]->SetActive(panel == index);
  }
  empty_note->SetActive(index == kNoPanel || MailboxPanel_Content->child_count() == 0);
}

void Mailbox::OnClickItem(const MailboxInfo& mail) {
  Log("OnClickItem");
  // A letter, type 1, opens panel 0 + 1 + 1 = 2.
  SwitchPanel(kListPanel + 1 + mail.Type);
  if (mail.Type == kAnnouncement) AnnouncementPanel_SetData(mail);
  if (mail.Type == kLetter) LetterPanel_SetData(mail);
  if (mail.Type == kMessage) MessagePanel_SetData(mail);
  // Needs the currentIndex that SwitchPanel has just set. The panel is reused, so it may still be
  // scrolled as the last mail left it.
  ContentPanelList[currentIndex]->GetInChildren<ScrollView>()->content->SetAnchoredPosition({});
}

void Mailbox::AnnouncementPanel_SetData(const MailboxInfo& mail) {
  if (!TextsOf(mail).empty()) AnnouncementPanel_ContentText->SetText(TextsOf(mail)[0]);
  if (List<std::string>{"oppo", "vivo", "m4399"}.Contains(GetChannelName()))
    AnnouncementPanel_ContentBottomImage->SetURL(mail.ContentBannerImage);
}

void Mailbox::LetterPanel_SetData(const MailboxInfo& mail) {
  if (const List<std::string>& texts = TextsOf(mail); texts.count() >= 2) {
    LetterPanel_ContentText->SetText(texts[0]);
    LetterPanel_ContentEndText->SetText(texts[1]);
  }
  LetterPanel_ContentBottomImage->SetURL(mail.ContentBannerImage);
}

void Mailbox::MessagePanel_SetData(const MailboxInfo& mail) {
  constexpr int kFirstPicture = 2;
  const List<std::string>& texts = TextsOf(mail);
  if (!texts.empty()) MessagePanel_ButtonText->SetText(texts[0]);
  // A message without a link must clear the one from the message before.
  NeedOpenURL = texts.HasIndex(1) ? texts[1] : "";
  for (const Ref<Node>& row : MessagePanel_Content->Children()) row->SetActive(false);
  for (int row = 0; texts.HasIndex(kFirstPicture + row); ++row) {
    // Rows are kept between messages. Five texts hold pictures at 2 to 4 for rows 0 to 2; with two
    // rows there, the third is made here.
    if (row == MessagePanel_Content->child_count()) Instantiate(picture_row, MessagePanel_Content);
    MessagePanel_Content->Child(row)->SetActive(true);
    MessagePanel_Content->Child(row)->Get<LoadImage>()->SetURL(texts[kFirstPicture + row]);
  }
}

void Mailbox::But_OpenUrl() {
  if (IsWebAddress(NeedOpenURL)) TheDevice().OpenWebPage(NeedOpenURL);
}

// The same button then leaves the mailbox, so a quick double tap on it in a mail goes back to the list only.
void Mailbox::OnClick_Return() {
  if (currentIndex <= kListPanel) return SetActive(false);
  SwitchPanel(kListPanel);
  Find<Button>("Back")->HoldTaps();
}

COMPONENT(Mailbox, Component);
COMPONENT(MailboxItem, Component);
NAMED_COMPONENT(Mailbox_AnnouncementItem, MailboxItem);
NAMED_COMPONENT(Mailbox_LetterItem, MailboxItem);
NAMED_COMPONENT(Mailbox_MessageItem, MailboxItem);

}  // namespace sixkeys
