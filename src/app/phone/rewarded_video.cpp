/*
 * Shows a rewarded video as a countdown card, or skips the card when the device holds a scripted
 * outcome, and reports both by messages to the game. ShowRewardedVideo announces the start and
 * then takes one of the two ways. On the card, the reward follows the countdown and the closing
 * message follows Close; PlayScripted sends its messages straight away. A static reference to the
 * newest card lets the next one replace it.
 */
#include "app/phone/rewarded_video.h"

#include "engine/device/device.h"
#include "engine/engine.h"
#include "services/sdk/ossel_mobile_manger.h"

namespace sixkeys {
namespace {

constexpr char kStarted[] = "onRewardedVideoStarted", kRewarded[] = "onRewardedVideoCompleted",
               kClosed[] = "onRewardedVideoClosed", kFailed[] = "onRewardedVideoFailed";

class RewardedVideoCard : public Component {
 public:
  static inline Ref<RewardedVideoCard> showing;

 private:
  static constexpr int kSeconds = 3;

  void OnCreated() override {
    showing = this;
    OnResized();
    Start(CountDown());
  }

  void OnResized() override {
    // A square counts as upright, since only a greater width is sideways.
    const bool sideways = node()->size().x > node()->size().y;
    _upright->SetActive(!sideways);
    _sideways->SetActive(sideways);
  }

  // Shows 3, 2 and 1 for a second each and then grants the reward. The bar fills over the same
  // kSeconds, and both run on real time, so the game's time scale does not stretch them.
  Routine CountDown() {
    TweenFill(_progress, 1, kSeconds).Ease(EaseType::Linear).Unscaled();
    for (int left = kSeconds; left > 0; --left) {
      _countdown->SetText(fmt::format("{} 秒后获得奖励", left));
      co_await RealSeconds(1);
    }
    _countdown->SetText("奖励已到手，可以关闭了");
    _closePulse->Play();
    SendSdkMessage(kRewarded);
  }

  void Close() {
    // Sent before the node is destroyed, as this component goes with it.
    SendSdkMessage(kClosed);
    DestroyNow(node());
  }

  Ref<Node> _upright, _sideways;
  Ref<Text> _countdown;
  Ref<Image> _progress;
  Ref<Tweener> _closePulse;
  FIELDS(_upright, _sideways, _countdown, _progress, _closePulse);
  METHODS(Close);
};
COMPONENT(RewardedVideoCard, Component);

// Watched sends the reward and then the closing, Failed only the failure, and other outcomes only
// the closing.
void PlayScripted(AdOutcome outcome) {
  if (outcome == AdOutcome::Watched) SendSdkMessage(kRewarded);
  SendSdkMessage(outcome == AdOutcome::Failed ? kFailed : kClosed);
}

}  // namespace

void SendSdkMessage(std::string method, std::string text) {
  PostMessage(OsselMobileManger::kNodeName, std::move(method), std::move(text));
}

// A script outranks the network: even Failed counts as having a video, because the failure comes
// when it is shown.
bool HasRewardedVideo() {
  const std::optional<AdOutcome> outcome = TheDevice().ScriptedAd();
  return outcome ? outcome != AdOutcome::Unavailable : TheDevice().NetworkReachable();
}

void ShowRewardedVideo() {
  SendSdkMessage(kStarted);
  if (const std::optional<AdOutcome> outcome = TheDevice().ScriptedAd()) return PlayScripted(*outcome);
  // Two cards at once would each send their own reward and closing, so the old one goes first.
  DestroyNow(RewardedVideoCard::showing ? RewardedVideoCard::showing->node() : nullptr);
  Instantiate(Template("Services/RewardedVideo"));
}

}  // namespace sixkeys
