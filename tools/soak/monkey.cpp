// monkey SEED GESTURES FOLDER: again and again plays one of the folder's walkthroughs up to a random line,
// and lets a monkey loose there. Nothing may break, and the home page must stay within reach.
#include <filesystem>
#include <set>

#include "core/game_manage.h"
#include "core/roles.h"
#include "core/rules/granting.h"
#include "engine/assets/content.h"
#include "engine/base/strings.h"
#include "engine/device/files.h"
#include "playtest/advance.h"
#include "playtest/gestures.h"
#include "playtest/script.h"
#include "story/roles.h"

namespace sixkeys::playtest {
namespace {

namespace fs = std::filesystem;
using Commands = List<std::string>;

constexpr int kGesturesPerRound = 150;
constexpr int kMostGesturesToGetHome = 3000;
constexpr int kGesturesBetweenReadings = 10;

Commands ReadCommands(const fs::path& file) {
  Commands commands;
  for (const std::string& line : Split(ReadFile(file).value(), "\n")) {
    Words words(line);
    if (words.empty()) continue;
    const int times = words.Accept("repeat") ? words.Count("a count") : 1;
    const Commands more = words.Accept("include") ? ReadCommands(file.parent_path() / words.Next("a file"))
                                                  : Commands{words.Rest("a command")};
    for (int time = 0; time < times; ++time) commands.insert(commands.end(), more.begin(), more.end());
  }
  return commands;
}

// Those that a player could follow: no fixtures, and no way in but by gestures.
Map<std::string, Commands> PlayableWalkthroughs(const fs::path& folder) {
  const auto cheats = [](const std::string& line) {
    Words words(line);
    return words.Accept("scene") || words.Accept("open") || words.Accept("call") || words.Accept("overlay");
  };
  Map<std::string, Commands> all;
  for (const std::string& name : ListFiles(folder))
    if (Commands commands = ReadCommands(folder / name); std::ranges::none_of(commands, cheats))
      all[name] = commands;
  return all;
}

// The purse, and the rewards marked as paid, on either side of a gesture.
struct Ledger {
  EncryptedData purse;
  GameSaveData archive;
  bool rewarding = false;  // A screen that pays a chapter's reward or an easter egg is open.
};

Ledger TakeLedger() {
  Ledger ledger{Game().EncryptedData(), Game().ArchiveData};
  for (const Ref<Node>& root : SceneRoots())
    for (const Ref<Component>& component : root->GetAllInChildren<Component>())
      ledger.rewarding |=
          dynamic_cast<RewardScreen*>(component.get()) || dynamic_cast<EasterEggDialog*>(component.get());
  return ledger;
}

List<int> Added(const List<int>& before, const List<int>& after) {
  List<int> added;
  for (const int id : after)
    if (!before.Contains(id)) added.push_back(id);
  return added;
}

// Around a reward, the purse must change by what the rules pay for the rewards newly marked, doubled or not:
// a payment that is not marked, or is made twice, leaves a purse that nothing explains.
void CheckPayments(const Ledger& before, const Ledger& after) {
  const List<int> chapters = Added(before.archive.ReceivedLevels, after.archive.ReceivedLevels),
                  eggs = Added(before.archive.ReceivedEasterEgg, after.archive.ReceivedEasterEgg),
                  chats =
                      Added(before.archive.AlreadyReceivedDialogue, after.archive.AlreadyReceivedDialogue);
  if (!before.rewarding && !after.rewarding && chapters.empty() && eggs.empty() && chats.empty()) return;
  const std::string paid = ToJson(after.purse);
  for (int doubled = 0; doubled < 1 << chapters.count(); ++doubled) {
    GameSaveData archive = before.archive;
    EncryptedData purse = before.purse;
    for (int i = 0; i < chapters.count(); ++i)
      GrantChapterReward(archive, purse, *GameData_Def::Instance, chapters[i], (doubled >> i & 1) != 0);
    for (const int egg : eggs) GrantEasterEgg(archive, purse, *GameData_Def::Instance, egg);
    purse.CanUseCardiacValue += chats.count();
    if (ToJson(purse) == paid) return;
  }
  throw Failure("a reward was not paid once: the purse went from {} to {}", ToJson(before.purse), paid);
}

void CheckRecords(const Ledger& before, const Ledger& after) {
  const EncryptedData& purse = after.purse;
  if (std::min({purse.CanUseCardiacValue, purse.PetalNum, purse.KeyNum}) < 0)
    throw Failure("a currency is negative");
  const GameSaveData& archive = after.archive;
  for (const List<int>* paid :
       {&archive.ReceivedLevels, &archive.ReceivedEasterEgg, &archive.AlreadyReceivedDialogue})
    if (std::set(paid->begin(), paid->end()).size() != paid->size())
      throw Failure("a reward was marked twice");
  CheckPayments(before, after);
}

// Plays on to another page as a player would; false if a player would be stuck here.
bool ReadOn(Session& session) try {
  Advance(session, std::nullopt);
  return true;
} catch (const Stuck&) {
  return false;
}

// Takes a home button when there is one, and otherwise now and then a back arrow, which leads home by a page
// or two, as from the dog's walk to its hall. Where there is neither, as on a page that must be read to its
// end, it now and then reads on, and otherwise goes on fumbling.
void GetHome(Session& session) {
  for (int tries = 0; tries < kMostGesturesToGetHome; ++tries) {
    const Screen screen;
    if (screen.page() && screen.page() == Game()._HouseUI) return;
    std::optional<Vec2> home, back;
    for (const Item& item : screen.items()) {
      if (!item.handler) continue;
      if (!home && RoleOf(*item.node) == Role::kHome) home = screen.TapPoint(item);
      if (!back && item.in_sight() && item.node->name == "Back") back = screen.TapPoint(item);
    }
    if (home) {
      Tap(session, *home);
    } else if (back && tries % 2 == 0) {
      Tap(session, *back);
    } else if (tries % kGesturesBetweenReadings == kGesturesBetweenReadings - 1 && ReadOn(session)) {
      continue;
    }
    MonkeyGesture(session);
  }
  throw Failure("the home page is out of reach");
}

bool PlayRound(const Map<std::string, Commands>& walkthroughs, int seed) {
  RandomSource choice(seed);
  const auto& [name, commands] = walkthroughs.at(choice.Integer(0, walkthroughs.count()));
  const int played = choice.Integer(1, commands.count() + 1);
  Session session({});
  try {
    Script script(session, {});
    for (int i = 0; i < played; ++i) script.Run(Words(commands[i]));
    session.Launch();
    session.whim = choice;
    for (int i = 0; i < kGesturesPerRound; ++i) {
      const Ledger before = TakeLedger();
      MonkeyGesture(session);
      CheckRecords(before, TakeLedger());
    }
    GetHome(session);
    return true;
  } catch (const std::exception& error) {
    fmt::print("round {}, after command {} of {} ({}): {}\n{}\n", seed, played, name, commands[played - 1],
               error.what(), session.launched() ? Screen().Summary() : "");
    return false;
  }
}

}  // namespace
}  // namespace sixkeys::playtest

int main(int count, char** arguments) {
  using namespace sixkeys::playtest;
  if (count != 4) return fmt::print(stderr, "usage: monkey SEED GESTURES FOLDER\n"), 2;
  sixkeys::UseTestContent();
  const auto walkthroughs = PlayableWalkthroughs(arguments[3]);
  const int rounds = (std::stoi(arguments[2]) + kGesturesPerRound - 1) / kGesturesPerRound;
  int failed = 0;
  for (int round = 0; round < rounds; ++round)
    failed += !PlayRound(walkthroughs, std::stoi(arguments[1]) * 1000 + round);
  fmt::print("{} gestures, {} of {} rounds failed\n", rounds * kGesturesPerRound, failed, rounds);
  return failed > 0;
}
