/*
 * Handles physical prizes, the account, and look-ups of users and pictures. OnCreated makes the
 * component reachable and reads the settings, which DeleteWeiXingUid later puts into a web request
 * of its own. Queries, saves and the log-out go through Backend(), and their results come back by
 * callback. The upload of an address is the one request here that repeats itself after a failure.
 */
#include "services/cloud/cloud_client.h"

#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "core/rules/wheel.h"
#include "services/settings_section.h"

namespace sixkeys {
namespace {

constexpr char kAddressClass[] = "RealThingAddressInfo";

}  // namespace

COMPONENT(CloudClient, Component);

void CloudClient::OnCreated() {
  Instance = this;
  OnlineServices::Current = Instance;
  settings = SettingsSection<BackendSettings>("Backend");
}

void CloudClient::SetPumpingRealThingValue(int indexLP, Callback<int> action) {
  action(NeighbourCell(indexLP, Game()._lotteryItemsNum()));
}

void CloudClient::SetSaveRealThingAddressInfoValue(int id, std::string name, std::string phone,
                                                   std::string address, Action action) {
  // The prize starts as not shipped and carries the current user's id, which is empty while that
  // user has never been saved.
  const Map<std::string, Value> fields = {{"id", id},        {"name", name},
                                          {"phone", phone},  {"address", address},
                                          {"isShip", false}, {"userID", Backend().CurrentUser().id}};
  SaveRealThingAddressInfo({kAddressClass, ToValue(fields)}, action);
}

void CloudClient::SaveRealThingAddressInfo(CloudObject address, Action action) {
  Game().OpenWait_LoadingUI();
  Log("抽中实物 上传地址1");
  // The callback holds its own copies of the address and the action, since it runs after this call
  // has returned and a retry passes them on again.
  Backend().Save(address, Own([=, this](const CloudAnswer& answer) {
                   if (!answer.error.empty()) {
                     LogError("{}: 保存实物地址信息网络异常！！！", answer.error);
                     return Game().RetryLater(Own([=, this] { SaveRealThingAddressInfo(address, action); }));
                   }
                   Game().CloseWait_LoadingUI();
                   // The prize is recorded locally only once the server has its address, and
                   // before the action, which may then rely on it.
                   GameSaveDataController::UpdatePlayerRealThingIDs(address.Int("id"));
                   action();
                 }));
}

void CloudClient::GetRealThingAddressInfo(const std::string& objectID, Callback<List<int>> answer) {
  Backend().Find(kAddressClass, {{"playerObjectID", objectID}}, Own([answer](const CloudAnswer& found) {
                   if (!found.error.empty()) LogError("{}", found.error);
                   List<int> prizes;
                   for (const CloudObject& row : found.rows) prizes.push_back(row.Int("id"));
                   answer(prizes);
                 }));
}

void CloudClient::LogoutAccount() { Game().LogoutAccount(); }

void CloudClient::SwitchAccountLogOut(Callback<bool> answer) {
  Backend().LogOut(Own([=, this](const CloudAnswer& result) {
    if (result.error.empty()) {
      // An action still waiting for a save belongs to the account that has just left; if kept, it
      // would run after the next account's save. A failed log-out leaves it waiting.
      UploadDataCallback = {};
    } else {
      LogError("切换登陆:{}", result.error);
    }
    answer(result.error.empty());
  }));
}

void CloudClient::DeleteWeiXingUid(Callback<const Downloaded&> answer) {
  // The id and the session token are read at this moment, so the user concerned must still be
  // signed in.
  const WebRequest request{
      .url = fmt::format("{}/1.1/users/{}", settings.ApiHost, Backend().CurrentUser().id),
      .method = "PUT",
      .headers = {"Content-Type: application/json", "X-App-Id: " + settings.AppId,
                  "X-App-Key: " + settings.AppKey, "X-App-Session: " + Backend().SessionToken()},
      .body = R"({"authData._weixin_unionid":{"__op":"Delete"}})"};
  SendRequest(request, Own([answer](const Downloaded& response) {
                if (!response.error.empty()) LogError("删除uid失败:{}", response.error);
                // The caller gets failures too and must look at the error itself, as nothing is
                // retried here.
                answer(response);
              }));
}

void CloudClient::SaveUserObjectID(std::string objectID) {
  GameDataController::LoginInfo.ObjectID = std::move(objectID);
  GameDataController::LoginInfoArchive();
}

void CloudClient::LandSuccessfully() {
  Game().CloseWait_LoadingUI();
  Game().CloseLoginUI();
}

void CloudClient::CountUsers(std::string field, std::string value, Callback<int> answer) {
  Backend().Find(kUserClass, {{field, value}}, Own([answer](const CloudAnswer& found) {
                   // -1 tells a failed query from 0, which means that nobody matches.
                   answer(found.error.empty() ? found.rows.count() : -1);
                 }));
}

void CloudClient::DownloadPicture(std::string url, Callback<Picture> answer) {
  sixkeys::Download(std::move(url), Own([answer](const Downloaded& response) {
                      // A body that does not decode as a PNG gives an empty picture, so the caller
                      // is answered either way.
                      std::optional<Bitmap> bitmap = DecodePng(response.body);
                      answer(bitmap ? Picture::FromBitmap(std::move(*bitmap)) : Picture());
                    }));
}

}  // namespace sixkeys
