// What pages and managers ask about the affection that the player has given.
#pragma once

#include "engine/base/list.h"

namespace sixkeys::GameTools {

// Whether some lead has that much.
bool IsReachTheStandard(int needCardiacValue);
// Whether some lead would, if all the unspent points went to him.
bool IsReachTheStandardTwo(int needCardiacValue);
// The leads who have that much.
List<int> IsReachTheStandardTherr(int needCardiacValue);
// The lead with the most; the earlier one on a tie, so lead 1 while nobody has any.
int GetMoveTheBoy();

}  // namespace sixkeys::GameTools
