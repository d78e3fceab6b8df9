/*
 * Checks small shell services one by one: text with links and pictures, the message window, the
 * overlays, delayed actions, screenshots, the word filter, and helpers for text, files and
 * numbers. Tests that need a scene share a fixture with a world and a canvas; they move time on by
 * frames and collect what callbacks report in heard_. The filter and the helpers are tested
 * without a world.
 */
#include <gmock/gmock.h>

#include "core/roles.h"
#include "engine/device/scripted_device.h"
#include "engine/engine.h"
#include "engine/time_passes.h"
#include "services/dialogs/link_image_text.h"
#include "services/tools/overlays.h"
#include "services/tools/sensitive_word_library.h"
#include "services/tools/static_method.h"

namespace sixkeys {
namespace {

using namespace testing;
using namespace StaticMethod;

class Shell : public Test {
 protected:
  void TearDown() override { EXPECT_THAT(TakeErrors(), IsEmpty()); }
  void Step(int frames = 1) { StepFrames(world_, frames); }
  // The point is in the node's own coordinates. Press and release fall on the same spot, and two
  // frames pass so that the answer is in before the caller looks.
  void Tap(const Ref<Node>& node, Vec2 local) {
    FeedPress(0, node->ToWorld(local));
    FeedRelease(0, node->ToWorld(local));
    Step(2);
  }

  World world_;
  Ref<Node> canvas_ = InstantiateYaml("Canvas: {}");
  std::string heard_;
};

TEST_F(Shell, LinksAnswerOnEachOfTheirLinesAndPicturesSitInTheText) {
  // Four characters to a line, each 100 wide, in lines 130 high.
  const auto text = InstantiateYaml(R"(
size: [400, 400]
pivot: top-left
LinkImageText:
  size: 100
  align: TopLeft
  text: "<b>一</b>二三<a href=x>四五</a>六<a href=y>七</a><quad name=ui/key size=100 width=1 />八")",
                                    canvas_)
                        ->Get<LinkImageText>();
  text->onHrefClick.Add(Unowned([this](const std::string& target) { heard_ += target; }));
  Step();
  // The lines read 一二三四, 五六七 with the picture, and 八. With the pivot at the top left, their
  // middles lie at y -65, -195 and -325. The link x breaks after 四, so it must answer at the end
  // of the first line and the start of the second.
  const std::pair<Vec2, std::string> taps[] = {{{350, -65}, "x"}, {{50, -195}, "x"},  {{250, -65}, ""},
                                               {{150, -195}, ""}, {{250, -195}, "y"}, {{50, -325}, ""}};
  for (const auto& [point, target] : taps) {
    Tap(text->node(), point);
    EXPECT_EQ(std::exchange(heard_, ""), target) << point.x << " " << point.y;
  }
  // The picture takes the fourth place on the second line: 3 * 100 + 50 across and 130 + 65 down.
  EXPECT_LT((text->Find("Picture")->local_position() - Vec2(350, -195)).Length(), 2);

