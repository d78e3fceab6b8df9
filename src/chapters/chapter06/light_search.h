// Chapter 6's search through the kitchen and the living room. Each spot opens a close-up; four of them hold
// something on the list, and the dark lifts as those are found.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class Strip_2_Chapter6 : public Component {
 public:
  void StateReset();

 private:
  struct Spot {
    int ID = 0;
    Ref<Node> panel;
    Ref<Toggle> toggle;  // Its tick, if it is on the list.
    Ref<Node> place;     // Where the thing on the list lies.
    FIELDS(ID, panel, toggle, place);
  };

  // The page and a room come up under the finger: held for a moment, the second tap of a quick double tap
  // opens no close-up unaimed. The things show as found or not, a page made anew with none found.
  void OnEnabled() override;
  // Where the whole place is in sight, as on a tablet, the help says nothing of dragging it.
  void OnUpdate() override;
  void Click_Item(int ID);
  void ClosePanel(int ID);
  void But_Next();
  const Spot* SpotOf(int ID) const;
  void EnterRoom(bool kitchen);
  void ShowProgress();
  void ShowFound(const Spot& spot, bool found) const;

  Ref<ScrollView> _scrollRect;
  Ref<Node> Image_Kitchen_BG, Image_LivingRoom_BG, Button_Next, Panel_Icon;
  Ref<Image> Image_Mask;
  Ref<Text> Help;
  std::string help, still_help;  // With a place to drag, and with all of it in sight.
  List<Spot> spots_;
  FIELDS(_scrollRect, Image_Kitchen_BG, Image_LivingRoom_BG, Button_Next, Panel_Icon, Image_Mask, Help, help,
         still_help, spots_);
  METHODS(Click_Item, ClosePanel, But_Next);

  List<int> found_;
};

}  // namespace sixkeys
