/*
 * Covers the phone's chats and its notices: the history kept of chat lines, scripts turned into
 * linked lines, and the cards that taps bring up one by one. The script tests add a stage to a
 * loaded book and follow line numbers; the notices test taps the mask until it goes.
 */
#include <gmock/gmock.h>

#include "engine/assets/content.h"
#include "hub/phone/chat_stages.h"
#include "hub/phone/notification_phone.h"

namespace sixkeys {
namespace {

using testing::ElementsAre;

TEST(ChatHistory, SeparatesStagesAndKeepsTheLastTwo) {
  MessageInfo chat;
  for (const int first_line : {13, 45, 55}) EXPECT_TRUE(chat.Begin(first_line));
  EXPECT_FALSE(chat.Begin(45));
  EXPECT_THAT(chat.HistoryMessage, ElementsAre(13, -1, 45, -1, 55));
  chat.DropOldStages();
  // Of the three stages the first goes together with its separator, so the list does not begin
  // with -1.
  EXPECT_THAT(chat.HistoryMessage, ElementsAre(45, -1, 55));

  for (int line = 100; line < 160; ++line) chat.AddHistoryMessage(line);
  EXPECT_EQ(chat.HistoryMessage.count(), 50);
  // Five entries and 60 new ones make 65; the 15 oldest go, which leaves 110 to 159.
  EXPECT_EQ(chat.HistoryMessage.front(), 110);
}

TEST(ChatScript, RepliesBranchAndMeetAgain) {
  World world;
  ChatBook book = ChatBook::Load();
  book.AddStage(1, ParseYaml("group: [lala: ask, reply: {one: [bai: answer], two: []}, yao: end]", "test"));
  const auto words_from = [&](int id) {
    List<std::string> words;
    // A number without a line gives null and ends the walk. A line that offers replies ends it
    // too, as its ways on are in PlayerReplyOptionList.
    for (auto* line = book.GetDialogInfoByID(id); line; line = book.GetDialogInfoByID(line->replyOptionList))
      words.push_back(line->Content);
    return words;
  };
  const List<int> options = book.GetDialogInfoByID(13)->PlayerReplyOptionList;
  EXPECT_THAT(words_from(13), ElementsAre("ask"));
  EXPECT_THAT(words_from(options[0]), ElementsAre("one", "answer", "end"));
  EXPECT_THAT(words_from(options[1]), ElementsAre("two", "end"));
}

TEST(ChatScript, RefusesWhatCannotBePlayed) {
  World world;
  for (const char* script : {"mama: [mama: hello]", "{group: [lala: a], mama: [mama: b]}",
                             "group: [nobody: hello]", "group: [lala: '']", "group: [reply: {a: []}]",
                             "group: [lala: a, reply: {a: [], b: [], c: [], d: []}]"})
    EXPECT_THROW(ChatBook::Load().AddStage(1, ParseYaml(script, "test")), DataError) << script;
}

TEST(NotificationPhone, EndsWithTheLastCardOrOneTapLater) {
  UseTestContent();
  for (const bool extra_tap : {false, true}) {
    World world;
    const auto phone =
        Instantiate<NotificationPhone>(Template("Phone/Notices"), InstantiateYaml("Canvas: {}"));
    int taps = 0;
    List<int> ended_at;
    // Taps are counted before the click, so this notes the number of the tap that caused the end;
    // a second call would show as a second entry.
    const Action end = phone->Own([&] { ended_at.push_back(taps); });
    extra_tap ? phone->Initial(end) : phone->Initial({}, end);
    phone->OpenItemDot(0, true);
    const Ref<Node> cards = phone->Find("Scroll View/Viewport/Content");
    const auto call_back = [&] { return cards->Child(5)->Find<Button>("ShowText/ClickBtn"); };
    while (phone->Find("Mask")->active() && ++taps < 20) {
      phone->Find<Button>("Mask")->on_click();
      // While the mask still takes the taps, a card's button is pale, and not bright as if it worked.
      if (taps == 6) EXPECT_LT(call_back()->FeedbackTint().a, 1);
    }
    EXPECT_THAT(ended_at, ElementsAre(extra_tap ? 8 : 7));
    EXPECT_EQ(call_back()->FeedbackTint(), Color());

    EXPECT_EQ(cards->Child(0)->Find<Text>("ShowText")->text(), "歌手深夜现身街头\n同行的女孩是谁？");
    EXPECT_FALSE(cards->Child(1)->Find("TitleBox")->active());
    // A button has just come up under the tap that brought its card, and lets a second tap go by.
    EXPECT_FALSE(call_back()->TakesTapNow());
    // Called directly, past the button's own refusal of an early tap.
    call_back()->on_click();
    EXPECT_FALSE(phone->Find("Time")->active());
    // A label is white on the filled button, and rose on the plain one, where white could not be read.
    const auto label = [&](int card) {
      return cards->Child(card)->Find<Text>("ShowText/ClickBtn/Text")->color;
    };
    EXPECT_EQ(label(5), Color{});
    EXPECT_EQ(label(6), Color::Hex(0xf56f92));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace sixkeys
