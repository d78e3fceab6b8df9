/*
 * Runs a card table on which the player shuffles, deals and turns cards. StateReset lays out the
 * table; the shuffle and the deal each start a clip, and the method for its end opens the next
 * step. Taps then split: normally the dealt cards are all turned before the result can be viewed,
 * but when picks_one() holds, the first card chosen fades in large, spins and leads out of the
 * page. isCanClick guards both ways, and Image_Card6 serves as the sixth card in the one and the
 * enlarged copy in the other.
 */
#include "minigames/cards/playing_cards_ui.h"

#include "core/audio.h"
#include "core/game_manage.h"
#include "story/tools/game_tools.h"

namespace sixkeys {
namespace {

constexpr Vec2 kRowStart{-189, 249};
constexpr float kRowPitch = 76, kSpinSpeed = 70, kFadeRefresh = 0.001f, kMoveRefresh = 0.0001f;

}  // namespace

COMPONENT(PlayingCardsUI, PageBase);

// The order is the numbering: a card's ID less one is its index here, in isClickCard and in
// _cards.
List<Ref<Node>> PlayingCardsUI::DealtCards() const {
  return {Image_Card1, Image_Card2, Image_Card3, Image_Card4, Image_Card5};
}

void PlayingCardsUI::StateReset() {
  SetMessageRead(false);
  for (const Ref<Node>& part :
       {Button_Tips, Result, Image_Tips, Image_DrawTips, Button_Licensing, Button_ViewResults, Image_Light})
    part->SetActive(false);
  for (const Ref<Node>& part : {Button_StartShuffling, Button_BackHone, Cards}) part->SetActive(true);
  Image_Players->SetActive(!picks_one());
  ClickCardNum = 0;
  isCanClick = false;
  isClickCard = {};
  TurnFaceDown();

  // The deal would go on holding the cards in their places.
  Cards->Get<Animator>()->Play("Idle");
  List<Ref<Node>> row = DealtCards();
  row.push_back(Image_Card6);
  for (int i = 0; i < row.count(); ++i) {
    row[i]->SetActive(true);
    // The six cards stand 76 apart, from x = -189 for the first to -189 + 5 * 76 = 191 for the
    // sixth.
    row[i]->SetLocalPosition({kRowStart.x + kRowPitch * i, kRowStart.y});
  }
}

void PlayingCardsUI::TurnFaceDown() {
  // The sixth card lends its picture as the back of the others.
  for (const Ref<Node>& card : DealtCards()) card->Get<Image>()->picture = Image_Card6->Get<Image>()->picture;
}

void PlayingCardsUI::StartShuffling() {
  Button_StartShuffling->SetActive(false);
  // No leaving while the clip plays; PlayShuffleAnimEnd brings the button back. The deal does the
  // same.
  Button_BackHone->SetActive(false);
  Cards->Get<Animator>()->Play("XiPai");
  Get<Animator>()->Play("image_Tips_Start");
  PlayEffect(EffectSoundType::XIPAI);
}

void PlayingCardsUI::PlayShuffleAnimEnd() {
  Button_Licensing->SetActive(true);
  Image_Tips->SetActive(!picks_one());
  Get<Animator>()->Play("Image_Tips 0");
  Button_BackHone->SetActive(true);
}

void PlayingCardsUI::Licensing() {
  Button_Licensing->SetActive(false);
  Image_Card6->SetActive(!picks_one());
  Button_BackHone->SetActive(false);
  Cards->Get<Animator>()->Play("LicensingAnim");
  Log("播放发牌动画");
  PlayEffect(EffectSoundType::FAPAI);
}

void PlayingCardsUI::PlayLicensingAnimEnd() {
  if (picks_one()) {
    Image_DrawTips->Get<Image>()->picture = Image_DrawTip;
    Image_DrawTips->Get<Image>()->SetNativeSize();
  } else {
    // Read now because the deal has moved the card: the light takes the place where it came to
    // rest.
    Image_Light->SetLocalPosition(Image_Card6->local_position());
    Image_Light->SetActive(true);
    Image_Card6->SetActive(false);
  }
  Image_DrawTips->SetActive(true);
  Get<Animator>()->Play("Tips");
  Button_BackHone->SetActive(true);
  isCanClick = true;
}

void PlayingCardsUI::ClickCards(int ID) {
  // The order of the tests matters: a tap that turns nothing, such as a second one on the same
  // card, never reaches the count. A single pick counts once and returns here, with
  // Four_FlopResult having already shut off further taps.
  if (!isCanClick || !SetFlopResult(ID) || ++ClickCardNum < kDealt) return;
  isCanClick = false;
  Image_Tips->SetActive(false);
  Image_DrawTips->SetActive(false);
  Button_ViewResults->SetActive(true);
}

bool PlayingCardsUI::SetFlopResult(int id) {
  const int index = id - 1;
  if (index < 0 || index >= kDealt) return false;
  if (picks_one()) return Four_FlopResult(index);
  // Marks the card and tells whether it was marked before, in one step.
  if (std::exchange(isClickCard[index], true)) return false;
  const Ref<Node> card = DealtCards()[index];
  card->Get<Image>()->picture = FaceOf(index);
  // Starts from no width and opens to the card's own scale, so the new face seems to swing into
  // view.
  TweenScale(card, {0, 1}, 0.2f).From();
  return true;
}

// The type picks the row and the card the column: type value 1 and index 2 give Image_Night25.
// Each row holds two pairs and one single card. There are rows for values 0 to 2 only; a single
// pick never comes here, as SetFlopResult branches off first.
Picture PlayingCardsUI::FaceOf(int index) const {
  const List<List<Ref<Image>>> faces = {
      {Image_Night13, Image_Night25, Image_Night13, Image_Night, Image_Night25},
      {Image_Night13, Image_Night, Image_Night25, Image_Night13, Image_Night25},
      {Image_Night25, Image_Night25, Image_Night, Image_Night13, Image_Night13}};
  return faces[static_cast<int>(UITyoe)][index]->picture;
}

void PlayingCardsUI::ViewResults() {
  TurnFaceDown();
  for (const Ref<Node>& part : {Button_ViewResults, Image_Players, Cards, Image_Light, Button_BackHone})
    part->SetActive(false);
  Result->SetActive(true);
  Get<Animator>()->Play("Peidui");
}

void PlayingCardsUI::ViewResultsEnd() {
  Button_BackHone->SetActive(true);
  // Type_Def offers the message first, and Next waits for InformationReviewCompleted. The other
  // types can go on at once.
  if (UITyoe != PlayingCardsUITyoe::Type_Def) return Button_Next->SetActive(true);
  Button_Tips->SetActive(true);
  Button_Tips->Get<Animator>()->SetBool("isPlayTipsAnim", true);
}

void PlayingCardsUI::ClickMessageBut() {
  Log("进入消息界面");
  Game().EnterMessageUI();
  HideSelf();
}

void PlayingCardsUI::InformationReviewCompleted() { SetMessageRead(true); }

void PlayingCardsUI::SetMessageRead(bool read) {
  // Stopped whether read or not, so a reset also ends the prompt that ViewResultsEnd started.
  Button_Tips->Get<Animator>()->SetBool("isPlayTipsAnim", false);
  Button_Tips->Get<Image>()->SetEnabled(!read);
  Button_Tips->Find("Image_NotNews")->SetActive(read);
  Button_Next->SetActive(read);
}

void PlayingCardsUI::But_Next() {
  // A single pick leaves by itself through Four_Next, once the page has faded.
  if (!picks_one()) Click_But_Next();
}

void PlayingCardsUI::Click_But_Next() {
  HideSelf();
  ReportEnd();
}

bool PlayingCardsUI::Four_FlopResult(int index) {
  isCanClick = false;
  CardIdex = index;
  DealtCards()[index]->Get<Image>()->picture = _cards[index];
  Image_DrawTips->SetActive(false);

  // A running animator would hold the sixth card in place against the moves and scaling that
  // follow.
  Cards->Get<Animator>()->SetEnabled(false);
  Image_Card6->SetActive(true);
  Image_Card6->Get<Image>()->picture = _cards[index];
  Image_Card6->Get<Image>()->SetNativeSize();
  const Ref<AlphaGroup> group = Image_Card6->GetOrAdd<AlphaGroup>();
  group->SetAlpha(0);
  Start(GameTools::FadeinFadeout(group, true, kFadeRefresh, 0.3f, Own(&PlayingCardsUI::RotateMagnify)));
  return true;
}

void PlayingCardsUI::RotateMagnify() {
  Button_BackHone->SetActive(false);
  // Set before Rotate starts, which would otherwise end at once on an unturned card. The move's
  // completion clears it, and the page's own fade leads to Four_Next.
  isRotate = true;
  AdvanceCardNext(CardIdex);
  Start(Rotate());
  Start(GameTools::TraLocalMove(Image_Card6, kMoveRefresh, 450, {0, 0}, Own([this] { isRotate = false; })));
  Start(GameTools::ChangeScale(Image_Card6, kMoveRefresh, 1.5f, {2, 2}));
  Start(GameTools::FadeinFadeout(Image_Card6->Get<AlphaGroup>(), false, kFadeRefresh, 0.6f, {}, 150));
  Start(GameTools::FadeinFadeout(GetOrAdd<AlphaGroup>(), false, kFadeRefresh, 0.6f,
                                 Own(&PlayingCardsUI::Four_Next), 280));
}

Routine PlayingCardsUI::Rotate() {
  const float step = kSpinSpeed * FrameTime();
  // After isRotate falls, the card turns on until it faces front, and the clamp keeps it from
  // overshooting: with a step of 2, an angle of 3 goes to 1 and then to 0.
  while (isRotate || Image_Card6->rotation().y > 0) {
    const float turned = Image_Card6->rotation().y - step;
    Image_Card6->SetRotation({0, isRotate ? turned : std::max(turned, 0.f), 0});
    co_await NextFrame();
  }
  Log("结束");
}

void PlayingCardsUI::Four_Next() {
  // Without a listener the round ends like any other. With one, the page hides first and then
  // passes on the index, which counts from 0: card ID 3 arrives as 2.
  if (!CardNext) return Click_But_Next();
  HideSelf();
  CardNext(CardIdex);
}

}  // namespace sixkeys
