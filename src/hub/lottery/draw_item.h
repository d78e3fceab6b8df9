// One cell of the lottery wheel: its prize, and the light that runs over it.
#pragma once

#include "core/items.h"
#include "engine/engine.h"

namespace sixkeys {

class DrawItem : public Component {
 public:
  const NewItemSilhouette& _Data() const { return _data; }
  void SetItemData(NewItemSilhouette itemData);
  // Shows the badge if the prize is owned already.
  void RefreshCorner();

  void Select(bool isSelect);
  // The light goes on to the next cell, and fades here.
  void CloseSelect();
  // The light stops here: it blinks, and stays on.
  Routine EndSelect();

 private:
  void Light(bool on);

  Ref<Node> _itemImage, _corner;
  Ref<Image> _itemMark;
  Ref<Text> _itemText;
  NewItemSilhouette _data;
  FIELDS(_itemImage, _corner, _itemMark, _itemText);
};

}  // namespace sixkeys
