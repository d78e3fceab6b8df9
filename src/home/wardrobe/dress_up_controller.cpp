/*
 * Notify_InitUI fills the racks with the garments of one style. Each thumbnail leads to
 * ChoosItemNum, which changes the numbers in outfit_, and ShowOutfit then draws thumbnails and
 * figure anew from those numbers. EnterNext hands the outfit on in a way that depends on the
 * style.
 */
#include "home/wardrobe/dress_up_controller.h"

#include <ranges>

#include "core/game_manage.h"
#include "story/photos/photo_taker.h"

namespace sixkeys {
namespace {

using enum PartType;
using enum StyleTyoe;

constexpr int kSavedEvent = 171, kConfirmedEvent = 172, kSharedEvent = 173, kFirstTabEvent = 174;

// Gives a reference, so that Worn can be assigned to. A part without a case of its own gets the
// shoe's number.
int& NumberOf(DressUpInfo& outfit, PartType part) {
  switch (part) {
    case Type_hairstyle:
      return outfit.ItemNum_hairstyle;
    case Type_coat:
      return outfit.ItemNum_coat;
    case Type_Bottoms:
      return outfit.ItemNum_Bottoms;
    case Type_dress:
      return outfit.ItemNum_dress;
    default:
      return outfit.ItemNum_shoe;
  }
}

// A rack may lack a layer, such as the one behind the figure. An empty picture switches the layer
// off.
void Show(const Ref<Image>& layer, const Picture& picture) {
  if (!layer) return;
  layer->picture = picture;
  layer->SetActive(static_cast<bool>(picture));
}

}  // namespace

COMPONENT(DressUpController, Component);

int& DressUpController::Worn(PartType part) { return NumberOf(outfit_, part); }

// The order counts: ScreeningClothing filters by the style just set, and ShowOutfit needs both the
// new thumbnails and the saved numbers. outfit_ is not reset here, so choices from an earlier call
// remain.
void DressUpController::Notify_InitUI(StyleTyoe showClothingStyle) {
  NeedShowClothingStyle = showClothingStyle;
  // The later chapters have no way back into their wardrobes.
  _homeButton->SetActive(showClothingStyle == Type_All || showClothingStyle == Type_Def);
  ScreeningClothing();
  if (showClothingStyle == Type_All) InitDressUpData();
  ShowOutfit();
}

void DressUpController::ScreeningClothing() {
  for (const Garment& garment : std::exchange(AvailableClothings, {})) DestroyNow(garment.thumbnail->node());
  // Styles are added last first, while the garments within a style keep their order.
  for (const ClothingStyle& style : GameData_Def::Instance->AllClothing | std::views::reverse)
    if (NeedShowClothingStyle == Type_All || NeedShowClothingStyle == style.styleTyoe)
      for (const ClothingInfo& item : style.Clothings) InitMinIconItem(item);
}

// A garment whose part has no rack is left out, and so cannot be worn either.
void DressUpController::InitMinIconItem(const ClothingInfo& item) {
  const auto rack = std::ranges::find(_racks, item.Type, &Rack::part);
  if (rack == _racks.end()) return;
  const Ref<Toggle> thumbnail = Instantiate<Toggle>(_thumbnail, rack->list->Find("Viewport/Content"));
  thumbnail->node()->name = fmt::format("Toggle_ ({})", item.ID);
  thumbnail->Find<Image>("Icon")->picture = item.MinIcon_Pre;
  thumbnail->Find<Text>("Name")->SetText(item.Name);
  thumbnail->on_change.Add(Own([this, part = item.Type, num = item.ID] { ChoosItemNum(part, num); }));
  AvailableClothings.push_back({item, thumbnail});
}

// Saved numbers of 0 or less are passed over. If only the hairstyle is saved, as 3, the other
// parts keep what outfit_ already holds.
void DressUpController::InitDressUpData() {
  for (const Rack& rack : _racks)
    if (const int saved = NumberOf(Game().ArchiveData.DressUpData, rack.part); saved > 0)
      Worn(rack.part) = saved;
}

// With coat 12 and bottoms 7 on, choosing dress 30 sets both to 0. Choosing coat 12 again takes
// the dress off, and the bottoms stay at 0. Tapping what is already worn plays no animation, but
// ShowOutfit still runs and switches its thumbnail back on.
void DressUpController::ChoosItemNum(PartType part, int num) {
  if (part == Type_dress) Worn(Type_coat) = Worn(Type_Bottoms) = 0;
  if (part == Type_coat || part == Type_Bottoms) Worn(Type_dress) = 0;
  if (std::exchange(Worn(part), num) != num) Find<Animator>("Stage/Figure")->Play("Changed");
  ShowOutfit();
}

void DressUpController::ShowOutfit() {
  // Set silently, because on_change would lead back into ChoosItemNum.
  for (const Garment& garment : AvailableClothings)
    garment.thumbnail->SetOnSilently(Worn(garment.info.Type) == garment.info.ID);
  for (const Rack& rack : _racks) ShowLayer(rack);
}

// A number counts as worn only if its garment is in the present list; one from another style shows
// as nothing. Under a dress the front layers of coat and bottoms are emptied, not set to their
// bare pictures, which would otherwise be drawn together with the dress.
void DressUpController::ShowLayer(const Rack& rack) {
  const auto worn = [this](PartType part) -> const ClothingInfo* {
    for (const Garment& garment : AvailableClothings)
      if (garment.info.Type == part && garment.info.ID == Worn(part)) return &garment.info;
    return nullptr;
  };
  const ClothingInfo* item = worn(rack.part);
  const bool under_dress = (rack.part == Type_coat || rack.part == Type_Bottoms) && worn(Type_dress);
  Show(rack.layer, item ? item->ShowImage_Pre : under_dress ? Picture() : rack.bare);
  Show(rack.back_layer, item ? item->ShowImage_Back : rack.bare_back);
}

void DressUpController::ChooseDressUpPart(int type) {
  const auto part = static_cast<PartType>(type);
  // A second tap on the open tab changes nothing and is not counted. The events follow the part's
  // number: type 1 gives 174, type 3 gives 176.
  if (std::exchange(DressUpPartType, part) == part) return;
  for (const Rack& rack : _racks) rack.list->SetActive(rack.part == part);
  Game().BuriedPointFunc(kFirstTabEvent + type - 1);
}

// Type_Def goes on to the festival without passing the outfit along. For the later styles
// DressedCallback is the only way out, so it has to be set before the wardrobe can be confirmed.
void DressUpController::EnterNext() {
  Game().BuriedPointFunc(kConfirmedEvent);
  SetActive(false);
  if (NeedShowClothingStyle == Type_All) {
    Game().SaveDressUpData(outfit_);
    Game().isIndependentEntrance = false;
    Game().EnterHouseUI();
  } else if (NeedShowClothingStyle == Type_Def) {
    Game().EnterMusicFestivalUI();
  } else {
    DressedCallback(outfit_);
  }
}

// A quick double tap would put the same picture in the album twice.
void DressUpController::EnterSave() {
  Find<Button>("Bt_/Save")->HoldTaps();
  Get<PhotoTaker>()->TakeAndSave();
  Game().BuriedPointFunc(kSavedEvent);
}

void DressUpController::EnterShare() {
  Get<PhotoTaker>()->TakeAndShare();
  if (NeedShowClothingStyle == Type_All || NeedShowClothingStyle == Type_Def)
    Game().BuriedPointFunc(kSharedEvent);
}

void DressUpController::But_BackHone() {
  Game().isIndependentEntrance = false;
  Game().GoHomeFrom(node());
}

}  // namespace sixkeys
