// The supermarket: each housemate in turn says what they want, and the player drags it from the shelf into
// the cart.
#pragma once

#include "home/room/item_drag.h"
#include "story/flow/page.h"

namespace sixkeys {

struct DemandGoodsInfo {
  Ref<Node> Goods;
  FIELDS(Goods);
  bool bIsGet = false;
};

struct ShoppingDialogInfo {
  std::string DemandTips, CompleteTips;
  List<DemandGoodsInfo> DemandGoods;
  FIELDS(DemandTips, CompleteTips, DemandGoods);

  bool served() const { return std::ranges::all_of(DemandGoods, &DemandGoodsInfo::bIsGet); }
};

// Remembers its place on the shelf.
class GoodsItem : public Component {
 public:
  void BeginSelected() { lastIndex = node()->sibling_index(); }
  void EndSelected();

 private:
  void OnCreated() override;

  Vec2 initPosition, initScale{1, 1};
  int lastIndex = 0;
};

// It ends, and goes home, through the callbacks of PageBase.
class SupermarketShoppingUI : public PageBase, public ItemDragListener {
 public:
  static inline Ref<SupermarketShoppingUI> Instance;

  // For a game that is shown.
  void StateReset();
  void Click_But_Next() override;

 private:
  void OnCreated() override { Instance = this; }
  void OnStarted() override { StateReset(); }
  void Bt_Next() { Click_But_Next(); }
  void Bt_BackHone() { Click_But_BackHone(); }

  void PointerDown(const DragParameterObject& drag) override;
  void PointerUp(const DragParameterObject& drag) override;
  void EndDrag(const DragParameterObject& drag) override;
  void PutBack(const Ref<Node>& goods);
  void Buy(const Ref<Node>& goods);
  // Shows the cart's copy of these goods, on top of what was bought before.
  void PutInCart(const Ref<Node>& goods);
  // The selected customer's wish for these goods, if there is one.
  DemandGoodsInfo* WishFor(const Ref<Node>& goods);
  void ShowWarning(bool shown) { ShoppingCart->Find("Image_Tips")->SetActive(shown); }

  void OnClick_Avatar(int index);
  void SelectNextWaiting();
  // Greys the customer out once served.
  void ShowCustomer(int index, bool selected);

  int curRoleIndex = 0;
  bool bShoppingEnd = false;

  Material Material_SpriteOutline;
  Ref<Node> GoodsShelfPanel, DialogPanel, NextButton, ItemList, BlackLayer, ShoppingCart, ShoppingCartArea,
      Basket;
  List<Ref<Node>> RoleList;
  List<Vec2> CartPile;
  List<ShoppingDialogInfo> ShoppingDialogInfo_;
  Vec2 selectedItemScale{1.5f, 1.5f}, defaultScale{1, 1};
  FIELDS(Material_SpriteOutline, GoodsShelfPanel, DialogPanel, NextButton, ItemList, BlackLayer, ShoppingCart,
         ShoppingCartArea, Basket, CartPile, RoleList, ShoppingDialogInfo_, selectedItemScale, defaultScale);
  METHODS(Bt_Next, Bt_BackHone, OnClick_Avatar);
};

}  // namespace sixkeys
