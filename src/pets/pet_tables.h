// The pet mode's eight tables (content/tables/Pet*.yaml, Male.yaml and Global.yaml), read on first use.
// A lookup that misses gives a row of zeros. Lists of four values are heart, body, intellect and mood.
#pragma once

#include <string>

#include "core/items.h"

namespace sixkeys {

struct TypeValue {
  int Type = 0, Value = 0;
  FIELDS(Type, Value);
};

namespace PetLevel {

struct PetTypeIcon {
  PetDogType Type = PetDogType::None;
  std::string Icon;
  FIELDS(Type, Icon);
};

struct PetLevelConfig {
  int Level = 0;
  int Exp = 0;  // Counted from the adoption.
  List<PetTypeIcon> HeadIcon, HallInfoIcon;
  std::string LevelName, LevelNickname;
  List<NewItemSilhouette> Reward;
  int GameDistance = 0;  // The metres of one walk.
  List<int> MissionList;
  int GameExpAddition = 0;
  std::string RewardIcon;
  FIELDS(Level, Exp, HeadIcon, HallInfoIcon, LevelName, LevelNickname, Reward, GameDistance, MissionList,
         GameExpAddition, RewardIcon);
};

struct MasterMale {
  CardiacValueCharacterType Type = CardiacValueCharacterType::CardiacValue_None;
  std::string Name;
  FIELDS(Type, Name);
};

}  // namespace PetLevel

namespace PetStory {

ENUM(OwnerType, Pet, Owner, Npc);
ENUM(EventType, None, Hospital, Castle, HappyPark, Training, Market, Hotel, BianJu);

// One card. A story is the rows of one owner, setting and group, and begins with the first of them.
struct PetStoryConfig {
  int ID = 0;
  PetStory::OwnerType OwnerType = PetStory::OwnerType::Pet;
  PetStory::EventType EventType = PetStory::EventType::None;
  int EventGroup = 0;
  std::string NpcIcon, Content, LeftSlide, RightSlide;
  int LeftResultId = 0, RightResultId = 0;  // 0 ends the story.
  // The four attributes, then petals.
  List<int> AttributeChange1{0, 0, 0, 0, 0}, AttributeChange2{0, 0, 0, 0, 0};
  FIELDS(ID, OwnerType, EventType, EventGroup, NpcIcon, Content, LeftSlide, RightSlide, LeftResultId,
         RightResultId, AttributeChange1, AttributeChange2);
};

}  // namespace PetStory

using StoryCards = List<PetStory::PetStoryConfig>;

struct PetMissionInfo {
  enum Kind { kWalkSoFar = 1, kShareSoOften, kFewerExhaustedWalks };

  int ID = 0, Type = 0, Value = 0;
  std::string Describe;  // {0} is the value.
  List<NewItemSilhouette> Reward;
  std::string RewardTitle;
  FIELDS(ID, Type, Value, Describe, Reward, RewardTitle);
};

struct PetLeaveHomeMsgInfo {
  int MsgID = 0;
  int AttrType = 0;  // The attribute that ran out, from 1.
  std::string MsgDesc, HallMsgDesc;
  FIELDS(MsgID, AttrType, MsgDesc, HallMsgDesc);
};

struct PetGameMapInfo {
  enum ConditionKind { kPetals = 1, kChapter };

  int ID = 0;
  std::string Icon, ShareMapIcon, Nickname;
  bool UnlockDefault = false;
  List<TypeValue> UnlockCondition;
  List<std::string> MapShareDesc;  // {0} is the length of the walk.
  FIELDS(ID, Icon, ShareMapIcon, Nickname, UnlockDefault, UnlockCondition, MapShareDesc);

  // Only the first counts.
  TypeValue condition() const { return UnlockCondition.empty() ? TypeValue() : UnlockCondition.front(); }
};

struct GlobalInfo {
  List<TypeValue> RetrieveConsumptionNum, BuyFoodConsumptionNum;
  List<int> PetAttributeWarning;
  List<std::string> PetMapRoute;
  List<int> PetJump, PetStone, PetKeng, PetFeed, PetSwim;
  List<int> PetWalk;  // For each attribute: metres, and the points that they take.
  FIELDS(RetrieveConsumptionNum, BuyFoodConsumptionNum, PetAttributeWarning, PetMapRoute, PetJump, PetStone,
         PetKeng, PetFeed, PetSwim, PetWalk);

  int fetch_price() const { return RetrieveConsumptionNum.front().Value; }
  int food_price() const { return BuyFoodConsumptionNum.front().Value; }
};

struct PetGameSceneGlobalData {
  List<int> EventPerson, EventDog;  // The least and the most metres before such an event.
  float SpeedBg = 0, SpeedFg = 0;   // Metres a second.
  int LimitHappy = 0, LimitBody = 0;
  FIELDS(EventPerson, EventDog, SpeedBg, SpeedFg, LimitHappy, LimitBody);
};

struct PetTables {
  PetTables();

  List<PetLevel::PetLevelConfig> levels;
  List<PetLevel::MasterMale> partners;
  List<PetMissionInfo> tasks;
  List<PetLeaveHomeMsgInfo> notes;
  List<PetGameMapInfo> maps;
  GlobalInfo global;
  PetGameSceneGlobalData scene;
  StoryCards stories;

  const PetLevel::PetLevelConfig& GetPetLevelConfigByLevel(int level) const;
};
PetTables& ThePetTables();

struct PetStoryConfigCheck {
  // Logs the first card that leads nowhere, into another story or round in a circle. False if there is one.
  static bool Execute(const StoryCards& configs);
};

}  // namespace sixkeys
