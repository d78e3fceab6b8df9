// The phone that chapters open. Its list holds the player until every conversation of the stage has been
// opened. Histories last for the run; nothing is saved.
#include "core/game_manage.h"
#include "core/roles.h"
#include "hub/phone/chat_screen.h"
#include "hub/phone/chat_stages.h"
#include "hub/phone/conversation_list.h"

namespace sixkeys {

// Owns the book that the whole phone works on: a row keeps its conversation's index in it, and the
// chat reaches it through the row.
class MessageList : public ConversationList, public MessageScreen {
 public:
  void InitStageData(int stage, bool isHouse) override;
  void ReInit();
  // Lists the next waiting conversation once no red dot shows; with none waiting, frees the way out.
  void UpdateHaveReadState();

  ChatBook book;

 private:
  struct ChatQueue {
    // The conversation's place in book._MessageInfoList.
    int index;
    // What Begin answered: true if the stage's first line was new to the history.
    bool showRedPoint;
  };

  void OnCreated() override;
  void ChatStage(int stage);
  void CheckChatQueue();
  bool ShowsRedPoint() const;
  void Leave() override;
  void LeaveChat();

  // Conversations of the current stage that have no row yet.
  List<ChatQueue> queue;
  // Zero before any stage is shown and after ReInit; the stages count from 1.
  int LastStage = 0;
  bool IsHouseEnter = false;
  METHODS(ReInit);
};

class MessageListItem : public ConversationEntry {
 public:
  void SetMessageInfo(int Index, Ref<MessageList> list, bool IsShowRedPoint);
  void UpdateHistoryMessage();
  ChatBook& book() const { return _MessageList->book; }
  // Refers to the book's own entry, so what the chat adds is still there when the conversation is
  // opened again.
  MessageInfo& conversation() const { return book()._MessageInfoList[ListIndex]; }

 private:
  void OnClick() override;

  int ListIndex = 0;
  Ref<MessageList> _MessageList;
};

// Feeds ChatScreen from the row that was tapped: lines come from the book, and each line said goes
// into that conversation's history.
class Chat : public ChatScreen {
 public:
  void SetMessageListItem(Ref<MessageListItem> Item, bool bWaitDialogEnd);

 private:
  std::optional<ChatLine> LineOf(int id) const override;
  void AddHistoryMessage(int id) override { _MessageListItem->conversation().AddHistoryMessage(id); }
  // The row's preview catches up here with the lines said while the chat was open.
  void OnLeaving() override { _MessageListItem->UpdateHistoryMessage(); }
  void OnClick_ClickAvatarTips();

