/*
 * Shows one panel at a time and pays the prize held in _data. The buttons that take a prize close
 * the box first and then reach General, which asks the core to pay. UploadDataSuccessfully follows
 * the payment: it tells the wheel, shows a notice and hides the box. The rules and the warehouse
 * pay nothing and only close.
 */
#include "hub/lottery/po_up_box.h"

#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "core/tables.h"
#include "hub/popups/item_view.h"

namespace sixkeys {
namespace {

// A package that is owned already still pays its keys and affection, which do not become petals.
std::string PaidBesidePetals(const NewItemSilhouette& prize) {
  if (prize.Type != NewItemType::ItemPackage) return "";
  std::string words;
  // The first item found puts 另有 in front, later ones are joined with 、. A Key of 2 and a
  // CardiacValue of 5 make one phrase ending in *2、 and the second name with *5.
  for (const NewItemSilhouette& item : GameData_Def::Instance->GetItemPackageInfo(prize.ID).Items)
    if (item.Type == NewItemType::Key || item.Type == NewItemType::CardiacValue)
      words +=
          fmt::format("{}{}*{}", words.empty() ? "另有" : "、", Game().GetItemShowInfo(item).name, item.Num);
  return words;
}

}  // namespace
namespace {

constexpr int kPhoneNumberLength = 11;

Ref<Node> ListOf(const Ref<Node>& panel) { return panel->Find("Scroll View/Viewport/Content"); }

// The list is also moved back to its start, or it would open as far down as it was last scrolled.
void EmptyList(const Ref<Node>& panel) {
  for (const Ref<Node>& row : ListOf(panel)->Children()) DestroyNow(row);
  ListOf(panel)->SetAnchoredPosition({});
}

void ShowItem(const Ref<Node>& view, const NewItemSilhouette& item) {
  ShowItemIcon(view->Find("Icon"), item);
  view->Find<Text>("Name")->SetText(NameAndCount(item));
}

void ShowHistoryRow(const Ref<Node>& row, const SaveLotteryDataInfo& entry) {
  const ItemShowInfo info = Game().GetItemShowInfo(entry.Item);
  ShowItemIcon(row->Find("Icon/IconTwo"), entry.Item);
  row->Find<Text>("Icon/Number")->SetText(std::to_string(entry.Item.Num));
  row->Find<Text>("TextBox/Name")->SetText(info.name);
  row->Find<Text>("TextBox/Time")->SetText(entry.Time);
  row->Find<Text>("TextBox/ShowText")->SetText(info.desc);
}

}  // namespace

COMPONENT(PoUpBox, PopUp);

// Needed before the box is first used, as both actions are called unchecked. shuaXin runs at each
// closing by ClosPoUp, refreshCorner only after a payment.
void PoUpBox::Initial(Action shuaXin, Action refreshCorner) {
  Mtah = std::move(shuaXin);
  _refreshCorner = std::move(refreshCorner);
}

void PoUpBox::OpenPoUp(const Ref<Node>& panel) {
  for (const Ref<Node>& each : {_selectPoUp, _amortizedPoUp, _rulePoUp, _entityPoUp, _warehouse, _suitPoUp})
    each->SetActive(each == panel);
  // Only the rules and the warehouse can be closed by this button. A prize has to be taken by its
  // own button, because the wheel stays locked until it is paid.
  _poUpRectMarkBtn->SetEnabled(panel == _rulePoUp || panel == _warehouse);
  PlayOpenAnim();
}

void PoUpBox::PlaySpringAnimation() { Tweener::WithId(card_, "2")->Play(); }

void PoUpBox::OpenRulePoUp() {
  const std::string& rules = GameData_Def::Instance->GetTurntableInfo(0).Desc;
  // The table writes its line breaks as $. Without rules in the table, the text already in the
  // panel stays.
  if (!rules.empty()) _rulePoUp->Find<Text>("ShowText")->SetText(ReplaceAll(rules, "$", "\n"));
  OpenPoUp(_rulePoUp);
}

void PoUpBox::OpenWarehouse() {
  OpenPoUp(_warehouse);
  EmptyList(_warehouse);
  for (const SaveLotteryDataInfo& entry : Game().GetLotteryData())
    ShowHistoryRow(Instantiate(_itemTwo, ListOf(_warehouse)), entry);
  _warehouse->Find("Empty")->SetActive(Game().GetLotteryData().empty());
}

void PoUpBox::OpenPrize(const Ref<Node>& panel, NewItemSilhouette data) {
  // Kept for the buttons, which come later and carry no prize of their own.
  _data = data;
  OpenPoUp(panel);
}

void PoUpBox::OpenSelectPoUp(NewItemSilhouette data) {
  OpenPrize(_selectPoUp, data);
  ShowItem(_selectPoUp, data);
  _selectPoUp->Find<Text>("Desc")->SetText(Game().GetItemShowInfo(data).desc);
}

void PoUpBox::OpenAmortizedPoUp(int number, NewItemSilhouette data) {
  OpenPrize(_amortizedPoUp, data);
  _amortizedPoUp->Find<Text>("Num")->SetText(std::to_string(number));
  _amortizedPoUp->Find<Text>("Besides")->SetText(PaidBesidePetals(data));
}

void PoUpBox::OpenEntityPoUp(NewItemSilhouette data) {
  OpenPrize(_entityPoUp, data);
  ShowItem(_entityPoUp, data);
  // The fields keep their text while the panel is hidden, so what was typed for an earlier prize
  // is cleared.
  for (const Ref<TextInput>& field : _entityPoUp->GetAllInChildren<TextInput>()) field->SetText("");
}

// Opens its panel without OpenPrize, so _data is still the whole package and General pays that,
// not the single items.
void PoUpBox::OpenSuitPoUp() {
  const NewItemPackageInfo& package = GameData_Def::Instance->GetItemPackageInfo(_data.ID);
  OpenPoUp(_suitPoUp);
  _suitPoUp->Find<Text>("Name")->SetText(package.Name);
  EmptyList(_suitPoUp);
  Start(CreateSuitItem(package.Items));
}

// Items is a copy because the routine runs on after OpenSuitPoUp has returned. The rows appear
// half a second apart.
Routine PoUpBox::CreateSuitItem(List<NewItemSilhouette> Items) {
  for (const NewItemSilhouette& item : Items) {
    ShowItem(Instantiate(_suitItem, ListOf(_suitPoUp)), item);
    co_await Seconds(0.5f);
  }
}

// From the select panel a package first opens its contents, and SuitPoUpGetBtnClick pays it there.
// The test of the panel lets an owned package, shown in _amortizedPoUp, be paid straight away.
void PoUpBox::GetBtnClick() {
  if (_selectPoUp->active_self() && _data.Type == NewItemType::ItemPackage) return OpenSuitPoUp();
  PlayCloseAnim(Own(&PoUpBox::General));
}

void PoUpBox::SuitPoUpGetBtnClick() { PlayCloseAnim(Own(&PoUpBox::General)); }

void PoUpBox::General() { Game().ReceiveLotteryPrize(Own(&PoUpBox::UploadDataSuccessfully), _data); }

// This build has no delivery service, so what was typed goes nowhere: only the prize is recorded.
void PoUpBox::EntityPoUpGetBtnClick() {
  const auto typed = [this](const char* field) { return _entityPoUp->Find<TextInput>(field)->text(); };
  // A blank name or address stops here without a word, and the panel stays open for another try.
  if (IsBlank(typed("InputFieldName")) || IsBlank(typed("InputFieldSite"))) return;
  if (CharacterCount(typed("InputFieldPhone")) != kPhoneNumberLength) return Log("输入完整信息");
  PlayCloseAnim(Own([this] {
    GameSaveDataController::UpdatePlayerRealThingIDs(_data.ID);
    General();
  }));
}

// The notice hangs on the box's parent, since the box itself is hidden right after by ClosPoUp.
void PoUpBox::UploadDataSuccessfully() {
  _refreshCorner();
  Game().OpenInsufficientInterface(kSuccessNotice, node()->parent());
  ClosPoUp();
}

void PoUpBox::PoUpRectMarkBtnClick() { PlayCloseAnim(Own(&PoUpBox::ClosPoUp)); }

void PoUpBox::ClosPoUp() {
  SetActive(false);
  Mtah();
}

}  // namespace sixkeys
