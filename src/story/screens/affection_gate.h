// The pop-ups on the transition page of a chapter that needs affection. They let the player in, on the route
// she picks, or send her home to where affection is earned or given. It never refuses without saying why.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

// Its listeners end with the root node, which it must outlive.
class HeartbeatPopover {
 public:
  void Initial(const Ref<Node>& tra, std::string ChapterName, int chapterNum);

 private:
  void WireButtons();
  template <class Function>
  void OnTap(std::string_view button, Function function);
  void InitialShowText();
  void ShowCardiacValue();
  void InitialFourPopUp();
  void OpenPopUp(std::string_view name, bool open = true);
  // Therr when giving the unspent points would do, and otherwise Two.
  void OpenShortfall();

  void EneterChapter();
  void ChangeBranchIndex(int index);
  void OutHouse();

  Ref<Node> transform;
  std::string _chapterName;
  int _chapterNum = 0, need_ = 0;
};

}  // namespace sixkeys
