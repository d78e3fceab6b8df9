/*
 * Runs the shop from press to cart. PointerDown lifts goods off the shelf. PointerUp and EndDrag
 * put them back through PutBack, and EndDrag then calls Buy if the cart's area was under the
 * finger. Buy ticks the wish of the customer at curRoleIndex. Once that list is done, a delay
 * leads to SelectNextWaiting, which picks another customer or opens the way out. RoleList and
 * ShoppingDialogInfo_ share one index, so both need the same order.
 */
#include "minigames/supermarket/supermarket_shopping_ui.h"

namespace sixkeys {
namespace {

// How long the thanks stay before the next customer is selected. Tapping another avatar cuts them
// short.
constexpr float kThanksSeconds = 2;

}  // namespace

COMPONENT(GoodsItem, Component);
COMPONENT(SupermarketShoppingUI, PageBase);

// Taken once, at creation, so that a drag which moves and enlarges the goods can't change where
// they return to.
void GoodsItem::OnCreated() {
  initPosition = node()->local_position();
  initScale = node()->scale();
}

// Index and position count within the parent, so the goods must be back under the shelf's list
// before this runs.
void GoodsItem::EndSelected() {
  node()->SetSiblingIndex(lastIndex);
  node()->SetLocalPosition(initPosition);
  node()->SetScale(initScale);
}

// Delays go first, or a pending SelectNextWaiting would change the customer after the reset.
void SupermarketShoppingUI::StateReset() {
  CancelDelays();
  DialogPanel->SetActive(true);
  DialogPanel->Find("Help")->SetActive(true);
  NextButton->SetActive(false);
  bShoppingEnd = false;
  curRoleIndex = 0;
  for (const Ref<GoodsItem>& goods : GetAllInChildren<GoodsItem>(true)) {
    PutBack(goods->node());
    goods->SetActive(true);
  }
  for (const Ref<Node>& bought : Basket->Children()) bought->SetActive(false);
  for (int i = 0; i < RoleList.count(); ++i) {
    for (DemandGoodsInfo& wish : ShoppingDialogInfo_[i].DemandGoods) wish.bIsGet = false;
    ShowCustomer(i, i == curRoleIndex);
  }
}

void SupermarketShoppingUI::Click_But_Next() {
  HideSelf();
  ReportEnd();
}

void SupermarketShoppingUI::PointerDown(const DragParameterObject& drag) {
  const Ref<Node> goods = drag.gameObject;
  Log("PointerDown");
  BlackLayer->SetActive(true);
  Get<Animator>()->SetBool("bIsDrag", true);
  if (goods->parent() != ItemList) return;  // Another finger holds it.
  goods->Get<Image>()->material = Material_SpriteOutline;
  // The place in the row has to be noted before the parent changes, as the index then counts among
  // other siblings.
  goods->Get<GoodsItem>()->BeginSelected();
  goods->SetParent(GoodsShelfPanel);
  // The cart's area stays on top, so that the finger can find it through the goods.
  goods->SetSiblingIndex(GoodsShelfPanel->child_count() - 2);
  goods->SetScale(selectedItemScale);
  if (!bShoppingEnd) ShowWarning(!WishFor(goods));
}

// Pressed and let go, a tap or not, the goods go back on the shelf.
void SupermarketShoppingUI::PointerUp(const DragParameterObject& drag) {
  Log("PointerUp");
  PutBack(drag.gameObject);
}

void SupermarketShoppingUI::EndDrag(const DragParameterObject& drag) {
  // Goods return to the shelf even when they are bought: Buy then hides them there, in their own
  // place, ready for the next StateReset.
  PutBack(drag.gameObject);
  if (std::ranges::count(drag.eventData.hovered, ShoppingCartArea) > 0) Buy(drag.gameObject);
}

void SupermarketShoppingUI::PutBack(const Ref<Node>& goods) {
  BlackLayer->SetActive(false);
  Get<Animator>()->SetBool("bIsDrag", false);
  ShowWarning(false);
  // Goods already on the shelf stop here, which makes a second call harmless. Without this,
  // StateReset would have EndSelected move goods that were not lifted to an old lastIndex.
  if (goods->parent() == ItemList) return;
  goods->Get<Image>()->material = {};
  goods->SetParent(ItemList);
  goods->Get<GoodsItem>()->EndSelected();
}

void SupermarketShoppingUI::Buy(const Ref<Node>& goods) {
  Log("购物车");
  DemandGoodsInfo* wish = WishFor(goods);
  if (!wish) return Log("不是需要的物品");
  // Reached while the thanks are shown, when the served customer is still the selected one.
  if (ShoppingDialogInfo_[curRoleIndex].served()) return Log("已经买完啦");
  Log("购物成功");
  goods->SetActive(false);
  wish->bIsGet = true;
  if (ShoppingDialogInfo_[curRoleIndex].served()) {
    ShowCustomer(curRoleIndex, true);
    // With the last list done, the words that ask for the shopping go while the thanks are read.
    if (std::ranges::all_of(ShoppingDialogInfo_, &ShoppingDialogInfo::served))
      DialogPanel->Find("Help")->SetActive(false);
    Delay(kThanksSeconds, &SupermarketShoppingUI::SelectNextWaiting);
  }
  PutInCart(goods);
}

void SupermarketShoppingUI::PutInCart(const Ref<Node>& goods) {
  const Ref<Node> bought = Basket->Find(goods->name);
  // Counted before this copy is shown, so the first purchase gets spot 0. With three spots, the
  // fourth purchase gives min(3, 2) = 2 and shares the last one.
  const auto inCart = std::ranges::count_if(Basket->Children(), &Node::active_self);
  bought->SetLocalPosition(CartPile[std::min<int>(inCart, CartPile.count() - 1)]);
  bought->BringToFront();
  bought->SetActive(true);
}

// The pointer leads into the customer's own list, so Buy can tick the wish through it.
DemandGoodsInfo* SupermarketShoppingUI::WishFor(const Ref<Node>& goods) {
  for (DemandGoodsInfo& wish : ShoppingDialogInfo_[curRoleIndex].DemandGoods)
    if (wish.Goods == goods) return &wish;
  return nullptr;
}

void SupermarketShoppingUI::OnClick_Avatar(int index) {
  // The player's choice wins over the automatic one that may still be waiting.
  CancelDelays();
  // The old customer is deselected before the new one is selected, so tapping the one already
  // selected still ends with the bubble open.
  ShowCustomer(std::exchange(curRoleIndex, index), false);
  ShowCustomer(index, true);
}

// The search starts at the first customer, not after the current one: if the third was served
// first, the first comes next. An empty wish list counts as served and is passed over.
void SupermarketShoppingUI::SelectNextWaiting() {
  ShowWarning(false);
  for (int i = 0; i < ShoppingDialogInfo_.count(); ++i)
    if (!ShoppingDialogInfo_[i].served()) return OnClick_Avatar(i);
  Log("所有角色都购买结束");
  bShoppingEnd = true;
  DialogPanel->SetActive(false);
  NextButton->SetActive(true);
}

void SupermarketShoppingUI::ShowCustomer(int index, bool selected) {
  const ShoppingDialogInfo& customer = ShoppingDialogInfo_[index];
  const bool waiting = !customer.served();
  const Ref<Node> avatar = RoleList[index]->Find("Image_Avatar"),
                  bubble = RoleList[index]->Find("Image_Dialog");
  // A served customer greys out, face and all, without going dark.
  const Ref<Image> face = avatar->Get<Image>();
  face->material.floats["_Saturation"] = waiting ? 1 : 0;
  face->color = Color::Hex(waiting ? 0xffffff : 0xd0d0d0);
  avatar->Find<Button>("Button")->interactable = waiting;
  // Just served, the selected customer shrinks to normal size, but the bubble stays open with the
  // thanks.
  avatar->SetScale(selected && waiting ? selectedItemScale : defaultScale);
  bubble->Find<Text>("Text")->SetText(waiting ? customer.DemandTips : customer.CompleteTips);
  bubble->SetActive(selected);
}

}  // namespace sixkeys
