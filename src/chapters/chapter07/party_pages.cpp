/*
 * Plays out the page opened for one turn, either a chat that adds its bubbles by itself or a dare
 * that is photographed. The opener calls SetTargetAndType or SetTargetType, which shows the page
 * and picks its content from the target and type. DarePage keeps the photo logic in one place and
 * leaves the scene, the shutter animation and what follows it to its subclasses. Both kinds of
 * page end in But_Back, which reports to the opener and destroys the page.
 */
#include "chapters/chapter07/party_pages.h"

#include "core/audio.h"
#include "engine/ui/controls.h"
#include "story/photos/photo_taker.h"

namespace sixkeys {
namespace {

constexpr float kFirstBubble = 0.5f, kBetweenBubbles = 2.5f, kBeforeScrolling = 0.3f;

}  // namespace

COMPONENT(TurnPage, Component);

// The callback is taken out of on_closed before it runs, and it runs before Destroy, while the
// page still exists.
void TurnPage::But_Back() {
  SetActive(false);
  std::exchange(on_closed, {})();
  Destroy(node());
}

COMPONENT(Strip_1_Truth, TurnPage);

// A target or type with no row leaves the starting ID or the picture as the fields had it. With an
// ID of 0, Chat adds no bubble at all.
void Strip_1_Truth::SetTargetAndType(int Tar, int type) {
  const auto chat = std::ranges::find_if(
      AllControlData, [&](const TargetAndTypeData& row) { return row.Target == Tar && row.Type == type; });
  if (chat != AllControlData.end()) WaitActiveConversationID = chat->ConID;
  const auto teller = std::ranges::find(AllTellerData, Tar, &TellerData::Target);
  if (teller != AllTellerData.end()) Listening->picture = teller->Scene;
  SetActive(true);
  Start(Chat());
}

// The first bubble comes after 0.5 seconds. Each is followed by 0.3 seconds, a scroll to the end,
// and 2.2 seconds more, which makes 2.5 between bubbles.
Routine Strip_1_Truth::Chat() {
  co_await Seconds(kFirstBubble);
  while (WaitActiveConversationID != 0) {
    AddConversation();
    co_await Seconds(kBeforeScrolling);
    Content->GetInParents<ScrollView>()->SetVerticalPosition(0);
    co_await Seconds(kBetweenBubbles - kBeforeScrolling);
  }
}

// IDs count from 1, so ID 3 reads index 2. Chat calls this only with an ID other than 0, and the
// last line moves the ID on, which is what ends its loop.
void Strip_1_Truth::AddConversation() {
  const ConversationData& record = AllConversationData[WaitActiveConversationID - 1];
  const Ref<Node> bubble = Instantiate(record.isQuestion ? Truth_Left : Truth_Right, Content);
  bubble->Find<Image>("Image_bg/Image_Icon")->picture = AllIconData[record.IconID - 1];
  bubble->Find<Text>("Image_bg/Text")->SetText(record.Desc);
  PlayEffect(EffectSoundType::XIAOXITIXING);
  WaitActiveConversationID = record.NextID;
}

// An ID equal to the table's size is still valid: with 10 records, 10 passes and 11 fails.
void Strip_1_Truth::Lint() const {
  for (const ConversationData& record : AllConversationData)
    if (record.NextID > std::ssize(AllConversationData) || record.IconID > std::ssize(AllIconData))
      Fail("this bubble points beyond its tables: " + record.Desc);
}

COMPONENT(DarePage, TurnPage);

void DarePage::SetTargetType(int Target, int type) {
  SetActive(true);
  // It shows a moment after the choice was tapped, with its camera where the choice was: the second tap of a
  // double tap would take the photo before the dare was seen.
  HoldTapsIn(node());
  ShowScene(Target, type);
}

void DarePage::But_TakeAPhoto() {
  if (std::exchange(taken_, true)) return;
  PlayEffect(EffectSoundType::PAIZHAO);
  PlayShutter();
  const Ref<PhotoTaker> camera = Get<PhotoTaker>();
  camera->Take();
  // Saving and the shutter can finish in either order. If the save comes first, saved_ is kept and
  // TakeAPhoto_End shows the tip; if the shutter closes first, this callback shows it. A failed
  // save leaves the tip hidden.
  camera->Save(Own([this](bool saved) {
    saved_ = saved_ || saved;
    if (shutter_closed_) TakeAPhoto_Tips->SetActive(saved_);
  }));
}

void DarePage::TakeAPhoto_End() {
  AfterShutter();
  Find("Zoom_V/But/Button_TakeAPhoto")->SetActive(false);
  shutter_closed_ = true;
  TakeAPhoto_Tips->SetActive(saved_);
}

// Dares that hold still.
class Strip_1_BigAdventure_1 : public DarePage {
  void ShowScene(int target, int dare) override {
    (target == 1 ? BG_lala_lv1 : dare == 1 ? BG_luyao_lv1 : BG_luyao_lv2)->SetActive(true);
  }
  void PlayShutter() override { Get<Animator>()->Play("BigAdventure1_TakeAPhoto"); }

  Ref<Node> BG_luyao_lv1, BG_luyao_lv2, BG_lala_lv1;
  FIELDS(BG_luyao_lv1, BG_luyao_lv2, BG_lala_lv1);
};
COMPONENT(Strip_1_BigAdventure_1, DarePage);

// Dares that go through poses. The shutter's own layer leaves the pose of that moment standing.
class Strip_1_BigAdventure_2 : public DarePage {
  // The last branch sets no animation name, so PlayPoses does nothing for that scene, here or
  // after the shutter.
  void ShowScene(int target, int dare) override {
    if (target == 1) {
      BG_lala_Lv2->SetActive(true);
      NeedPlayAnimName = "BigAdventure2_lala_zouzou2";
    } else if (dare == 1) {
      BG_zuozuo_Lv1->SetActive(true);
      NeedPlayAnimName = "BigAdventure2_zuozuo_zuozong1";
    } else {
      BG_zuozuo_Lv2->SetActive(true);
    }
    PlayPoses();
  }
  void PlayShutter() override {
    // Takes the base layer out of the pose animation while the shutter plays on layer 1.
    // AfterShutter then starts the poses again.
    Get<Animator>()->Play("New State");
    Get<Animator>()->Play("BigAdventure2_TakeAPhoto", 1);
  }
  void AfterShutter() override { PlayPoses(); }
  void PlayPoses() {
    if (!NeedPlayAnimName.empty()) Get<Animator>()->Play(NeedPlayAnimName);
  }

  std::string NeedPlayAnimName;
  Ref<Node> BG_zuozuo_Lv1, BG_zuozuo_Lv2, BG_lala_Lv2;
  FIELDS(BG_zuozuo_Lv1, BG_zuozuo_Lv2, BG_lala_Lv2);
};
COMPONENT(Strip_1_BigAdventure_2, DarePage);

}  // namespace sixkeys
