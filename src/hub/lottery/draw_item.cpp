/*
 * Lights a cell by the alpha of its mark and the colour of its text. Light switches both at once,
 * while CloseSelect resets the text and lets the mark fade.
 */
#include "hub/lottery/draw_item.h"

#include "core/audio.h"
#include "core/game_manage.h"
#include "hub/popups/item_view.h"

namespace sixkeys {
namespace {

const Color kInk = Color::Hex(0x5a3f47), kLit = Color::Hex(0xffffff);

}  // namespace

COMPONENT(DrawItem, Component);

void DrawItem::SetItemData(NewItemSilhouette itemData) {
  _data = itemData;
  ShowItemIcon(_itemImage, _data);
  _itemText->SetText(NameAndCount(_data));
  RefreshCorner();
}

void DrawItem::RefreshCorner() { _corner->SetActive(Game().WhetherItemAlreadyOwned(_data)); }

void DrawItem::Light(bool on) {
  // A fade left from CloseSelect would otherwise go on dimming the mark.
  KillTweens(_itemMark);
  _itemMark->color.a = on ? 1 : 0;
  _itemText->color = on ? kLit : kInk;
}

void DrawItem::Select(bool isSelect) {
  if (isSelect) PlayEffect(EffectSoundType::ZhuanPan);
  Light(isSelect);
}

void DrawItem::CloseSelect() {
  _itemText->color = kInk;
  TweenFade(_itemMark, 0, 0.5f);
}

Routine DrawItem::EndSelect() {
  // Odd phases are lit, so after six phases, 1.2 seconds, it ends lit.
  for (int phase = 0; phase < 6; ++phase) {
    Light(phase % 2 == 1);
    co_await Seconds(0.2f);
  }
}

}  // namespace sixkeys
