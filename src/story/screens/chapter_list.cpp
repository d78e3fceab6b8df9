// The chapter list: starts a chapter from its beginning, or collects a reward that was left behind.
#include "core/audio.h"
#include "core/game_manage.h"
#include "core/manager/chapter_scenes.h"
#include "core/roles.h"
#include "engine/engine.h"

namespace sixkeys {

class ChapterUI : public Component {
  static constexpr float kCardPitch = 380;
  // How far the list ends past the last card, for the reward badge that stands out on its right (the
  // template's content is this much wider than its cards need).
  static constexpr float kRoomPastLastCard = 90;

  void OnEnabled() override { InitShowLoc(); }
  void OnStarted() override { Init(); }

  void Init() {
    const int completed = Game().ArchiveData.comChapter;
    const bool all_open = GetChannelName() == "qudao";
    for (int chapter = Game().GetMaxOpenChapter(); chapter >= 1; --chapter) {
      OpenChapter(chapter, all_open || chapter <= completed + 1);
      UpdateReceiveItemsDisplay(chapter);
    }
    InitShowLoc();
  }

  void OpenChapter(int chapter, bool open) {
    const Ref<Node> card = ContentList->Find(fmt::format("Chapter{}", chapter));
    card->SetActive(true);
    const Ref<Button> button = card->Find<Button>("Bt_Chapter");
    // A locked card has a look of its own, and should not pale as well.
    button->interactable = button->feedback = open;
    if (const Ref<Node> lock = card->TryFind("Bt_Chapter/Image_disabled")) lock->SetActive(!open);
  }

  void UpdateReceiveItemsDisplay(int chapter) {
    const std::string path = fmt::format("Chapter{}/Button_Receive", chapter);
    const Ref<Button> collect = ContentList->TryFind<Button>(path);
    if (!collect) return Log("路径不存在！！！+{}", path);
    const bool collected = ChapterWhetherToReceive(chapter);
    collect->SetActive(collected || chapter <= Game().ArchiveData.comChapter);
    collect->interactable = !collected;
    collect->Find<Animator>("Image_heart")->SetEnabled(!collected);
    collect->Find("Waiting")->SetActive(!collected);
    collect->Find("Collected")->SetActive(collected);
  }

  static bool ChapterWhetherToReceive(int chapterNum) {
    return Game().ArchiveData.ReceivedLevels.Contains(chapterNum);
  }

  void InitShowLoc() { ContentList->SetLocalPosition({StartX(), ContentList->local_position().y}); }

  // Brings the current chapter's card to the middle of a phone.
  static float StartX() {
    const int last = Game().GetMaxOpenChapter();
    const int current = std::min(Game().ArchiveData.curChapter, last);
    if (current < 3) return 0;
    const float offset =
        current == last ? (current - 3) * -kCardPitch - kRoomPastLastCard : (current - 2) * -kCardPitch;
    Log("初始化章及起始位置 locX = {}", offset);
    const Vec2 screen = ScreenSize();
    return offset - (screen.y / screen.x >= 1.775f ? kDesignScreen.x / 2 : std::floor(screen.x / 2));
  }

  void ChapterClick(int num) {
    PlayEffect(EffectSoundType::ZHUBAN);
    if (num <= 0) return;
    Game().isNeedReset = true;
    if (Game().MessageUI) Game().MessageUI->Send("ReInit");
    num <= kLastSteppedChapter ? Game().EnterStep(num, 1) : Game().NotifyOpen_Chapter(num, true);
    HideSelf();
  }

  void CompleteLevelReceiveItems(int chapterNum) {
    Game().OpenBillingInterface(chapterNum, Own([=, this] { UpdateReceiveItemsDisplay(chapterNum); }),
                                node()->parent());
  }

  void Click_But_Return() {
    Game().EnterHouseUI();
    HomeScreen::Current->OpenPetEnterButton();
    HomeScreen::Current->OpenPetGuide();
    HideSelf();
  }

  // By the logout's way, which ends on the start screen.
  void StartNewGame() {
    Game().LogoutAccount();
    HideSelf();
  }

  void Click_UnlockLevel() {
    PlayEffect(EffectSoundType::ZHUBAN);
    Instantiate(LevelUnlockTips_Pre, node()->parent());
  }

  void HideSelf() {
    SetActive(false);
    Destroy(node());
  }

  Template LevelUnlockTips_Pre;
  Ref<Node> ContentList;
  FIELDS(LevelUnlockTips_Pre, ContentList);
  METHODS(ChapterClick, CompleteLevelReceiveItems, Click_But_Return, StartNewGame, Click_UnlockLevel);
};
COMPONENT(ChapterUI, Component);

// Says why a card is locked, and goes by itself.
class LevelUnlockTips : public Component {
  void OnStarted() override { Destroy(node(), WaitTime); }

  float WaitTime = 2;
  FIELDS(WaitTime);
};
COMPONENT(LevelUnlockTips, Component);

// On a scroll bar: shows a node the first time the bar is at or below a value.
class ScrollCheck : public Component {
  void OnUpdate() override {
    if (runTime > 0 || Get<Scrollbar>()->value() > setValue) return;
    show->SetActive(true);
    ++runTime;
  }

  Ref<Node> show;
  float setValue = 0;
  int runTime = 0;
  FIELDS(show, setValue);
};
COMPONENT(ScrollCheck, Component);

}  // namespace sixkeys
