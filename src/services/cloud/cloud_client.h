// The game's link to the hosted backend. The game itself never signs in, so a normal run makes no request.
// A request that fails is tried again through the game manager's retry loop. An upload's action runs once,
// after the next successful save of the user. Nothing personal and no key is ever logged.
#pragma once

#include <optional>
#include <string>

#include "core/roles.h"
#include "engine/device/http.h"
#include "engine/scene/component.h"
#include "services/cloud/cloud_backend.h"

namespace sixkeys {

// The section Backend of content/settings.yaml.
struct BackendSettings {
  std::string ApiHost, AppId, AppKey;
  FIELDS(ApiHost, AppId, AppKey);
};

struct GeneralConfig {
  std::string FileName, VersionNumber, Address;
};

class CloudClient : public Component, public OnlineServices {
 public:
  static inline Ref<CloudClient> Instance;
  BackendSettings settings;

  // --- The player's records (uploads.cpp). Values come from the local records unless they are given here.

  void CommonSaveUserData();
  void StartNewGameToServer();
  void UpdateComChapterToServer(Action action, int chapter);
  // These two refuse, and write nothing, unless the points are the server's plus the change.
  bool UpdateCardiacValueToServer(Action action, int useCardiacValue, int changeValue);
  bool UpdateReceiveDialogueCardiacValueToServer(int useCardiacValue, const List<int>& stages);
  void UpdateCardiacValueAddABitsToServer(Action action, int useCardiacValue,
                                          const Map<int, int>& CardiacData);
  void UpdateNewObtainedPackagesToServer(Action action = {}) { Upload(action, {"NewObtainedPackages"}); }
  void UpdatePetalNumToServer(Action action) { Upload(action, {"PetalNum"}); }
  void UpdateKeyNumToServer(Action action) { Upload(action, {"KeyNum"}); }
  void UpdateCardiacBoySkinsToServer(Action action) { Upload(action, {"CardiacBoySkinList"}); }
  void UpdateApparelsToServer(Action action) { Upload(action, {"ApparelList"}); }
  void UpdateHomesToServer(Action action) { Upload(action, {"HomeList"}); }
  void UnlockApparelToServer(Action action) { Upload(action, {"ApparelList", "PetalNum"}); }
  void UnlockHomeToServer(Action action) { Upload(action, {"HomeList", "PetalNum"}); }
  void UpdateDataToServer(Action action, bool isSaveArchiveData, bool isSaveIndependentData);
  void UpdateTurntableLotteryDataToServer(Action action, const GameSaveData& archiveData);
  void UpdateDailyCheckInDataToServer(Action action, const std::string& time);
  void UpdateFriendCircleDataToServer(Action action);
  void UpdateBranchUnlockDataToServer(Action action);
  void UpdatePetDataToServer(Action action);
  void UpdateFanWaiDataToServer(Action action);

  // Brings a user of an older version up to date, and saves her.
  void DefUpdateCloudUser(const std::string& nickname, const std::string& iconpath);
  // Whether it changed the local records.
  bool UpdateCloudUser_GameVersion();
  static List<int> GetFreeHome(const CloudObject& user);

  // --- The chat configuration and the mailbox (downloads.cpp)

  bool isServerLoadConfigCon = false;
  List<GeneralConfig> NeedLoadG_Configs;
  std::optional<CloudObject> MailboxConfig;
  List<CloudObject> mailboxList;

  void FindGeneralConfig();
  void GetNeedLoadG_Configs(const List<CloudObject>& rows);
  // True when that version is the one loaded, so that there is nothing to fetch.
  static bool IsNeedLoadCharacterCharConfig(const std::string& VerNum);
  void EnterLoadConfig();
  // Into the data folder, under a plain file name. The old file stays unless all of the new one has come.
  Routine Download(std::string fileName, std::string url);

  void GetMailboxConfig(Callback<int> callBack);
  // Fetches the mail once more, when the configuration's RequestFrequency has passed.
  void RequestMailboxDataComplete();
  bool IsNewMailInfo(int id, std::optional<DateTime> dt) const;
  static bool HasUnreadMailboxInfo(const List<CloudObject>& list);

  // --- Physical prizes and the account (cloud_client.cpp)

  // Answers with the neighbour of the cell, since nothing can be shipped.
  static void SetPumpingRealThingValue(int indexLP, Callback<int> action);
  void SetSaveRealThingAddressInfoValue(int id, std::string name, std::string phone, std::string address,
                                        Action action);
  // The prizes' ids; none when the query fails.
  void GetRealThingAddressInfo(const std::string& objectID, Callback<List<int>> answer);

  static void LogoutAccount();
  void SwitchAccountLogOut(Callback<bool> answer);
  void DeleteWeiXingUid(Callback<const Downloaded&> answer);
  static void SaveUserObjectID(std::string objectID);
  static void LandSuccessfully();

  Value CurrentUserFields() override { return Backend().CurrentUser().fields; }
  void CountUsers(std::string field, std::string value, Callback<int> answer) override;
  void DownloadPicture(std::string url, Callback<Picture> answer) override;

 private:
  void OnCreated() override;
  void Upload(Action action, const List<std::string_view>& local_fields,
              const Map<std::string, Value>& given = {});
  // After a failure it tries again under the wait's spinner, which stays until the answer.
  void FindAll(std::string class_name, std::string failure_log, Callback<const List<CloudObject>&> found,
               bool retried = false);
  Routine LoadConfigs();
  void SaveRealThingAddressInfo(CloudObject address, Action action);

  Action UploadDataCallback;
  METHODS(CommonSaveUserData);
};

}  // namespace sixkeys
