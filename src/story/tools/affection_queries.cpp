#include "story/tools/affection_queries.h"

#include "core/game_manage.h"

namespace sixkeys::GameTools {

int GetMoveTheBoy() {
  int best = 1, most = 0;
  for (const auto& [lead, points] : Game().ArchiveData.CardiacData)
    if (points > most) best = lead, most = points;
  return best;
}

}  // namespace sixkeys::GameTools
