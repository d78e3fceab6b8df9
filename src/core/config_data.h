// The home phone's dated chats, and today's date in the forms that the save files keep.
#pragma once

#include <optional>
#include <string>

#include "engine/base/fields.h"
#include "engine/scene/callback.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"

namespace sixkeys {

// The chats of one day. A chapter bound of 0 is none.
struct CharacterChatInfo {
  int OpenMinComChapter = 0, OpenMaxComChapter = 0;
  std::string OpenTime;
  List<int> RandomChatIDs, ChatIDs;
  FIELDS(OpenMinComChapter, OpenMaxComChapter, OpenTime, RandomChatIDs, ChatIDs);
};

// A contact or a group.
struct MessageListInfo {
  int ID = 0, IconID = 0;
  bool IsGroup = false;
  std::string Name;
  List<int> HistoryMessage;
  FIELDS(ID, IconID, IsGroup, Name, HistoryMessage);
};

struct DialogueInfo {
  int ID = 0, CharacterID = 0;
  std::string Content;
  bool IsNeedPlayerReply = false;
  List<int> PlayerReplyOptionList;
  bool IsPlayerReply = false;
  int ReplyOptionID = 0;
  FIELDS(ID, CharacterID, Content, IsNeedPlayerReply, PlayerReplyOptionList, IsPlayerReply, ReplyOptionID);
};

struct ChatContent {
  int ID = 0, MessageListID = 0;
  List<DialogueInfo> Dialogues;
  FIELDS(ID, MessageListID, Dialogues);
};

struct ChatConfig {
  std::string VersionNumber;
  List<CharacterChatInfo> AllCharacterChat;
  List<MessageListInfo> AllMessageList;
  List<ChatContent> AllChatContent;
  FIELDS(VersionNumber, AllCharacterChat, AllMessageList, AllChatContent);
};

struct ConfigData {
  static std::string GetCurTime();      // "20300305"
  static std::string GetCurTimeShow();  // "2030-03-05"
  static std::string GetCurDateTime();  // "2030/03/05 12:00:00"
  // Reads any of the three.
  static std::optional<DateTime> ParseDateTime(std::string_view text);
  // Whether that moment's day is over; true for a text that is no date.
  static bool IsExceedOneDay(std::string_view text);
  // Runs `turned` each time the date turns, looking once a second for as long as it runs. A screen that
  // offers something once a day starts it while shown, so that left open overnight, or brought back from the
  // background the next day, it offers the new day's.
  static Routine WatchTheDate(Action turned);

  static const ChatConfig& GetChatConfig();
  static void SetChatConfig(ChatConfig config);
  // Both give an empty record for an unknown id.
  static MessageListInfo GetMessageListInfo(int id);
  static ChatContent GetChatContent(int id);
  static bool IsNeedShow_CharacterChat(const CharacterChatInfo& item);
};

}  // namespace sixkeys
