/*
 * Supplies the archive of a new player and the pet values fit to show, without changing the pet
 * record.
 */
#include "core/records.h"

namespace sixkeys {

GameSaveData GameSaveData::FirstRun() {
  return {
      .Music = true, .Sound = true, .SwitchSummerFlamingTime = "", .curChapter = 1, .lastOpenCardTime = ""};
}

// The range test relies on the enum's order: breeds to show must lie between Hashiqi and Samoye.
PetDogType PetServerData::Breed() const {
  using enum PetDogType;
  return dogId >= Hashiqi && dogId <= Samoye ? dogId : Hashiqi;
}

CardiacValueCharacterType PetServerData::Partner() const {
  using enum CardiacValueCharacterType;
  return partnerId >= CardiacValue_ZhuoZong && partnerId <= CardiacValue_DaBai ? partnerId
                                                                               : CardiacValue_DaBai;
}

}  // namespace sixkeys
