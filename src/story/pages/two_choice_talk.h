// A talk with the route's lead in which she picks one of two answers at each turn (kit/TwoChoicePage).
#pragma once

#include "story/flow/page.h"

namespace sixkeys {

// Entry 0 of a talk is his opening line; then come her two answers and his reply to each, in turn. A reply
// without `b` serves for both answers.
struct DuihuaArray {
  std::string a, b;
  int spriteIndex = 0, spriteIndexB = 0, muziSpriteIndexA = 0, muziSpriteIndexB = 0;
  FIELDS(a, b, spriteIndex, spriteIndexB, muziSpriteIndexA, muziSpriteIndexB);
};

struct Duihua2 {
  List<DuihuaArray> duihua;
  FIELDS(duihua);
};

struct Duihua2Role {
  List<Picture> sprite;
  FIELDS(sprite);
};

class TwoChoiceTalk : public TiaoMan_Controller {
 public:
  // The lead, set before the page starts; 0 is the route slot's free one.
  int index = 0;
  int saveIndex = -1;

  // 0 is the first answer.
  void ChatNext(int type);

  void OnStarted() override;
  void Lint() const override;

 protected:
  // After each reply, when the next answers or the next button are up. `step` is the reply's entry.
  virtual void OnReplied(int /*step*/) {}
  // 0 for 大遥, 1 for 大白 and 2 for 卓总.
  int row() const;
  const List<DuihuaArray>& entries() const { return duihua[row()].duihua; }
  bool finished() const { return answers_ >= entries().count(); }
  void ShowAnswers(bool shown) const;

  List<Duihua2> duihua;
  List<Duihua2Role> duihuaSprite;   // By row, and then hers.
  Ref<Image> roleImage, muziImage;  // Without hers, his portrait is the same after either answer.
  Ref<Text> roleText, aText, bText;
  Ref<Node> nextBut;
  FIELDS(index, saveIndex, duihua, duihuaSprite, roleImage, muziImage, roleText, aText, bText, nextBut);
  METHODS(ChatNext);

 private:
  void ShowLine(const DuihuaArray& entry, bool second);
  void Ask();

  int answers_ = 1;  // The entry on the buttons.
};

}  // namespace sixkeys
