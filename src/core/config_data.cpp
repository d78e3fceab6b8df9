/*
 * Supplies the current date as text, reads such text back, and holds the chat configuration that
 * the lookups search. The configuration is one object for the whole program, empty until
 * SetChatConfig replaces it.
 */
#include "core/config_data.h"

#include "core/first_row.h"
#include "core/game_manage.h"

namespace sixkeys {
namespace {

constexpr char kDay[] = "yyyyMMdd", kShownDay[] = "yyyy-MM-dd", kMoment[] = "yyyy/MM/dd HH:mm:ss";
ChatConfig chat_config;

}  // namespace

std::string ConfigData::GetCurTime() { return Now().Format(kDay); }
std::string ConfigData::GetCurTimeShow() { return Now().Format(kShownDay); }
std::string ConfigData::GetCurDateTime() { return Now().Format(kMoment); }

std::optional<DateTime> ConfigData::ParseDateTime(std::string_view text) {
  for (const char* pattern : {kMoment, kShownDay, kDay})
    if (const std::optional<DateTime> time = DateTime::Parse(text, pattern)) return time;
  return {};
}

bool ConfigData::IsExceedOneDay(std::string_view text) {
  const std::optional<DateTime> time = ParseDateTime(text);
  // Calendar days are compared, not 24 hours: 23:59 yesterday is over at midnight, and a future
  // date is not.
  return !time || Now().Days() > time->Days();
}

Routine ConfigData::WatchTheDate(Action turned) {
  for (std::string day = GetCurTime();;) {
    co_await RealSeconds(1);
    if (std::string today = GetCurTime(); today != day) {
      day = std::move(today);
      turned();
    }
  }
}

const ChatConfig& ConfigData::GetChatConfig() { return chat_config; }
void ConfigData::SetChatConfig(ChatConfig config) { chat_config = std::move(config); }
// The row is returned by value, so the caller's copy outlasts a later SetChatConfig.
MessageListInfo ConfigData::GetMessageListInfo(int id) { return RowWithId(chat_config.AllMessageList, id); }
ChatContent ConfigData::GetChatContent(int id) { return RowWithId(chat_config.AllChatContent, id); }

bool ConfigData::IsNeedShow_CharacterChat(const CharacterChatInfo& item) {
  // With bounds 3 and 5 the chat shows for 3, 4 or 5 completed chapters. OpenTime is compared as
  // text, so it must be written like "20300305".
  const int completed = Game().ArchiveData.comChapter;
  if (completed < item.OpenMinComChapter) return false;
  if (item.OpenMaxComChapter != 0 && completed > item.OpenMaxComChapter) return false;
  return item.OpenTime == GetCurTime();
}

}  // namespace sixkeys
