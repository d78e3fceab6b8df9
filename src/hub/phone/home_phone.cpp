// The home page's phone: the chats that the chat configuration offers today. It is made anew at each visit.
#include "core/config_data.h"
#include "core/game_manage.h"
#include "core/tables.h"
#include "hub/phone/chat_screen.h"
#include "hub/phone/conversation_list.h"

namespace sixkeys {
namespace {

// The lines shown so far, by contact. They outlive the phone, but are not saved.
class HomeChatHistories {
 public:
  // Filled on the first request for a contact with the history its configuration starts with;
  // later requests return that same list. Two chats with the same contact ID therefore share one
  // history.
  static List<int>& Of(const MessageListInfo& contact) {
    Map<int, List<int>>& all = World::Service<HomeChatHistories>().by_contact_;
    if (!all.Contains(contact.ID)) all[contact.ID] = contact.HistoryMessage;
    return all[contact.ID];
  }

 private:
  Map<int, List<int>> by_contact_;
};

const IconInfo& IconOf(int id) { return GameData_Def::Instance->GetIconInfo(id); }

// The day's chat from the row's pool: the one read today, the one drawn today, or a new draw. -1 is none.
int RandomChatOf(const CharacterChatInfo& row) {
  if (row.RandomChatIDs.empty()) return -1;
  // Both lookups come before any draw, so a day that already has its chat keeps it.
  if (const int read = Game().GetTimeRandomChat(row.OpenTime, row.ChatIDs); read != -1) return read;
  if (const int drawn = Game().GetTimeRandomGetChat(row.OpenTime, row.ChatIDs); drawn != -1) return drawn;
  List<int> unread = row.RandomChatIDs;
  // Filters a copy, so the configured pool stays whole. With a pool of 11, 12 and 13 where 12 is
  // read, the draw is between 11 and 13; once the whole pool is read there is no chat.
  std::erase_if(unread, [](int id) { return Game().IsReadChatContentID(id); });
  if (unread.empty()) return -1;
  const int drawn = unread[Random().Integer(0, unread.count())];
  // Recording the draw is what lets a later visit that day find it again. The list is rebuilt at
  // each visit, and would otherwise draw anew.
  Game().AddGetChatContentID(ConfigData::GetCurTime(), drawn);
  return drawn;
}

}  // namespace

class Chat_New;

// A row owns its copy of the chat and contact, and the chat screen reads its lines and history
// through the row.
class MessageListItem_New : public ConversationEntry {
 public:
  void InitData(ChatContent content, Ref<Chat_New> screen);
  void UpdateHistoryMessage();
  // Null when the chat has no such line.
  const DialogueInfo* GetDialogueInfo(int id) const;
  // Const for the row, not for the list: callers add to and clear the shared history through this
  // reference.
  List<int>& history() const { return HomeChatHistories::Of(MLInfo); }

  ChatContent chat;
  MessageListInfo MLInfo;

 private:
  void Preview(const DialogueInfo& line);
  void OnClick() override;

  Ref<Chat_New> screen_;
};

// The overrides use entry_ without a check, so SetMessageListItem must have run before the base
// class calls them.
class Chat_New : public ChatScreen {
 public:
  void SetMessageListItem(Ref<MessageListItem_New> entry);

 private:
  std::optional<ChatLine> LineOf(int id) const override;
  void AddHistoryMessage(int id) override { entry_->history().push_back(id); }
  // The row's preview still shows the line from before the chat was opened, so it is refreshed on
  // the way out.
  void OnLeaving() override { entry_->UpdateHistoryMessage(); }
  void OnClick_RecurrenceBegins();

  Ref<MessageListItem_New> entry_;
  METHODS(OnClick_RecurrenceBegins);
};

class MessageList_New : public ConversationList {
  void OnStarted() override { Init(); }
  void Init();
  void InitMessageItem(int ChatID);
  void Leave() override { Game()._HouseUI->Send("LeaveChat_Callback"); }

