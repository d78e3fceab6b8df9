// How the hub shows an item.
#pragma once

#include <string>

#include "core/items.h"
#include "engine/scene/node.h"

namespace sixkeys {

// What GameManage::OpenInsufficientInterface takes; any other number means too few keys.
inline constexpr int kTooFewPetalsNotice = 1, kSuccessNotice = 2;

// `frame` is a Homepage/parts/ItemIcon. The icon fits it, but for a lead's portrait, which is cut to a bust.
void ShowItemIcon(const Ref<Node>& frame, const NewItemSilhouette& item);
// "花瓣*5", or the name alone for one.
std::string NameAndCount(const NewItemSilhouette& item);

}  // namespace sixkeys
