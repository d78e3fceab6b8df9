/*
 * Builds the side-story list, sells the priced entries and shows the chosen one in a viewer. A row
 * keeps its own copy of the story data and calls the shared screen for windows and viewer. A
 * purchase runs from the row's OpenUnlockWindow to Offer, waits in itemAction for the confirm
 * button, and comes back to the row's Unlock, which ends in Success or Fail. As itemAction holds
 * one callback, only the latest offer can be confirmed.
 */
#include "story/screens/side_stories.h"

#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "core/roles.h"

namespace sixkeys {
namespace {

constexpr int kChatKind = 1;

bool HasPrice(const FanwaiData& story) {
  return story.ItemType == NewItemType::CardiacValue || story.ItemType == NewItemType::Petal;
}

void ShowPrice(const Ref<Node>& tag, const FanwaiData& story) {
  tag->SetActive(true);
  tag->Find<Text>("Value")->SetText(std::to_string(story.Value));
}

}  // namespace

// One story in the list.
class FanwaiItem : public Component {
 public:
  // Picks the row's button by type: a free story gets its mark and the watch button, an
  // advertisement or bought story the watch button alone, and an unbought priced one its price.
  // Any other type gets no button.
  void Init(const FanwaiData& story, const Ref<Fanwai>& screen) {
    data = story;
    fanwai = screen;
    node()->name = fmt::format("Story{}", data.Id);
    title->SetText(data.Name);
    about->SetText(data.Desc);
    const std::string picture = "Fanwai/Icon/" + data.IconName;
    if (Picture::Exists(picture)) icon->picture = Picture::Named(picture);

    if (data.ItemType == NewItemType::None) {
      free_mark->SetActive(true);
      watch->SetActive(true);
    } else if (data.ItemType == NewItemType::AD ||
               (HasPrice(data) && GameDataController::IsUnlockFanWai(data.Id))) {
      watch->SetActive(true);
      node()->SendToBack();
    } else if (HasPrice(data)) {
      ShowPrice(PriceButton(), data);
    }
  }

 private:
  Ref<Node> PriceButton() const { return data.ItemType == NewItemType::Petal ? for_petals : for_affection; }

  // `id` is one less than the window's place in `popup`: 2 opens kPrice and is followed by an
  // offer, while 0 opens kTooFewPetals without one.
  void OpenUnlockWindow(int id) {
    fanwai->OpenWindow(id + 1);
    Game().BuriedPointFunc(706, data.Name);
    if (id + 1 == Fanwai::kPrice) fanwai->Offer(data, icon->picture, Own(&FanwaiItem::Unlock));
  }

  void Unlock() {
    Game().BuriedPointFunc(702, data.Name);
    Game().UnlockFanWai(Own(&FanwaiItem::Success), Own(&FanwaiItem::Fail), data.Id, data.ItemType, data.Value,
                        fanwai->node());
  }

  // Init is not run again, so the row swaps its own buttons here, and the screen redraws the
  // balances before the story opens.
  void Success() {
    Game().BuriedPointFunc(703, data.Name);
    fanwai->CloseWindows();
    PriceButton()->SetActive(false);
    watch->SetActive(true);
    fanwai->UpdateUI();
    Watch();
  }

  void Fail() {
    Game().BuriedPointFunc(704, data.Name);
    // Hidden at once, not closed: the end of a closing tween would hide the window opened next as
    // well.
    fanwai->HideWindows();
    if (data.ItemType == NewItemType::Petal) fanwai->OpenWindow(Fanwai::kTooFewPetals);
    if (data.ItemType == NewItemType::CardiacValue) fanwai->OpenWindow(Fanwai::kTooLittleAffection);
  }

  void Watch() {
    fanwai->OpenViewer(data.Name);
    const Ref<Node> story = fanwai->Place(fmt::format("Fanwai/{}", data.Id));
    if (!story) return;
    if (data.FanwaiType == kChatKind) {
      const Ref<FanwaiChat> chat = story->Find<FanwaiChat>("");
      // Set right after the chat is placed, because its OnStarted picks its rows by `id`.
      chat->id = data.OptionFanwaiType;
      chat->fanwai = fanwai;
    }
    Game().BuriedPointFunc(705, data.Name);
  }

