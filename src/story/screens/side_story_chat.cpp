// The player of side stories that are told as a chat, and its typewriter.
#include "core/first_row.h"
#include "story/screens/side_stories.h"

namespace sixkeys {

COMPONENT(FanwaiChatAnimation, Component);

void FanwaiChatAnimation::Play(std::string line, Action then) {
  word = std::move(line);
  action = std::move(then);
  Restart(typing_, Type());
}

Routine FanwaiChatAnimation::Type() {
  _IsPlaying = true;
  Get<Text>()->TypeToward(word);
  for (int typed = 1; typed <= CharacterCount(word); ++typed) {
    Get<Text>()->SetText(Substring(word, 0, typed));
    co_await Seconds(letterPause);
  }
  _IsPlaying = false;
  std::exchange(action, {})();
  if (!isFinishHide) co_return;
  co_await Seconds(1.5f);
  node()->parent()->SetActive(false);
}

void FanwaiChatAnimation::Stop() {
  if (std::exchange(_IsPlaying, false)) {
    typing_.Stop();
    Get<Text>()->SetText(word);
  }
  std::exchange(action, {})();
}

COMPONENT(FanwaiChat, Component);

void FanwaiChat::OnStarted() {
  for (const FanwaiOptionContent& row : GameData_Def::Instance->GetFanwaiOptionContent())
    if (row.FanwaiType == id) currentOption.push_back(row);
  Say("”准备好了~“", {});
}

void FanwaiChat::Action() {
  if (typewriter()->_IsPlaying || lastChatId != -1) return;
  TurnTo(FirstRow(currentOption, [](const FanwaiOptionContent& row) { return row.StartEnd == 1; }));
  ShowPortrait();
  ShowChoices(true);
  action->SetActive(false);
}

void FanwaiChat::Chat(int type) {
  if (lastChatId == -1 || typewriter()->_IsPlaying) return;
  const int next = type == 0 ? clickOptin.Choose1ResultId : clickOptin.Choose2ResultId;
  if (next == 0) return LoadCaricature(type == 0 ? clickOptin.Preform1 : clickOptin.Preform2);

  const auto row = std::ranges::find(currentOption, next, &FanwaiOptionContent::ID);
  TurnTo(row == currentOption.end() ? clickOptin : *row);
  ShowChoices(clickOptin.Content.empty());
  if (!clickOptin.Content.empty()) Start(SpeakLine());
}

void FanwaiChat::TurnTo(const FanwaiOptionContent& row) {
  clickOptin = row;
  lastChatId = row.ID;
  a->Find<Text>("Text")->SetText(row.Choose1Slide);
  b->Find<Text>("Text")->SetText(row.Choose2Slide);
  if (row.Content.empty()) content->SetActive(false);
}

Routine FanwaiChat::SpeakLine() {
  typewriter()->_IsPlaying = true;
  ShowPortrait();
  co_await Seconds(0.5f);
  Say(clickOptin.Content, Own(&FanwaiChat::ShowSelectButton));
}

// The unseen copy gives the bubble its full size from the first character on.
void FanwaiChat::Say(const std::string& line, sixkeys::Action then) {
  content->SetActive(true);
  content->Find<Text>("BGText")->SetText(line);
  typewriter()->Play(line, std::move(then));
}

void FanwaiChat::ShowPortrait() {
  const std::string picture = "Fanwai/Chat/" + clickOptin.NpcIcon;
  if (Picture::Exists(picture)) role->picture = Picture::Named(picture);
}

// The choices come up under the finger that began the chat, and a quick double tap would choose one unread.
void FanwaiChat::ShowChoices(bool shown) {
  for (const Ref<Node>& choice : {a, b}) {
    choice->SetActive(shown);
    if (shown) HoldTapsIn(choice);
  }
}

// Closing the viewer also completes the line, but nothing follows then.
void FanwaiChat::ShowSelectButton() {
  if (!node()->active()) return;
  clickOptin.AutomaticNext ? Chat(0) : ShowChoices(true);
}

// The chat fades away over its ending.
void FanwaiChat::LoadCaricature(int name) {
  if (!fanwai->Place(fmt::format("Fanwai/Chat/{}", name))) return;
  ShowChoices(false);
  node()->BringToFront();
  const Ref<Tweener> fade = Tweener::WithId(node(), "1");
  fade->Play();
  Destroy(node(), fade->seconds);
}

}  // namespace sixkeys
