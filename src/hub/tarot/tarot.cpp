// One tarot card a day. The deck is the list cached in the data folder; with none, the screen waits on its
// loading panel, from which the player can leave.
#include "core/config_data.h"
#include "core/game_manage.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "hub/tarot/tarot_load_image.h"
#include "services/save_image_to_album.h"
#include "story/photos/photo_taker.h"

namespace sixkeys {
namespace {

struct TarotInfo {
  int ID = 0;  // From 0.
  std::string Name;
  std::string Desc1, Desc2;  // Upright, and reversed.
  std::string ImageName, SourceName;
  FIELDS(ID, Name, Desc1, Desc2, ImageName, SourceName);
};

// Runs on the reading thread. A missing file counts as "[]" and gives an empty deck without a log
// line; text that cannot be parsed is logged and gives an empty deck too.
List<TarotInfo> CachedDeck(const std::string& path) {
  const std::optional<std::string> text = ReadFile(path);
  try {
    return FromValue<List<TarotInfo>>(ParseJson(text.value_or("[]")));
  } catch (const std::exception& error) {
    LogError("the tarot's deck cannot be read: {}", error.what());
    return {};
  }
}

// A free function, so the write depends on nothing in the page, which may be closed meanwhile. An
// empty capture leaves the earlier file alone.
void KeepCopy(Picture card) {
  if (card) WritePngInBackground(TheDevice().DataFolder() + "/Tarot.png", card.Read(), {});
}

class Tarot : public Component {
  // The deck is read on another thread, so that a slow disk holds no frame as the page opens.
  void OnStarted() override {
    ReadInBackground([path = PathTools::GetTarotOutPath() + "/TarotData.json"] { return CachedDeck(path); },
                     Own([this](List<TarotInfo>& deck) { CallBack_GetTarotData(true, std::move(deck)); }));
  }

  void CallBack_GetTarotData(bool bIsLocal, List<TarotInfo> tarot) {
    // Returning before OnReset leaves the loading panel as it is, and also keeps the draw below
    // from running on a deck of no cards.
    if (tarot.empty()) return Log("没有获取到塔罗牌数据");
    if (bIsLocal) Log("存在缓存的塔罗牌数据");
    tarotList = std::move(tarot);
    OnReset();
  }

  void OnReset() {
    _Panel->SetActive(true);
    _LoadingPanel->SetActive(false);
    // Asked once and kept, because today's draw is saved before ShowSide needs the answer.
    const bool new_day = Game().IsTipsOpenTarotCard();
    if (new_day) {
      // The number drawn is used as an ID and not as a position, so the IDs must run from 0
      // without gaps: ten cards need 0 to 9.
      const int id = Random().Integer(0, tarotList.count());
      Game().SaveTarotCardData(id, Random().Integer(0, 2) == 0, ConfigData::GetCurTimeShow());
    }
    // A card drawn just now lies face down until it is turned; when the page is opened again that
    // day, it starts face up.
    ShowSide(!new_day);
    // Looked up afresh in both cases, so a new draw and a saved one take the same path. If the
    // deck has no card with the saved ID, the texts and picture stay untouched.
    const auto card = std::ranges::find(tarotList, Game().ArchiveData.TarotCardID, &TarotInfo::ID);
    if (card != tarotList.end()) ShowCard(*card, Game().ArchiveData.isPositive);
  }

  void ShowSide(bool face_up) {
    _Card_Front->SetActive(face_up);
    _Card_Back->SetActive(!face_up);
    _Button_TurnCard->SetActive(!face_up);
    _Button_BG->SetActive(face_up);
    for (const Ref<Node>& button : {_Button_Download, _Button_Share})
      button->SetActive(face_up && Game().IsOpenTarot);
  }

  void ShowCard(const TarotInfo& card, bool upright) {
    _Card_Front_Image_Positive->SetActive(upright);
    _Card_Front_Image_Inverse->SetActive(!upright);
    _Card_Front_NameObject_Text->SetText(card.Name);
    _Card_Front_DescObject_Text->SetText(upright ? card.Desc1 : card.Desc2);
    // Half turns about y and z add up to a half turn about x: top and bottom change places, while
    // left and right stay.
    _Card_Front_ImageObject->node()->SetRotation(upright ? Vec3{} : Vec3{0, 180, 180});
    _Card_Front_ImageObject->SetData(card.ImageName, card.SourceName, PathTools::GetTarotOutPath());
  }

  // The button goes first, so a second tap cannot restart the turn. The clip's event then calls
  // AnimEvent_TurnCardEnd; the front was already filled by ShowCard, so only the sides need
  // switching.
  void OnClick_TurnCard() {
    _Button_TurnCard->SetActive(false);
    Get<Animator>()->Play("TurnCard");
  }

  void AnimEvent_TurnCardEnd() { ShowSide(true); }

  void OnClick_BG() {
    SetActive(false);
    Destroy(node());
  }

  // Take comes before the Share or Download that the callers ask of the returned camera, and
  // KeepCopy receives the same capture for the data folder.
  Ref<PhotoTaker> CaptureCard() {
    const Ref<PhotoTaker> camera = Get<PhotoTaker>();
    camera->Take(Unowned(&KeepCopy));
    return camera;
  }
  void ShareTarot() { CaptureCard()->Share(); }
  // A quick double tap would put the card in the gallery twice.
  void DownloadTarot() {
    _Button_Download->Get<Button>()->HoldTaps();
    CaptureCard()->Download();
  }

  Ref<TarotLoadImage> _Card_Front_ImageObject;
  Ref<Text> _Card_Front_NameObject_Text, _Card_Front_DescObject_Text;
  Ref<Node> _Card_Front_Image_Positive, _Card_Front_Image_Inverse, _Panel, _LoadingPanel;
  Ref<Node> _Card_Front, _Card_Back, _Button_TurnCard, _Button_Download, _Button_Share, _Button_BG;
  List<TarotInfo> tarotList;
  FIELDS(_Card_Front_ImageObject, _Card_Front_NameObject_Text, _Card_Front_DescObject_Text,
         _Card_Front_Image_Positive, _Card_Front_Image_Inverse, _Panel, _LoadingPanel, _Card_Front,
         _Card_Back, _Button_TurnCard, _Button_Download, _Button_Share, _Button_BG);
  METHODS(OnClick_TurnCard, AnimEvent_TurnCardEnd, OnClick_BG, ShareTarot, DownloadTarot);
};
COMPONENT(Tarot, Component);

}  // namespace
}  // namespace sixkeys