  Ref<MessageListItem> _MessageListItem;
  Ref<Node> Button_ClickAvatarTips;
  FIELDS(Button_ClickAvatarTips);
  METHODS(OnClick_ClickAvatarTips);
};

namespace {

// The screens of the first chapters come later in the build than the phone, so it tells them by name.
void TellChapter(std::string_view method) {
  for (const Ref<Node>& root : SceneRoots(Game().AddChapterName)) root->Broadcast(method);
}

}  // namespace

// --- The list

void MessageList::OnCreated() {
  book = ChatBook::Load();
  Game().on_new_game.Add(Own(&MessageList::ReInit));
}

void MessageList::InitStageData(int stage, bool isHouse) {
  IsHouseEnter = isHouse;
  // Opening the same stage again keeps its rows, dots and queue. Only a change of stage rebuilds
  // them.
  if (std::exchange(LastStage, stage) != stage) ChatStage(stage);
  UpdateHaveReadState();
}

void MessageList::ReInit() {
  // The loaded lines stay in the book. With the histories empty, Begin counts the first lines as
  // new again, and LastStage at 0 makes even the same stage rebuild.
  for (MessageInfo& conversation : book._MessageInfoList) conversation.HistoryMessage.clear();
  LastStage = 0;
}

void MessageList::ChatStage(int stage) {
  // Rows of the last stage must go before CheckChatQueue, or a dot left on one would hold back the
  // new conversations.
  ClearAllChild();
  queue.clear();
  // The lines have to be in the book before rows are made, since a row looks up its preview there.
  book.LoadStage(stage);
  for (const auto [index, num] : ConversationsOfStage(stage))
    queue.push_back({index, book._MessageInfoList[index].Begin(num)});
  CheckChatQueue();
}

void MessageList::CheckChatQueue() {
  // The queue is emptied before the loop, so that what still waits can be pushed back during it.
  // In stage 2 both conversations are new: the first gets a row with a dot, and the second finds
  // that dot and waits. Once the first is opened, its dot goes out and the second is listed. A
  // conversation without a dot is listed at once.
  for (const ChatQueue& waiting : std::exchange(queue, {})) {
    if (waiting.showRedPoint && ShowsRedPoint()) {
      queue.push_back(waiting);
    } else {
      AddEntry<MessageListItem>()->SetMessageInfo(waiting.index, this, waiting.showRedPoint);
    }
  }
}

bool MessageList::ShowsRedPoint() const {
  return std::ranges::any_of(ScrollViewContent->GetAllInChildren<MessageListItem>(),
                             [](const auto& row) { return row->GetRedPoint()->active_self(); });
}

void MessageList::UpdateHaveReadState() {
  // Comes before the button is set: a row listed now brings its own dot, which keeps the way out
  // shut.
  CheckChatQueue();
  Button_Return->interactable = !ShowsRedPoint();
  Find("Footer/Unread")->SetActive(!Button_Return->interactable);
  Find("Footer/AllRead")->SetActive(Button_Return->interactable);
}

void MessageList::Leave() {
  // From the house, any stage takes the default branch and runs the callback, as stages after 5 do
  // from anywhere.
  switch (IsHouseEnter ? 0 : LastStage) {
    case 1:
      Game().EnterMyRoom();
      return RoomEditor::Current->InformationReviewCompleted();
    case 2:
      Game().EnterPlayingCardsUI();
      return TellChapter("InformationReviewCompleted");
    case 3:
      Game().EnterShopping_TiaoManUI();
      return TellChapter("InformationReviewCompleted");
    case 4:
      return Game().EnterStrip_4_Chapter5();
    case 5:
      Game().NotifyOpenTiaoman_Chapter8();
      return TellChapter("MessageComeback");
    default:
      return LeaveChat();
  }
}

void MessageList::LeaveChat() {
  if (!LeaveChat_Callback) return;
  Log("调用回调");
  // The callback is taken out before it runs, so it runs once, and one that it sets itself is
  // kept.
  std::exchange(LeaveChat_Callback, {})();
}

// --- Its rows

void MessageListItem::SetMessageInfo(int Index, Ref<MessageList> list, bool IsShowRedPoint) {
  // Both fields come first, because book() and conversation() read them.
  ListIndex = Index;
  _MessageList = list;
  const RoleInfo& contact = book().Speaker(conversation().role);
  ShowContact(contact.Name, contact.Avatar);
  UpdateHistoryMessage();
  SetRedPoint(IsShowRedPoint);
}

void MessageListItem::UpdateHistoryMessage() {
  const List<int>& history = conversation().HistoryMessage;
  // An empty history, or a last line that the book lacks, leaves the preview as it is. A group's
  // preview also names the speaker.
  if (const DialogInfo* line = history.empty() ? nullptr : book().GetDialogInfoByID(history.back()))
    ShowPreview(conversation().IsGroup ? book().Speaker(line->role).Name : "", line->Content);
}

void MessageListItem::OnClick() {
  Game().EnterChatUI();
  // The dot's state is passed on before it is put out: an unread conversation keeps the chat's
  // return button shut until the talk pauses. The dot must be out before UpdateHaveReadState,
  // which looks for it.
  Game().ChatUI->Get<Chat>()->SetMessageListItem(this, GetRedPoint()->active_self());
  SetRedPoint(false);
  _MessageList->UpdateHaveReadState();
}

// --- The chat

void Chat::SetMessageListItem(Ref<MessageListItem> Item, bool bWaitDialogEnd) {
  // Set before Open, which calls LineOf, and that reads the book through this row.
  _MessageListItem = Item;
  MessageInfo& conversation = Item->conversation();
  conversation.DropOldStages();
  Open(Item->book().Speaker(conversation.role).Name, conversation.HistoryMessage, bWaitDialogEnd);
  const bool hint_done = Game().ArchiveData.isNeedCircleOfFriends;
  Button_ClickAvatarTips->SetActive(!hint_done);
  // Without the hint the talk goes on at once; otherwise it stands at the last line of the history
  // until the hint is tapped.
  if (hint_done) return ActiveChat();
  // The hand stands by the first bubble's face. Where that is no housemate's, as 张大翼's, it opens no feed,
  // and the words speak alone.
  Button_ClickAvatarTips->Find("Tips1/Hand")->SetActive(TopFaceOpensFeed());
  // The hint covers the screen where the conversation was tapped: a quick double tap would pass it unread.
  Button_ClickAvatarTips->Get<Button>()->HoldTaps();
}

// An id that the book lacks gives nothing: Open skips it in a history, and a talk that leads to it
// pauses.
std::optional<ChatLine> Chat::LineOf(int id) const {
  const DialogInfo* line = _MessageListItem->book().GetDialogInfoByID(id);
  if (!line) return {};
  const RoleInfo& speaker = _MessageListItem->book().Speaker(line->role);
  return ChatLine{.id = id,
                  .speaker = speaker.Name,
                  .text = line->Content,
                  .avatar = speaker.Avatar,
                  .is_own = line->role == ChatRole::木子,
                  .needs_reply = !line->PlayerReplyOptionList.empty(),
                  .options = line->PlayerReplyOptionList,
                  .next = line->replyOptionList};
}

void Chat::OnClick_ClickAvatarTips() {
  // A second call must not reach ActiveChat, which could set a second delay running and bring
  // lines in twice over.
  if (!Button_ClickAvatarTips->active()) return;
  Log("OnClick_ClickAvatarTips!!!");
  Button_ClickAvatarTips->SetActive(false);
  Game().CircleOfFriendsEnd();
  ActiveChat();
}

COMPONENT(MessageList, ConversationList);
COMPONENT(MessageListItem, ConversationEntry);
COMPONENT(Chat, ChatScreen);

}  // namespace sixkeys
