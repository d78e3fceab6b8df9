// The wardrobe. A dress and a top or bottoms are never worn together. Every garment of the style is offered,
// owned or not, and only the home page's wardrobe (Type_All) saves the outfit.
//
//   const auto wardrobe = Instantiate<DressUpController>(Template("Homepage/DressUp_XiNing"), parent);
//   wardrobe->DressedCallback = Own([this](DressUpInfo outfit) { ... });
//   wardrobe->Notify_InitUI(StyleTyoe::Type_XiNing);
#pragma once

#include "core/records.h"
#include "core/tables.h"
#include "engine/engine.h"

namespace sixkeys {

class DressUpController : public Component {
 public:
  static inline Ref<DressUpController> Instance;
  // Told the outfit when a later chapter's wardrobe is confirmed. A number of 0 or less is nothing.
  Callback<DressUpInfo> DressedCallback;

  // Lists the style's garments in the place of those listed before.
  void Notify_InitUI(StyleTyoe showClothingStyle);

 private:
  // One part of the body: its list, and its layer of the figure.
  struct Rack {
    PartType part = PartType::Type_none;
    Ref<Node> list;
    Ref<Image> layer, back_layer;
    Picture bare, bare_back;  // Shown while nothing is worn.
    FIELDS(part, list, layer, back_layer, bare, bare_back);
  };
  struct Garment {
    ClothingInfo info;
    Ref<Toggle> thumbnail;
  };

  void OnCreated() override { Instance = this; }
  void ScreeningClothing();
  void InitMinIconItem(const ClothingInfo& item);
  void InitDressUpData();
  void ChoosItemNum(PartType part, int num);
  void ShowOutfit();
  void ShowLayer(const Rack& rack);
  int& Worn(PartType part);

  void ChooseDressUpPart(int type);
  void EnterNext();
  void EnterSave();
  void EnterShare();
  void But_BackHone();

  StyleTyoe NeedShowClothingStyle = StyleTyoe::Type_Def;
  PartType DressUpPartType = PartType::Type_hairstyle;
  List<Garment> AvailableClothings;
  DressUpInfo outfit_{-1, -1, -1, -1, -1};

  List<Rack> _racks;
  Template _thumbnail;
  Ref<Node> _homeButton;
  FIELDS(_racks, _thumbnail, _homeButton);
  METHODS(ChooseDressUpPart, EnterNext, EnterSave, EnterShare, But_BackHone);
};

}  // namespace sixkeys
