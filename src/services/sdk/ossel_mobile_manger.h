// The scene object "OsselMobile", to which the SDK sends its messages. Each message is a method of that name
// with one text, and raises an event. The SDK has up to three names for the same news.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sixkeys {

// The way back from Java. A message finds the object by its node name and the handler by its
// method name, and the handler passes the text on through an event. OsselSdkSe subscribes to the
// events and answers the game's callbacks. The handlers keep no state and check nothing, so a
// message sent twice raises its event twice.
class OsselMobileManger : public Component {
 public:
  using Message = const std::string&;
  using Event = Signal<Message>;
  // Part of the agreement with the Java side, which addresses its messages to this text. A node of
  // another name would not receive them.
  static constexpr char kNodeName[] = "OsselMobile";
  // Empty until InitManager has run. OsselSdkSe follows it without a test, so the SDK must be
  // started before anyone listens.
  static inline Ref<OsselMobileManger> Instance;

  // Makes the receiver unless it is there.
  static void InitManager();

  // Unit, label and amount. The handlers below have only a text to give, so the label is empty and
  // the amount 1.
  Signal<Message, Message, float> MOnRewardedVideoReceivedRewardEvent;
  // Each event stands for one kind of news, whichever name the message had, so listeners need to
  // subscribe only once.
  Event MOnRewardedVideoLoadedEvent, MOnRewardedVideoShownEvent, MOnRewardedVideoClickedEvent,
      MOnRewardedVideoClosedEvent, MOnRewardedVideoFailedEvent;
  Event MOnInterstitialLoadedEvent, MOnInterstitialShownEvent, MOnInterstitialDismissedEvent;
  Event MOnImpressionDataEvent, MOnConversionDataEvent;
  // These carry the JSON text exactly as it came; OsselSdkSe reads the result code out of it.
  Event MloginDidCompleteEvent, MloginUseGoogleEvent, MloginUseFacebookEvent, MloginGameEvent;
  // The first two carry JSON like the sign-ins. The leaderboard score is a plain text, and
  // OsselSdkSe takes an empty one as failure.
  Event MsaveGameEvent, MloadGameEvent, MPlayerLeaderboardScoreEvent;

 private:
  void OnCreated() override;
  // Called by name like the SDK's messages, which is why it stands in METHODS. True means that the
  // application is going into the background.
  void OnApplicationPause(bool paused);

  void EmitRewardedVideoLoadedEvent(Message text) { MOnRewardedVideoLoadedEvent(text); }
  void rewardedVideoDidLoadAd(Message text) { MOnRewardedVideoLoadedEvent(text); }
  void onRewardedVideoLoadSuccess(Message text) { MOnRewardedVideoLoadedEvent(text); }

  void EmitRewardedVideoShownEvent(Message text) { MOnRewardedVideoShownEvent(text); }
  void rewardedVideoDidAppear(Message text) { MOnRewardedVideoShownEvent(text); }
  void onRewardedVideoStarted(Message text) { MOnRewardedVideoShownEvent(text); }

  void EmitRewardedVideoClickedEvent(Message text) { MOnRewardedVideoClickedEvent(text); }
  void rewardedVideoDidReceiveTapEvent(Message text) { MOnRewardedVideoClickedEvent(text); }
  // This message brings no text, so a fixed one tells listeners and the log where the click came
  // from.
  void onRewardedVideoClicked() { MOnRewardedVideoClickedEvent("Android_onRewardedVideoClicked"); }

  // The other two reward messages pass through here, so the empty label and the amount are set in
  // one place. A text "u1" raises the event with ("u1", "", 1).
  void EmitRewardedVideoReceivedRewardEvent(Message text) {
    MOnRewardedVideoReceivedRewardEvent(text, "", 1);
  }
  void rewardedVideoAdShouldReward(Message text) { EmitRewardedVideoReceivedRewardEvent(text); }
  // A video played to its end counts as a reward. This has to arrive before the close, because
  // OsselSdkSe settles the request there.
  void onRewardedVideoCompleted() {
    EmitRewardedVideoReceivedRewardEvent("Android_onRewardedVideoCompleted");
  }

  void EmitRewardedVideoClosedEvent(Message text) { MOnRewardedVideoClosedEvent(text); }
  void rewardedVideoDidDisappear(Message text) { MOnRewardedVideoClosedEvent(text); }
  // The close does not say whether the reward was earned; OsselSdkSe remembers that from the
  // earlier message.
  void onRewardedVideoClosed() { MOnRewardedVideoClosedEvent("Android_onRewardedVideoClosed"); }

  // A video that broke off. No close message need follow.
  void onRewardedVideoFailed(Message text) { MOnRewardedVideoFailedEvent(text); }

  void EmitInterstitialLoadedEvent(Message text) { MOnInterstitialLoadedEvent(text); }
  void EmitInterstitialShownEvent(Message text) { MOnInterstitialShownEvent(text); }
  void EmitInterstitialDismissedEvent(Message text) { MOnInterstitialDismissedEvent(text); }
  void ImpressionData(Message text) { MOnImpressionDataEvent(text); }
  void ConversionData(Message text) { MOnConversionDataEvent(text); }

  void loginDidComplete(Message json) { MloginDidCompleteEvent(json); }
  void loginUseGoogleDidComplete(Message json) { MloginUseGoogleEvent(json); }
  void loginUseFacebookDidComplete(Message json) { MloginUseFacebookEvent(json); }
  void loginGame(Message json) { MloginGameEvent(json); }
  void saveGame(Message json) { MsaveGameEvent(json); }
  void loadGame(Message json) { MloadGameEvent(json); }
  void PlayerLeaderboardScore(Message text) { MPlayerLeaderboardScoreEvent(text); }

  // The handlers that can be reached by name. A new message needs its method here as well as
  // above, spelled as the SDK sends it.
  METHODS(OnApplicationPause, EmitRewardedVideoLoadedEvent, rewardedVideoDidLoadAd,
          onRewardedVideoLoadSuccess, EmitRewardedVideoShownEvent, rewardedVideoDidAppear,
          onRewardedVideoStarted, EmitRewardedVideoClickedEvent, rewardedVideoDidReceiveTapEvent,
          onRewardedVideoClicked, EmitRewardedVideoReceivedRewardEvent, rewardedVideoAdShouldReward,
          onRewardedVideoCompleted, EmitRewardedVideoClosedEvent, rewardedVideoDidDisappear,
          onRewardedVideoClosed, onRewardedVideoFailed, EmitInterstitialLoadedEvent,
          EmitInterstitialShownEvent, EmitInterstitialDismissedEvent, ImpressionData, ConversionData,
          loginDidComplete, loginUseGoogleDidComplete, loginUseFacebookDidComplete, loginGame, saveGame,
          loadGame, PlayerLeaderboardScore);
};

}  // namespace sixkeys
