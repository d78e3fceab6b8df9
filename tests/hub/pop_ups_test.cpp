// What no walkthrough of the hub can reach: pop-ups that other folders open, the share sheet, outside names.
#include <gmock/gmock.h>

#include "core/game_manage.h"
#include "core/screens/interface_controller.h"
#include "core/tables.h"
#include "engine/assets/content.h"
#include "engine/device/scripted_device.h"
#include "engine/time_passes.h"
#include "hub/sharing/share.h"
#include "hub/tarot/tarot_load_image.h"
#include "story/tools/loading.h"

namespace sixkeys {
namespace {

using enum NewItemType;
using testing::ElementsAre;

// Opens hub pop-ups on a bare stage of their own within the main scene, so that the stage's
// children are the pop-ups still open. Tests press handlers by name and then look at the answers,
// the balance and the stage. A scene error left unread at the end fails the test.
class HubPopUps : public testing::Test {
 protected:
  // The overlay must be in place before the scene loads, and comes first among the sources.
  HubPopUps() {
    // The home page belongs to a later folder.
    Content().sources.insert(Content().sources.begin(), overlay_.path());
    WriteFile(overlay_.path() + "/templates/Homepage/HomePage.yaml", "fill: true");
    LoadSceneNow(kMainScene);
    Pass(0.1f);
    stage_ = InstantiateYaml("fill: true", Game().MainCanvas());
  }
  // Removes the path while the folder still exists; members go after this body, the world before
  // the folder.
  ~HubPopUps() override { Content().sources.Remove(overlay_.path()); }
  void TearDown() override { EXPECT_THAT(TakeErrors(), testing::IsEmpty()); }

  void Pass(float seconds) { StepSeconds(world_, seconds); }
  // The last child lies on top. There must be at least one on the stage.
  Ref<Node> Top() const { return stage_->Child(stage_->child_count() - 1); }
  // Presses these buttons of the topmost pop-up within one frame.
  void Press(std::initializer_list<const char*> handlers) {
    // Half a second for the pop-up to open, then the handlers with no step between them, so that a
    // second one meets a pop-up already closing, then a second for it to go.
    Pass(0.5f);
    for (const char* handler : handlers) EXPECT_TRUE(Top()->Send(handler)) << handler;
    Pass(1);
  }

