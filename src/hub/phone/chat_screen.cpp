#include "hub/phone/chat_screen.h"

#include "core/audio.h"
#include "core/game_manage.h"
#include "engine/input/pointer.h"

namespace sixkeys {
namespace {

struct Housemate {
  std::string_view nickname;
  unsigned colour;
  int avatar_event;
};

// In the order of GameManage::CircleOfFriendsUIList.
constexpr Housemate kHousemates[] = {{"拉拉", 0xffeef2, 164}, {"卓总", 0xb5cfc0, 165},
                                     {"左左", 0xffc3ad, 163}, {"木子", 0xdcf6ff, 166},
                                     {"大白", 0xffcb79, 161}, {"大遥", 0xd3d6ff, 162}};
constexpr unsigned kOthersColour = 0xb5cfc0;

const Housemate* HousemateCalled(std::string_view name) {
  const auto found = std::ranges::find(kHousemates, name, &Housemate::nickname);
  return found == std::end(kHousemates) ? nullptr : found;
}

// The screen slides on a layer of its own, so that the reply panel may rise meanwhile.
constexpr int kSlideLayer = 1;

// The reply panel rises as far as the replies it shows need; the plain states are for all of them.
std::string PanelState(std::string_view move, int replies) {
  return replies < kMostReplyOptions ? fmt::format("{}{}", move, replies) : std::string(move);
}

}  // namespace

void ChatItem::Show(const ChatLine& line) {
  Name = line.speaker;
  own_ = line.is_own;
  Find<Image>("Avatar/Image_Avatar")->picture = line.avatar;
  Find<Text>("Content/Name")->SetText(Name);
  Find<Text>("Content/Image_BG/Text")->SetText(line.text);
  for (const char* part : {"Content/Image_BG", "Content/Triangle/Image_Triangle"})
    Find<Image>(part)->color = GetBGColor();
}

Color ChatItem::GetBGColor() const {
  const Housemate* housemate = HousemateCalled(Name);
  return Color::Hex(housemate ? housemate->colour : kOthersColour);
}

bool ChatItem::OthersFaceOpensFeed() const { return !own_ && HousemateCalled(Name); }

void ChatItem::OnClick_Avatar() {
  const Housemate* housemate = HousemateCalled(Name);
  if (!housemate) return;
  Game().BuriedPointFunc(housemate->avatar_event);
  Instantiate(Game().CircleOfFriendsUIList[housemate - kHousemates], Game().MainCanvas());
}

void ChatScreen::Open(const std::string& title, const List<int>& history, bool bWaitDialogEnd) {
  // A conversation tapped while the last one slides away comes back in: the end of the slide would hide it.
  if (Get<Animator>()->state(kSlideLayer) == "EscChat") Get<Animator>()->Play("SlideIn", kSlideLayer);
  CancelDelays();
  LowerReplyPanel();
  Get<AlphaGroup>()->interactable = true;
  Button_Return->interactable = !bWaitDialogEnd;
  Text_Title->SetText(title);
  for (const Ref<Node>& bubble : TopScrollViewContent->Children()) DestroyNow(bubble);
  LastDialogInfo.reset();
  said_.clear();
  for (const int id : history) {
    if (id == kChatSeparator) {
      Instantiate(separator, TopScrollViewContent);
      LastDialogInfo.reset();
      said_.clear();
    } else if (const auto line = LineOf(id)) {
      AddBubble(*line);
    }
  }
}

bool ChatScreen::TopFaceOpensFeed() const {
  const List<Ref<ChatItem>> bubbles = TopScrollViewContent->GetAllInChildren<ChatItem>();
  return !bubbles.empty() && bubbles.front()->OthersFaceOpensFeed();
}

// The bubbles end where the input bar begins, wherever its animation has taken it.
void ChatScreen::OnUpdate() {
  const Ref<Node> bubbles = Find("Bubbles");
  const Vec2 corner{0, Find("Bar")->anchored_position().y};
  if (bubbles->offset_min() != corner) bubbles->SetOffsets(corner, bubbles->offset_max());
  // Return sends the chosen reply, as 发送 does, and only when 发送 would take a tap.
  if (KeyWentDown("return") && Button_Send->TakesTapNow()) OnClick_Send();
}

void ChatScreen::ActiveChat() {
  if (!LastDialogInfo || LastDialogInfo->text.empty()) return Pause();
  if (LastDialogInfo->needs_reply) return ContinueSingleChat();
  Delay(ChatWaitInterval, &ChatScreen::ContinueSingleChat);
}

// A line that leads back to one said already would go round for ever, with no way out of the chat.
std::optional<ChatLine> ChatScreen::UnsaidLineOf(int id) const {
  return said_.Contains(id) ? std::nullopt : LineOf(id);
}

void ChatScreen::ContinueSingleChat() {
  const auto is_line = [this](int id) { return UnsaidLineOf(id).has_value(); };
  const bool asks = LastDialogInfo->needs_reply && std::ranges::any_of(LastDialogInfo->options, is_line);
  const auto next = UnsaidLineOf(LastDialogInfo->next);
  if (!asks && !next) return Pause();
  Log("继续对话!!!");
  if (asks) return RaiseReplyPanel();
  Say(*next);
  PlayEffect(EffectSoundType::XIAOXITIXING);
  ActiveChat();
}

void ChatScreen::Pause() {
  Log("对话结束!!!");
  Button_Return->interactable = true;
  Image_TextBG->Find<Text>("Placeholder")->SetText("聊完啦，点左上角返回");
}

void ChatScreen::RaiseReplyPanel() {
  const List<int>& options = LastDialogInfo->options;
  int shown = 0;
  for (int slot = 0; slot < ChatReplyOptionItems.count(); ++slot) {
    const auto reply = options.HasIndex(slot) ? UnsaidLineOf(options[slot]) : std::nullopt;
    ChatReplyOptionItems[slot]->SetActive(reply.has_value());
    if (reply) ChatReplyOptionItems[slot]->Find<Text>("Image_TextBG/Text")->SetText(reply->text);
    shown += reply.has_value();
  }
  ToggleGroup->SetActive(true);
  Image_TextBG->Find<Text>("Placeholder")->SetText("选一句回复，再点发送");
  if (std::exchange(bIsPopUpReplyOption, true)) return;
  raised_for_ = shown;
  // While the panel rises the replies move under the finger: a tap aimed at one would land on the next.
  ToggleGroup->Get<AlphaGroup>()->interactable = false;
  Get<Animator>()->Play(PanelState("OpenChat", raised_for_));
}

void ChatScreen::LowerReplyPanel() {
  for (const Ref<Toggle>& slot : ChatReplyOptionItems) slot->SetOnSilently(false);
  ToggleGroup->SetActive(false);
  Button_Send->interactable = false;
  ShowInInputBox("");
  Image_TextBG->Find<Text>("Placeholder")->SetText("对方正在输入……");
  if (std::exchange(bIsPopUpReplyOption, false)) Get<Animator>()->Play(PanelState("CloseChat", raised_for_));
}

Ref<Node> ChatScreen::Say(const ChatLine& line) {
  const Ref<Node> bubble = AddBubble(line);
  AddHistoryMessage(line.id);
  return bubble;
}

Ref<Node> ChatScreen::AddBubble(const ChatLine& line) {
  const Ref<ChatItem> bubble =
      Instantiate<ChatItem>(line.is_own ? right_bubble : left_bubble, TopScrollViewContent);
  bubble->Show(line);
  LastDialogInfo = line;
  said_.push_back(line.id);
  Restart(scrolling_, UpdateScrollbarValue());
  return bubble->node();
}

Routine ChatScreen::UpdateScrollbarValue() {
  co_await EndOfFrame();
  KillTweens(TopScrollViewScrollbar);
  TweenFloat(TopScrollViewScrollbar, TopScrollViewScrollbar->value(), 0, 0.25f,
             TopScrollViewScrollbar->Own(&Scrollbar::SetValue));
}

void ChatScreen::ShowInInputBox(std::string reply) {
  Image_TextBG->Find("Placeholder")->SetActive(reply.empty());
  Image_TextBG->Find<Text>("Text")->SetText(std::move(reply));
}

int ChatScreen::ChosenSlot() const {
  for (int slot = 0; slot < ChatReplyOptionItems.count(); ++slot)
    if (ChatReplyOptionItems[slot]->on()) return slot;
  return -1;
}

void ChatScreen::OnClick_ToggleItem() {
  const int slot = ChosenSlot();
  ShowInInputBox(slot < 0 ? "" : ChatReplyOptionItems[slot]->Find<Text>("Image_TextBG/Text")->text());
}

void ChatScreen::OnClick_Send() {
  const int slot = ChosenSlot();
  if (slot < 0) return;
  ChatLine reply = LineOf(LastDialogInfo->options[slot]).value();
  reply.is_own = true;
  // Her reply comes up where the finger sent it: held for a moment, the second tap of a quick double tap
  // opens no feed by her face.
  HoldTapsIn(Say(reply));
  LowerReplyPanel();
  PlayEffect(EffectSoundType::XIAOXIFASONG);
  Delay(ChatWaitInterval, &ChatScreen::ContinueSingleChat);
}

void ChatScreen::OpenChatAnimEnd() {
  ToggleGroup->Get<AlphaGroup>()->interactable = true;
  Button_Send->interactable = true;
  Restart(scrolling_, UpdateScrollbarValue());
}

void ChatScreen::OnClick_Close() {
  CancelDelays();
  Get<AlphaGroup>()->interactable = false;
  Get<Animator>()->Play("EscChat", kSlideLayer);
  OnLeaving();
}

COMPONENT(ChatItem, Component);
COMPONENT(ChatScreen, Component);

}  // namespace sixkeys
