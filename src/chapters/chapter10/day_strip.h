// Chapter 10's main page: five days, on each of which the travellers are dragged to that day's sight. The
// page reports its end after each of the first four, and after the last day's picture.
#pragma once

#include "story/flow/page.h"

namespace sixkeys {

class Strip_1_Chapter10_Controller : public TiaoMan_Controller_Chapter {
 public:
  // Shows the next day.
  void EnterNextStep();

 private:
  void Initial() override;
  void OnBeginDragHandleEvent();
  void OnDragHandleEvent(int id, Ref<Node> item);
  void DragHandleNext();
  Ref<Node> Hand() const;  // The hint's, on the day shown.
  void StartNearOnNarrowScreen(const Ref<Node>& panel);

  int CurStep = 1;  // The day that comes next.

  List<Ref<Node>> _panels;  // The five days, and then the last picture.
  Ref<Node> _imageGuide;
  FIELDS(_panels, _imageGuide);
};

}  // namespace sixkeys
