// What the core needs of the folders that come after it. A component takes a role by also deriving from it.
// The core finds it on the template that it has just instantiated, unless the role has a `Current`, which the
// component sets when it is created. docs/core.md lists the templates.
#pragma once

#include <string>

#include "core/records.h"
#include "engine/assets/picture.h"
#include "engine/scene/callback.h"

namespace sixkeys {

class Role {
 public:
  virtual ~Role() = default;
};

// The manager of a chapter. It is found anywhere in the scene "ChapterN" (or "Chapter_Unfinished").
class ChapterDirector : public Role {
 public:
  // From chapter 9 on: starts the chapter, resumes it, or restarts it if GameManage::isNeedReset is set.
  virtual void NotifyOpenUI() {}
  // Chapters 1 to 8: shows that step's screen. GameManage::curStep changes only afterwards.
  virtual void NotifyOpenStep(int /*step*/) {}
};

class TransitionScreen : public Role {
 public:
  // `chapterName` is the scene behind the affection gate, and empty for a plain load.
  virtual void Init(int chapterID, bool isSpecial, std::string chapterName) = 0;
};

class RewardScreen : public Role {
 public:
  Callback<bool> ReceiveItemsCallback;
  virtual void ReceiveChpater(int chapterID) = 0;
  // At a chapter's end, over its last page: the words there that the card would cover only in part are put
  // away.
  virtual void StandOverPage() {}
};

class HomeScreen : public Role {
 public:
  static inline Ref<HomeScreen> Current;

  // Takes on the day or night look and its music; called whenever the player comes home.
  virtual void SetSummerFlaming() = 0;
  virtual void UpdateMessageTips(bool isNewMessage) = 0;
  // For screens that stay on top of the page and change what it shows.
  virtual void ShowPetalAndCardiacValue() = 0;
  virtual void OpenPetEnterButton() = 0;
  virtual void OpenPetGuide() = 0;
  // Its entries, for screens that send the player there.
  virtual void Click_But_Chapter() = 0;
  virtual void Click_But_CardiacValue() = 0;
  virtual void Click_but_CheckIn() = 0;
  virtual void OpenChouJiang() = 0;
};

class RoomEditor : public Role {
 public:
  static inline Ref<RoomEditor> Current;
  // Fills in the layer, position and facing of the piece with this type and value, if it is in the room.
  virtual void DescribePlacement(NewItemBaseData& item) = 0;
  // The player has read chapter 1's messages and put the phone away.
  virtual void InformationReviewCompleted() = 0;
};

// The message list of the phone that chapters open.
class MessageScreen : public Role {
 public:
  Action LeaveChat_Callback;
  virtual void InitStageData(int stage, bool isHouse) = 0;
};

class ShareCard : public Role {
 public:
  virtual void SetIcon(Picture picture) = 0;
};

class ExchangeDialog : public Role {
 public:
  virtual void InitExchange(NewItemSilhouette item, Callback<int> successC, Callback<int> failureC) = 0;
};

class CheckInDialog : public Role {
 public:
  virtual void InitDailyCollection(Callback<bool> callback) = 0;
};

class ShortageNotice : public Role {
 public:
  // 0: too few keys; 1: too few petals; 2: success. Shown at once, in the frame that opens it. `picture` is
  // what a success brought in, as a chapter's own photograph; with none, the card shows its own gift.
  virtual void Show(int type, const Picture& picture) = 0;
  Action CloseUICallback;
};

class CurrencyNotice : public Role {
 public:
  virtual void InitUI(NewItemType type, int num, Action callback) = 0;
};

class PetDialog : public Role {
 public:
  virtual void ShowUI(PetPopupType type, int commonParams, Action commonCallBack) = 0;
};

class ReconnectDialog : public Role {
 public:
  virtual void Init(Action reconnect) = 0;
};

class PermissionDialog : public Role {
 public:
  Action ConfireCallback, CancelCallback;
  virtual void InitText(int type) = 0;
};

// A line of text over the page, with an action for its start and one for its end.
class MessageWindow : public Role {
 public:
  virtual void Initial(std::string showStr, Action starAction, Action endAction) = 0;
};

class FeedAdFrame : public Role {
 public:
  virtual void InitUI(int uiType) = 0;
};

// The publisher's services on the phone.
class PublisherServices : public Role {
 public:
  static inline Ref<PublisherServices> Current;

  // Answers exactly once: true for a video watched to its end.
  virtual void OpenAD(bool isLandscape, Callback<bool> callback, Action showBegin) = 0;
  virtual void Logevent(std::string eventid, Map<std::string, std::string> labels) = 0;
  virtual void QuitGame() = 0;
  virtual void StartLockScreenService(std::string url) = 0;
};

class OnlineServices : public Role {
 public:
  static inline Ref<OnlineServices> Current;

  // The signed-in user's fields as a map; null when nobody is signed in.
  virtual Value CurrentUserFields() = 0;
  // Answers with the number of users whose field has that value, or -1 when the query failed.
  virtual void CountUsers(std::string field, std::string value, Callback<int> answer) = 0;
  // Answers with an empty picture when the download failed.
  virtual void DownloadPicture(std::string url, Callback<Picture> answer) = 0;
};

}  // namespace sixkeys
