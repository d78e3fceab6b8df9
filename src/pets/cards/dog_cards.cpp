// The dog's own stories: a stack of cards, each answered by dragging it to the left or the right.
#include "pets/cards/story_screen.h"
#include "pets/pet_data_helper.h"
#include "story/widgets/gesture_goals.h"

namespace sixkeys {
namespace {

constexpr float kAnswerDistance = 2;  // In the camera's units.

// A card that lies face down until it is turned.
class CardRotate : public Component {
 public:
  // The back turns away to its edge, then the front turns in from its own edge. At 90 degrees both
  // are edge-on when they change over, so the change isn't seen.
  void TurnToFront() {
    TweenSequence(this).Append(TweenRotate(back, {0, -degree, 0}, time)).Append(TweenRotate(front, {}, time));
  }

 private:
  void OnCreated() override { front->SetRotation({0, degree, 0}); }

  Ref<Node> front, back;
  float time = 0.3f, degree = 90;  // Of each half of the turn.
  FIELDS(front, back, time, degree);
};
COMPONENT(CardRotate, Component);

// Each card passes through NewCard, which fills and turns it and then allows the drag;
// CallbackDrag, which previews the side and takes the answer on release; and Answer, which applies
// it, removes the card and asks Follow for the next. The card in play is the last child of
// parentCard.
class PetStoryDog : public PetStoryScreen {
  enum class Side { kNone, kLeft, kRight };
  static constexpr int kReleased = 1;

  // Positive is left: 2 answers left, -2 answers right, and 1.9 is no answer yet.
  static Side SideOf(float distance) {
    return distance >= kAnswerDistance    ? Side::kLeft
           : distance <= -kAnswerDistance ? Side::kRight
                                          : Side::kNone;
  }
  Ref<Node> TopCard() const { return parentCard->Children().back(); }
  const List<int>& GetAttributes(Side side) const {
    return side == Side::kLeft ? nowConfig.AttributeChange1 : nowConfig.AttributeChange2;
  }

  void Begin() override { Start(Deal()); }

  Routine Deal() {
    for (const Ref<Node>& card : objCardAnim->Children()) {
      Tweener::WithId(card, "move")->Restart();
      co_await Milliseconds(100);
    }
    co_await Milliseconds(500);
    objCardAnim->SetActive(false);
    for (int card = 0; card < listConfig.count(); ++card)
      Instantiate(templateCard, parentCard)->SetActive(true);
    co_await NewCard();
    StartGuideAnim();
  }

  Routine NewCard() {
    const Ref<Node> card = TopCard();
    PlayEffect(EffectSoundType::PetFanpai);
    // The new card's labels have not been slid, so the side remembered from the last card must not
    // be slid back on it.
    previewed_ = Side::kNone;
    Fill(contextCard, nowConfig.Content);
    Fill(Label(Side::kLeft)->Find<Text>("Title"), nowConfig.LeftSlide);
    Fill(Label(Side::kRight)->Find<Text>("Title"), nowConfig.RightSlide);
    PetDataHelper::LoadImageIcon(card->Find<Image>("Parent/Card/front/Icon"),
                                 "PetStory/" + nowConfig.NpcIcon);
    card->Find<CardRotate>("Parent/Card")->TurnToFront();
    // Covers the two 0.3 second halves of the default turn, so that the card can't be dragged
    // before it is open.
    co_await Milliseconds(600);
    card->Find<Image>("Parent")->takes_hits = true;
    const Ref<RotateWithDrag> drag = card->Get<RotateWithDrag>();
    drag->RegisterCallback(Own(&PetStoryDog::CallbackDrag), Own(&PetStoryDog::PauseGuideAnim));
    drag->valid = true;
  }

  // A card that leans to the left lifts its right corner, so that is where the left answer is.
  Ref<Node> Label(Side side) const {
    return TopCard()->Find(side == Side::kLeft ? "Parent/Mask/Parent/Right" : "Parent/Mask/Parent/Left");
  }

  // Only the side at release counts: a card pulled to 2.5 and brought back to 1 springs upright,
  // and the guide may start again after three seconds.
  void CallbackDrag(int state, float distance) {
    const Side side = SideOf(distance);
    Preview(side);
    if (state != kReleased) return;
    if (side != Side::kNone) return void(Start(Answer(side)));
    TopCard()->SetAngle(0);
    guide_rest_ = Delay(3, &PetStoryDog::StartGuideAnim);
  }

  void Preview(Side side) {
    // This is called again and again during a drag or swing, and going on would restart the
    // label's slide each time.
    if (side == previewed_) return;
    if (previewed_ != Side::kNone) SlideLabel(previewed_, "down", "up");
    if (side != Side::kNone) SlideLabel(side, "up", "down");
    petAttributeSliders->ShowCircles(side == Side::kNone ? List<int>() : GetAttributes(side));
    previewed_ = side;
  }

  void SlideLabel(Side side, std::string_view stop, std::string_view play) const {
    // The opposite slide is paused first, or both would move the same label.
    Tweener::WithId(Label(side), stop)->Pause();
    Tweener::WithId(Label(side), play)->Restart();
  }

  Routine Answer(Side side) {
    const Ref<Node> card = TopCard();
    // The answer is given, so the card must not be dragged while it flies off.
    card->Get<RotateWithDrag>()->valid = false;
    GuideSuccess();
    PlayEffect(EffectSoundType::PetFanpai);
    petAttributeSliders->ShowCircles({});
    // This must come before Follow, which replaces nowConfig and with it the lists of changes.
    CalcAttribute(GetAttributes(side));
    Tweener::WithId(card, side == Side::kLeft ? "left" : "right")->Restart();
    co_await Milliseconds(400);
    // The old card has to be gone before NewCard, which takes the last child as its card.
    DestroyNow(card);
    if (Follow(side == Side::kLeft)) co_await NewCard();
  }

  // --- Until she has answered once, the card swings by itself and shows both answers.

  void StartGuideAnim() {
    if (Pet().isCompletePetGuideSlideCard) return;
    tweenGuide = Tweener::WithId(TopCard(), "guide");
    tweenGuide->Restart();
  }

  // While the guide swings the card, its angle is turned into the distance a drag would have, so
  // both share Preview. The remainder brings angles near zero: 350 becomes -10, a lean the other
  // way.
  void OnUpdate() override {
    if (tweenGuide && tweenGuide->playing())
      Preview(SideOf(std::remainder(TopCard()->angle(), 360.f) / RotateWithDrag::kDegreesPerUnit));
  }

  // Runs when the player takes hold of the card. The swing stops and the card stands upright with
  // no side shown, so the drag starts from a clean state.
  void PauseGuideAnim() {
    guide_rest_.Stop();
    if (tweenGuide) tweenGuide->Pause();
    TopCard()->SetAngle(0);
    Preview(Side::kNone);
  }

  void GuideSuccess() {
    // The exchange gives the old value, so saving happens at the first answer and not at later
    // ones.
    if (!std::exchange(Pet().isCompletePetGuideSlideCard, true)) PetDataHelper::SaveToLocal();
  }

  Ref<Node> templateCard, parentCard, objCardAnim;
  Ref<Text> contextCard;
  FIELDS(templateCard, parentCard, objCardAnim, contextCard);

  Side previewed_ = Side::kNone;
  Ref<Tweener> tweenGuide;
  Running guide_rest_;
};
COMPONENT(PetStoryDog, PetStoryScreen);

}  // namespace
}  // namespace sixkeys
