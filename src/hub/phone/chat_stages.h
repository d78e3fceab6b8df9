// The chapter phone's people, conversations and lines, read from content/chats/. docs/phone.md shows how a
// stage is written.
#pragma once

#include <string>

#include "engine/assets/picture.h"

namespace sixkeys {

// Also the index into the speaker table.
ENUM(ChatRole, 群聊, 木子, 卓子瑜, 路遥, 白泽, 乔拉拉, 左左, 妈妈, 闺蜜, 老弟, 白秋, 姑姑, 大学同学, 堂哥,
     外国小哥, 圆子);

struct RoleInfo {
  std::string key;  // What the stage files call this person.
  std::string Name;
  Picture Avatar;
  FIELDS(key, Name, Avatar);
};

struct DialogInfo {
  int ID = 0;
  ChatRole role = ChatRole::群聊;
  std::string Content;
  List<int> PlayerReplyOptionList;  // When it has any, the player must pick one.
  int replyOptionList = 0;          // The next line, or 0.
};

// One conversation.
struct MessageInfo {
  bool IsGroup = false;
  ChatRole role = ChatRole::群聊;
  List<int> HistoryMessage;
  FIELDS(role, IsGroup);

  // The oldest entry makes room once there are fifty.
  void AddHistoryMessage(int NewMessageID);
  // Starts a stage at this line, after a separator. False when the history has the line already.
  bool Begin(int first_line);
  // Leaves the newest stage and the one before it.
  void DropOldStages();
};

// A conversation's position, and the line with which a stage begins in it.
struct ChatInfo {
  int index = 0, num = 0;
};

// In the order they are listed. Empty for a number that is no stage.
List<ChatInfo> ConversationsOfStage(int stage);

struct ChatBook {
  // The speakers and conversations, with no lines yet.
  static ChatBook Load();
  // Adds the lines of the stage's file, once. A stage with no file has none. Both throw DataError.
  void LoadStage(int stage);
  void AddStage(int stage, const Value& scripts);

  // Null when there is no such line.
  const DialogInfo* GetDialogInfoByID(int ID) const;
  const RoleInfo& Speaker(ChatRole role) const { return roleInfo[static_cast<int>(role)]; }

  List<RoleInfo> roleInfo;
  List<MessageInfo> _MessageInfoList;
  List<DialogInfo> _DialogInfoList;
  FIELDS(roleInfo, _MessageInfoList);
};

}  // namespace sixkeys
