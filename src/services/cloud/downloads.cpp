// What the client fetches: newer chat configurations, and the mailbox.
#include "core/config_data.h"
#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "engine/base/strings.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "services/cloud/cloud_client.h"

namespace sixkeys {
namespace {

using Rows = const List<CloudObject>&;

// Text that is no number counts as 0. The wide type is needed because a version goes on after its
// eight-digit day, and ten digits can already pass the range of int.
long long NumberOrZero(std::string_view text) { return ParseInteger(text).value_or(0); }

// A version begins with the day from which it holds. Of equal ones the first counts.
std::optional<GeneralConfig> NewestChatConfig(Rows rows) {
  const long long today = NumberOrZero(ConfigData::GetCurTime());
  std::optional<GeneralConfig> newest;
  for (const CloudObject& row : rows) {
    const GeneralConfig config{row.Text("FileName"), row.Text("VersionNumber"), row.Text("Address")};
    // With today at 30000105, version 3000010502 passes, since its first eight digits are not
    // later, while 3000010601 has to wait. A version that is no number counts as 0 and can never
    // beat the starting 0.
    if (config.FileName == SysDefine::ChatConfigName &&
        NumberOrZero(config.VersionNumber.substr(0, 8)) <= today &&
        NumberOrZero(config.VersionNumber) > (newest ? NumberOrZero(newest->VersionNumber) : 0))
      newest = config;
  }
  return newest;
}

void LogDownloadError(std::string_view error) {
  LogError("CloudClient/Download()/WWW 下载出现问题，请检查！ Error info: {}", error);
}

}  // namespace

// Fetches a whole class, as the empty map sets no condition. The first try runs without a spinner;
// only a retry opens one, and the flag tells its answer to close it again. The found callback is
// skipped on failure and runs once a later try succeeds.
void CloudClient::FindAll(std::string class_name, std::string failure_log, Callback<Rows> found,
                          bool retried) {
  Backend().Find(class_name, {}, Own([=, this](const CloudAnswer& answer) {
                   if (!answer.error.empty()) {
                     Log("{}", failure_log);
                     Game().RetryLater(Own([=, this] {
                       Game().OpenWait_LoadingUI();
                       FindAll(class_name, failure_log, found, true);
                     }));
                   }
                   if (retried) Game().CloseWait_LoadingUI();
                   if (answer.error.empty()) found(answer.rows);
                 }));
}

void CloudClient::FindGeneralConfig() {
  FindAll("GeneralConfig", "查询失败，重试...", Own([this](Rows rows) {
            Log("查询成功");
            if (rows.empty()) return Log("不存在...");
            Log("存在...");
            GetNeedLoadG_Configs(rows);
            // Set after the queue is filled, because EnterLoadConfig takes this flag as leave to
            // start. It is set even if no newer version was queued, but not when the server has no
            // rows.
            isServerLoadConfigCon = true;
          }));
}

void CloudClient::GetNeedLoadG_Configs(Rows rows) {
  const std::optional<GeneralConfig> newest = NewestChatConfig(rows);
  if (newest && !IsNeedLoadCharacterCharConfig(newest->VersionNumber)) NeedLoadG_Configs.push_back(*newest);
}

bool CloudClient::IsNeedLoadCharacterCharConfig(const std::string& VerNum) {
  Log("文件的版本号：{}", VerNum);
  // Only equality counts, so a server version lower than the loaded one is fetched as well.
  return VerNum == ConfigData::GetChatConfig().VersionNumber;
}

void CloudClient::EnterLoadConfig() {
  // Taking the flag down at once keeps a second call from starting the downloads again before
  // another query has succeeded.
  if (std::exchange(isServerLoadConfigCon, false)) Start(LoadConfigs());
}

Routine CloudClient::LoadConfigs() {
  // A copy, because a query may add to the queue meanwhile.
  for (const GeneralConfig& config : List<GeneralConfig>(NeedLoadG_Configs))
    co_await Download(config.FileName, config.Address);
  Log("全部下载完成");
  // Reached after each download has ended, failed ones included. The manager may be gone after the
  // waits, hence the check.
  if (GameManage::Instance) Game().LoadChatConfig();
}

Routine CloudClient::Download(std::string fileName, std::string url) {
  // The name becomes part of a path below, so it is checked before anything is requested.
  if (GameDataController::GetSaveDataPath(fileName, false).empty())
    co_return LogDownloadError("the name is not a plain file name");
  // Shared between the routine and the callback: the callback is not owned, so it may come after
  // the routine has ended and still needs a place to write to.
  const auto response = std::make_shared<std::optional<Downloaded>>();
  sixkeys::Download(url, Unowned([response](const Downloaded& answer) { *response = answer; }));
  // A failed download fills the answer too, so the wait ends in both cases.
  co_await Until([response] { return response->has_value(); });
  if (!(*response)->error.empty()) co_return LogDownloadError((*response)->error);
  const std::string path = TheDevice().DataFolder() + "/" + fileName;
  Log("strLocalFile:{}", path);
  WriteFileLater(path, (*response)->body);
}

void CloudClient::GetMailboxConfig(Callback<int> callBack) {
  FindAll("MailboxConfig", "获取信箱配置失败，重试...", Own([=, this](Rows rows) {
            Log("获取信箱配置成功");
            if (rows.empty()) return;
            // Only the first row counts. It is stored before the callback, so that the callback
            // can already ask for the mail; with no rows the callback does not run.
            MailboxConfig = rows.front();
            callBack(0);
          }));
}

void CloudClient::RequestMailboxDataComplete() {
  if (!MailboxConfig) return;
  // A configuration without RequestFrequency reads as 0, which means no added delay.
  Delay(static_cast<float>(MailboxConfig->Int("RequestFrequency")), [this] {
    FindAll("Mailbox", "获取信箱失败，重试...", Own([this](Rows rows) { mailboxList = rows; }));
  });
}

bool CloudClient::IsNewMailInfo(int id, std::optional<DateTime> dt) const {
  // Mail counts as known only if the list has that id with an update at or after the given time.
  // If it was updated at 10:00, asking with 10:00 gives false and asking with 11:00 gives true.
  // Without a time the answer is true.
  return !dt || std::ranges::none_of(mailboxList, [&](const CloudObject& mail) {
    return mail.Int("ID") == id && mail.updated_at >= *dt;
  });
}

bool CloudClient::HasUnreadMailboxInfo(Rows list) {
  return std::ranges::any_of(list, [](const CloudObject& mail) {
    return !Game().GetMailboxReadInfoByID(mail.Int("ID"), mail.updated_at);
  });
}

}  // namespace sixkeys
