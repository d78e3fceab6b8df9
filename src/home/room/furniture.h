// The room's furniture, and which of it the player may place.
//
// A piece has two ids. Its decoration id, with its type, is what the room places and saves; its item id, a
// row of HomeItems, is what the player owns.
#pragma once

#include "core/records.h"
#include "core/tables.h"

namespace sixkeys {

struct DecorationInfo {
  int ID = 0;
  DecorationType Type = DecorationType::Deco_Room;
  DecorationType SecondType = DecorationType::Deco_Room;  // Deco_Carpet marks a carpet among the sundries.
  bool IsNewAdd = false;
  Picture picture;  // Turned, the piece is its mirror image.
  float scale = 1;
  Vec2 at;  // Where it first stands on the stage.
  bool turns = true;
  FIELDS(ID, Type, SecondType, IsNewAdd, picture, scale, at, turns);
};

// The item ids of the pieces that the player may place, as the editor lists them: what she won or bought,
// latest first; what came in her packages; new pieces; then all the others that are free.
List<int> ListedFurniture(const List<DecorationInfo>& all, const Tables& tables, const EncryptedData& owned);

}  // namespace sixkeys
