// The room editor: tabs of furniture under the stage, saving, clearing and the snapshot. It lives in chapter
// 1's scene. In the story it goes on only once the phone's messages are read; from the home page it leads
// back there. The lists and the exchange are in room_lists.cpp.
#pragma once

#include "core/roles.h"
#include "home/room/room_stage.h"

namespace sixkeys {

class RoomArrangement : public Component, public RoomEditor {
 public:
  static inline Ref<RoomArrangement> Instance;
  bool isBackChooseRoom = false;

  // The messages count as unread again. With `reset` the room is emptied too, as for a new game.
  void StateReset(bool reset);
  void InformationReviewCompleted() override;
  void DescribePlacement(NewItemBaseData& item) override;

 private:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnUpdate() override;
  void Lint() const override;

  const DecorationInfo* FindItemInfo(int id, DecorationType type) const;
  void InitRooms();
  void ShowMessageState();
  void ClickMessageBut();
  void ButtonBack();
  void Click_But_Clear();
  void SaveRoomData();
  void ButtonNext();
  void ShowSnapshot(Picture snapshot);
  void Pop_upsNext();
  void Pop_upsShare();

  void ChooseArrType(int arrType);
  void ChooseVal(DecorationType type, int val);
  void InitShowMin_Pre();
  void UpdateShowNewItem();
  void AddItemInShow(int id);
  Ref<Node> CreateIcon(const Template& icon, const ItemHomeInfo& row, int tab);
  void MarkPlacedIcons();
  void OpenNewest();
  void InitShowMin_Pre_Newest(int id);
  void Click_But_Newest(int id);
  void UpdateShowPetal();
  void UpdateNewPopUp();
  void CloseNewPopUp();

  List<DecorationInfo> AllDecoration;
  Ref<RoomStage> stage;
  List<Ref<ScrollView>> tab_lists;  // By DecorationType, then the furniture on sale.
  Ref<Toggle> Toggle_Room;
  Template MinDecoration_Pre, _newest_Item_Pre;
  Ref<Node> Button_Tips, Button_back, Image_guide_MessageTips, Image_guide_Next;
  Ref<Node> Pop_ups, _popUpTraNew, _image_Petal, sold_out;
  Ref<Image> myRoomIcon;
  FIELDS(AllDecoration, stage, tab_lists, Toggle_Room, MinDecoration_Pre, _newest_Item_Pre, Button_Tips,
         Button_back, Image_guide_MessageTips, Image_guide_Next, Pop_ups, _popUpTraNew, _image_Petal,
         sold_out, myRoomIcon);
  METHODS(ChooseArrType, ClickMessageBut, ButtonBack, Click_But_Clear, SaveRoomData, ButtonNext, Pop_upsNext,
          Pop_upsShare, OpenNewest, CloseNewPopUp);

  bool isNeedReadingNews = true;
  bool IsUpdateShowNewItem = false;  // The lists are built.
  // Both by item id: what she may place, and what is on sale.
  Map<int, Ref<Node>> icons_, _newestHomeItems;
};

}  // namespace sixkeys
