// Packing, in two stages: things are dragged from the room into a box, and then laid out in the suitcase.
// The templates are Luggage/parts/Game and, for chapter 49, Luggage/parts/WinterGame. It starts when first
// enabled.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class BaggageItem;
class Chapter8_DragItem;

class PickingUpLuggageController : public Component, public PointerHandler {
 public:
  static inline Ref<PickingUpLuggageController> Instance;
  // Chapter 49 has two pages, wants a longer swipe, and leaves the game on screen at its end.
  static bool InChapter49();

  // Without one, chapter 8 goes on to the flight.
  Action _endAction;

  void StateReset();

  // Nothing can be picked up from a room that is moving.
  bool ListIsStill() const { return !isNeedMove_BGList && !isDragging_BGList; }
  // Puts the thing's icon in the lowest free cell, or says that the box is full.
  void Pack(const Ref<Chapter8_DragItem>& item);
  void NotifyRemoveMinIcon(int id);

  void NotifyRemoveItem(int itemID);
  void NotifyItemDragEnd(int itemID);
  void NotifyActiveItemAttachBut(int itemID, bool isActive);

 private:
  struct Packed {
    Ref<Chapter8_DragItem> item;
    Ref<Node> icon;
  };

  void OnCreated() override;
  void OnStarted() override;
  void OnUpdate() override;
  void OnDisabled() override;

  // A drag that no thing takes swipes the room.
  unsigned HandledEvents() const override { return Panel_PickLuggage->active() ? kDragEvents : 0u; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  float SwipeLength(const PointerEvent& event) const;
  float ListX() const { return Image_BGList->anchored_position().x; }
  void But_UILeft() { TargetJudge(ListX() + page_step_); }
  void But_UIRight() { TargetJudge(ListX() - page_step_); }
  void TargetJudge(float target);

  void Click_but_Up() { RaiseBox(true); }
  void Click_but_Down() { RaiseBox(false); }
  void RaiseBox(bool up);
  Ref<Node> GetMinIconParent() const;
  void UpdateProgressBar();
  void ShowBoxIsFull(bool full);

  void But_NextStep();
  void CreatePictures();
  bool LiesInCase(int itemID) const;
  void UpdateGoOnButton();
  void ClickPlayerButton(int id);
  void SelectTab(int id, bool selected);
  void Click_ButGotoAirportb();
  void But_Share();

  Ref<Node> Panel_PickLuggage, Panel_PutInTheBox;
  Ref<Node> Image_BGList, UIL, UIR;
  Ref<Node> Panle_Box, but_up, but_down, Image_ProgressBar, Image_ProgressBar_lan, Text_Tips;
  List<Ref<Node>> NeedAddGrids, AllSpawnPoints;
  Ref<Node> Panel_Box_tra, but_GotoAirport;
  List<Ref<Node>> tabs_, tab_panels_;  // 木子's first.
  FIELDS(Panel_PickLuggage, Panel_PutInTheBox, Image_BGList, UIL, UIR, Panle_Box, but_up, but_down,
         Image_ProgressBar, Image_ProgressBar_lan, Text_Tips, NeedAddGrids, AllSpawnPoints, Panel_Box_tra,
         but_GotoAirport, tabs_, tab_panels_);
  METHODS(Click_but_Up, Click_but_Down, But_UILeft, But_UIRight, But_NextStep, ClickPlayerButton,
          Click_ButGotoAirportb, But_Share);

  bool isNeedMove_BGList = false, isDragging_BGList = false;
  float page_step_ = 0, MaxSlideLength = 0, MinSlideLength = 0, LastPosX = 0, TargetPosX = 0;
  float downY = 0, box_TargetPosY = 0;
  Map<int, Packed> packed_;
  Map<int, Ref<BaggageItem>> NeedPutINBoxItems;
  List<int> PutInBoxItems;
  int LastPalyerID = 0, AttachButItemID = 0;
};

}  // namespace sixkeys