  Ref<Chat_New> Chat_New_UI;
  FIELDS(Chat_New_UI);
};

// --- The list

void MessageList_New::Init() {
  for (const CharacterChatInfo& row : ConfigData::GetChatConfig().AllCharacterChat) {
    if (!ConfigData::IsNeedShow_CharacterChat(row)) continue;
    // A row's drawn chat is listed above its fixed ones. The result needs no test for -1 here, as
    // InitMessageItem adds a row only for content whose ID is not 0.
    InitMessageItem(RandomChatOf(row));
    for (const int id : row.ChatIDs) InitMessageItem(id);
  }
  // Has to follow the loop, since it counts the rows just added.
  Find("Empty")->SetActive(ScrollViewContent->child_count() == 0);
}

void MessageList_New::InitMessageItem(int ChatID) {
  if (ChatContent chat = ConfigData::GetChatContent(ChatID); chat.ID != 0)
    AddEntry<MessageListItem_New>()->InitData(std::move(chat), Chat_New_UI);
}

// --- Its rows

void MessageListItem_New::InitData(ChatContent content, Ref<Chat_New> screen) {
  chat = std::move(content);
  screen_ = screen;
  // Must be set before anything calls history(), which takes its key from here.
  MLInfo = ConfigData::GetMessageListInfo(chat.MessageListID);
  ShowContact(MLInfo.Name, IconOf(MLInfo.IconID).Icon_Sprite);
  SetRedPoint(!Game().IsReadChatContentID(chat.ID));
  // Starts with the chat's opening line, or a blank one for a chat without lines; the call below
  // replaces it if the history has got further.
  Preview(chat.Dialogues.empty() ? DialogueInfo() : chat.Dialogues.front());
  UpdateHistoryMessage();
}

void MessageListItem_New::UpdateHistoryMessage() {
  // The history belongs to the contact, so its last line may come from another chat. The lookup
  // then gives null and the preview stays as it was.
  if (const DialogueInfo* line = history().empty() ? nullptr : GetDialogueInfo(history().back()))
    Preview(*line);
}

void MessageListItem_New::Preview(const DialogueInfo& line) {
  ShowPreview(MLInfo.IsGroup ? IconOf(MLInfo.IconID).Name : "", line.Content);
}

const DialogueInfo* MessageListItem_New::GetDialogueInfo(int id) const {
  // The pointer leads into this row's own chat, and holds until chat is assigned again. An id of 0
  // means no line, even if an entry carries it.
  const auto found = std::ranges::find(chat.Dialogues, id, &DialogueInfo::ID);
  return id == 0 || found == chat.Dialogues.end() ? nullptr : &*found;
}

void MessageListItem_New::OnClick() {
  screen_->SetActive(true);
  screen_->SetMessageListItem(this);
  SetRedPoint(false);
  // Opening counts as reading, however far the player gets: the red point stays off at the next
  // visit and RandomChatOf leaves this chat out of new draws.
  Game().AddReadChatContentID(ConfigData::GetCurTime(), chat.ID);
}

// --- The chat

void Chat_New::SetMessageListItem(Ref<MessageListItem_New> entry) {
  entry_ = entry;
  // The opening line has to be in the history before Open receives it, or a chat never read would
  // have nothing to start from.
  if (!entry->chat.Dialogues.empty()) AddOnce(entry->history(), entry->chat.Dialogues.front().ID);
  Open(entry->MLInfo.Name, entry->history(), true);
  ActiveChat();
}

std::optional<ChatLine> Chat_New::LineOf(int id) const {
  const DialogueInfo* line = entry_->GetDialogueInfo(id);
  if (!line) return {};
  const IconInfo& speaker = IconOf(line->CharacterID);
  return ChatLine{.id = id,
                  .speaker = speaker.Name,
                  .text = line->Content,
                  .avatar = speaker.Icon_Sprite,
                  .is_own = line->IsPlayerReply,
                  .needs_reply = line->IsNeedPlayerReply,
                  .options = line->PlayerReplyOptionList,
                  .next = line->ReplyOptionID};
}

void Chat_New::OnClick_RecurrenceBegins() {
  Game().BuriedPointFunc(197);
  // Empties the contact's whole list, with the lines of its other chats and the configured ones,
  // which Of does not put back. A history of 4, 5, 6 in a chat that opens with 4 becomes just 4.
  entry_->history().clear();
  SetMessageListItem(entry_);
}

COMPONENT(MessageList_New, ConversationList);
COMPONENT(MessageListItem_New, ConversationEntry);
COMPONENT(Chat_New, ChatScreen);

}  // namespace sixkeys
