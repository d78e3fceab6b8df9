/*
 * Plays the show turn by turn, with control passing between animation events, timers and buttons.
 * StartTurn plays the opening, whose events bring up the round and the info panel; hiding that
 * panel starts RunBarrages, which sends the comments and schedules the stage cues tied to them.
 * When the comments run out, EndTurn unlocks the way on: Next, whose closing clip starts the
 * following turn, or after the last turn the button that ends the show. Most methods act on
 * turn(), so Cur_Scenes decides which scene they touch.
 */
#include "minigames/blind_date/blind_date_controller.h"

#include <algorithm>
#include <array>

#include "minigames/blind_date/lateral_motion.h"
#include "story/tools/loading.h"

namespace sixkeys {
namespace {

constexpr std::array<float, 2> AllLocXs{1240, 1060};  // The heights of the two rows of comments.
constexpr float kStartX = 2688;
constexpr int kLongestComment = 16;
constexpr int kPoses = 3;
constexpr float kPoseSeconds = 4.6f;
// People on stage move on a layer of their own, so the panel and input box clips, played without a
// layer, do not cut them off.
constexpr int kStageLayer = 1;

}  // namespace

COMPONENT(BlindDate_Controller, Component);

// Checks the turns' data: a cue must name an existing comment and a state the animator has.
// StateOf takes the turn's number as an argument so that turns can be checked here without being
// current.
void BlindDate_Controller::Lint() const {
  const Ref<Animator> animator = Get<Animator>();
  for (int number = 1; number <= _turns.count(); ++number)
    for (const StageCue& cue : _turns[number - 1].cues) {
      if (!_turns[number - 1].barrages.HasIndex(cue.comment))
        Fail(fmt::format("a cue waits for comment {}, which is missing", cue.comment));
      if (!animator->HasState(StateOf(cue.action, number)))
        Fail(fmt::format("turn {} has no state {} for its cue", number, StateOf(cue.action, number)));
    }
}

void BlindDate_Controller::Init() {
  _Animator = Get<Animator>();
  But_OnClick->interactable = false;
  StartTurn(1);
}

void BlindDate_Controller::StartTurn(int number) {
  // Until EndTurn sets this again, Click_OnPlayerIcon refuses to change turns.
  IsEndOfTurn = false;
  Cur_Scenes = number;
  for (const BlindDateTurn& one : _turns) {
    // turn() refers into _turns itself, so comparing addresses finds the current entry. Cur_Scenes
    // must therefore be set before the loop.
    const bool current = &one == &turn();
    one.scene->SetActive(current);
    one.selected_mark->SetActive(current);
    one.normal_mark->SetActive(!current);
  }
  // A turn picked by its mark finds the box still up, and its button would cut the opening short.
  InputBox->SetActive(false);
  ShowPose(0);
  Hide_Image_Men_Fr();
  _Animator->Play(fmt::format("BlindDate_Scenes{}_Opne_Anim", number));
}

void BlindDate_Controller::AnimNotifyShowRound() { turn().scene->Find("Image_round-1")->SetActive(true); }

void BlindDate_Controller::AnimNotifyShowPanel_Info() {
  turn().scene->Find("Image_round-1")->SetActive(false);
  _Animator->Play(fmt::format("BlindDate_Scenes{}_Panel_Anim", Cur_Scenes));
  turn().scene->Find("Panel_Info")->SetActive(true);
}

void BlindDate_Controller::Click_OnHidePanel() {
  turn().scene->Find("Panel_Info")->SetActive(false);
  _Animator->Play("BlindDate_InputBoxShow_Anim");
  Start(RunBarrages());
}

void BlindDate_Controller::ShowInputBox() {
  InputBox->SetActive(true);
  // Stays off while comments are still coming; EndTurn turns it on, except in the last turn.
  InputBox->Find<Button>("Button_Next")->interactable = false;
}

// Sends comments in batches of one or two, with `next` running on across batches. The index is
// checked before each comment, so an empty list goes straight to the end delay.
Routine BlindDate_Controller::RunBarrages() {
  for (int next = 0;;) {
    int longest = 0;
    for (int row = 0, rows = Random().Integer(1, 3); row < rows; ++row, ++next) {
      if (!turn().barrages.HasIndex(next)) {
        Delay(turn().end_delay, &BlindDate_Controller::EndTurn);
        co_return;
      }
      const BarrageInfo& barrage = turn().barrages[next];
      longest = std::max(longest, CharacterCount(barrage.Desc));
      // The player's comments fly between the two rows and touch both: they stay on top, to be read whole.
      ShowBarrage(barrage, AllLocXs[row])->SendToBack();
      ScheduleCues(next);
    }
    // The longest comment of the batch sets the pause, giving it time to clear the start: 10
    // characters wait 10 * 0.28 + 0.9 = 3.7 seconds.
    co_await Seconds(longest * 0.28f + 0.9f);
  }
}

Ref<Node> BlindDate_Controller::ShowBarrage(const BarrageInfo& barrage, float y) {
  const Ref<Node> comment = Instantiate(Barrage_Pre, BarrageBox);
  // The position must be set before ActiveMove, which takes the height of the flight from it.
  comment->SetAnchoredPosition({kStartX, y});
  comment->Get<LateralMotion>()->ActiveMove(true);
  comment->Find<Image>("Avatar/Image_Avatar")->picture = barrage.Icon;
  comment->Find<Text>("Content/Image_BG/Text")->SetText(barrage.Desc);
  return comment;
}

void BlindDate_Controller::SendBarrage() {
  const Ref<TextInput> field = InputBox->Find<TextInput>("InputField");
  const std::string words = field->text();
  Log("想要发送的消息：{}", words);
  // Cleared before the checks, so refused words are gone as well. Blank input is dropped silently;
  // 16 characters pass, and 17 bring up the message.
  field->SetText("");
  if (IsBlank(words)) return;
  if (CharacterCount(words) > kLongestComment)
    return GameTools::OpenPublicWindow(node(), "字数超出限制，无法发送");
  const Ref<Node> comment = ShowBarrage({PlayerIcon->picture, words}, Random().Integer(1100, 1200));
  comment->Find<Image>("Content/Image_BG")->color = _playerColor;
}

void BlindDate_Controller::ScheduleCues(int comment) {
  // Several cues may share a comment, each with its own delay. The action is copied into the
  // callback, but Perform reads Cur_Scenes when the delay ends, so a late cue acts on whichever
  // turn is then current.
  for (const StageCue& cue : turn().cues)
    if (cue.comment == comment) Delay(cue.after, [this, action = cue.action] { Perform(action); });
}

void BlindDate_Controller::Perform(StageAction action) {
  // The studio's lamps belong to the programme, and not to whoever is on stage.
  if (action == StageAction::LampsGoOut) return _Animator->Play(StateOf(action, Cur_Scenes));
  const bool guest = action == StageAction::GuestComesOn || action == StageAction::GuestLeaves;
  if (!guest && !turn().scene->TryFind("Image_Men_Fr")) return;  // Left over from a turn that has one.
  // The cycle would otherwise go on changing poses while the guest walks off.
  if (action == StageAction::GuestLeaves) poses_.Stop();
  _Animator->Play(StateOf(action, Cur_Scenes), kStageLayer);
}

// The names must match the animator's states exactly: GuestComesOn in turn 2 gives
// "BlindDate_Player2Show_Anim", SuitorBows in turn 3 gives "BlindDate_3Men_frBow_Anim".
std::string BlindDate_Controller::StateOf(StageAction action, int number) const {
  if (action == StageAction::LampsGoOut) return "BlindDate_LampsOut_Anim";
  const bool guest = action == StageAction::GuestComesOn || action == StageAction::GuestLeaves;
  const std::string who = guest ? fmt::format("Player{}", number) : fmt::format("{}Men_fr", number);
  const char* what = action == StageAction::SuitorBows                                             ? "Bow"
                     : action == StageAction::GuestComesOn || action == StageAction::SuitorComesOn ? "Show"
                                                                                                   : "Hide";
  return fmt::format("BlindDate_{}{}_Anim", who, what);
}

// Runs through 1, 2, 3 and back to 1, since 3 % 3 + 1 = 1. It has no end of its own and runs until
// poses_ is stopped or restarted.
Routine BlindDate_Controller::CyclePoses() {
  for (int ActionNum = 1;; ActionNum = ActionNum % kPoses + 1) {
    ShowPose(ActionNum);
    co_await Seconds(kPoseSeconds);
  }
}

// Pose 0 is none.
void BlindDate_Controller::ShowPose(int number) {
  for (int pose = 1; pose <= kPoses; ++pose)
    turn().scene->Find(fmt::format("Guest/Image_Ms ({})", pose))->SetActive(pose == number);
}

void BlindDate_Controller::PlaySoundPlayer() {
  if (const auto player = EffectSoundManager::_EffectSoundManager)
    player->PlayOnlyMusic(turn().theme, 1, false, node());
}

void BlindDate_Controller::Show_Image_Men_Fr() { turn().scene->Find("Image_Men_Fr")->SetActive(true); }

void BlindDate_Controller::Hide_Image_Men_Fr() {
  // TryFind, because not every scene has a suitor and StartTurn calls this for whichever one is
  // current.
  if (const Ref<Node> suitor = turn().scene->TryFind("Image_Men_Fr")) suitor->SetActive(false);
}

// After the last turn the guest stays and Next remains off; the way out is But_OnClick.
void BlindDate_Controller::EndTurn() {
  IsEndOfTurn = true;
  if (last_turn()) {
    But_OnClick->interactable = true;
    return;
  }
  Perform(StageAction::GuestLeaves);
  InputBox->Find<Button>("Button_Next")->interactable = true;
}

// Only starts the clip; its event, PlayAnimEnd_HideInputBox, moves the show on.
void BlindDate_Controller::Click_OnNext() { _Animator->Play("BlindDate_InputBoxHide_Anim"); }

void BlindDate_Controller::PlayAnimEnd_HideInputBox() {
  InputBox->SetActive(false);
  if (!last_turn()) StartTurn(Cur_Scenes + 1);
}

void BlindDate_Controller::Click_OnPlayerIcon(int playerID) {
  // Player IDs count from 1, like the turns. Once a turn has ended, any turn may be picked,
  // including one already played.
  if (IsEndOfTurn && _turns.HasIndex(playerID - 1)) StartTurn(playerID);
}

void BlindDate_Controller::Click_OnOver() { _Animator->Play("BlindDate_Over_Anim"); }

void BlindDate_Controller::TurnOffTelevision() {
  Find("Television")->SetActive(false);
  Find("Bezel")->SetActive(false);
  Find<Image>("Room")->color = Color{};  // The lamps are on again.
}

void BlindDate_Controller::BlindDateOver() {
  Image_hei->SetActive(false);
  // Emptied before it runs, so skipping and the closing clip's event cannot both report the end.
  std::exchange(CloseUICallback, {})();
}

}  // namespace sixkeys
