// The identifiers that a build gives the publisher's SDK and the advertisement networks. Each record is one
// section of content/settings.yaml.
#pragma once

#include <string>

#include "core/items.h"

namespace sixkeys {

struct AdManagerSettings {
  static AdManagerSettings Load();

  // The ad units, as the SDK's start-up call takes them.
  std::string AdJsonString() const;
  std::string AnalyticsChannel() const;

  List<std::string> AndroidBannerID, AndroidInterstitialID, AndroidVideoID, AndroidOpenID,
      AndroidRewardedInterstitialID;
  int RepeatTime = 0;
  std::string AndroidUmengAppid, AndroidPangleAppID, AndroidFacebookID, AndroidGameId, AndroidGameSecret;
  std::string APPSFLYER_DEV_KEY, umengChannel;
  FIELDS(AndroidBannerID, AndroidInterstitialID, AndroidVideoID, AndroidOpenID, AndroidRewardedInterstitialID,
         RepeatTime, AndroidUmengAppid, AndroidPangleAppID, AndroidFacebookID, AndroidGameId,
         AndroidGameSecret, APPSFLYER_DEV_KEY, umengChannel);
};

// Ad units by network and placement. Rewarded videos do not use them: the SDK picks its own unit.
struct ADID {
  std::string GetADSpaceID_OPPO(ADSpaceType) const { return OppoAdId_DoubleReward; }
  std::string GetADSpaceID_IOS(ADSpaceType type) const;
  std::string GetADSpaceID_ANDROID(ADSpaceType type) const;
  std::string GetADSpaceID_ANDROID_Kuaikan(ADSpaceType type) const;

  std::string OppoAdId_DoubleReward, ToutiaoRewardAdId, ToutiaoRewardAdId_IOS;
  std::string ToutiaoAdId_Android_Pet, ToutiaoAdId_Android_DoubleReward;
  std::string ToutiaoAdId_Kuaikan_CircleOfFriends, ToutiaoAdId_Kuaikan_ChapterEnd,
      ToutiaoAdId_Kuaikan_LotteryInterface, ToutiaoAdId_Kuaikan_DoubleReward,
      ToutiaoAdId_Kuaikan_WithinTheChapter, ToutiaoAdId_Kuaikan_Pet, ToutiaoAdId_Kuaikan_FanWai;
  bool IsOpenTouTiaoFeedAD = false;  // Whether lists show the feed advertisement's frame.
  FIELDS(OppoAdId_DoubleReward, ToutiaoRewardAdId, ToutiaoRewardAdId_IOS, ToutiaoAdId_Android_Pet,
         ToutiaoAdId_Android_DoubleReward, ToutiaoAdId_Kuaikan_CircleOfFriends,
         ToutiaoAdId_Kuaikan_ChapterEnd, ToutiaoAdId_Kuaikan_LotteryInterface,
         ToutiaoAdId_Kuaikan_DoubleReward, ToutiaoAdId_Kuaikan_WithinTheChapter, ToutiaoAdId_Kuaikan_Pet,
         ToutiaoAdId_Kuaikan_FanWai, IsOpenTouTiaoFeedAD);
};

const ADID& ADIDInfo();

}  // namespace sixkeys
