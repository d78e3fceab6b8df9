/*
 * Free functions that keep no state here: delayed actions and screen captures that run as routines
 * on a holder component, and direct helpers for numbers, time, files and text. Saving a screenshot
 * builds on the capture routine and adds the encoding and the file. Failure shows in two ways, as
 * an empty result or as a call to Fail.
 */
#include "services/tools/static_method.h"

#include <chrono>

#include "core/saves/base64.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/render/capture.h"
#include "engine/ui/canvas.h"

namespace sixkeys::StaticMethod {

void WaitOneFrameAction(const Ref<Component>& holder, Action action) {
  holder->Start([action]() -> Routine {
    co_await NextFrame();
    action();
  });
}

Running DelayDoAction(const Ref<Component>& holder, float seconds, Action action) {
  return holder->Start(DelayAction(seconds, action));
}

Routine DelayAction(float seconds, Action action) {
  if (seconds > 0) co_await Seconds(seconds);
  action();
}

Routine ScreenShot(Callback<Picture> callback) {
  co_await EndOfFrame();
  // The capture lives in the routine's frame, so the condition below may hold a reference to it
  // while the routine is suspended.
  ScreenCapture capture = CaptureScreenLater({{}, ScreenSize()});
  co_await Until([&capture] { return capture.ready(); });
  callback(Picture::FromBitmap(capture.Take()));
}

void SaveScreenShot(const Ref<Component>& holder, Callback<std::string> callback) {
  holder->Start(ScreenShot(Unowned([callback](const Picture& screen) {
    const std::string path =
        fmt::format("{}/IMG/{}_{}.png", TheDevice().DataFolder(), kGalleryName, GetUnixTime());
    if (WriteFile(path, EncodePng(*screen.Read()))) callback(path);
  })));
}

std::optional<List<int>> RandomNumBy(int min, int max, int count) {
  // Without this check the loop below could not end: 1 to 3 holds three numbers, so a count of 4
  // gives nothing. The span is worked out in long long because a wide range overflows int.
  if (max < min || static_cast<long long>(max) - min + 1 < count) return {};
  List<int> numbers;
  // A number drawn before is drawn again, so a count close to the size of the range takes more
  // draws.
  while (numbers.count() < count)
    if (const int number = Random().Integer(min, max + 1); !numbers.Contains(number))
      numbers.push_back(number);
  return numbers;
}

long long GetUnixTime() {
  return std::chrono::round<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

long long GetUnixTimeBy(DateTime time) { return time.Seconds(); }

std::string ReadJsonFile(const std::string& path, bool bFormat) {
  std::string joined;
  // A CRLF becomes two line ends, and the empty piece between them is dropped like any blank line.
  // "a\r\n\r\nb" gives "ab", or "a\nb\n" with `bFormat`.
  for (const std::string& line : Split(ReplaceAll(ReadFile(path).value_or(""), "\r", "\n"), "\n"))
    if (!line.empty()) joined += bFormat ? line + "\n" : line;
  return joined;
}

void WriterJsonFile(const std::string& path, const std::string& json, bool isAdd) {
  // A missing file counts as empty when appending, but one that exists and cannot be read leaves
  // no value, and the next line then fails before anything is written over it.
  const std::optional<std::string> before = isAdd && FileExists(path) ? ReadFile(path) : "";
  if (!before || !WriteFile(path, *before + json + "\n")) Fail(path + " cannot be written");
}

Map<std::string, std::string> FromJsonToDictionary(std::string_view text) {
  // When there is nothing but braces both searches give npos: here it is cut to the text's length,
  // and below npos + 1 wraps to 0, so an empty text is left.
  text.remove_prefix(std::min(text.size(), text.find_first_not_of("{}")));
  text = text.substr(0, text.find_last_not_of("{}") + 1);
  Map<std::string, std::string> entries;
  for (const std::string& piece : Split(ReplaceAll(text, "\"", ""), ",")) {
    const List<std::string> halves = Split(piece, ":");
    if (halves.count() < 2 || entries.Contains(halves[0])) Fail("not a flat JSON object with distinct keys");
    entries[halves[0]] = halves[1];
  }
  return entries;
}

std::string FromDictionaryToJson(const Map<std::string, std::string>& dict) { return ToJson(dict); }

std::string To64String(std::string_view text) { return EncodeBase64(text); }

std::string ToOriString(std::string_view text) {
  const std::optional<std::string> bytes = DecodeBase64(text);
  if (!bytes) Fail("the text is not Base64");
  return FromCharacters(ToCharacters(*bytes));
}

std::string logcolor(std::string msg, std::string_view fxcolor) {
  Log("<color={}>{}</color>", fxcolor, msg);
  return msg;
}

}  // namespace sixkeys::StaticMethod
