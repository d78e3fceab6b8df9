/*
 * Looks up an item's icon and name through the game manager, so that the hub's pop-ups present
 * items alike.
 */
#include "hub/popups/item_view.h"

#include "core/game_manage.h"
#include "engine/ui/graphic.h"

namespace sixkeys {

void ShowItemIcon(const Ref<Node>& frame, const NewItemSilhouette& item) {
  constexpr float kBustZoom = 2;
  const Ref<Image> icon = frame->Find<Image>("Picture");
  icon->picture = Game().GetItemShowInfo(item).icon;
  icon->SetEnabled(static_cast<bool>(icon->picture));
  // Set for other items too, so a frame that showed a portrait returns to normal size.
  icon->node()->SetScale(item.Type == NewItemType::CardiacBoySkin ? kBustZoom : 1);
}

std::string NameAndCount(const NewItemSilhouette& item) {
  const std::string name = Game().GetItemShowInfo(item).name;
  return item.Num > 1 ? fmt::format("{}*{}", name, item.Num) : name;
}

}  // namespace sixkeys
