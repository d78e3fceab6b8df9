/*
 * Writes a starting archive for a given progress, and sorts controls into roles by the words found
 * in their names and handlers.
 */
#include "playtest/game.h"

namespace sixkeys::playtest {
namespace {

using Parts = std::initializer_list<std::string_view>;

// Looked for in a control's name and handlers, which are put in lower case and lose their underscores.
const Parts kHomeWords = {"backhone", "backhome", "gohone",  "gohome",
                          "tohone",   "tohome",   "homebtn", "homebutton"};
const Parts kOnwardWords = {"next", "continue", "clickbutclickroom"};
const Parts kDetourWords = {"share", "skip", "buy", "unlock", "openad", "double", "again", "reset", "return"};

// Makes spellings alike, so `Go_Home_Btn` becomes `gohomebtn` and matches `gohome`.
std::string Simplified(std::string name) {
  std::erase(name, '_');
  for (char& c : name) c = std::tolower(static_cast<unsigned char>(c));
  return name;
}

}  // namespace

std::string ArchiveAfter(int chapters) {
  // Doubled braces are fmt's escape for single ones. For 2 chapters, curChapter is 3 and
  // comChapter 2.
  return fmt::format(
      R"({{"Music":true,"Sound":true,"SwitchSummerFlamingTime":"","curChapter":{},"comChapter":{},)"
      R"("Album":{{}},"CardiacData":{{"1":0,"2":0,"3":0}},"lastOpenCardTime":""}})",
      chapters + 1, chapters);
}

// The first match wins: home, then Aside, then onward before detour, so `SkipToNext` is onward.
Role RoleOf(const Node& control) {
  std::string names = control.name;
  // The space keeps a word from forming across two names.
  for (const std::string& handler : HandlersOf(control)) names += " " + handler;
  names = Simplified(names);
  const auto has = [&](Parts words) {
    return std::ranges::any_of(words, [&](std::string_view word) { return names.find(word) != names.npos; });
  };
  // A bare `home` must be the whole name, or `HomeworkPage` would match.
  if (has(kHomeWords) || Simplified(control.name) == "home") return Role::kHome;
  for (const Node* node = &control; node; node = node->raw_parent())
    if (node->tag == "Aside") return Role::kAside;
  return has(kOnwardWords) ? Role::kOnward : has(kDetourWords) ? Role::kDetour : Role::kPlain;
}

}  // namespace sixkeys::playtest
