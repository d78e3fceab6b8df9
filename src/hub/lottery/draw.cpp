// The lottery screen. The core counts the draws and picks the cell; this runs the light to it, and stays
// locked from the draw until the prize has been paid.
#include "core/audio.h"
#include "core/config_data.h"
#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/rules/wheel.h"
#include "hub/lottery/draw_item.h"
#include "hub/lottery/po_up_box.h"

namespace sixkeys {
namespace {

constexpr int kFastLaps = 6;
constexpr float kFastStepSeconds = 0.05f, kSlowStepSeconds = 0.35f;

// The mark is the sign on a button that cannot be used, so it is switched opposite to
// interactable.
void Offer(const Ref<Button>& button, bool available) {
  button->interactable = available;
  button->Find("mark")->SetActive(!available);
}

// More draws used than the wheel gives, as a record written under another table holds, leave none.
void ShowDrawsLeft(const Ref<Button>& button, int draws) {
  button->Find<Text>("TipText/TipValue")->SetText(std::to_string(std::max(0, draws)));
}

// A tap leads through GetDrawResult to the core, whose answer starts Whirl and then opens the
// prize's panel in _poUpBox. _isDraw is the lock for all this: it goes off when the core has
// answered, or earlier for an ad, and RefreshCorner, called by the box after payment, sets it
// again.
class Draw : public Component {
  void OnCreated() override { Initial(); }

  void Initial() {
    _poUpBox->Initial(Own(&Draw::SetDraw), Own(&Draw::RefreshCorner));
    GetPrizeData(Game().GetLotteryNeedShowItems());
    // _isDraw starts out false, so the ExaminePlayData run within GetPrizeData has changed
    // nothing. The draw buttons are first set here.
    SetIsDraw(true);
    const bool in_review = GameDataController::IsApproved_All();
    _refreshButton->SetActive(!in_review);
    _refreshButtonTwo->SetActive(in_review);
    PlayBackground(EffectSoundType::ChouJiangYinyue);
    Start(ConfigData::WatchTheDate(Own(&Draw::ExaminePlayData)));
    // A prize left on its card when the game was closed is offered again. One that the tables do not name, as
    // a record from a later version may owe, would be shown as nothing and pay nothing: it stays owed in the
    // record, for the version that knows it, and the wheel opens as it is.
    const List<NewItemSilhouette>& owed = Game().UnclaimedLotteryPrizes();
    const auto named = std::ranges::find_if(
        owed, [](const NewItemSilhouette& prize) { return GameData_Def::Instance->RowOf(prize).ID != 0; });
    if (named != owed.end()) {
      // Locked just as after a draw, so paying this prize opens the wheel by the same way, through
      // RefreshCorner. Only the first prize found is shown.
      SetIsDraw(false);
      ShowPrize(*named);
    }
  }

  // The buttons are examined again along with the counts, because the petals decide whether the
  // first one is offered.
  void SetDraw() {
    _surplusPetal->SetText(std::to_string(Game().EncryptedData().PetalNum));
    _surpluskey->SetText(std::to_string(Game().EncryptedData().KeyNum));
    ExaminePlayData();
  }

  // An empty list leaves the wheel as it is.
  void GetPrizeData(List<NewItemSilhouette> ItemSilhouettes) {
    // Comes before the check for an empty list, so that the petals and keys shown are up to date
    // in either case.
    SetDraw();
    if (ItemSilhouettes.empty()) return Log("抽奖数据获取失败");
    for (const Ref<DrawItem>& cell : std::exchange(_drawItems, {})) DestroyNow(cell->node());
    for (const NewItemSilhouette& prize : ItemSilhouettes) {
      // The count is read before the new cell is added, so the first prize goes to _drawTra[0],
      // the second to _drawTra[1]. There must be a place for each prize.
      _drawItems.push_back(Instantiate<DrawItem>(_itemObj, _drawTra[_drawItems.count()]));
      _drawItems.back()->SetItemData(prize);
    }
  }

