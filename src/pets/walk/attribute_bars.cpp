/*
 * Keeps four clamped attribute values and draws them as bars. A refresh sets the fills, switches
 * between the high and low looks, and compares with the values last shown to decide what flashes.
 * Announcing a change only animates a bar and leaves the values alone, so the caller must change
 * and refresh those as well.
 */
#include "pets/walk/attribute_bars.h"

#include "pets/pet_tables.h"
#include "pets/pet_windows.h"

namespace sixkeys {
namespace {

// Up, three wobbles, and down again.
float Pulse(float time) {
  constexpr Vec2 kKeys[] = {{0, 0}, {0.2, 1.1}, {0.35, 0.9}, {0.5, 1.1}, {0.65, 0.9}, {0.8, 1.1}, {1, 0}};
  // The search leaves out the first and last keys, so `to` has a key before it even at time 0, and
  // time 1 falls to the last key. At 0.1 the pair is 0 and 0.2, halfway between, which gives 0.55.
  const Vec2* to = std::ranges::lower_bound(kKeys + 1, std::end(kKeys) - 1, time, {}, &Vec2::x);
  const Vec2* from = to - 1;
  return Lerp(from->y, to->y, Eased(EaseType::InOutSine, (time - from->x) / (to->x - from->x)));
}

}  // namespace

void PetAttributes::Add(const List<int>& changes, int sign) {
  for (int kind = 0; kind < kCount; ++kind)
    values[kind] = std::clamp(values[kind] + sign * changes[kind], 0, kFull);
}

int PetAttributes::FirstExhausted() const {
  const auto found = std::ranges::find(values, 0);
  // Counting from 1 leaves 0 free to mean none: {40, 0, 7, 0} gives 2.
  return found == values.end() ? 0 : static_cast<int>(found - values.begin()) + 1;
}

COMPONENT(PetAttributeSliders, Component);

Ref<PetAttributeSliders> PetAttributeSliders::CreateUnder(const Ref<Node>& parent) {
  return Instantiate<PetAttributeSliders>(Template("PetStory/PetAttributes"), parent);
}

void PetAttributeSliders::RefreshAttributesSliders(const PetAttributes& now, bool forceFlash) {
  for (int kind = 0; kind < PetAttributes::kCount; ++kind) {
    const Bar& bar = bars_[kind];
    const int value = now.values[kind];
    // The drop is measured against the last refresh, so shown_ may be replaced only after the
    // loop.
    if (forceFlash && value < shown_.values[kind] && !bar.flash->playing()) bar.flash->Restart();
    const bool warning = value <= ThePetTables().global.PetAttributeWarning[kind];
    ShowOnlyEntry({bar.high, bar.low}, warning);
    (warning ? bar.low_fill : bar.high_fill)->SetFill(1.f * value / PetAttributes::kFull);
  }
  shown_ = now;
}

void PetAttributeSliders::ShowCircles(const List<int>& changes) {
  for (int kind = 0; kind < PetAttributes::kCount; ++kind)
    bars_[kind].circle->SetActive(!changes.empty() && changes[kind] != 0);
}

void PetAttributeSliders::AttributeAnim(const List<int>& changes) {
  for (int kind = 0; kind < PetAttributes::kCount; ++kind)
    if (changes[kind] != 0) Anim(bars_[kind], changes[kind]);
}

void PetAttributeSliders::Anim(const Bar& bar, int change) {
  // The size is the resting one taken at creation, so a pulse that cuts off another does not grow
  // from a swollen frame. At its peak it adds 22 units.
  const auto expand = [frame = bar.frame, size = frame_size_](float time) {
    frame->SetSize(size + Vec2(0, 20 * Pulse(time)));
  };
  KillTweens(bar.frame);
  TweenFloat(bar.frame, 0, 1, 1.2f, Own(expand)).Ease(EaseType::Linear);
  bar.change->SetText(fmt::format("{:+}", change));
  bar.change->SetActive(true);
  bar.change->Get<Tweener>()->Restart();
}

// Letter keys arrive only with --debug-keys.
void PetAttributeSliders::OnUpdate() {
  constexpr std::pair<const char*, int> kTrials[] = {{"a", -1}, {"b", -10}, {"c", -20}, {"d", 5}};
  for (int kind = 0; kind < PetAttributes::kCount; ++kind)
    if (KeyWentDown(kTrials[kind].first)) Anim(bars_[kind], kTrials[kind].second);
}

}  // namespace sixkeys
