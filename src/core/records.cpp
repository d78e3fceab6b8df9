#include "core/records.h"

namespace sixkeys {

GameSaveData GameSaveData::FirstRun() {
  return {
      .Music = true, .Sound = true, .SwitchSummerFlamingTime = "", .curChapter = 1, .lastOpenCardTime = ""};
}

}  // namespace sixkeys
