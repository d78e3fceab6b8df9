// Chapter 4: the empty fridge (step 1), the supermarket (step 2) and the walk home (step 3).
#include "chapters/chapter04/shopping_comic.h"
#include "chapters/common/stepped_chapter.h"
#include "core/game_manage.h"
#include "minigames/supermarket/supermarket_shopping_ui.h"

namespace sixkeys {

// The walk home cannot be resumed, so its page has no home button.
class ShoppingEndController : public Component {
  void Bt_Next() {
    ending_.Run(node()->parent(), Own([this] {
                  Game().EnterStrip_1_Chapter5();
                  SetActive(false);
                }));
  }

  ChapterEnding ending_;
  METHODS(Bt_Next);
};
COMPONENT(ShoppingEndController, Component);

class Chapter4Manager : public SteppedChapter {
  // Steps other than 1 and 2 lead to the walk home.
  void NotifyOpenStep(int step) override {
    if (step == 1) return NotifyOpenShopping_TiaoManUI();
    step == 2 ? NotifyOpenSupermarketShoppingUI() : NotifyOpenShoppingEndUI();
  }

  // Open comes before the reset because StateReset plays an animation and is meant for a page that
  // is shown. The supermarket below keeps the same order.
  void NotifyOpenShopping_TiaoManUI() {
    Open(Shopping_TiaoManUI, Own([] { Game().EnterSupermarketShoppingUI(); }));
    if (StartsOver(1)) Shopping_TiaoManUI->Get<Shopping_TiaoManController>()->StateReset();
  }

  void NotifyOpenSupermarketShoppingUI() {
    Open(SupermarketShopping_UI, Own([] { Game().EnterShoppingEndUI(); }));
    if (StartsOver(2)) SupermarketShopping_UI->Get<SupermarketShoppingUI>()->StateReset();
  }

  // Uses Show and not Open, since ShoppingEndController is a plain Component without the callbacks
  // of PageBase; its own Bt_Next leads on. The strip is rewound at each visit, with no StartsOver
  // check, because this step is not resumed.
  void NotifyOpenShoppingEndUI() {
    Show(ShoppingEndUI);
    RewindStrip(ShoppingEndUI);
  }

  // The page must carry a PageBase, which both lines after Show rely on. `next` is what follows
  // the page, and the way back is the same for both pages that come through here.
  void Open(const Ref<Node>& page, Action next) {
    Show(page);
    page->Get<PageBase>()->NextCallback = std::move(next);
    page->Get<PageBase>()->BackHoneCallback = Own(&Chapter4Manager::Bt_BackHone);
  }

  void Show(const Ref<Node>& page) {
    ShowOnly(page, {Shopping_TiaoManUI, SupermarketShopping_UI, ShoppingEndUI});
  }

  Ref<Node> Shopping_TiaoManUI, SupermarketShopping_UI, ShoppingEndUI;
  FIELDS(Shopping_TiaoManUI, SupermarketShopping_UI, ShoppingEndUI);
};
COMPONENT(Chapter4Manager, SteppedChapter);

}  // namespace sixkeys
