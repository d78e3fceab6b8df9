// The pages that a turn of truth or dare opens over the party: a chat record, or a dare to photograph.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class TurnPage : public Component {
 public:
  Action on_closed;

 private:
  void But_Back();
  METHODS(But_Back);
};

class Strip_1_Truth : public TurnPage {
 public:
  void SetTargetAndType(int Tar, int type);
  void Lint() const override;

 private:
  // Records and pictures are numbered by their place, from 1. A NextID of 0 ends the chat.
  struct ConversationData {
    int IconID = 1;
    bool isQuestion = false;
    std::string Desc;
    int NextID = 0;
    FIELDS(IconID, isQuestion, Desc, NextID);
  };
  struct TargetAndTypeData {
    int Target = 0, Type = 0, ConID = 0;
    FIELDS(Target, Type, ConID);
  };
  // The picture over a target's chat: the one who tells the truth, with those who asked and listen.
  struct TellerData {
    int Target = 0;
    Picture Scene;
    FIELDS(Target, Scene);
  };

  Routine Chat();
  void AddConversation();

  List<ConversationData> AllConversationData;
  List<Picture> AllIconData;
  List<TargetAndTypeData> AllControlData;
  List<TellerData> AllTellerData;
  Ref<Node> Content;
  Ref<Image> Listening;
  Template Truth_Left, Truth_Right;
  int WaitActiveConversationID = 0;
  FIELDS(AllConversationData, AllIconData, AllControlData, AllTellerData, Content, Listening, Truth_Left,
         Truth_Right, WaitActiveConversationID);
};

class DarePage : public TurnPage {
 public:
  void SetTargetType(int Target, int type);

 protected:
  virtual void ShowScene(int target, int dare) = 0;
  virtual void PlayShutter() = 0;
  virtual void AfterShutter() {}

 private:
  void But_TakeAPhoto();
  void TakeAPhoto_End();
  METHODS(But_TakeAPhoto, TakeAPhoto_End);

  Ref<Node> TakeAPhoto_Tips;
  FIELDS(TakeAPhoto_Tips);
  // The photo's file may be written before the shutter has closed, or after.
  bool saved_ = false, shutter_closed_ = false;
  // The button stays until the shutter closes, but one dare makes one photo.
  bool taken_ = false;
};

}  // namespace sixkeys
