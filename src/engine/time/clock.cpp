/*
 * Keeps the game's clock, which moves by a fixed step per frame whatever time has really passed,
 * and converts dates to and from text and seconds. Now reads the system's local time until SetNow
 * is called; from then on it adds the steps counted by AdvanceClock to the date that was set.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <ctime>

#include "engine/base/strings.h"
#include "engine/time/scheduler.h"

namespace sixkeys {
namespace {

namespace chrono = std::chrono;

// Parse and Format both go through this table. Letter case matters: MM is the month, mm the
// minute.
constexpr std::pair<std::string_view, int DateTime::*> kDateFields[] = {
    {"yyyy", &DateTime::year}, {"MM", &DateTime::month},  {"dd", &DateTime::day},
    {"HH", &DateTime::hour},   {"mm", &DateTime::minute}, {"ss", &DateTime::second}};

std::optional<DateTime> date_set;
long steps_since_set = 0;

chrono::year_month_day CalendarDay(const DateTime& date) {
  return chrono::year(date.year) / date.month / date.day;
}

}  // namespace

Clock& Time() {
  static Clock clock;
  return clock;
}

// Scale affects frame_time and game_time only. At scale 0.5 a frame adds 1/120 s of game time and
// 1/60 s of real time.
void AdvanceClock() {
  Clock& clock = Time();
  ++clock.frame;
  ++steps_since_set;
  clock.frame_time = kStepSeconds * clock.scale;
  clock.game_time += clock.frame_time;
  clock.real_time += kStepSeconds;
}

// Fields are read at their offsets in the pattern, so the lengths must match. A part that is no
// number becomes -1 and fails the checks below.
std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return {};
  DateTime date;
  for (const auto& [letters, field] : kDateFields)
    if (const size_t at = pattern.find(letters); at != pattern.npos)
      date.*field = static_cast<int>(ParseInteger(text.substr(at, letters.size())).value_or(-1));
  // ok() refuses 30 February. The round trip refuses hour 25, which would come back as hour 1 of
  // the next day. Formatting again catches separators that differ from the pattern's.
  const bool real = date.year > 0 && CalendarDay(date).ok() && FromSeconds(date.Seconds()) == date;
  return real && date.Format(pattern) == text ? std::optional(date) : std::nullopt;
}

DateTime DateTime::FromSeconds(long long seconds) {
  const chrono::sys_seconds moment{chrono::seconds(seconds)};
  // floor rounds down before 1970 too: -1 second gives midnight of 1969-12-31 and 86399 seconds,
  // so 23:59:59.
  const auto midnight = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day day(midnight);
  const int time = static_cast<int>((moment - midnight).count());
  return {static_cast<int>(day.year()),
          static_cast<int>(static_cast<unsigned>(day.month())),
          static_cast<int>(static_cast<unsigned>(day.day())),
          time / 3600,
          time / 60 % 60,
          time % 60};
}

std::string DateTime::Format(std::string_view pattern) const {
  std::string text(pattern);
  // Each number is padded with zeros to the length of its letters, so year 7 under yyyy gives
  // 0007.
  for (const auto& [letters, field] : kDateFields)
    text = ReplaceAll(text, letters, fmt::format("{:0{}}", this->*field, letters.size()));
  return text;
}

long long DateTime::Days() const { return chrono::sys_days(CalendarDay(*this)).time_since_epoch().count(); }
long long DateTime::Seconds() const { return Days() * 86400 + hour * 3600 + minute * 60 + second; }

DateTime Now() {
  // Whole seconds only: 59 steps add nothing, 60 add one.
  if (date_set) return date_set->PlusSeconds(steps_since_set / kStepsPerSecond);
  const std::time_t now = std::time(nullptr);
  // The zone is looked up again each time: localtime_r alone keeps the one it found first, so a game left
  // open across a change of time zone would go on counting its days in the old one.
  tzset();
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void SetNow(DateTime now) {
  date_set = now;
  steps_since_set = 0;
}

}  // namespace sixkeys