  TemporaryFolder overlay_;
  World world_;
  Ref<Node> stage_;
};

TEST_F(HubPopUps, ExchangeGivesOneAnswerWhateverIsPressedWhileItCloses) {
  const NewItemSilhouette lamp{4001, Home, 1};
  const int price = GameData_Def::Instance->RowOf(lamp).PetalValue;
  List<int> answers;
  // A purchase answers with the id and a refusal with its negative, so one list shows both and
  // their order.
  const auto offer = [&](NewItemSilhouette item) {
    Game().OpenExchangeInterface(item, Unowned([&](int id) { answers.push_back(id); }),
                                 Unowned([&](int id) { answers.push_back(-id); }), stage_);
  };
  Game().UpdatePetalNum(price - 1);
  offer(lamp);
  Press({"Click_But_Exchange"});
  Game().UpdatePetalNum(price + 1);
  offer(lamp);
  Press({"Click_But_Close", "Click_But_Exchange"});
  // Neither the offer that cost one petal too much nor this one of petals gives an answer; the
  // list holds only the close, though Exchange was pressed after it.
  offer({2, Petal, 1});
  Pass(1);
  EXPECT_THAT(answers, ElementsAre(-4001));
  EXPECT_EQ(stage_->child_count(), 0);

  offer(lamp);
  Press({"Click_But_Exchange", "Click_But_Exchange"});
  EXPECT_THAT(answers, ElementsAre(-4001, 4001));
  EXPECT_EQ(Game().EncryptedData().PetalNum, 1);
  EXPECT_TRUE(Top()->Find("bg/chenggong")->active());
}

TEST_F(HubPopUps, AnEggThatWasClosedCanBeFoundAgainAndPaysOnce) {
  GameData_Def::Instance->_easterEggInfos = {
      {1, "彩蛋", "沙发缝里藏着一个小惊喜。", {{2, Petal, 2}, {5001, Apparel, 1}, {0, AD, 1}}}};
  GameTools::OpenEasterEggPopUp(1, stage_);
  // Of three entries the AD one gets no place in the list.
  EXPECT_EQ(Top()->GetInChildren<ScrollView>()->content->child_count(), 2);
  Press({"CloseBtnClick", "NotarizeBtnClick"});
  EXPECT_EQ(Game().EncryptedData().PetalNum, 0);

  // Closing did not use up the egg. Now two presses pay 2 petals and not 4.
  GameTools::OpenEasterEggPopUp(1, stage_);
  Press({"NotarizeBtnClick", "NotarizeBtnClick"});
  EXPECT_EQ(Game().EncryptedData().PetalNum, 2);
  EXPECT_TRUE(Game().EncryptedData().ApparelList.Contains(5001));
  EXPECT_EQ(stage_->child_count(), 0);
}

TEST_F(HubPopUps, NoticesShowTheirKindAndCloseOnce) {
  for (const auto& [type, picture] : {std::pair(1, "bg/huanban"), {0, "bg/yaoshi"}, {5, "bg/yaoshi"}}) {
    int closed = 0;
    Game().OpenInsufficientInterface(type, stage_, Unowned([&] { ++closed; }));
    Pass(0.1f);
    EXPECT_TRUE(Top()->Find(picture)->active()) << type;
    Press({"DestroySelf", "DestroySelf"});
    EXPECT_EQ(closed, 1);
  }
  // A success that brought a chapter's photograph shows it in place of the gift, from the frame it opens in.
  const Picture photo = Picture::FromBitmap({4, 4});
  Game().OpenInsufficientInterface(2, stage_, {}, photo);
  EXPECT_FALSE(Top()->Find("bg/chenggong/Picture")->active());
  EXPECT_TRUE(Top()->Find("bg/chenggong/Brought")->active());
  EXPECT_EQ(Top()->Find<Image>("bg/chenggong/Brought/Photo")->picture, photo);
  Press({"DestroySelf"});
  InterfaceController::_instance->OpenNotifyGetCurrencyTipsInterface(stage_, Key, 4);
  EXPECT_EQ(Top()->Find<Image>("bg/Icon")->picture.path(), "ui/key");
  EXPECT_EQ(Top()->Find<Text>("bg/Num")->text(), "x4");
  Press({"Click_But_Interface"});
  EXPECT_EQ(stage_->child_count(), 0);
}

TEST_F(HubPopUps, AShareCompletesOnlyIfTheSheetTookItAndThePlayerIsBack) {
  ScriptedDevice& device = ScriptedDevice::Current();
  int completed = 0;
  Share::SharingCompleted.Add(stage_->Own([&] { ++completed; }));
  const auto share = [&] {
    Share::Instance()->OnShareNative_FuncTwo(Picture::FromBitmap({4, 4}));
    Pass(2);
  };
  device.can_share = false;
  share();
  device.can_share = true;
  device.focused = false;
  share();
  // While the player is away a second share is not handed to the sheet: the list below holds one
  // ShareIcon.png, and the return completes once.
  share();
  EXPECT_EQ(completed, 0);
  device.focused = true;
  Pass(0.1f);
  EXPECT_EQ(completed, 1);

  Share::Instance()->OnShareNative("Screen.png");
  Pass(2);
  EXPECT_THAT(device.shared_files,
              ElementsAre(testing::EndsWith("/ShareIcon.png"), testing::EndsWith("/Screen.png")));
  // A share by file name goes to the sheet but does not count as completed.
  EXPECT_EQ(completed, 1);
}

TEST_F(HubPopUps, ATarotPictureStaysInsideItsFolder) {
  const std::string folder = TheDevice().DataFolder() + "/Tarot";
  // The second file lies one folder up and is a readable picture, so only its name can keep it
  // from loading.
  for (const char* file : {"/card.png", "/../card.png"}) WriteFile(folder + file, EncodePng({4, 4}));
  ScriptedDevice::Current().network = false;
  const auto loader =
      Instantiate(Template("Homepage/TarotCardUI"), stage_)->GetInChildren<TarotLoadImage>(true);
  // The name that loads comes last, so its picture cannot be taken for the result of an earlier
  // name.
  for (const auto& [name, loads] :
       {std::pair("../card.png", false), {"other.png", false}, {"card.png", true}}) {
    loader->SetData(name, "https://cards.invalid/card.png", folder);
    Pass(0.1f);
    EXPECT_EQ(loader->Get<Image>()->picture.size().x == 4, loads) << name;
  }
  EXPECT_THAT(ListFiles(folder), ElementsAre("card.png"));
}

}  // namespace
}  // namespace sixkeys
