// A housemate's social feed. Its first posts are free; the rest open in tiers, for petals or an
// advertisement.
#include "core/game_manage.h"
#include "core/tables.h"
#include "engine/engine.h"

namespace sixkeys {

// Sits on a post that tells of something in a chapter: it shows only once that chapter is completed, whatever
// tier it lies in.
class FeedPost : public Component {
 public:
  int after = 0;
  FIELDS(after);
};
COMPONENT(FeedPost, Component);

class Moments : public Component {
  void OnStarted() override { RefreshUnlockBar(); }
  void OpenUnlockMenu() { unlockMenu->SetActive(true); }

  // The chat's own back button lies under the finger, and a quick double tap would leave the chat too.
  void OnClick_Return() {
    const Vec2 finger = ScreenRectOf(Find("Header/Back")).centre();
    SetActive(false);
    for (Node* under = HitTest(finger).get(); under; under = under->raw_parent()) {
      if (const Ref<Button> button = under->Get<Button>()) {
        button->HoldTaps();
        break;
      }
    }
    Destroy(node());
  }

  void UnlockComment(int unlockType) {
    unlockMenu->SetActive(false);
    Game().BuriedPointFunc(318);
    const Callback<bool> answer = Own([=, this](bool success) {
      if (success) return RefreshUnlockBar();
      // A failed advertisement has a notice of its own.
      if (unlockType != GameManage::kUnlockByAdvertisement) Game().OpenInsufficientInterface(1, node());
    });
    Game().UnlockFriendCircle(type, answer, node(), unlockType);
  }

  void RefreshUnlockBar() {
    const int unlocked = Game().GetFriendCircleUnlockValue(type);
    RefreshComment(unlocked);
    const List<FriendCircleInfo>& tiers = GameData_Def::Instance->GetFriendCircleUnlockInfo(type).UnlockInfo;
    const auto next = std::ranges::find_if(tiers, [=](const auto& tier) { return tier.Max > unlocked; });
    unlockTopBar->SetActive(next != tiers.end());
    if (next != tiers.end()) Offer(*next);
  }

  void Offer(const FriendCircleInfo& tier) {
    const bool in_reach = tier.ComChapter <= Game().ArchiveData.comChapter;
    unlockTopBar->Find<Button>("Button")->interactable = in_reach;
    const Ref<Text> hint = unlockTopBar->Find<Text>("Button/Text");
    hint->SetActive(!in_reach);
    unlockTopBar->Find("Note")->SetActive(in_reach);
    hint->SetText(
        fmt::format("通关章节“{}”可解锁哦~", GameData_Def::Instance->GetLevelInfo(tier.ComChapter).Name));
    unlockMenu->Find<Text>("Image/GameObject/Image/huabanjiesuo/Image/Text")
        ->SetText(fmt::format("x {}", tier.ConsumptionPetalNum));
  }

  void RefreshComment(int length) {
    for (int post = 0; post < std::min(length, comment.count()); ++post) comment[post]->SetActive(true);
    for (const Ref<Node>& post : comment) {
      const Ref<FeedPost> told = post->Get<FeedPost>();
      if (told && told->after > Game().ArchiveData.comChapter) post->SetActive(false);
    }
  }

  CharacterType type = CharacterType::Character_None;
  Ref<Node> unlockTopBar, unlockMenu;
  List<Ref<Node>> comment;  // The posts.
  FIELDS(type, unlockTopBar, unlockMenu, comment);
  METHODS(OpenUnlockMenu, UnlockComment, OnClick_Return);
};
COMPONENT(Moments, Component);

}  // namespace sixkeys
