/*
 * Chooses which of four pop-ups under one root node stands before a chapter. `Initial` reads the
 * chapter's need, wires the buttons and fills in the texts, then opens the plain entry, the route
 * choice or a shortfall. Entry and route choice both end in `EneterChapter`, which measures
 * affection at the tap and either loads the chapter or opens a shortfall. The buttons of a
 * shortfall go home first and open a screen from there.
 */
#include "story/screens/affection_gate.h"

#include "core/game_manage.h"
#include "core/roles.h"
#include "story/tools/affection_queries.h"

namespace sixkeys {
namespace {

// Asked of a lead before his route button works, apart from the chapter's own `need_`.
constexpr int kRoutePoints = 180;
// By the lead's number; 0 is the route without one.
constexpr std::array kRouteButtons{"Four/Mu", "Four/Zhuo", "Four/Yao", "Four/Bai"};

// The others count all affection together, given or not.
bool NeedsOneLead(int chapter) { return chapter == 50 || chapter == SysDefine::GateChapter; }

}  // namespace

void HeartbeatPopover::Initial(const Ref<Node>& tra, std::string ChapterName, int chapterNum) {
  transform = tra;
  _chapterName = std::move(ChapterName);
  _chapterNum = chapterNum;
  // Must be read before the texts are made and the checks run, as they all use it.
  need_ = SysDefine::GetAllLevelUnlock(chapterNum).NeedCardiacValue;
  WireButtons();
  InitialShowText();
  ShowCardiacValue();
  transform->SetActive(true);

  // Only the gate chapter is measured before a pop-up opens; for the others the check waits for
  // the tap in One.
  if (chapterNum != SysDefine::GateChapter) return OpenPopUp("One");
  if (!GameTools::IsReachTheStandard(need_)) return OpenShortfall();
  InitialFourPopUp();
  OpenPopUp("Four");
}

template <class Function>
void HeartbeatPopover::OnTap(std::string_view button, Function function) {
  // The callbacks hold a bare `this`, and this class is no component, so the root node owns them.
  transform->Find<Button>(button)->on_click.Set(transform->Own(function));
}

void HeartbeatPopover::WireButtons() {
  // Makes a handler from a method of the home screen. `HomeScreen::Current` is looked up at the
  // tap, after `OutHouse`, and not when the buttons are wired.
  const auto by_way_of_home = [this](void (HomeScreen::*entry)()) {
    return [this, entry] {
      OutHouse();
      (*HomeScreen::Current.*entry)();
    };
  };
  OnTap("One/Button", [this] { EneterChapter(); });
  OnTap("One/OutButton", [this] { OutHouse(); });
  OnTap("Two/ButtonBox/ButtonOne", by_way_of_home(&HomeScreen::Click_but_CheckIn));
  OnTap("Two/ButtonBox/ButtonTwo", by_way_of_home(&HomeScreen::OpenChouJiang));
  OnTap("Two/ButtonBox/ButtonTherr", by_way_of_home(&HomeScreen::Click_But_Chapter));
  OnTap("Therr/Button", by_way_of_home(&HomeScreen::Click_But_CardiacValue));
  for (int lead = 0; lead < std::ssize(kRouteButtons); ++lead)
    OnTap(kRouteButtons[lead], [this, lead] { ChangeBranchIndex(lead); });
}

void HeartbeatPopover::InitialShowText() {
  const std::string text = fmt::format(
      "{}<color=#FF2458><size=70>{}</size></color>才可以开始章节哦",
      NeedsOneLead(_chapterNum) ? "<color=#FF2458>心动男生</color>的心动值达" : "心动值需达到", need_);
  for (const std::string popup : {"One", "Two", "Therr"})
    transform->Find<Text>(popup + "/ShowText")->SetText(text);
}

void HeartbeatPopover::ShowCardiacValue() {
  for (const std::string popup : {"Two", "Therr", "Four"})
    transform->Find<Text>(popup + "/ShowCardiacValue/Text")
        ->SetText(std::to_string(Game().EncryptedData().CanUseCardiacValue));
}

void HeartbeatPopover::InitialFourPopUp() {
  // Holds lead numbers, so a button's place in `kRouteButtons` must be its lead's number. Lead 0
  // is open whatever the list says.
  const List<int> leads = GameTools::IsReachTheStandardTherr(kRoutePoints);
  for (int lead = 0; lead < std::ssize(kRouteButtons); ++lead) {
    const bool reached = lead == 0 || leads.Contains(lead);
    const Ref<Button> button = transform->Find<Button>(kRouteButtons[lead]);
    button->SetEnabled(reached);
    button->Find("MissBtn")->SetActive(!reached);
    button->Find("ReachBtn")->SetActive(reached);
  }
}

void HeartbeatPopover::OpenPopUp(std::string_view name, bool open) { transform->Find(name)->SetActive(open); }

void HeartbeatPopover::OpenShortfall() {
  OpenPopUp(GameTools::IsReachTheStandardTwo(need_) ? "Therr" : "Two");
}

void HeartbeatPopover::EneterChapter() {
  const int level = SysDefine::GetAllLevelUnlock(_chapterNum).LevelID;
  Log("进入章节：{}", level);
  OpenPopUp("One", false);
  // An unlock entry with another level's number never lets her in, however much affection she has.
  if (level != _chapterNum) return OpenShortfall();
  // The need itself is enough: with 200 asked in all, 200 passes and 199 does not.
  const bool enough =
      NeedsOneLead(level) ? GameTools::IsReachTheStandard(need_) : Game().GetObtainCardiacValue() >= need_;
  if (!enough) return OpenShortfall();
  transform->SetActive(false);
  Game().LoadChapterTwoEneter(_chapterName, _chapterNum);
  Game().BuriedPointFunc(902, _chapterName);
}

void HeartbeatPopover::ChangeBranchIndex(int index) {
  if (index == 0) Log("木子");
  // The route must be set before `EneterChapter`, which may load the chapter at once.
  Game()._cardiacValueCharacterType = static_cast<CardiacValueCharacterType>(index);
  Game().IsDefCardiacValue = index == 0;
  Log("进入分支：{}", index);
  EneterChapter();
}

void HeartbeatPopover::OutHouse() {
  Game().CloseLoadingUI();
  Game().EnterHouseUI();
}

}  // namespace sixkeys
