/*
 * Pieces live in placed_, one node for each type and ID, and are shown or hidden there. Place,
 * Empty and RemoveItem end in Changed, which sets the effects and signals on_change, and Restore
 * gets there through Place. Taps arrive by ItemDrag's shared signals. ClickTransform then holds
 * the tapped piece until ConfirmIime lets it go.
 */
#include "home/room/room_stage.h"

#include "core/game_manage.h"

namespace sixkeys {
namespace {

using enum DecorationType;

constexpr int kChoose = 1, kRemove = 2;
constexpr int kWinterRoom = 269, kFlowerVase = 436;

// The turn is kept twice, as a number and as a mirrored scale, so both are set here together.
// Direction is 0 or 1; ChangeDirection counts on that when it takes 1 - curDirection.
void Face(const Ref<ItemDrag>& piece, int direction) {
  piece->curDirection = direction;
  piece->node()->SetScale({direction == 0 ? 1 : -1, 1});
}

}  // namespace

COMPONENT(RoomStage, Component);

// The signals belong to the class ItemDrag, not to one piece, so what is added here has to be
// removed in OnDisabled.
void RoomStage::OnEnabled() {
  ItemDrag::OnItemClick.Add(Own(&RoomStage::ItemDrag_OnItemClick));
  ItemDrag::OnHidePlaceHelp.Add(Own(&RoomStage::ConfirmIime));
  OnResized();
}

void RoomStage::OnDisabled() {
  ItemDrag::OnItemClick.Remove(Own(&RoomStage::ItemDrag_OnItemClick));
  ItemDrag::OnHidePlaceHelp.Remove(Own(&RoomStage::ConfirmIime));
}

// Saved places are the floor's own, so they stay where they were.
void RoomStage::OnResized() {
  // One factor for both axes keeps the pictures undistorted. A node 1.2 times the design's height
  // gives 1.2; one of 0.9 times keeps 1.
  const float scale = std::max(1.f, node()->size().y / kDesignScreen.y);
  node()->SetScale({scale, scale});
}

// Uses Find, since placed_[...] would add an empty entry. The node it gives may be a hidden one;
// Shows tells the two apart.
Ref<Node> RoomStage::getPlacedObjectForTypeAndValue(DecorationType type, int value) const {
  const Ref<Node>* found = placed_.Find({type, value});
  return found ? *found : Ref<Node>();
}

bool RoomStage::Shows(DecorationType type, int id) const {
  const Ref<Node> piece = getPlacedObjectForTypeAndValue(type, id);
  return piece && piece->active_self();
}

Ref<Node> RoomStage::Place(const DecorationInfo& piece) {
  Game().UpdateRoomChooseList(kChoose, piece.Type, piece.ID);
  ConfirmIime();
  // Rests on the order of DecorationType: the types up to and including Deco_Bed stand alone in
  // the room.
  const bool only_one = piece.Type <= Deco_Bed;
  // This hides the piece being placed too, if it is already there, so it has to come before
  // SetActive(true).
  for (const auto& [key, other] : placed_)
    if (only_one && key.first == piece.Type) other->SetActive(false);

  // For a new key this adds an empty entry, which Create then fills through the reference. A known
  // piece keeps its node, and with it its position and direction.
  Ref<Node>& placed = placed_[{piece.Type, piece.ID}];
  if (!placed) placed = Create(piece);
  placed->SetActive(true);
  Changed();
  return placed;
}

Ref<Node> RoomStage::Create(const DecorationInfo& piece) {
  const Ref<Node> parent = piece.Type == Deco_Room           ? RoomChoose
                           : piece.Type == Deco_Curtain      ? CurtainChoose
                           : piece.SecondType == Deco_Carpet ? CarpetChoose
                                                             : OtherChoose;
  const Ref<Node> placed = Node::Create(piece.picture.name(), parent);
  placed->SetSize(piece.picture.size() * piece.scale);
  placed->SetLocalPosition(piece.at);
  const Ref<Image> image = placed->Add<Image>();
  image->picture = piece.picture;
  // A bed is in both groups: the only one of its type, as Place sees to, yet open to taps. Types
  // before it get no ItemDrag and so never open the panel.
  image->takes_hits = piece.Type >= Deco_Bed;
  if (!image->takes_hits) return placed;

  const Ref<ItemDrag> drag = placed->Add<ItemDrag>();
  drag->curID = piece.ID;
  drag->curType = static_cast<int>(piece.Type);
  drag->isRotation = piece.turns;
  return placed;
}

// Positions count from the middle of the floor. On a floor 1000 wide, a piece 200 wide has 400 to
// either side: at x = 450 it reaches 50 beyond, at x = -300 nothing.
float RoomStage::OverhangAtFirst(const DecorationInfo& piece) const {
  if (piece.Type <= Deco_Curtain) return 0;
  const Vec2 room = (OtherChoose->size() - piece.picture.size() * piece.scale) / 2;
  return std::max({0.f, std::abs(piece.at.x) - room.x, std::abs(piece.at.y) - room.y});
}

// For types from Deco_Bed on, as Face needs the ItemDrag that Create gives them. Place puts a new
// piece at its first position, so the saved one must be set afterwards. A saved turn is dropped if
// the piece does not turn.
void RoomStage::Restore(const DecorationInfo& piece, const NewItemBaseData& saved) {
  const Ref<Node> placed = Place(piece);
  placed->SetLocalPosition({saved.itempos.x, saved.itempos.y});
  placed->BringToFront();
  Face(placed->Get<ItemDrag>(), piece.turns && saved.Dir != 0);
}

void RoomStage::Empty() {
  ConfirmIime();
  for (const auto& [key, piece] : placed_) piece->SetActive(false);
  Changed();
}

// Petals fall while the flowers stand; otherwise snow, in the winter room.
void RoomStage::Changed() {
  const bool flowers = Shows(Deco_Sundries, kFlowerVase);
  flower_effect->SetActive(flowers);
  _snowflakeEffect->SetActive(!flowers && Shows(Deco_Room, kWinterRoom));
  on_change();
}

// --- The place-help panel

void RoomStage::ItemDrag_OnItemClick(Ref<ItemDrag> piece) {
  // Must come first: it gives the piece tapped before its plain shader back, and needs the old
  // ClickTransform for that.
  ConfirmIime();
  Log("打开帮助列表{}", piece->node()->name);
  ClickTransform = piece;
  piece->Get<Image>()->material.shader = Shader::Outline;
  PlaceHelp->Find("Button_rotate")->SetActive(piece->isRotation);
  PlaceHelp->Find("Button_rotate_not")->SetActive(!piece->isRotation);
  ShowPlaceHelp(piece->node());
}

// On the side of the piece that is nearer the middle, and wholly on the floor and on the screen.
void RoomStage::ShowPlaceHelp(const Ref<Node>& piece) {
  // With the piece at x = -100 and 200 wide, and a panel 300 wide, reach is 250 and the panel's
  // middle goes to x = 150. In a room 1000 wide the limit is 350, so it stays there. The panel
  // must not be larger than the room, or std::clamp would get its bounds the wrong way round.
  const Vec2 at = piece->local_position();
  const float reach = (piece->size().x + PlaceHelp->size().x) / 2;
  // Divided by the stage's scale, to compare with sizes and positions inside the stage.
  const Vec2 seen = node()->size() / node()->scale().y;
  const Vec2 room{std::min(OtherChoose->size().x, seen.x), std::min(OtherChoose->size().y, seen.y)};
  const Vec2 limit = (room - PlaceHelp->size()) / 2;
  const Vec2 beside{std::clamp(at.x + (at.x <= 0 ? reach : -reach), -limit.x, limit.x),
                    std::clamp(at.y, -limit.y, limit.y)};
  PlaceHelp->SetWorldPosition(OtherChoose->ToWorld(beside));
  PlaceHelp->SetActive(true);
}

void RoomStage::ConfirmIime() {
  PlaceHelp->SetActive(false);
  // Emptied at once, so a further call with no panel open does nothing more. Place and Empty call
  // it without asking.
  const Ref<ItemDrag> piece = std::exchange(ClickTransform, {});
  if (!piece) return;
  piece->isShowPlaceHelp = false;
  piece->Get<Image>()->material.shader = Shader::Plain;
}

// This, LevelUp and RemoveItem act on ClickTransform unchecked, so they may run only while the
// panel is open.
void RoomStage::ChangeDirection() { Face(ClickTransform, 1 - ClickTransform->curDirection); }

void RoomStage::LevelUp() { ClickTransform->node()->BringToFront(); }

// ConfirmIime empties ClickTransform, so the type and ID are read and the piece is hidden before
// it.
void RoomStage::RemoveItem() {
  Game().UpdateRoomChooseList(kRemove, DecorationType{ClickTransform->curType}, ClickTransform->curID);
  ClickTransform->SetActive(false);
  ConfirmIime();
  Changed();
}

}  // namespace sixkeys
