/*
 * Answers what is due on a given day or at a given chapter, from dates and marks kept in the
 * archive. Days are compared as text, while mail times are compared as tick counts, which are
 * stored as decimal strings. Checking in and marking mail each test the stored state before they
 * change it, so a repeat has no effect.
 */
#include "core/rules/daily.h"

#include "engine/base/strings.h"

namespace sixkeys {
namespace {

// Ticks are 100 ns steps from the start of year 1, so second 0 of 1970 gives
// 621,355,968,000,000,000. No time gives 0, which is earlier than any real one.
long long TicksOf(std::optional<DateTime> time) {
  constexpr long long kSecondsBefore1970 = 62'135'596'800, kTicksPerSecond = 10'000'000;
  return time ? (time->Seconds() + kSecondsBefore1970) * kTicksPerSecond : 0;
}

}  // namespace

bool HasChatOn(const DatedChats& chats, const std::string& day) {
  return std::ranges::any_of(chats, [&](const auto& chat) { return chat.second == day; });
}

int FirstChatOn(const DatedChats& chats, const std::string& day, const List<int>& skip,
                const std::string& today) {
  if (!HasChatOn(chats, today)) return -1;
  for (const auto& [id, date] : chats)
    if (date == day && !skip.Contains(id)) return id;
  return -1;
}

std::optional<FriendCircleInfo> NextFeedTier(const GameSaveData& archive,
                                             const FriendCircleUnlockInfo& tiers) {
  const int* unlocked = archive.FriendCircleUnlockData.Find(tiers.Type);
  // Chapter of the last tier whose content is already open; further tiers of that chapter or an
  // earlier one are passed over. With 5 unlocked, chapter 4 completed and tiers (chapter 2, Max 5)
  // and (chapter 4, Max 8), the first sets this to 2 and the second is returned.
  int reached = 0;
  for (const FriendCircleInfo& tier : tiers.UnlockInfo) {
    if (tier.ComChapter <= reached || tier.ComChapter > archive.comChapter) continue;
    if (tier.Max > (unlocked ? *unlocked : 0)) return tier;
    reached = tier.ComChapter;
  }
  return {};
}

bool CheckIn(GameSaveData& archive, EncryptedData& purse, int petals, const std::string& today) {
  if (!IsNewDay(archive.LastCheckInTime.value_or(""), today)) return false;
  archive.LastCheckInTime = today;
  AddToCount(purse.PetalNum, petals);
  return true;
}

void MarkMailRead(GameSaveData& archive, int id, std::optional<DateTime> updated) {
  if (IsMailRead(archive, id, updated)) return;
  if (!archive.SavedMailboxReadInfoList) archive.SavedMailboxReadInfoList.emplace();
  List<SavedMailboxReadInfo>& marks = *archive.SavedMailboxReadInfoList;
  // An existing mark is overwritten, which keeps one mark per mail id.
  const auto mark = std::ranges::find(marks, id, &SavedMailboxReadInfo::ID);
  (mark == marks.end() ? marks.emplace_back() : *mark) = {id, std::to_string(TicksOf(updated))};
}

bool IsMailRead(const GameSaveData& archive, int id, std::optional<DateTime> updated) {
  if (!archive.SavedMailboxReadInfoList) return false;
  return std::ranges::any_of(*archive.SavedMailboxReadInfoList, [&](const SavedMailboxReadInfo& mark) {
    // A mark that does not parse counts as 0, so it covers only a mail without an update time.
    return mark.ID == id && TicksOf(updated) <= ParseInteger(mark.LastUpdatedAt).value_or(0);
  });
}

}  // namespace sixkeys
