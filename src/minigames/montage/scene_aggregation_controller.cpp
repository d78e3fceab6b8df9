// The montage that closes chapter 11: scenes that pass tap by tap, in the colours of the song the player
// picks.
#include "core/audio.h"
#include "story/flow/page.h"

namespace sixkeys {

struct ColorSwitch {
  std::string Title;
  EffectSoundType SoundType{};
  Color BottomPlate_C, SecondFloor_C, ThirdFloor_C;
  FIELDS(Title, SoundType, BottomPlate_C, SecondFloor_C, ThirdFloor_C);
};

// A scene has the layers "Image (2)" and "Image (3)", and its texts in order under "Texts".
class SceneAggregation_Controller : public PageBase {
  void OnStarted() override {
    Log("开始初始化{}", node()->name);
    ActiveSence();
  }

  void OnEnabled() override {
    if (HasSong()) PlayBackground(ColorSwitchGroup[SelectedColorGroupID].SoundType);
  }

  void Click_But_Next() override { ActiveSence(); }
  void Click_But_Previous() { StepSong(-1); }
  void Click_But_NextSong() { StepSong(1); }

  void Click_Image() {
    if (ImageClickNum == MaxImageClickNum) return ActiveSence();
    ++ImageClickNum;
    ShowText();
  }

  void ActiveSence() {
    if (CurSenceNum > static_cast<int>(Sences.size())) return ReportEnd();
    if (shown_) shown_->SetActive(false);
    shown_ = Sences[CurSenceNum++ - 1];
    shown_->SetActive(true);
    ImageClickNum = 0;
    MaxImageClickNum = shown_->Find("Texts")->child_count() - 1;
    ShowText();
    SwitchSongs();
  }

  void ShowText() {
    for (const Ref<Node>& text : shown_->Find("Texts")->Children())
      text->SetActive(text->sibling_index() == ImageClickNum);
    Button_nextStep->interactable = ImageClickNum == MaxImageClickNum;
    // Each text stays a moment before the next tap counts, or a quick double tap would pass it unread.
    Find<Button>("Zoom_H_TiaoMan/Image")->HoldTaps();
    Button_nextStep->HoldTaps();
  }

  bool HasSong() const { return SelectedColorGroupID < static_cast<int>(ColorSwitchGroup.size()); }

  void StepSong(int by) {
    const int songs = ColorSwitchGroup.size();
    if (songs > 0) SelectedColorGroupID = (SelectedColorGroupID + by + songs) % songs;
    SwitchSongs();
  }

  void SwitchSongs() {
    if (!HasSong()) Fail(" 歌曲列表数据有误！！！");
    const ColorSwitch& song = ColorSwitchGroup[SelectedColorGroupID];
    Image_bg_2->color = song.BottomPlate_C;
    shown_->Find<Image>("Image (2)")->color = song.SecondFloor_C;
    shown_->Find<Image>("Image (3)")->color = song.ThirdFloor_C;
    SongTitle->SetText(song.Title);
    PlayBackground(song.SoundType);
  }

  Ref<Node> shown_;
  int SelectedColorGroupID = 0;
  int CurSenceNum = 1;  // The scene that comes next, from 1.
  int ImageClickNum = 0, MaxImageClickNum = 0;

  Ref<Image> Image_bg_2;
  List<Ref<Node>> Sences;
  Ref<Button> Button_nextStep;
  Ref<Text> SongTitle;
  List<ColorSwitch> ColorSwitchGroup;
  FIELDS(Image_bg_2, Sences, Button_nextStep, SongTitle, ColorSwitchGroup);
  METHODS(Click_Image, Click_But_Previous, Click_But_NextSong);
};
COMPONENT(SceneAggregation_Controller, PageBase);

}  // namespace sixkeys
