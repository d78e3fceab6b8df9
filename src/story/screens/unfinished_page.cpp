// The to-be-continued page after the last chapter. An iPhone asks for a rating until one has been given.
#include "core/game_manage.h"
#include "core/roles.h"
#include "engine/device/device.h"

namespace sixkeys {

class Chapter_UnfinishedManager : public Component, public ChapterDirector {
  static bool HasStoreReviews() { return TheDevice().platform() == Platform::kIPhone; }

  void NotifyOpenUI() override {
    UnfinishedUI->SetActive(true);
    if (HasStoreReviews() && !Game().ArchiveData.isScore) OpenScoringPopupUI();
  }

  void OpenScoringPopupUI() { ScoringPopupUI->SetActive(true); }
  void NotToScore() { ScoringPopupUI->SetActive(false); }

  void GoToScore() {
    ScoringPopupUI->SetActive(false);
    if (!HasStoreReviews()) return;
    TheDevice().OpenWebPage(BuildSetting("ReviewPageURL"));
    Game().SaveIsScore();
  }

  void Bt_BackHone(Ref<Node> obj) { Game().GoHomeFrom(obj); }

  Ref<Node> UnfinishedUI, ScoringPopupUI;
  FIELDS(UnfinishedUI, ScoringPopupUI);
  METHODS(OpenScoringPopupUI, GoToScore, NotToScore, Bt_BackHone);
};
COMPONENT(Chapter_UnfinishedManager, Component);

}  // namespace sixkeys
