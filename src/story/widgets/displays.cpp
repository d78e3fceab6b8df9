/*
 * Drives small displays from plain numbers: an animator's running time, a ring's progress, a
 * slider's colour, a camera's zoom and a text's width. The components share no state, and each
 * looks up or is given the nodes it changes.
 */
#include "story/widgets/displays.h"

#include "engine/render/font.h"
#include "story/tools/steps.h"

namespace sixkeys {

COMPONENT(AnimationAssist, Component);
COMPONENT(CircleProcessBar, Component);
COMPONENT(ButtonStatus, Component);
COMPONENT(SliderColor, Component);
COMPONENT(MoveAndScroll, Component);

// As a task, so that a mouth that was hidden in mid-sentence does not talk for ever when it is shown again.
void AnimationAssist::PlayAnimator(float time) {
  Find<Animator>("")->SetEnabled(true);
  _playTime = time;
  // A countdown under way picks up the new time, so a second is not started.
  if (!countdown_) countdown_ = StartTask(Timekeeping());
}

Routine AnimationAssist::Timekeeping() {
  while (_playTime >= 0) {
    _playTime -= _timeValue;
    co_await GameTools::Frames(_refreshValue);
  }
  Find<Animator>("")->SetEnabled(false);
}

void AnimationAssist::OverAnimation() {
  _overAction();
  _endAction();
}

void CircleProcessBar::OnCreated() { Find("Indicator")->SetActive(bShowIndicator); }

void CircleProcessBar::SetProgressValue(float value) {
  const Ref<Image> ring = TryFind<Image>("Process");
  const Ref<Text> indicator = TryFind<Text>("Indicator");
  if (!ring || !indicator) return;
  // A progress of 0 / 0 is not a number and shows as 0%.
  value = std::isnan(value) ? 0 : Clamp01(value);
  if (ring->fill_from == FillFrom::Clockwise || ring->fill_from == FillFrom::Anticlockwise)
    ring->SetFill(value);
  // Cut, not rounded: 0.999 shows 99%, and 100% appears only at 1.
  indicator->SetText(fmt::format("{}%", static_cast<int>(value * 100)));
}

void SliderColor::OnStarted() {
  Find<Slider>("")->on_change.Set(Own(&SliderColor::RefreshColor));
  fill()->color = {0, 1, 0, 1};
}

void SliderColor::RefreshColor(float val) {
  // Needs at least one colour. With three, 0.75 gives place 1.5, halfway between the second and
  // third; at 1 both neighbours are the last.
  const float place = (colors.count() - 1) * Clamp01(val);
  const int below = static_cast<int>(place), above = std::min(below + 1, colors.count() - 1);
  fill()->color = Lerp(colors[below], colors[above], place - below).WithAlpha(fill()->color.a);
}

void MoveAndScroll::OnWheel(Vec2 notches) {
  view += notches.y * 3;
  // Keeps the half angle below 90 degrees, where the tangent has no bound. At 90 degrees the size
  // is about 1.73 times that at 60.
  const float degrees = std::clamp(view, 1.f, 179.f);
  mainCamera->size =
      ScreenSize().y / 2 * std::tan(degrees / 2 * kRadiansPerDegree) / std::tan(30 * kRadiansPerDegree);
  Log("mainCamera.fieldOfView:{}", degrees);
  Log("当鼠标中轮滚动({}, {})", notches.x, notches.y);
}

int ChangeFontWindow::GetFontLen(int fontsize, std::string_view str) {
  float width = 0;
  // Summed in fractions and cut once at the end: two glyphs of 12.5 give 25, not 24.
  for (const char32_t character : ToCharacters(str)) width += GlyphAdvance(character, false) * fontsize;
  return static_cast<int>(width);
}

}  // namespace sixkeys
