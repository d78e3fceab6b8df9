// The affection window: points are handed out on a copy, which is saved when the window closes.
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/tables.h"
#include "engine/engine.h"

namespace sixkeys {

// Giving a point moves it from `_availableHeartbeat` to a lead in `_currentHeartbeatDic`, so their
// sum stays the same while the window is open. Neither reaches the save before `OutBtnClick` hands
// over both together.
class Heartbeat : public Component {
  struct Slot {
    const char* path;
    int lead;
  };
  // The items do not stand in the order of the leads' numbers: the first is lead 2.
  static constexpr Slot kSlots[] = {{"Bg/ItemOne", 2}, {"Bg/ItemTwo", 1}, {"Bg/ItemTherr", 3}};

  void OnCreated() override {
    Game().BuriedPointFunc(300);
    Find<Button>("Bg/Out")->on_click.Set(Own(&Heartbeat::OutBtnClick));
    // Both copies are taken before the loop below, where `SetData` reads the leads' points.
    _currentHeartbeatDic = Game().ArchiveData.CardiacData;
    SetAvailableHeartbeat(Game().EncryptedData().CanUseCardiacValue);
    // The window comes up under the finger that opened it, and a quick double tap would give a point that
    // cannot be taken back.
    for (const Slot slot : kSlots) {
      const Ref<Button> plus = Find(slot.path)->Find<Button>("Button");
      plus->on_click.Set(Own([this, slot] { Plus(slot); }));
      plus->HoldTaps();
      SetData(slot);
    }
  }

  void SetAvailableHeartbeat(int points) {
    _availableHeartbeat = points;
    Find<Text>("Bg/ShengYu/Value")->SetText(std::to_string(points));
    for (const Slot slot : kSlots) {
      const Ref<Button> plus = Find(slot.path)->Find<Button>("Button");
      // This is what keeps the count from going below zero, as `Plus` does not check. When the
      // last point is given, 1 becomes 0 and all three buttons go off.
      plus->SetEnabled(points > 0);
      plus->Find("Image")->SetActive(points <= 0);
    }
  }

  void Plus(Slot slot) {
    Game().BuriedPointFunc(321);
    ++_currentHeartbeatDic[slot.lead];
    SetAvailableHeartbeat(_availableHeartbeat - 1);
    SetData(slot);
  }

  void SetData(Slot slot) {
    const int points = _currentHeartbeatDic[slot.lead];
    const CardiacValueCharacterInfo& lead = GameData_Def::Instance->GetCardiacValueCharacterInfo(
        static_cast<CardiacValueCharacterType>(slot.lead));
    const Ref<Node> item = Find(slot.path);
    item->Find<Text>("Button/Text")->SetText(std::to_string(points));
    // Drawn anew at each call, so a lead may say something else after every point.
    item->Find<Text>("Text")->SetText(GetShowText(lead));
    const Ref<Image> portrait = item->Find<Image>("Image");
    portrait->picture = GetSpriteIcon(lead, points);
    // With no icon for these points the image is turned off instead of standing there without a
    // picture.
    portrait->SetEnabled(static_cast<bool>(portrait->picture));
    if (portrait->picture) portrait->SetNativeSize();
  }

  static std::string GetShowText(const CardiacValueCharacterInfo& lead) {
    const List<std::string>& lines = lead.CardiacValuerDialogues;
    return lines.empty() ? "……" : lines[Random().Integer(0, lines.count())];
  }

  // That of the last range that holds the points, or his newest skin in its place.
  static Picture GetSpriteIcon(const CardiacValueCharacterInfo& lead, int points) {
    // -1 means he has no skin. A skin replaces only the icon of a range that matched: points
    // outside all ranges still give an empty picture. Where ranges 0 to 50 and 50 to 100 meet, 50
    // takes the later one.
    const int skin = Game().GetLatestCardiacBoySkinID(lead.Type);
    Picture icon;
    for (const CardiacValueInfo& range : lead.IconCondition)
      if (range.MinNum <= points && points <= range.MaxNum)
        icon = GameData_Def::Instance->GetItemIconInfo(skin == -1 ? range.IconID : skin).ShowIcon;
    return icon;
  }

  void OutBtnClick() {
    Map<int, int> given;
    for (const int lead : {1, 2, 3}) given[lead] = _currentHeartbeatDic[lead];
    // The window stays up until `UploadDataSuccessfully` is called back; only that closes it.
    Game().UpdatePlayerCardiacValueToLocal(Own(&Heartbeat::UploadDataSuccessfully), given,
                                           _availableHeartbeat);
  }

  void UploadDataSuccessfully() {
    Destroy(node());
    // Comes after the save, so that the home screen can show the new numbers.
    HomeScreen::Current->ShowPetalAndCardiacValue();
  }

  int _availableHeartbeat = 0;
  Map<int, int> _currentHeartbeatDic;
};
COMPONENT(Heartbeat, Component);

}  // namespace sixkeys
