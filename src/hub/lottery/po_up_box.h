// The lottery's pop-up layer: one frame that shows the rules, the history, or a prize. A prize's panel has no
// way out but the button that pays it.
#pragma once

#include "core/items.h"
#include "hub/popups/pop_up.h"

namespace sixkeys {

class PoUpBox : public PopUp {
 public:
  // `shuaXin` runs whenever the layer closes, and `refreshCorner` when a prize has been paid.
  void Initial(Action shuaXin, Action refreshCorner);

  void OpenRulePoUp();
  void OpenWarehouse();
  void OpenSelectPoUp(NewItemSilhouette data);
  // A prize that is owned already, and pays `number` petals instead.
  void OpenAmortizedPoUp(int number, NewItemSilhouette data);
  void OpenEntityPoUp(NewItemSilhouette data);

 private:
  void OpenSuitPoUp();
  Routine CreateSuitItem(List<NewItemSilhouette> Items);
  void OpenPoUp(const Ref<Node>& panel);
  void OpenPrize(const Ref<Node>& panel, NewItemSilhouette data);
  void PlaySpringAnimation();

  void GetBtnClick();
  void SuitPoUpGetBtnClick();
  void EntityPoUpGetBtnClick();
  void PoUpRectMarkBtnClick();
  void General();
  void UploadDataSuccessfully();
  void ClosPoUp();

  Ref<Button> _poUpRectMarkBtn;
  Ref<Node> _selectPoUp, _amortizedPoUp, _rulePoUp, _entityPoUp, _warehouse, _suitPoUp;
  Template _itemTwo, _suitItem;
  NewItemSilhouette _data;
  Action Mtah, _refreshCorner;
  FIELDS(_poUpRectMarkBtn, _selectPoUp, _amortizedPoUp, _rulePoUp, _entityPoUp, _warehouse, _suitPoUp,
         _itemTwo, _suitItem);
  METHODS(PlaySpringAnimation, GetBtnClick, SuitPoUpGetBtnClick, EntityPoUpGetBtnClick, PoUpRectMarkBtnClick);
};

}  // namespace sixkeys
