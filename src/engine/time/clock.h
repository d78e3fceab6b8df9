// Game time, which runs in fixed steps, and the local date.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace sixkeys {

inline constexpr int kStepsPerSecond = 60;
inline constexpr float kStepSeconds = 1.f / kStepsPerSecond;
inline constexpr float kFixedTickSeconds = 0.02f;

struct Clock {
  float scale = 1;  // 0 stops frame time, animators and contacts.
  long frame = 0;
  float frame_time = kStepSeconds;
  double game_time = 0;
  double real_time = 0;
};

Clock& Time();
inline float FrameTime() { return Time().frame_time; }

// A local date and time, to the second.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // Patterns use yyyy, MM, dd, HH, mm and ss; anything else stands for itself.
  static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);
  static DateTime FromSeconds(long long seconds);
  std::string Format(std::string_view pattern) const;

  // Both counted from 1970-01-01, with no time zone.
  long long Days() const;
  long long Seconds() const;
  DateTime PlusSeconds(long long seconds) const { return FromSeconds(Seconds() + seconds); }
  DateTime PlusDays(long long days) const { return PlusSeconds(days * 86400); }

  auto operator<=>(const DateTime&) const = default;
};

DateTime Now();
// From now on the date runs with the game's real time, from here, instead of the system's clock.
void SetNow(DateTime now);

}  // namespace sixkeys
