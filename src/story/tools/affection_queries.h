// What pages and managers ask about the affection that the player has given.
#pragma once

namespace sixkeys::GameTools {

// The lead with the most; the earlier one on a tie, so lead 1 while nobody has any.
int GetMoveTheBoy();

}  // namespace sixkeys::GameTools
