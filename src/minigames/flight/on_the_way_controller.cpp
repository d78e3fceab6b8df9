/*
 * Moves through the trip by switching panels: posts, flight, arrival, closing panel. Boarding
 * starts the flight clip and the clock side by side; the arrival waits for the clip's event, not
 * for the clock. TimeNum is both where the clock starts and what ShowTime writes back, so
 * StateReset has to clear it before another flight.
 */
#include "minigames/flight/on_the_way_controller.h"

namespace sixkeys {
namespace {

// Both are in minutes, the departure counted from midnight: 1090 is 18:10, and 200 more make 1290,
// or 21:30 on arrival.
constexpr int kDeparture = 18 * 60 + 10, kFlightMinutes = 200;
constexpr float kClockSeconds = 3;
constexpr std::string_view kGreyStar = "Image_bg/Image_xing_hui";
// In the same order as Cards(), because But_Like uses one index for both.
const List<std::string> kLikeStates = {"zz_like_anim", "zuozuo_like_anim", "lala_like_anim",
                                       "baize_like_anim"};

}  // namespace

COMPONENT(OnTheWayController, Component);

void OnTheWayController::StateReset() {
  for (const Ref<Node>& part : {but_BackHone, Panel_InFlight, totye, Panel_Arrivals_tokyo, Panel_Guodu})
    part->SetActive(false);
  for (const Ref<Node>& card : Cards()) card->Find(kGreyStar)->SetActive(true);
  Panel_SetOff->SetActive(true);
  ShowCard(0);
  NeedPlaySound = EffectSoundType::HUIJIA;
  // Or a second boarding would show the arrival time all the way.
  TimeNum = 0;
}

void OnTheWayController::But_Like(int likeIndex) {
  // Likes are numbered from 1, so anything outside 1 to 4 is dropped here.
  if (!kLikeStates.HasIndex(likeIndex - 1)) return;
  Get<Animator>()->Play(kLikeStates[likeIndex - 1]);
  Cards()[likeIndex - 1]->Find(kGreyStar)->SetActive(false);
}

void OnTheWayController::But_Refresh(int showIndex) {
  PlayEffect(EffectSoundType::SHUAXIN);
  // This index counts from 0. The first card cannot be asked for, and a 4 is past the last; in
  // both cases the sound plays and the card stays.
  if (showIndex > 0 && Cards().HasIndex(showIndex)) ShowCard(showIndex);
}

void OnTheWayController::ShowCard(int index) {
  const List<Ref<Node>> cards = Cards();
  for (int i = 0; i < cards.count(); ++i) cards[i]->SetActive(i == index);
  // Its button lies where the last one's was, and a quick double tap would pass the post unread.
  cards[index]->Find<Button>("Button_next")->HoldTaps();
}

void OnTheWayController::But_TakeOff() {
  PlayMusic(EffectSoundType::FEIJIHUAGUO);
  for (const Ref<Node>& part : {but_BackHone, Panel_SetOff, totye}) part->SetActive(false);
  Panel_InFlight->SetActive(true);
  Get<Animator>()->Play("IntheFlight_over");
  // Sets the clock to 18:10 at once, before the first step of the tween.
  ShowTime(TimeNum);
  TweenFloat(this, TimeNum, kFlightMinutes, kClockSeconds, Own(&OnTheWayController::ShowTime));
}

void OnTheWayController::ShowTime(float minutes) {
  // The tween hands over fractions: 75.4 becomes 75, and 1090 + 75 = 1165 is shown as 19:25. The
  // padding keeps 1145 from reading 19:5.
  TimeNum = static_cast<int>(std::lround(minutes));
  const int clock = kDeparture + TimeNum;
  Text_time->SetText(fmt::format("{}:{:02}", clock / 60, clock % 60));
}

void OnTheWayController::Notify_FlightCompleted() {
  PlayMusic(EffectSoundType::DAODAJINGDONG);
  Panel_InFlight->SetActive(false);
  Panel_Arrivals_tokyo->SetActive(true);
  Get<Animator>()->Play("OnTheWay_Driving");
}

void OnTheWayController::But_OpenGuodu() {
  // Locked until GuoduAnim_Complete, or a tap during the clip could end the chapter early.
  Panel_Guodu->Get<Button>()->interactable = false;
  Panel_Arrivals_tokyo->SetActive(false);
  Get<Animator>()->Play("OnTheWay_guodu");
  Delay(0.1f, [this] { Panel_Guodu->SetActive(true); });
}

void OnTheWayController::PlayMusic(EffectSoundType music) {
  NeedPlaySound = music;
  PlayBackground(music);
}

}  // namespace sixkeys