  text->SetText("一");
  Step();
  EXPECT_THAT(text->GetHrefInfos(), IsEmpty());
  EXPECT_EQ(text->node()->child_count(), 0);
}

TEST_F(Shell, TheMessageWindowReportsItsOpeningAndOneClosing) {
  const Ref<Node> window = Instantiate(Template("Prefabs/PublicWindow"), canvas_);
  window->Get<MessageWindow>()->Initial("好", Unowned([this] { heard_ += "open "; }),
                                        Unowned([this] { heard_ += "end"; }));
  Step(30);
  // The second request arrives while the window is already closing and must not add another "end".
  // The closing is still running after 18 frames and over after 48.
  for (int tap = 0; tap < 2; ++tap) window->Send("DestroySelf");
  Step(18);
  EXPECT_EQ(heard_, "open ");
  Step(30);
  EXPECT_EQ(heard_, "open end");
  EXPECT_FALSE(window);
}

TEST_F(Shell, TheOverlaysShowTheRateAndAFailedMeasurement) {
  const Ref<Node> overlays = Instantiate(Template("Services/Overlays"));
  // The times handed in are 1/60 of a second apart, which makes a rate of 60.
  for (int frame = 1; frame <= 6; ++frame) overlays->Find<Fps_Display>("Rate")->CountFrame(frame / 60.f);
  EXPECT_EQ(overlays->Find<Text>("Rate")->text(), "FPS：60");
  overlays->Find("Memory")->Send("Refresh");
  EXPECT_EQ(overlays->Find<Text>("Memory")->text(), "已占用内存：-1MB");
}

TEST_F(Shell, DelaysRunAtOnceOrLaterAndAScreenshotIsAnnouncedWhenWritten) {
  const Ref<Component> holder = canvas_->Get<Canvas>();
  // At 60 frames a second, half a second is 30 frames, between the 25 and the 35 checked below. A
  // delay of 0 runs inside the call, so "now" comes first although it was asked for last.
  DelayDoAction(holder, 0.5f, Unowned([this] { heard_ += "late "; }));
  WaitOneFrameAction(holder, Unowned([this] { heard_ += "next "; }));
  DelayDoAction(holder, 0, Unowned([this] { heard_ += "now "; }));
  Step(25);
  EXPECT_EQ(heard_, "now next ");
  Step(10);
  EXPECT_EQ(heard_, "now next late ");

  SetScreenSize({200, 400});
  SaveScreenShot(holder, Unowned([this](const std::string& path) { heard_ = path; }));
  Step();
  EXPECT_EQ(Picture::FromFile(heard_).size(), Vec2(200, 400));
}

TEST(WordFilter, FindsAWordAtEveryPosition) {
  // The list is stored encoded, with || between its words. Matching respects case and needs the
  // characters side by side, so AB and "a b" pass.
  SensitiveWordLibrary words{.data = To64String("ab||坏话")};
  words.Analysis();
  for (const char* text : {"ab", "abxx", "xab", "xxxxabx", "说了坏话"})
    EXPECT_FALSE(words.IsPass(text)) << text;
  for (const char* text : {"", "AB", "a b", "好话"}) EXPECT_TRUE(words.IsPass(text)) << text;
  words.data = "YW!";
  EXPECT_THROW(words.Analysis(), SceneError);
}

TEST(StaticMethod, TextsFilesAndNumbers) {
  EXPECT_EQ(FromDictionaryToJson({}), "{}");
  // Entries keep the order they were given in, b before a, and are not sorted.
  EXPECT_EQ(FromDictionaryToJson({{"b", "1"}, {"a\"", "\\\n"}}), R"({"b":"1","a\"":"\\\n"})");
  EXPECT_THAT(FromJsonToDictionary(R"({"a":1,"b":"x"})"), ElementsAre(Pair("a", "1"), Pair("b", "x")));
  // A key without a value and a key given twice are both refused.
  for (const char* text : {"{a}", "{a:1,a:2}"}) EXPECT_THROW(FromJsonToDictionary(text), SceneError);

  const TemporaryFolder folder;
  const std::string path = folder.path() + "/lines";
  // A file that does not exist reads as empty. Writing with true adds to the file and with false
  // replaces it, so "old" is gone. Reading with true ends each line with a newline, and with false
  // joins them.
  EXPECT_EQ(ReadJsonFile(path, true), "");
  WriterJsonFile(path, "old", true);
  WriterJsonFile(path, "a\n", false);
  WriterJsonFile(path, "b", true);
  EXPECT_EQ(ReadJsonFile(path, false), "ab");
  EXPECT_EQ(ReadJsonFile(path, true), "a\nb\n");

  // Both ends of the range count and no number repeats, so five draws from 1 to 5 give all of
  // them. Six draws, or a range that runs backwards, give nothing.
  EXPECT_THAT(RandomNumBy(1, 5, 5), Optional(UnorderedElementsAre(1, 2, 3, 4, 5)));
  EXPECT_FALSE(RandomNumBy(1, 5, 6) || RandomNumBy(5, 1, 1));
}

}  // namespace
}  // namespace sixkeys
