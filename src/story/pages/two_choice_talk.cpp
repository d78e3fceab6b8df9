/*
 * Plays a scripted talk by walking one list of entries: his opening line, then her two answers and
 * his reply, over and over. `TwoChoiceTables` turns a page's short script into the two tables the
 * component reads, words in `duihua` and portraits in `duihuaSprite`, both by row. The start
 * settles the lead, shows his opening line and puts up the first answers. Each answer goes through
 * `ChatNext`, which shows the reply and moves `answers_` on, until the next button takes the
 * answers' place.
 */
#include "story/pages/two_choice_talk.h"

#include "core/game_manage.h"
#include "engine/assets/content.h"
#include "story/flow/shorthand.h"
#include "story/pages/route_panel.h"

namespace sixkeys {
namespace {

constexpr int kHeroineRow = 3;
constexpr const char* kWhoInRow[] = {"yao", "bai", "zhuo", "muzi"};

// Makes the page's tables from talks such as [{smile: line}, [answer, answer], {"laugh shy": reply}].
class TalkTables {
 public:
  explicit TalkTables(const Value& arguments) : outfit_(arguments["outfit"].AsText()) {
    for (int row = 0; row < kHeroineRow; ++row) {
      Value entries;
      // Even items are his lines and odd ones her answers, the order `ChatNext` counts on.
      for (int step = 0; const Value& entry : arguments[kWhoInRow[row]].items())
        entries.Add(step++ % 2 ? Record({{"a", entry[0]}, {"b", entry[1]}}) : Reply(row, ItemsOf(entry)));
      talks_.Add(Record({{"duihua", entries}}));
    }
  }

  Value Fields() const {
    Value sets;
    // His rows come first and hers last, where `kHeroineRow` looks for it.
    for (const List<std::string>& set : portraits_) sets.Add(Record({{"sprite", ToValue(set)}}));
    return Record({{"duihua", talks_}, {"duihuaSprite", sets}});
  }

 private:
  Value Reply(int row, const List<Value>& replies) {
    Value entry;
    for (bool second = false; const Value& reply : replies) {
      // "laugh shy" is his face, then hers. "laugh" alone leaves her "smile", and a reply without
      // a key gives "calm" and "smile".
      List<std::string> faces = Split(reply.is_map() ? reply.entries().front().key : "calm", " ");
      faces.resize(2, "smile");
      entry.Set(second ? "b" : "a", reply.is_map() ? reply.entries().front().value : reply);
      entry.Set(second ? "spriteIndexB" : "spriteIndex", Portrait(row, faces[0]));
      entry.Set(second ? "muziSpriteIndexB" : "muziSpriteIndexA", Portrait(kHeroineRow, faces[1]));
      second = true;
    }
    return entry;
  }

  int Portrait(int row, const std::string& face) {
    const std::string name =
        face.find('/') != face.npos ? face : fmt::format("cast/{}/{}_{}", kWhoInRow[row], outfit_, face);
    // Names are only appended, each once, so an index already written into an entry stays right.
    if (!portraits_[row].Contains(name)) portraits_[row].push_back(name);
    return portraits_[row].IndexOf(name);
  }

  std::string outfit_;
  Value talks_;
  List<std::string> portraits_[std::size(kWhoInRow)];
};

Value TwoChoiceTables(const Value& arguments) { return TalkTables(arguments).Fields(); }

}  // namespace

COMPONENT(TwoChoiceTalk, TiaoMan_Controller);
PURE_CONTENT_FUNCTION(TwoChoiceTables);

void TwoChoiceTalk::OnStarted() {
  if (index == 0) index = static_cast<int>(Game().GetBranchUnlockInfo(saveIndex).DefUnlock);
  if (const Ref<RoutePanel> routes = GetInChildren<RoutePanel>(true)) {
    routes->saveIndex = saveIndex;
    routes->index = index;
  }
  if (const Ref<Node> tags = roleText->node()->parent()->TryFind("Names"))
    tags->Child(row())->SetActive(true);
  ShowLine(entries().front(), false);
  Ask();
}

// Leads 1, 2 and 3 are rows 2, 0 and 1.
int TwoChoiceTalk::row() const { return index >= 1 && index <= 3 ? (index + 1) % 3 : index; }

void TwoChoiceTalk::ChatNext(int type) {
  if (finished()) return;
  // With `answers_` at 1 the reply is entry 2 and the next answers are entry 3; a talk of five
  // entries is finished at 5.
  const int step = answers_ + 1;
  const DuihuaArray& reply = entries()[step];
  const bool second = type != 0 && !reply.b.empty();
  ShowLine(reply, second);
  if (muziImage)
    muziImage->picture =
        duihuaSprite[kHeroineRow].sprite[second ? reply.muziSpriteIndexB : reply.muziSpriteIndexA];
  // Moved before `Ask` and `OnReplied`, so that both see whether the talk is finished.
  answers_ += 2;
  Ask();
  // The next answers come up where the finger has just tapped: the second tap of a quick double tap must
  // not answer them unread.
  HoldTapsIn(node());
  OnReplied(step);
}

void TwoChoiceTalk::ShowLine(const DuihuaArray& entry, bool second) {
  roleText->SetText(second ? entry.b : entry.a);
  roleImage->picture =
      duihuaSprite[row()].sprite[second && muziImage ? entry.spriteIndexB : entry.spriteIndex];
}

void TwoChoiceTalk::Ask() {
  ShowAnswers(!finished());
  // Past the last reply `answers_` points beyond the list, so the texts below must not be read.
  if (finished()) return nextBut->SetActive(true);
  aText->SetText(entries()[answers_].a);
  bText->SetText(entries()[answers_].b);
}

void TwoChoiceTalk::ShowAnswers(bool shown) const {
  for (const Ref<Text>& answer : {aText, bText}) answer->node()->parent()->SetActive(shown);
}

void TwoChoiceTalk::Lint() const {
  // An even count would leave the last answers without the entry `ChatNext` reads after them.
  for (const Duihua2& talk : duihua)
    if (talk.duihua.size() % 2 == 0) ReportError(fmt::format("{}: a talk must end with a reply", Path()));
}

}  // namespace sixkeys
