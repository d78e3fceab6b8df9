// What a found easter egg holds, in a strip. Confirming pays it; closing leaves it to be found again.
#include "core/game_manage.h"
#include "core/tables.h"
#include "hub/popups/item_view.h"
#include "hub/popups/pop_up.h"
#include "story/roles.h"

namespace sixkeys {
namespace {

// Initial fills the strip from the egg's data. Confirming hands the egg's ID to the core, and the
// pop-up closes when the core calls back; closing directly skips the payment.
class EasterEggPopUp : public PopUp, public EasterEggDialog {
  void Initial(const EasterEggInfo& data) override {
    _data = data;
    Show();
    Report(903);
  }

  void Show() {
    about_->SetText(_data.Desc.empty() ? _data.Name : _data.Desc);
    // The strip cannot be dragged until OpenScroll runs.
    _scroll->horizontal = false;
    for (const NewItemSilhouette& item : _data.ItemOutputs) CreateItme(item);
    // A strip that fits stands in the middle.
    RebuildLayout(_scroll->content);
    // The width is the smaller of strip and content, which is known only after the layout is
    // rebuilt: a 600 strip shrinks to 400 for content of 400, but stays at 600 for content of 900.
    const Ref<Node> strip = _scroll->node();
    strip->SetSize({std::min(strip->size().x, _scroll->content->size().x), strip->size().y});
  }

  void CreateItme(const NewItemSilhouette& itemData) {
    // Relies on the order of the enum: AD and whatever follows it get no row.
    if (itemData.Type == NewItemType::None || itemData.Type >= NewItemType::AD) return;
    const bool counted = IsCurrency(itemData.Type) || itemData.Type == NewItemType::DogFood;
    const Ref<Node> row = Instantiate(counted ? _itemPref : _itemPrefTwo, _scroll->content);
    ShowItemIcon(row->Find("Image_bg/Image"), itemData);
    // Other items show just their picture, so the texts are looked up in the counted template
    // alone.
    if (!counted) return;
    row->Find<Text>("Image_bg/Text")->SetText(Game().GetItemShowInfo(itemData).name);
    row->Find<Text>("Image_bg/Num")->SetText(std::to_string(itemData.Num));
  }

  void OpenScroll() { _scroll->horizontal = true; }

  void NotarizeBtnClick() {
    if (closing()) return;
    Report(904);
    Report(905);
    Game().CompleteLevelReceiveItemsEasterEggPopUp(Own(&EasterEggPopUp::CloseBtnClick), _data.ID);
  }

  void CloseBtnClick() { CloseSelf(); }
  void Report(int event) const { Game().BuriedPointFunc(event, std::to_string(_data.ID)); }

  Ref<ScrollView> _scroll;
  Ref<Text> about_;
  Template _itemPref, _itemPrefTwo;
  EasterEggInfo _data;
  FIELDS(_scroll, about_, _itemPref, _itemPrefTwo);
  METHODS(OpenScroll, NotarizeBtnClick, CloseBtnClick);
};
COMPONENT(EasterEggPopUp, PopUp);

}  // namespace
}  // namespace sixkeys
