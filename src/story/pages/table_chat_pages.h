// Pages whose talk is a table of rows, shown as chat bubbles. They end when the rows are used up.
#pragma once

#include "story/flow/page.h"

namespace sixkeys {

// One bubble at a time, made from a template and put at an anchor.
class AnchoredChatPage : public TiaoMan_Controller_Chapter {
 protected:
  void RemoveBubble() { Destroy(std::exchange(_chatObject, {})); }
  // Shows nothing if either index is past its list. A long text switches the bubble's layout element on.
  void ShowBubble(const List<Template>& templates, int kind, const List<Ref<Node>>& anchors, int place,
                  const std::string& text);

 private:
  Ref<Node> _dialogueParent, _chatObject;
  FIELDS(_dialogueParent);
};

struct DialogueChatInfo {
  int ID = 0, CharacterID = 0, IconIndex = 0;
  std::string Desc;
  int PreIndex = 0, PosIndex = 0, NextChatID = 0;
  FIELDS(ID, CharacterID, IconIndex, Desc, PreIndex, PosIndex, NextChatID);
};

// Follows NextChatID from row 1.
class Dialogue_Base : public AnchoredChatPage {
 public:
  void Init() { _curChatID = 1; }
  void Click_But_ChatNext();

 private:
  List<DialogueChatInfo> _allDialogueChatData;
  List<Template> _preList;
  List<Ref<Node>> _posList, _iconList;
  FIELDS(_allDialogueChatData, _preList, _posList, _iconList);
  METHODS(Click_But_ChatNext);

  Map<int, Ref<Node>> _characterIcons;
  int _curChatID = 1;
};

struct TwoChooseDialogueInfo {
  int ID = 0;
  bool IsPlayer = false;  // The two texts are her choices; otherwise the first is a line.
  std::string Desc1, Desc2;
  int SelectedNextID1 = 0, SelectedNextID2 = 0, PreIndex = 0, PosIndex = 0, PartNum = 1,
      CharacterIconIndex = 0;
  FIELDS(ID, IsPlayer, Desc1, Desc2, SelectedNextID1, SelectedNextID2, PreIndex, PosIndex, PartNum,
         CharacterIconIndex);
};

// Two talks with choices, and between them a change of scene.
class TwoChooseDialogue_SecondPart : public AnchoredChatPage {
 public:
  void Init() { _nextChatID = 1; }
  void Click_But_EnterNextStep();
  void Click_But_SelectedA() { Choose(_selectedANextChatID); }
  void Click_But_SelectedB() { Choose(_selectedBNextChatID); }

 private:
  enum Stage { kPartOne, kTransition, kPartTwo, kLeave };
  void Choose(int next);
  void ShowRow(const TwoChooseDialogueInfo& row);
  void ShowPortrait(const TwoChooseDialogueInfo& row);
  Routine ChangeScene();

  List<TwoChooseDialogueInfo> _allTwoChooseDialogues;
  List<Ref<Node>> _poss, _partOneIcons, _partTwoIcons;
  List<Template> _pres;
  Ref<Node> _butNext, _imageBG, _partOneCharacter, _partTwoCharacter, _butSelectedA, _butSelectedB;
  int _partTwoStartChatID = 0;
  float _imageBGMovePosY = 158;
  FIELDS(_allTwoChooseDialogues, _poss, _pres, _partOneIcons, _partTwoIcons, _butNext, _imageBG,
         _partOneCharacter, _partTwoCharacter, _partTwoStartChatID, _imageBGMovePosY, _butSelectedA,
         _butSelectedB);
  METHODS(Click_But_EnterNextStep, Click_But_SelectedA, Click_But_SelectedB);

  Ref<Node> _characterIcon;
  int _nextChatID = 1, _selectedANextChatID = 0, _selectedBNextChatID = 0, _curNextStep = kPartOne;
};

struct SlideChatInfo {
  int ID = 0, IconID = 0;
  std::string Desc;
  bool IsLeft = false, IsMoXiang = false;  // The second is an inner voice.
  FIELDS(ID, IconID, Desc, IsLeft, IsMoXiang);
};

// Rows 1, 2, 3... pile up in a list that keeps the newest in view.
class SlideChat_Base : public TiaoMan_Controller_Chapter {
 public:
  void Click_But_NightChatNext();

 protected:
  virtual void AddConversation(const SlideChatInfo& row);

 private:
  List<SlideChatInfo> AllChatData;
  Ref<ScrollView> _scrollView;
  // Each has a text "Content/Image_BG/Text".
  Template _conversationContentLeft_Pre, _conversationContentRight_Pre;
  Template _conversationContentLeft_MoXiang_Pre, _conversationContentRight_MoXiang_Pre;
  FIELDS(AllChatData, _scrollView, _conversationContentLeft_Pre, _conversationContentRight_Pre,
         _conversationContentLeft_MoXiang_Pre, _conversationContentRight_MoXiang_Pre);
  METHODS(Click_But_NightChatNext);

  int _curChatID = 0;
};

struct SlideIconInfo {
  int ID = 0;
  Ref<Node> Icon;
  FIELDS(ID, Icon);
};

// The same with a portrait on each side.
class SlideChat_NightChat : public SlideChat_Base {
  void AddConversation(const SlideChatInfo& row) override;

  List<SlideIconInfo> AllIconData;
  Ref<Node> _muziIcon, _meimeiIcon;  // Those shown on the right and on the left.
  FIELDS(AllIconData, _muziIcon, _meimeiIcon);
};

}  // namespace sixkeys
