/*
 * Leads each turn through a chain of callbacks: the pointer's tap spins it, OpenRole shows the
 * player, the question button lists the options, and the chosen one opens its script in the
 * theater. The steps find their player through role(), which depends on _index, so _index moves on
 * only in EndTruthOrDareTheater. The pointer stays disabled from the tap until then.
 */
#include "minigames/truth_or_dare/truth_or_dare.h"

#include "engine/ui/controls.h"
#include "story/tools/game_tools.h"

namespace sixkeys {

COMPONENT(TruthOrDare, Component);

void TruthOrDare::Initial(Action endAction) {
  _endAction = std::move(endAction);
  // The background takes taps only after the game is over, when PointerBtnClick enables it again.
  Get<Button>()->SetEnabled(false);
  for (const TruthOrDareTheaterData& script : _truthOrDareTheaterDatas) {
    // Of scripts that share an id, the first is kept.
    if (_truthOrDareTheaterDataDic.Contains(script._id)) {
      LogWarning("剧场数据重复id:{}", script._id);
    } else {
      _truthOrDareTheaterDataDic[script._id] = script;
    }
  }
  // The hint appears if the pointer is not tapped within four seconds. The first tap stops the
  // wait or hides it.
  guide_ = Delay(4, [this] { _yingDao->SetActive(true); });
}

void TruthOrDare::PointerBtnClick() {
  _pointerBtn->SetEnabled(false);
  guide_.Stop();
  _yingDao->SetActive(false);
  // With three entries in _orders, taps at _index 0, 1 and 2 spin the pointer, and the tap at 3
  // falls through to the end.
  if (_orders.HasIndex(_index)) {
    Start(GameTools::TruthOrDareRotate(_pointerBtn->node(), _pointerRefreshRate, _pointerSpeed, _pointerIndex,
                                       role()._angle, Own(&TruthOrDare::OpenRole)));
    return;
  }
  Log("游戏结束");
  game_over_->SetActive(true);
  Get<Button>()->SetEnabled(true);
}

void TruthOrDare::OpenRole() {
  _questionRoleBtn->SetActive(true);
  const Ref<Node> panel = role().transform;
  panel->SetActive(true);
  panel->Find("Role/DialogBox")->SetActive(true);
  panel->Find<Text>("Role/DialogBox/Text")
      ->SetText(role()._pitchOns[Random().Integer(0, role()._pitchOns.count())]);
}

void TruthOrDare::QuestionRoleBtnClick() {
  _questionRoleBtn->SetActive(false);
  role().transform->Find("Role/DialogBox")->SetActive(false);
  for (const TruthOrDareRoleOptionData& option : role()._truthOrDareRoles) AddOption(option);
  // The choices come up where 出题 was, and a quick double tap on it would choose one unread.
  HoldTapsIn(role().transform->Find("OptionBox"));
}

void TruthOrDare::AddOption(const TruthOrDareRoleOptionData& option) {
  static constexpr Color kPicked{109 / 255.f, 58 / 255.f, 61 / 255.f, 1};
  const Ref<Node> box = role().transform->Find("OptionBox");
  const Ref<Node> row = Instantiate(role().transform->Find("OptionItem"), box);
  const Ref<Text> label = row->Find<Text>("Label");
  // Its kind, 真心话 or 大冒险, has a row of its own, so that the question wraps as a whole.
  std::string words = option._showStr;
  // The break goes after the colon, whose length in bytes is added: in UTF-8, 真心话：has it at byte
  // 9, so the break goes in at 12. Text that has a line break already is left as it is.
  if (const size_t kind = words.find("："); kind != words.npos && words.find('\n') == words.npos)
    words.insert(kind + std::string_view("：").size(), "\n");
  label->SetText(words);
  row->Get<Toggle>()->group = box->Get<ToggleGroup>();
  row->SetActive(true);
  row->Get<Toggle>()->on_change.Add(Own([this, label, id = option._id](bool on) {
    label->color = on ? kPicked : Color{};
    // Switching off only restores the colour, so a choice is started once, by the option that goes
    // on.
    if (on) Start(CloseOpenOption(id));
  }));
}

Routine TruthOrDare::CloseOpenOption(int id) {
  const Ref<Node> panel = role().transform;
  // Disabled before the wait, so that no second option can start another script meanwhile.
  for (const Ref<Toggle>& option : panel->GetAllInChildren<Toggle>()) option->SetEnabled(false);
  co_await Seconds(GameTools::GetTimeMultiplyvalue(40));
  panel->Find("OptionBox")->DestroyChildren();
  panel->SetActive(false);
  RoleSelectAction(id);
}

void TruthOrDare::RoleSelectAction(int id) {
  if (!_truthOrDareTheaterDataDic.Contains(id)) {
    LogWarning("剧场id:{}出错！没有此id数据！", id);
    // Without a script the turn still has to end, as this is what enables the pointer again and
    // moves to the next player.
    return EndTruthOrDareTheater();
  }
  title_->SetActive(false);
  _truthOrDareTheater->OpenTruthOrDareTheater(_truthOrDareTheaterDataDic[id],
                                              Own(&TruthOrDare::EndTruthOrDareTheater));
}

void TruthOrDare::EndTruthOrDareTheater() {
  title_->SetActive(true);
  _pointerBtn->SetEnabled(true);
  ++_index;
}

}  // namespace sixkeys
