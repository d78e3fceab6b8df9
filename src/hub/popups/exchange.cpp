// The offer of one piece of furniture or one garment for its price in petals.
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/tables.h"
#include "hub/popups/item_view.h"
#include "hub/popups/pop_up.h"

namespace sixkeys {
namespace {

// The purchase is made at the tap, but its outcome is reported in OnClosed, after the dialog has
// closed. Leaving without a purchase calls neither callback.
class ExchangeInterfaceController : public PopUp, public ExchangeDialog {
  void InitExchange(NewItemSilhouette item, Callback<int> successC, Callback<int> failureC) override {
    _item = item;
    SuccessCallback = std::move(successC);
    FailureCallback = std::move(failureC);
    // Other types have no price to show here. The dialog closes at once, and as _isExchange is
    // still false the caller hears nothing.
    if (item.Type != NewItemType::Home && item.Type != NewItemType::Apparel) return CloseSelf();
    const ItemRow& row = GameData_Def::Instance->RowOf(item);
    ShowItemIcon(_itemImage, item);
    item_name_->SetText(row.Name);
    _itemNum->SetText(std::to_string(row.PetalValue));
  }

  void Click_But_Exchange() {
    if (closing()) return;
    _isExchange = true;
    Game().BuriedPointFunc(306);
    // InitExchange has let through just two types, so whatever is not Home is Apparel.
    _isSuccess = _item.Type == NewItemType::Home ? Game().UnlockHomeToLocal({}, _item)
                                                 : Game().UnlockApparelToLocal({}, _item);
    CloseSelf();
  }

  void Click_But_Close() { CloseSelf(); }

  void OnClosed() override {
    if (!_isExchange) return;
    // Hung on the parent, since this dialog's own node is on its way out. A failure shows no
    // notice here and is left to FailureCallback.
    if (_isSuccess) Game().OpenInsufficientInterface(kSuccessNotice, node()->parent());
    (_isSuccess ? SuccessCallback : FailureCallback)(_item.ID);
  }

  Ref<Node> _itemImage;
  Ref<Text> _itemNum, item_name_;
  Callback<int> SuccessCallback, FailureCallback;
  NewItemSilhouette _item;
  bool _isSuccess = false, _isExchange = false;
  FIELDS(_itemImage, _itemNum, item_name_);
  METHODS(Click_But_Exchange, Click_But_Close);
};
COMPONENT(ExchangeInterfaceController, PopUp);

}  // namespace
}  // namespace sixkeys
