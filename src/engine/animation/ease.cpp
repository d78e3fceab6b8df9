/*
 * Turns a tween's linear progress into eased progress. Each family defines just its In curve;
 * Eased works out family and member from the position in EaseType, then gets Out by turning In
 * round and InOut from two half-size copies. The order of both enums is therefore part of the
 * calculation.
 */
#include "engine/animation/tween.h"

namespace sixkeys {
namespace {

constexpr float kPi = 180 * kRadiansPerDegree;

float OutBounce(float t) {
  // 7.5625 is 2.75 squared, which makes neighbouring arcs meet at 1: at t = 2 / 2.75 the second
  // gives 0.25 + 0.75.
  const auto arc = [t](float centre, float floor) { return 7.5625f * (t - centre) * (t - centre) + floor; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
  if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
  return arc(2.625f / 2.75f, 0.984375f);
}

// In the order of EaseType, where each has an In, an Out and an InOut member.
enum class Family { kSine, kQuad, kCubic, kQuart, kQuint, kExpo, kCirc, kElastic, kBack, kBounce };

// As half of an InOut curve, the elastic and back curves swing wider.
float EasedIn(Family family, float t, bool half) {
  switch (family) {
    case Family::kSine:
      return 1 - std::cos(t * kPi / 2);
    case Family::kExpo:
      return std::exp2(10 * (t - 1));
    case Family::kCirc:
      return 1 - std::sqrt(1 - t * t);
    case Family::kElastic:
      return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / (half ? 0.45f : 0.3f));
    case Family::kBack:
      return t * t * (t + (t - 1) * 1.70158f * (half ? 1.525f : 1));
    case Family::kBounce:
      return 1 - OutBounce(1 - t);
    default:
      // The power families, whose position gives the exponent: kQuad is 1 and yields t squared,
      // kQuint is 4 and yields the fifth power.
      return std::pow(t, static_cast<float>(family) + 1);
  }
}

}  // namespace

float Eased(EaseType ease, float t) {
  // The ends are returned exactly; the kExpo formula would give 1/1024 at 0.
  if (t <= 0 || t >= 1 || ease == EaseType::Linear) return Clamp01(t);
  if (ease == EaseType::Unset) ease = EaseType::OutQuad;
  const int index = static_cast<int>(ease) - static_cast<int>(EaseType::InSine);
  // OutCubic has index 7: 7 / 3 is 2, kCubic, and 7 % 3 is 1, the Out member.
  const auto family = static_cast<Family>(index / 3);
  if (index % 3 == 0) return EasedIn(family, t, false);
  if (index % 3 == 1) return 1 - EasedIn(family, 1 - t, false);
  return t < 0.5f ? EasedIn(family, 2 * t, true) / 2 : 1 - EasedIn(family, 2 - 2 * t, true) / 2;
}

}  // namespace sixkeys
