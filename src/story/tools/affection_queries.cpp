/*
 * Answers questions about affection by scanning the points of each lead in
 * ArchiveData.CardiacData; both yes-or-no checks rest on the one list query.
 */
#include "story/tools/affection_queries.h"

#include "core/game_manage.h"

namespace sixkeys::GameTools {

bool IsReachTheStandard(int needCardiacValue) { return !IsReachTheStandardTherr(needCardiacValue).empty(); }

bool IsReachTheStandardTwo(int needCardiacValue) {
  // With 50 needed and 20 unspent, it is enough that some lead has 30.
  return IsReachTheStandard(needCardiacValue - Game().EncryptedData().CanUseCardiacValue);
}

List<int> IsReachTheStandardTherr(int needCardiacValue) {
  List<int> leads;
  for (const auto& [lead, points] : Game().ArchiveData.CardiacData)
    if (points >= needCardiacValue) leads.push_back(lead);
  return leads;
}

int GetMoveTheBoy() {
  int best = 1, most = 0;
  for (const auto& [lead, points] : Game().ArchiveData.CardiacData)
    if (points > most) best = lead, most = points;
  return best;
}

}  // namespace sixkeys::GameTools
