// The slides of a first run: a strip of portraits and, a little behind it, a strip of words.
#include "core/audio.h"
#include "engine/engine.h"

namespace sixkeys {

class SelfIntroduce : public Component, public PointerHandler {
  static constexpr int kLastSlide = 6, kFirstSlide = 3;  // The slide that lies where its strip is.
  static constexpr float kMoveSpeed = 50;
  // As long as the letter takes to unfold. Its button comes after, so that a second tap of a quick double
  // tap on the envelope, where the button will be, does not carry the player past the letter unread.
  static constexpr float kLetterOpens = 0.45f;

  void OnStarted() override { StateReset(); }
  void OnUpdate() override {
    Respace();
    UIMoveTo();
  }
  unsigned HandledEvents() const override { return isNeedDrag ? +kDragEvents : 0; }

  void StateReset() {
    CancelDelays();
    Respace();
    ShowCarousel(true);
    TurnTo(0);
    for (const Ref<Node>& strip : {PlayerIcon, PlayerDesc}) Shift(strip, DistanceLeft(strip));
  }

  void OpenMail() {
    PlayEffect(EffectSoundType::DAKAIXINFENG);
    ShowCarousel(false);
    Delay(kLetterOpens, [this] { Bt_ChooseRoom->SetActive(true); });
  }

  // The arrow holds while the slide comes in, so that a quick double tap does not carry it past unread.
  void ButtonNext() {
    TurnTo(ActorIndex + 1);
    HoldTapsIn(UIR);
  }
  void ButtonLast() {
    TurnTo(ActorIndex - 1);
    HoldTapsIn(UIL);
  }

  void OnBeginDrag(const PointerEvent&) override { isNeedMove = false; }

  void OnDrag(const PointerEvent& event) override {
    const float moved =
        ScreenToLocal(node(), event.position).x - ScreenToLocal(node(), event.position - event.delta).x;
    DragLength -= event.delta.x;
    Shift(PlayerIcon, moved);
    if (std::abs(DragLength) >= ScreenSize().x / 6) Shift(PlayerDesc, moved);
  }

  void OnEndDrag(const PointerEvent&) override {
    const float length = std::exchange(DragLength, 0);
    const bool turns = std::abs(length) > ScreenSize().x / 3;
    TurnTo(ActorIndex + (!turns ? 0 : length > 0 ? 1 : -1));
  }

  void TurnTo(int slide) {
    ActorIndex = std::clamp(slide, 0, kLastSlide);
    isNeedMove = true;
    UIL->SetActive(ActorIndex > 0);
    UIR->SetActive(ActorIndex < kLastSlide);
  }

  void UIMoveTo() {
    if (!isNeedMove) return;
    for (const Ref<Node>& strip : {PlayerIcon, PlayerDesc})
      Shift(strip, std::clamp(DistanceLeft(strip), -kMoveSpeed, kMoveSpeed));
    isNeedMove = DistanceLeft(PlayerIcon) != 0 || DistanceLeft(PlayerDesc) != 0;
  }

  void ShowCarousel(bool shown) {
    isNeedDrag = shown;
    for (const Ref<Node>& part : {UIL, UIR, PlayerIcon, PlayerDesc}) part->SetActive(shown);
    Mail_Open->SetActive(!shown);
    Bt_ChooseRoom->SetActive(false);
  }

  // Slides lie a screen apart, so that a screen wider than the layout shows none of the next one.
  void Respace() {
    const float width =
        std::max(ScreenToLocal(node(), ScreenSize()).x - ScreenToLocal(node(), {}).x, kDesignScreen.x);
    if (width == SlideWidth) return;
    for (const Ref<Node>& strip : {PlayerIcon, PlayerDesc}) {
      strip->SetAnchoredPosition(strip->anchored_position() * Vec2{width / SlideWidth, 1});
      const List<Ref<Node>> slides = strip->Children();
      for (int i = 0; i < slides.count(); ++i)
        slides[i]->SetAnchoredPosition(
            {width * static_cast<float>(i - kFirstSlide), slides[i]->anchored_position().y});
    }
    SlideWidth = width;
  }

  float DistanceLeft(const Ref<Node>& strip) const {
    return SlideWidth * static_cast<float>(kFirstSlide - ActorIndex) - strip->anchored_position().x;
  }
  static void Shift(const Ref<Node>& strip, float by) {
    strip->SetAnchoredPosition(strip->anchored_position() + Vec2{by, 0});
  }

  int ActorIndex = 0;
  float SlideWidth = kDesignScreen.x;  // From one slide to the next.
  float DragLength = 0;                // In pixels; leftwards is positive.
  bool isNeedDrag = true, isNeedMove = false;
  Ref<Node> UIL, UIR, Mail_Open, Bt_ChooseRoom, PlayerIcon, PlayerDesc;
  FIELDS(UIL, UIR, Mail_Open, Bt_ChooseRoom, PlayerIcon, PlayerDesc);
  METHODS(StateReset, OpenMail, ButtonNext, ButtonLast);
};
COMPONENT(SelfIntroduce, Component);

}  // namespace sixkeys
