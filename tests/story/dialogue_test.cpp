/*
 * Plays short conversations written in YAML through each kind of dialogue widget and checks the
 * words on screen after each tap. Words gives what is showing now, Read moves the talk on first,
 * and actions made by Note leave a word that Heard returns. Most tests open a widget through the
 * fixture, add hooks, and then read to the end. Hooks are set by the speaker's index, not by the
 * line's. Other tests cover row breaking, where bubbles are placed, and text that types itself.
 */
#include "story/dialogue/ab_dialogue.h"
#include "story/dialogue/simple_dialogues.h"
#include "story/dialogue/situational_dialogue.h"
#include "story/dialogue/typed_text.h"
#include "story/page_test.h"

namespace sixkeys {
namespace {

class Dialogues : public PageTest {
 protected:
  template <class Widget>
  Ref<Widget> Open(std::string_view yaml) {
    // Initial comes before the opening, and 30 frames pass so that the first line is showing when
    // the test takes over.
    const Ref<Widget> widget = Show(yaml)->Get<Widget>();
    widget->Initial();
    widget->OpenAndClose(true);
    widget->_CloseAction = Note("closed");
    Step(30);
    return widget;
  }
};

TEST(BreakRows, LeavesNoRowOfOneOrTwo) {
  // Length is counted in characters, not bytes. A remainder of one or two joins the row before it:
  // 12 at a width of 5 gives 5 and 7, while 13 gives 5, 5 and 3. A width of 0 breaks nothing.
  EXPECT_EQ(BreakRows("一二三四五六七", 5), "一二三四五六七");
  EXPECT_EQ(BreakRows("一二三四五六七八", 5), "一二三四五\n六七八");
  EXPECT_EQ(BreakRows("123456789012", 5), "12345\n6789012");
  EXPECT_EQ(BreakRows("1234567890123", 5), "12345\n67890\n123");
  EXPECT_EQ(BreakRows("1234567890123", 0), "1234567890123");
}

TEST_F(Dialogues, LinesRunInOrderWithTheirPortraitsAndEndActions) {
  const auto talk = Open<SituationalDialogue>(R"(
    use: kit/Dialogue
    with:
      speakers: [muzi, bai, lala]
      lines: [{bai laugh: a}, {muzi: b}, {lala + muzi: [c, d]}, {muzi: {strLsit: [e, f], _isVerticalShow: true, _isLeftOrRight: true}}])");
  talk->SetRoleStarAndEndAction(1, {}, Note("cleared"));
  // The speakers have indexes 0 to 2, so this start action belongs to no one: it must neither run
  // nor cause an error.
  talk->SetRoleStarAndEndAction(3, Note("nobody"), {});
  EXPECT_EQ(Words(), "a");
  EXPECT_EQ(Read(), "b");
  EXPECT_EQ(talk->_dialogRoles[1]._tra->Get<Image>()->picture.name(), "home_laugh");
  // Words follow the order of the speakers, not of the line: muzi stands before lala, so her d
  // comes before c.
  EXPECT_EQ(Read(), "d|c");
  EXPECT_EQ(Read(), "f|e");
  EXPECT_EQ(Read(), "");
  Read();
  EXPECT_EQ(Heard(), "cleared closed");
}

TEST_F(Dialogues, TapsDuringTheClosingFadeCloseOnce) {
  for (const char* part : {"Dialogue", "Choices", "SimpleDialogue"}) {
    const auto talk = Open<DialogueWidget>(fmt::format("{{use: kit/{}, with: {{lines: [muzi: a]}}}}", part));
    // Switched on after the opening, so that the closing takes time and the later taps fall into
    // it.
    talk->_isUseAnimation = true;
    talk->Get<Image>()->color.a = 1;
    for (int tap = 0; tap < 4; ++tap) Tap();
    EXPECT_EQ(Heard(), "") << part;
    Step(700);
    Read();
    EXPECT_EQ(Heard(), "closed") << part;
    DestroyNow(talk->node());
  }
}

TEST_F(Dialogues, NoAnimationReleasesWhatAHookHolds) {
  const auto talk =
      Open<SituationalDialogue>("{use: kit/Dialogue, with: {lines: [muzi: a, bai: b, muzi: c]}}");
  // A start hook receives the speaking as an action, and the line appears when it calls that. Here
  // it stops the dialogue first, so b shows but taps do not get past it, even after 700 frames.
  // StopDialogue(false) lets go again.
  talk->SetRoleStarAndEndAction(1, Unowned([talk](const Action& speak) {
                                  talk->StopDialogueTwo();
                                  speak();
                                }));
  talk->_isUseAnimation = true;
  talk->OpenAndClose(true);
  EXPECT_EQ(Read(), "b");
  Step(700);
  EXPECT_EQ(Read(), "b");
  talk->StopDialogue(false);
  EXPECT_EQ(Read(), "c");
}

TEST_F(Dialogues, ABubbleThatOpensWhileItClosesStaysAndGivesTapsBack) {
  const auto talk =
      Open<SituationalDialogue>("{use: kit/Dialogue, with: {lines: [muzi: a, muzi: b, muzi: c]}}");
  // Runs for each of muzi's lines: it turns taps off, starts closing the bubble and opens it again
  // by speaking. The closing must not win, or the bubble would end up shrunk and the taps would
  // stay off.
  talk->SetRoleStarAndEndAction(0, Unowned([talk](const Action& speak) {
                                  talk->OpenMarkClick(false);
                                  talk->Silence();
                                  speak();
                                }));
  EXPECT_EQ(Read(), "b");
  EXPECT_THAT(talk->_dialogRoles[0]._tra->Find("DialogBox")->scale(), IsNear(1, 1));
  EXPECT_EQ(Read(), "c");
}

TEST_F(Dialogues, BubblesStayOnScreenAndOffTheFaces) {
  const List<std::string> cast{"zuozuo", "yao", "muzi", "zhuo", "lala", "bai"};
  const std::string line =
      "这是一句很长很长的台词，长到要折成好几行，才能看出气泡会不会跑到屏幕外面，或者挡住谁的脸。";
  SetScreenSize({1242, 2208});
  for (int count = 1; count <= cast.count(); ++count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += fmt::format("{{{}: {}}},", cast[i], line);
    const auto talk =
        Open<SituationalDialogue>(fmt::format("{{use: kit/Dialogue, with: {{lines: [{}]}}}}", lines));
    // Everyone has one line, in the order of the cast, so each pass measures the bubble of whoever
    // is speaking at that moment.
    for (const DialogRole& speaker : talk->_dialogRoles) {
      const Rect bubble = ScreenRectOf(speaker._tra->Find("DialogBox/Dialog"));
      EXPECT_TRUE((Rect{{}, ScreenSize()}.Contains(bubble))) << count << speaker._tra->name;
      for (const DialogRole& other : talk->_dialogRoles) {
        const Rect portrait = ScreenRectOf(other._tra);
        // The cast data gives top for a portrait 1400 high. For one drawn 700 high with a top of
        // 300, scale is 0.5, the face's centre lies (300 - 170) * 0.5 = 65 from portrait.min.y,
        // and its square is 100 wide.
        const float top = LoadData("templates/kit/cast")[other._tra->name]["top"].AsFloat(),
                    scale = portrait.size().y / 1400;
        const Rect face =
            Rect::Around({portrait.centre().x, portrait.min.y + (top - 170) * scale}, Vec2{200, 200} * scale);
        EXPECT_FALSE(bubble.Overlaps(face)) << count << speaker._tra->name << " covers " << other._tra->name;
      }
      Read();
    }
    DestroyNow(talk->node());
  }
}

TEST_F(Dialogues, RepliesBranchMeetAgainAndEnd) {
  const auto talk = Open<AB_Dialogue>(R"(
    use: kit/Choices
    with:
      lines:
        - label: top
        - bai: ask
        - choose: {stay: [{bai + muzi: both}], leave: [{goto: end}]}
        - muzi: after
        - goto: top)");
  // bai, speaker 0, speaks twice after the hooks are set: in "both", and in "ask" once the talk
  // has jumped back to top. The start action is used up the first time, while the resident one
  // runs both times and ahead of it.
  talk->SetRoleStartAction(0, Unowned([note = Action(Note("once"))](const Action& speak) {
                             note();
                             speak();
                           }));
  talk->SetRoleCResidentStartAction(0, Note("always"));
  EXPECT_EQ(Read(), "ask|stay|leave");
  EXPECT_EQ(Read("stay"), "both|both");
  EXPECT_EQ(talk->_XuanXiang, "stay");
  EXPECT_EQ(Read(), "after");
  EXPECT_EQ(Read(), "ask|stay|leave");
  EXPECT_EQ(Read("leave"), "");
  EXPECT_EQ(Heard(), "always once always closed");
}

TEST_F(Dialogues, ATypedLineTakesNoTapUntilItsLastLetter) {
  const auto talk = Open<AB_Dialogue>(R"(
    use: kit/Choices
    with: {lines: [bai: 一二三四五六七八, muzi: 九]}
    AB_Dialogue: {_isPrinter: true, _printerSpeed: 10})");
  const Ref<Node> bubble = talk->Find("Speakers/bai/DialogBox/GeneralType/Dialog");
  // Taken while the line is still being typed: the bubble must have its final size from the start
  // and not grow with the letters.
  const Vec2 size = bubble->size();
  EXPECT_THAT(Read(), testing::AllOf(testing::StartsWith("一二三"), testing::Not(testing::HasSubstr("八"))));
  Step(60);
  EXPECT_EQ(bubble->size(), size);
  EXPECT_EQ(Read(), "九");
}

TEST_F(Dialogues, TheChibiRowSlidesToItsSpeakerAndEndsOnce) {
  const auto talk =
      Instantiate(Template("Prefabs/Sample/Chibis"), canvas_)->GetInChildren<QVersionDialogue>();
  talk->_NexStepAction = Note("end");
  Step();
  // The row moves sideways to a different place for each of the two speakers, and the bubble must
  // stay on screen at both.
  for (const float x : {212, -350}) {
    EXPECT_NE(Read(), "");
    EXPECT_EQ(talk->Find("Rolebox")->local_position().x, x);
    EXPECT_TRUE((Rect{{}, ScreenSize()}.Contains(ScreenRectOf(talk->Find("Rolebox/DialogBox/Dialog")))));
  }
  EXPECT_EQ(Read(), "");
  EXPECT_EQ(Read(), "其实还有三个坡。");
  EXPECT_EQ(Heard(), "");
  // The last line is still showing here, so nothing has ended yet. The first of these taps ends
  // the talk and the second must not report it again.
  Read();
  Read();
  EXPECT_EQ(Heard(), "end");
}

TEST_F(Dialogues, ATypedWordHidesItsBubbleUnlessItWasStopped) {
  const Ref<Node> bubble = Show("/Text: {Text: {}, TextAnimationManager: {word: 一二三}}");
  const auto typist = bubble->GetInChildren<TextAnimationManager>();
  typist->Play();
  Step(8);
  EXPECT_EQ(Words(), "一二");
  // Stopping shows the whole word at once and cancels the hiding, so the bubble is still there 200
  // frames later. Played to its end, the word takes its parent bubble away.
  typist->Stop();
  Step(200);
  EXPECT_EQ(Words(), "一二三");
  typist->Play();
  Step(120);
  EXPECT_FALSE(bubble->active());
}

TEST_F(Dialogues, AFloatingLineReportsAndGoes) {
  const Ref<Node> line = Show(
      "{Image: {}, UIDialogueText: {image_m_Content_Bg: ., text_Text_Content: Text}, /Text: {Text: {}}}");
  line->Get<UIDialogueText>()->ShowDialogueText("一二三", {}, Note("typed"));
  Step(25);
  EXPECT_EQ(Heard() + Words(), "typed一二三");
  Step(60);
  // The handle turns false because the node itself is destroyed, not just hidden.
  EXPECT_FALSE(line);
}

}  // namespace
}  // namespace sixkeys
