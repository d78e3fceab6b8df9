// The people and the things that every table and save file refers to. Files hold these numbers.
#pragma once

#include "engine/base/fields.h"

namespace sixkeys {

// The three leads, who collect affection. A route is named by its lead.
ENUM(CardiacValueCharacterType, CardiacValue_None, CardiacValue_ZhuoZong, CardiacValue_DaYao,
     CardiacValue_DaBai);
// The phone's contacts.
ENUM(CharacterType, Character_None, Character_qiaolala, Character_zhuoziyu, Character_zuozuo, Character_muzi,
     Character_baize, Character_luyao, Character_mama, Character_guimi);

// AD is not an item but a price: one rewarded advertisement.
ENUM(NewItemType, None, CardiacValue, Petal, Key, Home, Apparel, ItemPackage, CardiacBoySkin, RealThing,
     DogFood, AD);
ENUM(PartType, Type_none, Type_hairstyle, Type_coat, Type_Bottoms, Type_dress, Type_shoe);
ENUM(StyleTyoe, Type_All, Type_Def, Type_Japanese, Type_XiNing, Type_29, Type_Sell);
ENUM(DecorationType, Deco_Room, Deco_Curtain, Deco_Bed, Deco_Cabinet, Deco_Sundries, Deco_Carpet);
ENUM(PetDogType, None, Hashiqi, Keji, Samoye);
ENUM(PetPopupType, Detainment, CompleteShare, ReceiveAward, PetalNoEnough, ReturnPrompt, LevelReward);
ENUM(EPublishingPlatformType, None, Zuzeza);
ENUM(ADSpaceType, ADSpace_None, ADSpace_CircleOfFriends, ADSpace_ChapterEnd, ADSpace_LotteryInterface,
     ADSpace_DoubleReward, ADSpace_WithinTheChapter, ADSpace_Pet, ADSpace_FanWai);

// So many of one item: a reward, a prize or a price. The ID is a row of its type's table.
struct NewItemSilhouette {
  int ID = 0;
  NewItemType Type = NewItemType::None;
  int Num = 0;
  FIELDS(ID, Type, Num);

  bool operator==(const NewItemSilhouette&) const = default;
};

// One cell of the lottery wheel.
struct TurntableItemSilhouette {
  List<NewItemSilhouette> TurntableItems;
  float Probability = 0;
  FIELDS(TurntableItems, Probability);
};

constexpr bool IsCurrency(NewItemType type) {
  return type == NewItemType::CardiacValue || type == NewItemType::Petal || type == NewItemType::Key;
}
// Owned at most once: a second copy turns into petals.
constexpr bool IsKeepsake(NewItemType type) {
  return type == NewItemType::Home || type == NewItemType::Apparel || type == NewItemType::CardiacBoySkin;
}

}  // namespace sixkeys