  Ref<Text> title, about;
  Ref<Image> icon;
  Ref<Node> free_mark, for_affection, for_petals, watch;
  FIELDS(title, about, icon, free_mark, for_affection, for_petals, watch);
  METHODS(OpenUnlockWindow, Watch);

  Ref<Fanwai> fanwai;
  FanwaiData data;
};
COMPONENT(FanwaiItem, Component);

COMPONENT(Fanwai, Component);

void Fanwai::OnCreated() {
  UpdateUI();
  const List<int> listed = GameDataController::ListedFanWai();
  for (const FanwaiData& story : GameData_Def::Instance->GetFanwaiData()) {
    if (GameDataController::ShowFanWai.empty()) Log("数据获取0;Fanwai");
    if (listed.Contains(story.Id)) Instantiate<FanwaiItem>(item, spawnTransform)->Init(story, this);
  }
  if (GameDataController::HasUnseenFanWai()) Game().SaveOpenFanWai();
}

void Fanwai::UpdateUI() {
  petal->SetText(std::to_string(Game().EncryptedData().PetalNum));
  cardiacValue->SetText(std::to_string(Game().EncryptedData().CanUseCardiacValue));
}

// A window comes up where the finger has just tapped, and a quick double tap would close it unread, on the
// veil or on its own button.
void Fanwai::OpenWindow(int window) {
  popup[kVeil]->SetActive(true);
  popup[window]->SetActive(true);
  Tweener::WithId(popup[window], "1")->Restart();
  for (const int part : {kVeil, window}) HoldTapsIn(popup[part]);
}

// Dropping the offer first keeps a late tap on the confirm button from buying. Windows already
// hidden or closing are passed over, so a repeated call does not start their tweens again.
void Fanwai::CloseWindows() {
  itemAction = {};
  for (const Ref<Node>& window : popup) {
    const Ref<Tweener> close = Tweener::WithId(window, "3");
    if (close && window->active() && !close->playing()) close->Restart();
  }
}

void Fanwai::HideWindows() {
  for (const Ref<Node>& window : popup) window->SetActive(false);
}

void Fanwai::Offer(const FanwaiData& story, const Picture& icon, Action unlock) {
  // The one price window serves every priced story, so the row used by an earlier offer must go
  // first.
  for (const Ref<Node>& row : unlockValue) row->SetActive(false);
  if (!HasPrice(story)) return;
  ShowPrice(unlockValue[story.ItemType == NewItemType::Petal ? 1 : 0], story);
  popup[kPrice]->Find<Text>("Desc")->SetText(story.Desc);
  popup[kPrice]->Find<Text>("Image/Name")->SetText(story.Name);
  popup[kPrice]->Find<Image>("Icon/Icon")->picture = icon;
  itemAction = std::move(unlock);
}

// A second tap while the window closes would be refused, and told that she has too little.
void Fanwai::Unlock() {
  if (!itemAction) return LogWarning("番外解锁委托丢失");
  // Emptied before it runs, so one offer makes one purchase request, and the callback may clear
  // itemAction itself.
  std::exchange(itemAction, {})();
}

void Fanwai::OpenViewer(const std::string& title) {
  view->SetActive(true);
  view->Find<Text>("Top/Title/Text")->SetText(title);
}

Ref<Node> Fanwai::Place(const std::string& path) {
  const Template story(path);
  if (!story.Exists()) return {};
  // An ending replaces its chat as currentView, so Back destroys the ending; the chat destroys
  // itself after its fade.
  return currentView = Instantiate(story, viewTransform);
}

void Fanwai::Back() {
  Destroy(currentView);
  view->SetActive(false);
  // The list's own back button lies under the finger, and a quick double tap would leave the side stories
  // too.
  Find<Button>("Back")->HoldTaps();
}

void Fanwai::Close() {
  SetActive(false);
  Game().EnterHouseUI();
  // The home page stayed open underneath, with the counts from before any purchase.
  HomeScreen::Current->ShowPetalAndCardiacValue();
  Destroy(node());
}

}  // namespace sixkeys
