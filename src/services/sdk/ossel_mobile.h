// The publisher's SDK as the game calls it: one function for each Java call. None catches a Java error.
#pragma once

#include <string>

#include "services/sdk/ad_settings.h"

namespace sixkeys {

namespace java_classes {
// Java classes are looked up by these texts while the program runs. The compiler cannot check
// them, so a class renamed on the Java side must be renamed here too.
inline constexpr char kAdManager[] = "com.tavrin.advert.TavrinAdManager";
inline constexpr char kSdk[] = "com.tavrin.core.TavrinSdk";
inline constexpr char kStatistics[] = "com.tavrin.statistics.StatisticsManager";
inline constexpr char kLoginActivity[] = "com.tavrin.login.LoginActivity";
inline constexpr char kLoginUtils[] = "com.tavrin.login.LoginUtils";
inline constexpr char kGames[] = "com.tavrin.google.GoogleGameManager";
// This class and the next are used by SdkBase, not by OsselMobile.
inline constexpr char kLockScreen[] = "com.example.screenlock.DemoService";
inline constexpr char kSystem[] = "java.lang.System";
}  // namespace java_classes

// Holds no state. Callers use the name OsselMobile, an alias for this struct, so that they do not
// name the platform.
struct OsselMobileAndroid {
  // The order matters: a span is sent to Java as its number, daily 0, weekly 1 and all time 2.
  enum class TimeSpan { TIME_SPAN_DAILY, TIME_SPAN_WEEKLY, TIME_SPAN_ALL_TIME };

  // Also makes the receiver of the SDK's messages.
  static void InitializeSdk(const AdManagerSettings& settings = AdManagerSettings::Load());
  static void onPause();
  static void onResume();

  // Asks the SDK to load videos. OsselSdkSe calls it once, right after InitializeSdk.
  static void autoLoadAd();
  static bool _HasRewardedVideo();
  // Does not check that a video is ready; OsselSdkSe::OpenAd asks _HasRewardedVideo first.
  static void _ShowRewardedVideoAd();

  static void _CustomEvent(const std::string& key, const Map<std::string, std::string>& lable);
  static void _StartLevel(const std::string& level);
  static void _FinishLevel(const std::string& level);
  static void _FailLevel(const std::string& level);

  static void _LoginUseGoogle();
  static void _LoginUseFacebook();
  static void _LogOutGoogle();
  static void _LogOutFacebook();

  static void _GameLogin();
  static void _LoadGame(const std::string& name);
  static void _SavedGame(const std::string& name, const std::string& data);
  static void _ShowLeaderBoard();
  // For one board and span. The form without arguments names no board.
  static void _ShowLeaderBoard(const std::string& id, TimeSpan span);
  static void _LoadLeaderBoard(const std::string& id, TimeSpan span);
  static void _SubmitLeaderBoardScore(const std::string& id, long long score);
};

using OsselMobile = OsselMobileAndroid;

}  // namespace sixkeys
