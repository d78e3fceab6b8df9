// The Java side as the desktop plays it. An object is the name of its class, and each method is a row of one
// table. There are no accounts here, so every sign-in and saved game is refused.
#include <unistd.h>

#include <fstream>
#include <functional>

#include "app/phone/analytics_log.h"
#include "app/phone/rewarded_video.h"
#include "core/sys_define.h"
#include "engine/device/device.h"
#include "services/sdk/java_bridge.h"
#include "services/sdk/ossel_mobile.h"

namespace sixkeys {
namespace {

using namespace java_classes;
using Arguments = const List<Value>&;

constexpr char kActivity[] = "android.app.Activity";
constexpr char kRefusal[] = R"({"Code":503,"Msg":"this device has no accounts"})";

// One row serves several methods of a class with one function. `run` is told the method's name, so
// that Record and Refuse can use it in what they write or send.
struct JavaMethods {
  std::string java_class;
  List<std::string_view> names;
  std::function<Value(std::string_view method, Arguments)> run;
};

Value Accept(std::string_view, Arguments) { return {}; }

// The line is the method's name, a space and the arguments as JSON; the log adds the time in
// front.
Value Record(std::string_view method, Arguments arguments) {
  AppendToAnalyticsLog(fmt::format("{} {}", method, ToJson(arguments)));
  return {};
}

// The games service answers under the name of the call.
Value Refuse(std::string_view method, Arguments) {
  // A call to saveGame is thus answered by a message named saveGame with the refusal as its text.
  SendSdkMessage(std::string(method), kRefusal);
  return {};
}

// The caller waits for a message named after the account service and not after the method, so the
// name is chosen here: a second argument other than zero means Google, zero means Facebook. It
// needs at least two arguments.
Value RefuseSignIn(std::string_view, Arguments arguments) {
  return Refuse(arguments[1].AsInteger() ? "loginUseGoogleDidComplete" : "loginUseFacebookDidComplete", {});
}

// Linux counts memory in pages in this file, the total first and the resident part second; the
// total is read only to get past it. With pages of 4096 bytes, 25600 resident pages give 25600 *
// 4096 / 1048576 = 100.
Value ResidentMegabytes(std::string_view, Arguments) {
  double all_pages = 0, resident_pages = 0;
  if (!(std::ifstream("/proc/self/statm") >> all_pages >> resident_pages))
    Fail("the memory cannot be measured");
  return resident_pages * sysconf(_SC_PAGESIZE) / (1 << 20);
}

// Fits a function without parameters into the table by dropping the method's name and the
// arguments.
auto Answering(auto function) {
  return [function](std::string_view, Arguments) { return Value(function()); };
}

// For functions that return nothing: the comma runs the function first and then yields an empty
// Value for Answering to wrap.
auto Doing(auto function) {
  return Answering([function] { return function(), Value(); });
}

class DesktopJava : public JavaBridge {
  Value CurrentActivity() override { return kActivity; }

  // An object is only its class name, so a call on it becomes a static one. getInstance on
  // kAdManager returns that same name, and a later hasRewardedVideo on the result finds its row
  // under it.
  Value Call(const Value& object, std::string_view method, Arguments arguments) override {
    return CallStatic(object.AsText(), method, arguments);
  }

  Value CallStatic(std::string_view java_class, std::string_view method, Arguments arguments) override {
    // Class and method must both match, as a class may have several rows; kAdManager has four.
    for (const JavaMethods& row : methods_)
      if (row.java_class == java_class && row.names.Contains(method)) return row.run(method, arguments);
    // A method without a row is an error and not a silent nothing, so a new call from the game
    // needs a row below.
    Fail(fmt::format("there is no Java method {}.{}", java_class, method));
  }

  // BuildSetting is read once, when the table is built, while the functions in the rows run at
  // each call.
  const List<JavaMethods> methods_ = {
      {kSdk, {"initApi", "initAds"}, Accept},
      {kAdManager, {"getInstance"}, Answering([] { return kAdManager; })},
      {kAdManager, {"setRepeatTime", "autoLoad", "onMopubPause", "onMopubResume"}, Accept},
      {kAdManager, {"hasRewardedVideo"}, Answering(HasRewardedVideo)},
      {kAdManager, {"showRewardedVideoAd"}, Doing(ShowRewardedVideo)},
      {kStatistics, {"customEvent", "startLevel", "finishLevel", "failLevel"}, Record},
      {kLoginActivity, {"jump"}, RefuseSignIn},
      {kLoginUtils, {"loginOutToGoogle", "loginOutToFacebook"}, Accept},
      {kGames, {"getInstance"}, Answering([] { return kGames; })},
      {kGames, {"loginGame", "saveGame", "loadGame"}, Refuse},
      {kGames, {"loadLeaderBoard"}, Doing([] { SendSdkMessage("PlayerLeaderboardScore"); })},
      {kGames, {"showLeaderBoard", "submitLeaderBoardScore"}, Accept},
      {kLockScreen, {"StartService"}, Accept},
      {kActivity, {"finish"}, Accept},
      {kSystem, {"exit"}, Doing([] { TheDevice().Quit(); })},
      {BuildSetting("MemoryToolClass"), {"GetMemory"}, ResidentMegabytes},
  };
};

[[maybe_unused]] const bool kProvided = Provided<JavaBridge>::By<DesktopJava>();

}  // namespace
}  // namespace sixkeys
