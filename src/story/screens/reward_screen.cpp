// A chapter's reward: paid once, as it is or doubled by an advertisement. The opener is answered exactly
// once.
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/tables.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace sixkeys {

class BillingInterfaceController : public Component, public RewardScreen {
  void ReceiveChpater(int chapterID) override {
    _curChapterID = chapterID;
    const LevelInfo& level = GameData_Def::Instance->GetLevelInfo(chapterID);
    title->SetText(fmt::format("第{}章 · {}", chapterID, level.Name));
    for (const NewItemSilhouette& item : level.ItemOutputs)
      if (item.Type >= NewItemType::CardiacValue && item.Type <= NewItemType::ItemPackage) AddRow(item);
  }

  // The page's last picture stays in sight below the veil, and so do its words where they are clear of the
  // card and of the girl cheering over it. A bubble that either would cover in part would read as part of the
  // card, so the words they touch are put away. The card is measured as it stands once open, not as its
  // opening tween starts it. Only a page in sight is looked at: the phone, put away beside the page, keeps
  // its header and the back arrow in it for the next time it is taken out.
  void StandOverPage() override {
    const Ref<Node> card = Find("Zoom_H_");
    const Vec2 opening = card->scale();
    card->SetScale(1);
    const Rect panel = ScreenRectOf(card), girl = ShownScreenRectOf(Find("Zoom_H_/Muzi"));
    card->SetScale(opening);
    for (const Ref<Node>& page : node()->parent()->Children()) {
      if (page == node() || !page->active()) continue;
      for (const Ref<Text>& text : page->GetAllInChildren<Text>()) {
        // A bubble or a caption: the box round the words, not a bare label or the page itself.
        const Ref<Node> words = text->node()->parent();
        if (words == page || !words->Get<Image>() || FadedOut(words)) continue;
        const Rect box = ShownScreenRectOf(words);
        if (box.Overlaps(panel) || box.Overlaps(girl)) words->SetActive(false);
      }
    }
  }

  static bool FadedOut(const Ref<Node>& node) {
    for (Ref<Node> above = node; above; above = above->parent())
      if (const Ref<AlphaGroup> group = above->Get<AlphaGroup>();
          group && group->enabled() && group->alpha() < 0.01f)
        return true;
    return false;
  }

  void AddRow(const NewItemSilhouette& item) {
    const ItemShowInfo shown = Game().GetItemShowInfo(item);
    const bool counted = IsCurrency(item.Type);
    const Ref<Node> row = Instantiate(counted ? _panel_Num_Name_pre : _panel_ExtraGain_pre, _contentPanel);
    row->Find<Image>("Image_bg/Image")->picture = shown.icon;
    if (!counted) return;
    row->Find<Text>("Image_bg/Text")->SetText(shown.name);
    row->Find<Text>("Image_bg/Num")->SetText(std::to_string(item.Num));
  }

  void Click_But_Receive() {
    if (closing_) return;
    ReceiveItems(false);
    Game().BuriedPointFunc(304);
  }

  void Click_But_Double() {
    if (closing_) return;
    Game().BuriedPointFunc(305);
    Game().RequestToOpenAd(Own(&BillingInterfaceController::DoubleCallback), node(),
                           ADSpaceType::ADSpace_ChapterEnd);
  }

  void DoubleCallback(bool watched) {
    if (watched && !closing_) ReceiveItems(true);
  }

  void ReceiveItems(bool isDouble) {
    _callbackSuccess = true;
    Game().CompleteLevelReceiveItems(Own(&BillingInterfaceController::CloseSelf), _curChapterID, isDouble);
  }

  void Click_But_Close() { CloseSelf(); }
  void Click_But_CloseUI() { OutUI(); }
  void Click_But_ActiveCloseBut() {
    Delay(1, [this] { _button_Close->SetActive(true); });
  }

  void CloseSelf() {
    if (std::exchange(closing_, true)) return;
    const Ref<Tweener> close = Tweener::WithId(Find("Zoom_H_"), "3");
    close->on_complete.Add(Own(&BillingInterfaceController::PlayCloseAnimEnd));
    close->Restart();
  }

  void PlayCloseAnimEnd() {
    if (_callbackSuccess) {
      // The chapter just read, rather than a gift that most chapters do not give.
      Game().OpenInsufficientInterface(
          2, node()->parent(), Own(&BillingInterfaceController::OutUI),
          Picture::Named(fmt::format("ChapterTransitionPage/chapters/card_{}", _curChapterID)));
    } else {
      Delay(0.2f, &BillingInterfaceController::OutUI);
    }
  }

  void OutUI() {
    SetActive(false);
    Destroy(node());
    std::exchange(ReceiveItemsCallback, {})(_callbackSuccess);
  }

  Template _panel_ExtraGain_pre, _panel_Num_Name_pre;
  Ref<Node> _contentPanel, _button_Close;
  Ref<Text> title;
  FIELDS(_panel_ExtraGain_pre, _panel_Num_Name_pre, _contentPanel, _button_Close, title);
  METHODS(Click_But_Receive, Click_But_Double, Click_But_Close, Click_But_CloseUI, Click_But_ActiveCloseBut);

  int _curChapterID = 0;
  bool _callbackSuccess = false, closing_ = false;
};
COMPONENT(BillingInterfaceController, Component);

}  // namespace sixkeys