  // Both draw buttons are switched off first, and ExaminePlayData switches on those that have
  // something to offer. When locking, it returns at once and they stay off.
  void SetIsDraw(bool accepts_input) {
    _isDraw = accepts_input;
    for (const Ref<Button>& button : {_ruleButton, _myWarehouseButton, _outBtn, _refreshButton})
      button->interactable = accepts_input;
    Offer(_startButtonOne, false);
    Offer(_startButtonTwo, false);
    ExaminePlayData();
  }

  void ExaminePlayData() {
    if (!_isDraw) return;
    GameSaveData& archive = Game().ArchiveData;
    // Has to come before the counts are read, as it may change them in the archive.
    RenewDraws(archive, ConfigData::GetCurTime());
    const TurntableInfo& wheel = GameData_Def::Instance->GetTurntableInfo(0);
    // With FreeDailyTimes at 1, an empty list makes the next draw free; with one time in it the
    // button asks for petals.
    const bool free = archive.LastFreeDrawTimes.count() < wheel.FreeDailyTimes;
    ShowFirstButton(free, wheel.PetalExtractionTimes - archive.UsedPetalExtractionTimes,
                    wheel.ConsumptionPetalNum);
    const int ads_left = wheel.AdExtractionTimes - archive.UsedAdExtractionTimes;
    ShowDrawsLeft(_startButtonTwo, ads_left);
    Offer(_startButtonTwo, ads_left > 0);
  }

  // Keeps the kind of draw in _drawType, so that a tap asks for just what the button shows. For
  // petals, both a draw and the price are needed: at a price of 60, 59 petals leave the button
  // marked.
  void ShowFirstButton(bool free, int draws_left, int price) {
    _drawType = free ? DrawKind::kFree : DrawKind::kForPetals;
    _startButtonOne->Get<Image>()->picture = free ? _freeDrawBtn : _petalDrawBtn;
    _startButtonOne->Find("Label")->SetActive(free);
    _startButtonOne->Find("Icon")->SetActive(!free);
    _startButtonOne->Find("TipText")->SetActive(!free);
    _startButtonOne->Find<Text>("Icon/Text")->SetText(std::to_string(price));
    ShowDrawsLeft(_startButtonOne, draws_left);
    Offer(_startButtonOne, free || (draws_left > 0 && Game().EncryptedData().PetalNum >= price));
  }

  void StartBtnOneClick() { GetDrawResult(_drawType); }

  void StartBtnTwoClick() {
    // Without a network this method itself is handed over as the retry, so a retry passes through
    // all the checks again.
    if (!Game().CheckTheNetwork()) return Game().NoNetworkOperation(Own(&Draw::StartBtnTwoClick));
    // The retry may come when another draw has begun.
    if (!_isDraw) return;
    // Locked before the ad is asked for, so that no other draw can start while it runs.
    SetIsDraw(false);
    Game().BuriedPointFunc(309);
    Game().RequestToOpenAd(Own(&Draw::OpenAdCallback), node(), ADSpaceType::ADSpace_LotteryInterface);
  }

  // The lock is lifted whether or not the ad succeeded. After a success GetDrawResultCallback sets
  // it again; after a failure the wheel is simply open.
  void OpenAdCallback(bool isSucceed) {
    SetIsDraw(true);
    if (isSucceed) GetDrawResult(DrawKind::kAfterAd);
  }

  void GetDrawResult(DrawKind kind) {
    Game().StartLottery(static_cast<int>(kind),
                        Own([this, kind](int index) { GetDrawResultCallback(kind, index); }));
  }

  void GetDrawResultCallback(DrawKind kind, int index) {
    // -1 means that no draw took place. Nothing has been locked by then, so the wheel stays as it
    // was.
    if (index == -1) return Log("无法抽奖");
    ResetItem();
    SetIsDraw(false);
    Start(Whirl(index));
    // A draw after an ad was already counted at the tap, in StartBtnTwoClick.
    if (kind != DrawKind::kAfterAd) Game().BuriedPointFunc(kind == DrawKind::kFree ? 307 : 308);
    // Runs after the lock, so it shows the new counts without switching the draw buttons back on.
    SetDraw();
  }

