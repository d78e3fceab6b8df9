// The picture and title that are shown while a chapter loads, with the affection gate where there is one.
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/tables.h"
#include "story/screens/affection_gate.h"

namespace sixkeys {

// Init fills the whole page in one call: the gate first if the chapter needs one, then the
// picture, then the words. A special page gets no number, title or description.
class ChapterTransitionPage : public Component, public TransitionScreen {
  void Init(int chapterID, bool isSpecial, std::string chapterName) override {
    if (!GameData_Def::Instance) return;
    if (IsGated(chapterID)) {
      _heartbeatPopover.Initial(Find("HeartbeatPopover"), chapterName, chapterID);
      Game().BuriedPointFunc(901, chapterName);
    }
    const ChapterInfo& chapter = GameData_Def::Instance->GetChapterInfo(chapterID);
    LoadImage(isSpecial ? chapter.SpecialTransitionPageName : chapter.TransitionPageName);
    if (!isSpecial && chapter.ID != 0) ShowTitle(chapter);
  }

  // Chapter 50 asks about affection itself.
  static bool IsGated(int chapter) {
    // This chapter is gated whatever comChapter says; the others only while comChapter is behind
    // them. With comChapter at 7, an ordinary chapter 7 has no gate, and chapter 8 has one if its
    // NeedCardiacValue is above 0.
    if (chapter == SysDefine::GateChapter) return true;
    return chapter != 50 && SysDefine::GetAllLevelUnlock(chapter).NeedCardiacValue > 0 &&
           Game().ArchiveData.comChapter < chapter;
  }

  void LoadImage(const std::string& name) {
    if (name.empty()) return;
    _image->picture = Picture::Named("ChapterTransitionPage/" + name);
    // Has to follow the new picture, whose size it takes.
    _image->SetNativeSize();
  }

  void ShowTitle(const ChapterInfo& chapter) {
    number->SetText(fmt::format("第{}章", chapter.ID));
    title->SetText(chapter.Name);
    about->SetText(GameData_Def::Instance->GetLevelInfo(chapter.ID).Desc);
  }

  HeartbeatPopover _heartbeatPopover;
  Ref<Image> _image;
  Ref<Text> number, title, about;
  FIELDS(_image, number, title, about);
};
COMPONENT(ChapterTransitionPage, Component);

}  // namespace sixkeys
