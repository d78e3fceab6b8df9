/*
 * Reads two settings sections and picks ad unit identifiers from them. AdManagerSettings is read
 * afresh by each Load and feeds the SDK's start-up, while ADIDInfo reads its record once and then
 * hands out the same one. An unlisted placement is no error in the lookups: they fall back to
 * another unit or, for iOS, to an empty text.
 */
#include "services/sdk/ad_settings.h"

#include "engine/base/strings.h"
#include "services/settings_section.h"

namespace sixkeys {
namespace {

// Both ends count, so ADSpace_None is itself a placement. The test rests on the order of the enum:
// a value added after ADSpace_FanWai falls outside.
bool IsPlacement(ADSpaceType type) {
  return type >= ADSpaceType::ADSpace_None && type <= ADSpaceType::ADSpace_FanWai;
}

// Reading is the whole check; the values are dropped.
void CheckAdSettings() {
  SettingsSection<AdManagerSettings>("AdManagerSettings");
  ADIDInfo();
}
LINT_CHECK(CheckAdSettings);

}  // namespace

AdManagerSettings AdManagerSettings::Load() {
  const auto settings = SettingsSection<AdManagerSettings>("AdManagerSettings");
  Log("AdManagerSettings Loaded");
  return settings;
}

std::string AdManagerSettings::AdJsonString() const {
  // The keys are written out by hand and differ from the field names, so renaming a field does not
  // change what Java receives. Two banner units "a" and "b" give "bannerIds":["a","b"].
  return ToJson(Map<std::string, List<std::string>>{{"bannerIds", AndroidBannerID},
                                                    {"interstIds", AndroidInterstitialID},
                                                    {"videoIds", AndroidVideoID},
                                                    {"rewardedInterstitiaIds", AndroidRewardedInterstitialID},
                                                    {"openIds", AndroidOpenID}});
}

std::string AdManagerSettings::AnalyticsChannel() const {
  // A channel of nothing but spaces counts as unset. Any other is returned as written, not
  // trimmed.
  return Trim(umengChannel).empty() ? "GooglePlay" : umengChannel;
}

// The record is read on the first call and lives until the program ends, so callers may keep the
// reference, but later changes to the settings are not seen.
const ADID& ADIDInfo() {
  static const auto ids = SettingsSection<ADID>("ADID");
  return ids;
}

std::string ADID::GetADSpaceID_IOS(ADSpaceType type) const {
  return IsPlacement(type) ? ToutiaoRewardAdId_IOS : "";
}

std::string ADID::GetADSpaceID_ANDROID(ADSpaceType type) const {
  // Tested before the range, so that the pet gets its own unit wherever it stands in the enum.
  // ADSpace_None then gives ToutiaoRewardAdId, and a value past ADSpace_FanWai the double-reward
  // unit.
  if (type == ADSpaceType::ADSpace_Pet) return ToutiaoAdId_Android_Pet;
  return IsPlacement(type) ? ToutiaoRewardAdId : ToutiaoAdId_Android_DoubleReward;
}

std::string ADID::GetADSpaceID_ANDROID_Kuaikan(ADSpaceType type) const {
  using enum ADSpaceType;
  // Only placements with a unit of their own are listed. Others, a newly added one included, get
  // the double-reward unit.
  const Map<ADSpaceType, std::string> units = {
      {ADSpace_CircleOfFriends, ToutiaoAdId_Kuaikan_CircleOfFriends},
      {ADSpace_ChapterEnd, ToutiaoAdId_Kuaikan_ChapterEnd},
      {ADSpace_LotteryInterface, ToutiaoAdId_Kuaikan_LotteryInterface},
      {ADSpace_WithinTheChapter, ToutiaoAdId_Kuaikan_WithinTheChapter},
      {ADSpace_Pet, ToutiaoAdId_Kuaikan_Pet},
      {ADSpace_FanWai, ToutiaoAdId_Kuaikan_FanWai}};
  return units.Contains(type) ? units.At(type) : ToutiaoAdId_Kuaikan_DoubleReward;
}

}  // namespace sixkeys
