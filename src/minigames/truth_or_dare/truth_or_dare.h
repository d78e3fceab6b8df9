// Truth or dare by compass. Each spin stops at the next player of a fixed order, whose question the player
// picks and then watches in the theater. One more spin after the last player ends the game.
#pragma once

#include "minigames/truth_or_dare/theater.h"

namespace sixkeys {

struct TruthOrDareRoleOptionData {
  std::string _showStr;
  int _id = 0;  // Its script.
  FIELDS(_showStr, _id);
};

struct TruthOrDareRole {
  Ref<Node> transform;          // The player's panel.
  List<std::string> _pitchOns;  // One is said when the pointer stops.
  List<TruthOrDareRoleOptionData> _truthOrDareRoles;
  float _angle = 0;  // A fraction of a turn.
  FIELDS(transform, _pitchOns, _truthOrDareRoles, _angle);
};

class TruthOrDare : public Component {
 public:
  // `endAction` runs at a tap on the background once the game is over.
  void Initial(Action endAction);

 private:
  const TruthOrDareRole& role() const { return _truthOrDareRoles[_orders[_index]]; }
  void PointerBtnClick();
  void OpenRole();
  void QuestionRoleBtnClick();
  void AddOption(const TruthOrDareRoleOptionData& option);
  Routine CloseOpenOption(int id);
  void RoleSelectAction(int id);
  void EndTruthOrDareTheater();
  void BgBtnClick() { _endAction(); }

  Ref<Button> _pointerBtn, _questionRoleBtn;
  Ref<Node> _yingDao, game_over_;
  Ref<Node> title_;  // The compass's; the theater shows a title of its own in its place.
  Ref<TruthOrDareTheater> _truthOrDareTheater;
  List<TruthOrDareRole> _truthOrDareRoles;
  List<TruthOrDareTheaterData> _truthOrDareTheaterDatas;
  List<int> _orders;
  float _pointerRefreshRate = 0.001f, _pointerSpeed = 600;
  int _pointerIndex = 2;
  FIELDS(_pointerBtn, _questionRoleBtn, _yingDao, game_over_, title_, _truthOrDareTheater, _truthOrDareRoles,
         _truthOrDareTheaterDatas, _orders, _pointerRefreshRate, _pointerSpeed, _pointerIndex);
  METHODS(PointerBtnClick, QuestionRoleBtnClick, BgBtnClick);

  Map<int, TruthOrDareTheaterData> _truthOrDareTheaterDataDic;
  Action _endAction;
  Running guide_;
  int _index = 0;  // In `_orders`.
};

}  // namespace sixkeys
