// What is counted by the day or the chapter: timed chats, feed tiers, the check-in and read mail.
#pragma once

#include <algorithm>

#include "core/records.h"
#include "core/tables.h"
#include "engine/time/clock.h"

namespace sixkeys {

// Whether what is given once a day, last on `last_day`, comes again `today` (both "yyyyMMdd", or both
// "yyyy-MM-dd"; an empty `last_day` is none). Only a later day brings it: a day still to come, as when the
// clock has been put back or a save was written on a later day, keeps what was used on it until it has
// passed. A day spoilt in the file, as "garbage", which would sort after every date and so keep it for good,
// is none.
inline bool IsNewDay(std::string_view last_day, std::string_view today) {
  const bool a_day = std::ranges::all_of(last_day, [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
  return !a_day || today > last_day;
}

// Chat ids, each with its "yyyyMMdd".
using DatedChats = Map<int, std::string>;

// The first chat of that day which is not to be skipped, or -1. Also -1 unless some chat is today's.
int FirstChatOn(const DatedChats& chats, const std::string& day, const List<int>& skip,
                const std::string& today);
bool HasChatOn(const DatedChats& chats, const std::string& day);

// The first tier in the story's reach that opens more of the contact's feed.
std::optional<FriendCircleInfo> NextFeedTier(const GameSaveData& archive,
                                             const FriendCircleUnlockInfo& tiers);

// Once a day.
bool CheckIn(GameSaveData& archive, EncryptedData& purse, int petals, const std::string& today);

// A mail that was changed after it was read is unread again.
void MarkMailRead(GameSaveData& archive, int id, std::optional<DateTime> updated);
bool IsMailRead(const GameSaveData& archive, int id, std::optional<DateTime> updated);

}  // namespace sixkeys
