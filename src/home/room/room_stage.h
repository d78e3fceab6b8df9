// The room itself: one background, one curtain, one bed and any number of other pieces, each at most once. A
// tapped piece gets a panel that turns, raises or removes it. A piece that is taken away is only hidden, and
// comes back where it stood. Every change is told to the game manager, which saves the room when asked. The
// room is drawn as high as the design's screen; on a taller one the stage grows until it reaches from top to
// bottom.
#pragma once

#include "home/room/furniture.h"
#include "home/room/item_drag.h"

namespace sixkeys {

class RoomStage : public Component {
 public:
  Signal<> on_change;  // A piece came or went.

  // Gives its node, whether it stood there already or not.
  Ref<Node> Place(const DecorationInfo& piece);
  void Restore(const DecorationInfo& piece, const NewItemBaseData& saved);
  // Leaves the game manager's choices as they are.
  void Empty();
  bool Shows(DecorationType type, int id) const;
  // Empty for a piece that was never placed.
  Ref<Node> getPlacedObjectForTypeAndValue(DecorationType type, int value) const;
  // Closes the panel.
  void ConfirmIime();
  // How far the piece, where it first stands, reaches beyond the floor that it stands on; 0 when it is
  // wholly on it.
  float OverhangAtFirst(const DecorationInfo& piece) const;

 private:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnResized() override;

  Ref<Node> Create(const DecorationInfo& piece);
  void Changed();
  void ItemDrag_OnItemClick(Ref<ItemDrag> piece);
  void ShowPlaceHelp(const Ref<Node>& piece);
  void ChangeDirection();
  void LevelUp();
  void RemoveItem();

  Ref<Node> RoomChoose, CurtainChoose, CarpetChoose, OtherChoose;
  Ref<Node> PlaceHelp, _snowflakeEffect, flower_effect;
  FIELDS(RoomChoose, CurtainChoose, CarpetChoose, OtherChoose, PlaceHelp, _snowflakeEffect, flower_effect);
  METHODS(ConfirmIime, ChangeDirection, LevelUp, RemoveItem);

  Map<std::pair<DecorationType, int>, Ref<Node>> placed_;
  Ref<ItemDrag> ClickTransform;  // The piece whose panel is open.
};

}  // namespace sixkeys
