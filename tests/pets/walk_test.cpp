// What no walkthrough can bring about: a walk closed in mid-step or under its windows, and a story table with
// a hole in it.
#include <gmock/gmock.h>

#include "core/game_manage.h"
#include "engine/audio/audio_source.h"
#include "engine/input/pointer.h"
#include "engine/time_passes.h"
#include "pets/cards/story_screen.h"
#include "pets/pet_data_helper.h"
#include "pets/pet_windows.h"
#include "pets/walk/pet_game_controller.h"
#include "pets/walk/ui_pet_game.h"

namespace sixkeys {
namespace {

class PetWalk : public testing::Test {
 protected:
  PetWalk() {
    LoadSceneNow(kMainScene);
    Step();
    Pet() = {.partnerId = CardiacValueCharacterType::CardiacValue_DaBai, .dogNickName = "狗狗"};
    PetDataHelper::selectPetGameMapId = ThePetTables().maps.front().ID;
    UIPetComponent::uiPetGame1.Open();
    Step();
  }
  void TearDown() override { EXPECT_THAT(TakeErrors(), testing::IsEmpty()); }

  void Step() { StepFrames(world_, 3); }
  static bool SwimmingIsHeard() {
    return std::ranges::any_of(EffectSoundManager::_EffectSoundManager->GetAll<AudioSource>(),
                               [](const Ref<AudioSource>& source) {
                                 return source->playing() && source->clip.name == "PetYouYong";
                               });
  }

