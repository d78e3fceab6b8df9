/*
 * Moves the hall between its views by restarting tweens already on the nodes. StartAnim suspends
 * until one tween stops before it touches the next view, while the bowl's calls return at once.
 */
#include "pets/hall/hall_animations.h"

namespace sixkeys {
namespace {

Routine PlayThrough(Ref<Node> node) {
  const Ref<Tweener> tween = node->Get<Tweener>();
  tween->Restart();
  // The handle is captured by value, so the condition holds its own across the suspension.
  co_await Until([tween] { return !tween->playing(); });
}

}  // namespace

Routine DogFindBackAnim::StartAnim() const {
  dogGoAnim->SetActive(true);
  dogGoAnim->Get<Animator>()->Play("isHappyWalk");
  co_await PlayThrough(dogGoAnim);
  dogGoAnim->Get<Animator>()->Play("isIdle");
  co_await PlayThrough(preGo);
  preGo->SetActive(false);
  postGo->SetActive(true);
  co_await PlayThrough(postGo);
  dogGoAnim->SetActive(false);
  dogGoSlient->SetActive(true);
}

void DogFoodRotateAnim::Stop() const {
  Tweener::WithId(objIcon, "rotate")->Pause();
  objIcon->SetAngle(0);
}

void DogFoodRotateAnim::Scale() const {
  Tweener::WithId(objIcon, "scale")->Restart();
  objCount->Get<Tweener>()->Restart();
}

}  // namespace sixkeys
