// The trip to Tokyo: the housemates' posts at the gate, the flight with its clock, the ride into town and a
// closing panel. The events of the template's animator lead from one to the next.
#pragma once

#include "core/audio.h"
#include "engine/engine.h"

namespace sixkeys {

class OnTheWayController : public Component {
 public:
  static inline Ref<OnTheWayController> Instance;

  // The music of the stage reached.
  EffectSoundType NeedPlaySound = EffectSoundType::HUIJIA;
  Action EndAction;

  void StateReset();

 private:
  void OnCreated() override { Instance = this; }

  void But_Like(int likeIndex);
  void But_Refresh(int showIndex);
  void But_TakeOff();
  void Notify_FlightCompleted();
  void Notify_Showtokyo() { totye->SetActive(true); }
  void But_OpenGuodu();
  void GuoduAnim_Complete() { Panel_Guodu->Get<Button>()->interactable = true; }
  void But_NextChapter() { EndAction(); }

  List<Ref<Node>> Cards() const { return {Panel_zhuozong, Panel_zuozuo, Panel_lala, Panel_baize}; }
  void ShowCard(int index);
  void ShowTime(float minutes);
  void PlayMusic(EffectSoundType music);

  Ref<Node> Panel_SetOff, Panel_zhuozong, Panel_zuozuo, Panel_lala, Panel_baize;
  Ref<Node> Panel_InFlight, totye, Panel_Arrivals_tokyo, Panel_Guodu, but_BackHone;
  Ref<Text> Text_time;
  FIELDS(Panel_SetOff, Panel_zhuozong, Panel_zuozuo, Panel_lala, Panel_baize, Panel_InFlight, totye,
         Panel_Arrivals_tokyo, Panel_Guodu, but_BackHone, Text_time);
  METHODS(But_Like, But_Refresh, But_TakeOff, Notify_FlightCompleted, Notify_Showtokyo, But_OpenGuodu,
          GuoduAnim_Complete, But_NextChapter);

  int TimeNum = 0;  // Minutes since departure.
};

}  // namespace sixkeys