  World world_;
};

TEST_F(PetWalk, ClosingItRestartsTimeAndStopsTheSwimmingSound) {
  TheWalk().animDogCtl->PlayAnim(DogAnimController::StateDogAnim::Swim);
  TheWalk().animDogCtl->PlaySplash();
  ASSERT_TRUE(SwimmingIsHeard());
  ASSERT_EQ(Time().scale, 0);
  UIPetComponent::uiPetGame1.Close();
  Step();
  EXPECT_FALSE(SwimmingIsHeard());
  EXPECT_EQ(Time().scale, 1);
}

// Run held by one finger, the walk goes on under them and can end there.
TEST_F(PetWalk, ClosingItClosesItsShopAndCards) {
  TheWalk().animDogCtl->node()->Send("OnFeedClick");
  TheWalk().TriggerPetGameEvent(PetStory::OwnerType::Owner, PetStory::EventType::None);
  PetWindow& cards = PetStoryScreen::WindowOf(PetStory::OwnerType::Owner);
  ASSERT_TRUE(UIPetComponent::uiPetFoodPurchase.IsOpen() && cards.IsOpen());
  UIPetComponent::uiPetGame1.Close();
  Step();
  EXPECT_FALSE(UIPetComponent::uiPetFoodPurchase.IsOpen());
  EXPECT_FALSE(cards.IsOpen());
}

// In a lake the swim button takes the jump button's place, and Space with it.
TEST_F(PetWalk, SpaceHeldInALakeSwims) {
  TheWalk().uiController->node()->Send("ButtonGuideBgClose");
  const Ref<Node> lake = Node::Create("Lake");
  TheWalk().DogMeets(EnumObstacle::Lake, lake);
  Step();
  FeedKey("space", true);
  Step();
  EXPECT_TRUE(TheWalk().isSwimPress);
  EXPECT_FALSE(TheWalk().animDogCtl->isDogJumping);
  FeedKey("space", false);
  Step();
  EXPECT_FALSE(TheWalk().isSwimPress);
  DestroyNow(lake);
}

// A stone stops the dog as its front paws reach the drawn stone, and the dog is set down clear of it, a puppy
// as well as a grown dog.
TEST_F(PetWalk, ARunIntoStoneLeavesTheDogStandingBeforeIt) {
  for (const int level : {1, 5}) {
    SCOPED_TRACE(level);
    UIPetComponent::uiPetGame1.Close();
    Step();
    Pet().level = level;
    UIPetComponent::uiPetGame1.Open();
    Step();
    const Ref<Node> dog = TheWalk().animDogCtl->node();
    const Ref<Node> hazard = Instantiate(Template("PetGame/Course/Stone"), dog->parent())->Find("Hazard");
    const auto front = [&dog] {
      float x = -1e9f;
      for (const char* leg : {"Leg0", "Leg1", "Leg2", "Leg3"})
        x = std::max(x, dog->Find(std::string("Figure/") + leg)->WorldBounds().max.x);
      return x;
    };
    const float stone = hazard->Find("Picture")->WorldBounds().min.x;
    // Where the dog's box meets the stone's.
    const float meets =
        hazard->Find("DogTrigger")->WorldBounds().min.x - dog->Find("Box")->WorldBounds().max.x;
    dog->SetWorldPosition(dog->world_position() + Vec2{meets, 0});
    const float met = dog->world_position().x;
    EXPECT_LE(front(), stone);
    TheWalk().DogMeets(EnumObstacle::Stone, hazard);
    TheWalk().AfterSplash();
    EXPECT_LT(dog->world_position().x, met);
    EXPECT_LE(front(), stone);
    DestroyNow(hazard->parent());
  }
}

// Held, run looks pressed until it is let go, since the dog runs until then, though the finger has slid off
// it.
TEST_F(PetWalk, RunHeldOffItsButtonStillLooksPressed) {
  TheWalk().uiController->node()->Send("ButtonGuideBgClose");
  TheWalk().uiController->ButtonInteractable(true);
  StepFrames(world_, 60);
  const Ref<ButtonPressAndUp> run = TheWalk().uiController->Find<ButtonPressAndUp>("Run");
  const Vec2 at = ScreenRectOf(run->node()).centre();
  FeedPress(0, at);
  Step();
  ASSERT_LT(run->FeedbackScale(), 1);
  FeedMove(0, at + Vec2{400, 300});
  Step();
  EXPECT_LT(run->FeedbackScale(), 1);
  FeedRelease(0, at + Vec2{400, 300});
  Step();
  EXPECT_EQ(run->FeedbackScale(), 1);
}

// A walk begun at 23:59 and ended at 00:01 counts for the new day: its task is paid then, once, and so the
// hall shows it, whether or not the day before's was paid; and the walk's exhaustion is the new day's.
TEST_F(PetWalk, AWalkEndedPastMidnightCountsForTheNewDay) {
  ThePetTables().tasks = {{.ID = 1000,
                           .Type = PetMissionInfo::kWalkSoFar,
                           .Value = 30,
                           .Reward = {{.ID = 2, .Type = NewItemType::Petal, .Num = 8}}}};
  ThePetTables().levels = {{.Level = 1, .GameDistance = 30, .MissionList = {1000}}};
  for (const bool paidTheDayBefore : {false, true}) {
    SCOPED_TRACE(paidTheDayBefore);
    Pet() = {.partnerId = CardiacValueCharacterType::CardiacValue_DaBai, .dogNickName = "狗狗"};
    Game().UpdatePetalNum(0);
    SetNow({2030, 3, 5, 23, 59});
    PetDataHelper::RollDailyTask();
    if (paidTheDayBefore) PetDataHelper::PayDailyTask();
    SetNow({2030, 3, 6, 0, 1});
    PetDataHelper::FinishWalk(true, 30);
    Step();
    PetDataHelper::RollDailyTask();
    EXPECT_EQ(Pet().dailyTaskTime, "20300306");
    EXPECT_TRUE(Pet().dailyTaskIsComplete);
    EXPECT_EQ(Pet().dailyAttrReduceCount, 1);
    EXPECT_EQ(Game().EncryptedData().PetalNum, paidTheDayBefore ? 16 : 8);
  }
}

TEST_F(PetWalk, AResultWithNoRowEndsTheStory) {
  using enum PetStory::OwnerType;
  PetWindow& window = PetStoryScreen::WindowOf(Owner);
  const Ref<Node> card = window.Open();
  card->Get<PetStoryScreen>()->StartStory({{.ID = 1, .OwnerType = Owner, .LeftResultId = 404}});
  Step();
  ASSERT_FALSE(card->Find("Ending")->active());
  card->Send("OnClickButtonLeft");
  EXPECT_TRUE(card->Find("Ending")->active());
  card->Send("OnClickButtonContinue");
  Step();
  EXPECT_FALSE(window.IsOpen());
}

}  // namespace
}  // namespace sixkeys