  void ResetItem() {
    for (const Ref<DrawItem>& cell : _drawItems) cell->Select(false);
  }

  // With 8 cells and Index 3 there are 6 * 8 = 48 fast steps, 2.4 seconds in all. Then 3 slow
  // steps light cells 0, 1 and 2, and cell 3 is where the light stays. Whole laps come first so
  // that the slow steps begin at cell 0; for Index 0 there are none. Index must be that of a cell.
  Routine Whirl(int Index) {
    const int fast_steps = kFastLaps * _drawItems.count();
    for (int step = 0; step < fast_steps + Index; ++step) {
      const Ref<DrawItem> cell = _drawItems[step % _drawItems.count()];
      cell->Select(true);
      cell->CloseSelect();
      co_await Seconds(step < fast_steps ? kFastStepSeconds : kSlowStepSeconds);
    }
    const Ref<DrawItem> won = _drawItems[Index];
    won->Select(true);
    co_await won->EndSelect();
    SelectItem(won->_Data());
  }

  // Initial calls ShowPrize directly, so a prize that is offered again comes without this sound.
  void SelectItem(NewItemSilhouette data) {
    ShowPrize(data);
    PlayEffect(EffectSoundType::ChouZhong);
  }

  void ShowPrize(NewItemSilhouette data) {
    // Asked before the type, so an owned prize is exchanged for petals even if it is a RealThing.
    if (Game().WhetherItemAlreadyOwned(data)) {
      _poUpBox->OpenAmortizedPoUp(Game().ItemExchangePetals(data), data);
    } else if (data.Type == NewItemType::RealThing) {
      _poUpBox->OpenEntityPoUp(data);
    } else {
      _poUpBox->OpenSelectPoUp(data);
    }
  }

  // The box calls this once the prize is paid. Each cell is asked again, since the payment may
  // have made its prize an owned one.
  void RefreshCorner() {
    SetIsDraw(true);
    SetDraw();
    for (const Ref<DrawItem>& cell : _drawItems) cell->RefreshCorner();
  }

  void RefreshBtnClick() {
    Game().BuriedPointFunc(316);
    // The new list comes back through GetPrizeData, which rebuilds the cells.
    Game().RefreshTheTurntable(Own(&Draw::GetPrizeData), node());
  }

  void RuleBtnCilck() { _poUpBox->OpenRulePoUp(); }
  void MyWarehouseBtnClick() { _poUpBox->OpenWarehouse(); }

  void OutBtnClick() {
    if (const Ref<HomeScreen> home = HomeScreen::Current) {
      home->SetSummerFlaming();
      home->ShowPetalAndCardiacValue();
    }
    // Last, because it destroys the node that this component is on; nothing here may be used after
    // it.
    DestroyNow(node());
  }

  List<Ref<Node>> _drawTra;
  Ref<Text> _surplusPetal, _surpluskey;
  Ref<Button> _refreshButton, _startButtonOne, _startButtonTwo, _ruleButton, _myWarehouseButton, _outBtn;
  Ref<Node> _refreshButtonTwo;
  Template _itemObj;
  Ref<PoUpBox> _poUpBox;
  Picture _freeDrawBtn, _petalDrawBtn;
  List<Ref<DrawItem>> _drawItems;
  DrawKind _drawType = DrawKind::kFree;
  bool _isDraw = false;
  FIELDS(_drawTra, _surplusPetal, _surpluskey, _refreshButton, _startButtonOne, _startButtonTwo, _ruleButton,
         _myWarehouseButton, _outBtn, _refreshButtonTwo, _itemObj, _poUpBox, _freeDrawBtn, _petalDrawBtn);
  METHODS(StartBtnOneClick, StartBtnTwoClick, RefreshBtnClick, RuleBtnCilck, MyWarehouseBtnClick,
          OutBtnClick);
};
COMPONENT(Draw, Component);

}  // namespace
}  // namespace sixkeys
