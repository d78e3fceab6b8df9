// The house's card draw: shuffle, deal, turn five cards over and see who is paired with whom. In Type_For the
// player picks one card instead. The faces are fixed for each variant.
#pragma once

#include "story/flow/page.h"

namespace sixkeys {

ENUM(PlayingCardsUITyoe, Type_Def, Type_Second, Type_Third, Type_For);

// It ends, and goes home, through the callbacks of PageBase.
class PlayingCardsUI : public PageBase {
 public:
  static inline Ref<PlayingCardsUI> Instance;
  // Type_For tells its host the chosen index, 0 to 4: as the card starts to grow, and when all has faded.
  // Without a CardNext it ends like any page.
  Callback<int> AdvanceCardNext, CardNext;

  // For a scene that is shown.
  void StateReset();
  void Click_But_Next() override;

 private:
  static constexpr int kDealt = 5;

  void OnCreated() override { Instance = this; }
  void OnStarted() override { StateReset(); }
  bool picks_one() const { return UITyoe == PlayingCardsUITyoe::Type_For; }
  List<Ref<Node>> DealtCards() const;
  void TurnFaceDown();

  void StartShuffling();
  void PlayShuffleAnimEnd();
  void Licensing();
  void PlayLicensingAnimEnd();
  void ClickCards(int ID);
  bool SetFlopResult(int id);
  Picture FaceOf(int index) const;
  void ViewResults();
  void ViewResultsEnd();
  void ClickMessageBut();
  void InformationReviewCompleted();
  void SetMessageRead(bool read);
  void But_Next();

  bool Four_FlopResult(int index);
  void RotateMagnify();
  Routine Rotate();
  void Four_Next();

  bool isCanClick = false, isRotate = false;
  std::array<bool, kDealt> isClickCard{};
  int ClickCardNum = 0, CardIdex = 0;

  PlayingCardsUITyoe UITyoe = PlayingCardsUITyoe::Type_Def;
  List<Picture> _cards;
  Picture Image_DrawTip;
  Ref<Node> Image_Players, Image_Tips, Image_DrawTips, Cards, Image_Light, Result;
  Ref<Node> Image_Card1, Image_Card2, Image_Card3, Image_Card4, Image_Card5, Image_Card6;
  Ref<Node> Button_StartShuffling, Button_Licensing, Button_ViewResults, Button_Next, Button_Tips,
      Button_BackHone;
  Ref<Image> Image_Night, Image_Night13, Image_Night25;
  FIELDS(UITyoe, _cards, Image_DrawTip, Image_Players, Image_Tips, Image_DrawTips, Cards, Image_Light, Result,
         Image_Card1, Image_Card2, Image_Card3, Image_Card4, Image_Card5, Image_Card6, Button_StartShuffling,
         Button_Licensing, Button_ViewResults, Button_Next, Button_Tips, Button_BackHone, Image_Night,
         Image_Night13, Image_Night25);
  METHODS(StartShuffling, PlayShuffleAnimEnd, Licensing, PlayLicensingAnimEnd, ClickCards, ViewResults,
          ViewResultsEnd, ClickMessageBut, InformationReviewCompleted, But_Next);
};

}  // namespace sixkeys
