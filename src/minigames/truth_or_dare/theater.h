// The chat in which a truth or a dare is played out. A tap completes the line being typed or brings the next,
// and the player may leave at any time.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

struct TruthOrDareTheaterBasicsData {
  Picture _roleSprite;
  int _roleID = 0;  // Which row template.
  int _type = 0;    // 1 stands on the right.
  std::string _showStr;
  FIELDS(_roleSprite, _roleID, _type, _showStr);
};

struct TruthOrDareTheaterData {
  int _id = 0;
  List<int> _defaultShowIds;  // The first lines, which need no tap.
  List<TruthOrDareTheaterBasicsData> _truthOrDareTheaterBasicsDatas;
  FIELDS(_id, _defaultShowIds, _truthOrDareTheaterBasicsDatas);
};

class TruthOrDareTheater : public Component {
 public:
  void OpenTruthOrDareTheater(const TruthOrDareTheaterData& data, Action endAction);

 private:
  void MarkBtnClick();
  void OutBtnClick();
  void Show(const TruthOrDareTheaterBasicsData& line);
  void CompleteLine();
  void OpenMarks();
  void Sole();
  bool all_shown() const { return _showIndex >= _data._truthOrDareTheaterBasicsDatas.count(); }

  List<Ref<Node>> _roles;
  float _printerSpeed = 3;
  Ref<ScrollView> _showScrollView;
  FIELDS(_roles, _printerSpeed, _showScrollView);
  METHODS(MarkBtnClick, OutBtnClick);

  TruthOrDareTheaterData _data;
  Action _endAction;
  int _showIndex = 0;
  Ref<Text> typed_;  // While a line is being typed.
  std::string whole_line_;
};

}  // namespace sixkeys
