// The televised dating show: three turns, a guest each, under the viewers' flying comments. The comments
// set the pace: the guest comes and goes as certain ones of them set off.
#pragma once

#include "core/audio.h"
#include "engine/engine.h"
#include "engine/ui/controls.h"

namespace sixkeys {

struct BarrageInfo {
  Picture Icon;
  std::string Desc;
  FIELDS(Icon, Desc);
};

ENUM(StageAction, GuestComesOn, GuestLeaves, SuitorComesOn, SuitorLeaves, SuitorBows, LampsGoOut);

// What happens on stage, `after` seconds from when the comment with that index sets off.
struct StageCue {
  int comment = 0;
  float after = 0;
  StageAction action = StageAction::GuestComesOn;
  FIELDS(comment, after, action);
};

struct BlindDateTurn {
  Ref<Node> scene, selected_mark, normal_mark;
  EffectSoundType theme = EffectSoundType::None;
  List<BarrageInfo> barrages;
  List<StageCue> cues;
  // From when the comments run out to the end of the turn: at the last comment, or after the pause that
  // follows it when it filled its batch.
  float end_delay = 0;
  FIELDS(scene, selected_mark, normal_mark, theme, barrages, cues, end_delay);
};

class BlindDate_Controller : public Component {
 public:
  Action CloseUICallback;

 private:
  void OnStarted() override { Init(); }
  void Lint() const override;
  void Init();
  void StartTurn(int number);
  Routine RunBarrages();
  void ScheduleCues(int comment);
  void Perform(StageAction action);
  std::string StateOf(StageAction action, int number) const;
  Routine CyclePoses();
  void ShowPose(int number);
  Ref<Node> ShowBarrage(const BarrageInfo& barrage, float y);
  void EndTurn();
  const BlindDateTurn& turn() const { return _turns[Cur_Scenes - 1]; }
  bool last_turn() const { return !_turns.HasIndex(Cur_Scenes); }

  // Buttons.
  void Click_OnHidePanel();
  void SendBarrage();
  void Click_OnNext();
  void Click_OnPlayerIcon(int playerID);
  void Click_OnOver();
  // Skipped, the show ends as it does played through, in the living room with the set turned off, which stays
  // behind the reward screen.
  void But_JumpOver() {
    TurnOffTelevision();
    BlindDateOver();
  }

  // Animation events; each is about the current turn.
  void AnimNotifyShowRound();
  void AnimNotifyShowPanel_Info();
  void ShowInputBox();
  void PlayAnimEnd_HideInputBox();
  void StartLoopAction() { Restart(poses_, CyclePoses()); }
  void PlaySoundPlayer();
  void PlayPlayerHideAnim_End() { ShowPose(0); }
  void Show_Image_Men_Fr();
  void Hide_Image_Men_Fr();
  void ShowImage_hei() { Image_hei->SetActive(true); }
  // For good, not as a key of the animator, which lets its keys go when the page is shown again upright.
  void TurnOffTelevision();
  void BlindDateOver();

  List<BlindDateTurn> _turns;
  Ref<Node> InputBox, BarrageBox, Image_hei;
  Ref<Image> PlayerIcon;
  Template Barrage_Pre;
  Ref<Button> But_OnClick;
  Color _playerColor;  // Of the player's own comments.
  FIELDS(_turns, InputBox, PlayerIcon, BarrageBox, Barrage_Pre, Image_hei, But_OnClick, _playerColor);
  METHODS(Click_OnHidePanel, SendBarrage, Click_OnNext, Click_OnPlayerIcon, Click_OnOver, But_JumpOver,
          AnimNotifyShowRound, AnimNotifyShowPanel_Info, ShowInputBox, PlayAnimEnd_HideInputBox,
          StartLoopAction, PlaySoundPlayer, PlayPlayerHideAnim_End, Show_Image_Men_Fr, Hide_Image_Men_Fr,
          ShowImage_hei, TurnOffTelevision, BlindDateOver);

  Ref<Animator> _Animator;
  int Cur_Scenes = 1;  // From 1.
  bool IsEndOfTurn = false;
  Running poses_;
};

}  // namespace sixkeys
