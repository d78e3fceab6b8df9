/*
 * Plays one script as rows added to a scroll view. Show adds a row and starts typing it, and
 * typed_ stays set until OpenMarks clears it, which is how a tap knows whether to finish a line or
 * bring the next. After the last line the dot on the exit button lights up, and OutBtnClick clears
 * the rows and runs the end action.
 */
#include "minigames/truth_or_dare/theater.h"

#include "story/tools/game_tools.h"

namespace sixkeys {

COMPONENT(TruthOrDareTheater, Component);

void TruthOrDareTheater::OpenTruthOrDareTheater(const TruthOrDareTheaterData& data, Action endAction) {
  _data = data;
  _endAction = std::move(endAction);
  _showIndex = 0;
  _showScrollView->vertical = false;
  SetActive(true);
  Find("Mask")->SetActive(true);
  for (const int index : _data._defaultShowIds) Show(_data._truthOrDareTheaterBasicsDatas[index]);
}

void TruthOrDareTheater::MarkBtnClick() {
  if (typed_) return CompleteLine();
  if (!all_shown()) Show(_data._truthOrDareTheaterBasicsDatas[_showIndex]);
}

void TruthOrDareTheater::Show(const TruthOrDareTheaterBasicsData& line) {
  if (typed_) CompleteLine();
  const Ref<Node> row = Instantiate(_roles[line._roleID], _showScrollView->content);
  row->SetActive(true);
  row->Find<Image>("IconBox/Icon")->picture = line._roleSprite;
  typed_ = row->Find<Text>("ShowText");
  whole_line_ = line._showStr;
  // Turned twice, the text reads the right way round.
  for (const Ref<Node>& turned : {row, typed_->node()})
    turned->SetRotation({0, line._type == 1 ? 180.f : 0, 0});
  // Counted before Sole and OpenMarks, since both ask all_shown() whether this was the last line.
  ++_showIndex;
  Sole();
  Start(GameTools::Printing(typed_, whole_line_, _printerSpeed, Own(&TruthOrDareTheater::OpenMarks)));
}

void TruthOrDareTheater::Sole() {
  // The layout comes first, so that the scroll position is set with the new row in place.
  RebuildLayout(_showScrollView->content);
  _showScrollView->SetVerticalPosition(0);
  if (!all_shown()) return;
  _showScrollView->vertical = true;
  Find("Mask")->SetActive(false);
}

void TruthOrDareTheater::CompleteLine() {
  // The typing must stop before the whole text is set, or it would go on writing over it.
  StopAllRoutines();
  typed_->SetText(whole_line_);
  OpenMarks();
}

void TruthOrDareTheater::OpenMarks() {
  typed_ = {};
  if (!all_shown()) return;
  Start([this]() -> Routine {
    co_await Seconds(GameTools::GetTimeMultiplyvalue(150));
    Find("OutBtn/Dot")->SetActive(true);
  });
}

void TruthOrDareTheater::OutBtnClick() {
  StopAllRoutines();
  typed_ = {};
  Find("OutBtn/Dot")->SetActive(false);
  for (const Ref<Node>& row : _showScrollView->content->Children()) DestroyNow(row);
  SetActive(false);
  // The action is taken out before it runs, so it may open the theater again with a new one.
  std::exchange(_endAction, {})();
}

}  // namespace sixkeys
