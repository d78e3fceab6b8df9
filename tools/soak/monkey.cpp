// monkey [--rough] [--flaky] [--screen WxH] [--window] SEED GESTURES FOLDER: again and again plays one of the
// folder's walkthroughs up to a random line, and lets a monkey loose there. Nothing may break, and the home
// page must stay within reach. With --rough it also presses long, turns the wheel, puts a second finger down,
// types, and slides a pressed finger off a control and back; --screen plays on a phone of that size, and
// passes over rounds whose walkthrough does not play there; --window draws every step in a window as well,
// on the display that DISPLAY names; --flaky takes the network away as the monkey begins, and now and then
// gives it back or takes it again, so that waits, their spinner and the network-error dialog meet the taps.
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "core/first_row.h"
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/rules/affection.h"
#include "core/rules/granting.h"
#include "engine/animation/tween.h"
#include "engine/assets/content.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/device/files.h"
#include "engine/device/screen_size.h"
#include "engine/device/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls.h"
#include "pets/cards/story_screen.h"
#include "pets/pet_data_helper.h"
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

// The monkey's gesture: MonkeyGesture, or with --rough RoughGesture. The way home is the same for both: a
// page that asks for a drag to a place is left sooner by plain drags.
void (*monkey_gesture)(Session&) = MonkeyGesture;
bool flaky = false;
constexpr int kGesturesBetweenNetworkFlips = 25;
Vec2 screen_size = kDesignScreen;

// With --window each step is drawn in a window, as the game draws it: pictures are then decoded ahead, and
// frames and captures made on the drawing thread, with the pixels of pictures still on their way.
struct Stage {
  Stage() : device(data.path(), false) {
    const World for_the_screen_size;
    window.emplace(device, WindowOptions{.title = "monkey"});
  }
  TemporaryFolder data;
  DesktopDevice device;
  std::optional<DesktopWindow> window;
};
std::unique_ptr<Stage> stage;

// The game is stepped faster than the window shows it, and a control holds its taps until the screen has
// shown what was there when the hold began: a player's finger, slower than the screen, comes after that. Here
// the steps wait for the screen only while a hold is on that it has yet to show, a few frames for each page
// opened, rather than for every step to be drawn. A screen that never catches up is left behind in the end.
void Draw(double) {
  using namespace std::chrono;
  constexpr seconds kMostWait(5);
  constexpr milliseconds kTry(2);
  stage->window->ShowWithoutStepping();
  // A capture takes real time, which a player's steps would give it.
  while (CurrentRenderStats().captures_being_read > 0) std::this_thread::sleep_for(milliseconds(1));
  for (const auto given_up = steady_clock::now() + kMostWait;
       !ScreenHasShown(LatestTapHoldBegun()) && steady_clock::now() < given_up;
       stage->window->ShowWithoutStepping())
    std::this_thread::sleep_for(kTry);
}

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

// A field that the screen's template sets, read by its name: the monkey knows no more of a screen than that.
template <class T>
const T* FieldOf(Component& component, std::string_view name) {
  const FieldInfo* field = ComponentType::Of(typeid(component)).FindField(name);
  return field ? static_cast<const T*>(field->address(component, field->member)) : nullptr;
}

int PetalsOf(const PetStory::PetStoryConfig& card, bool first) {
  const List<int>& changes = first ? card.AttributeChange1 : card.AttributeChange2;
  return changes.HasIndex(PetAttributes::kCount) ? changes[PetAttributes::kCount] : 0;
}

// The most that answering this card, and then as many more as `answers` allows, can pay. A card's answer is
// the one payment that no record keeps.
int MostPetals(const PetStory::PetStoryConfig& card, int answers) {
  int most = 0;
  for (const bool first : {true, false}) {
    int paid = std::max(0, PetalsOf(card, first));
    const int next = first ? card.LeftResultId : card.RightResultId;
    if (answers > 1 && next != 0) paid += MostPetals(RowWithId(ThePetTables().stories, next), answers - 1);
    most = std::max(most, paid);
  }
  return most;
}

// For a card of a walk's story in sight, found by its text: a double tap answers two.
int StoryPetals(Component& component) {
  if (!dynamic_cast<PetStoryScreen*>(&component) || !component.node()->active()) return 0;
  const Ref<Text>* shown = FieldOf<Ref<Text>>(component, "contextText");
  if (!shown) shown = FieldOf<Ref<Text>>(component, "contextCard");
  if (!shown || !*shown) return 0;
  int most = 0;
  for (const PetStory::PetStoryConfig& card : ThePetTables().stories)
    if (PetDataHelper::StringFormatProvider(card.Content) == (*shown)->text())
      most = std::max(most, MostPetals(card, 2));
  return most;
}

// The purse, and the records of what was paid, on either side of a gesture.
struct Ledger {
  EncryptedData purse;
  GameSaveData archive;
  PetServerData pet;
  bool rewarding = false;   // A screen that pays a chapter's reward or an easter egg is open.
  bool signing_in = false;  // The start screen is up: its tap reads the records from their files.
  int check_in = 0;         // What an open check-in card pays, not doubled.
  int story_petals = 0;     // What the answers to a card of a walk's story in sight can pay.
};

Ledger TakeLedger() {
  Ledger ledger{Game().EncryptedData(), Game().ArchiveData, GameDataController::PetServerInfo};
  for (const Ref<Node>& root : SceneRoots())
    for (const Ref<Component>& component : root->GetAllInChildren<Component>()) {
      Component& each = *component;
      ledger.rewarding |= dynamic_cast<RewardScreen*>(&each) || dynamic_cast<EasterEggDialog*>(&each);
      ledger.signing_in |= ComponentType::Of(typeid(each)).name == "Login";
      if (dynamic_cast<CheckInDialog*>(&each))
        if (const int* petals = FieldOf<int>(each, "_defPetalNum")) ledger.check_in = *petals;
      ledger.story_petals += StoryPetals(each);
    }
  return ledger;
}

List<int> Added(const List<int>& before, const List<int>& after) {
  List<int> added;
  for (const int id : after)
    if (!before.Contains(id)) added.push_back(id);
  return added;
}

// Those owed before and not after: the lottery prizes collected.
List<NewItemSilhouette> Collected(const Ledger& before, const Ledger& after) {
  List<NewItemSilhouette> collected = before.archive.UnclaimedLotteryPrizes;
  for (const NewItemSilhouette& owed : after.archive.UnclaimedLotteryPrizes) {
    const auto same = [&](const NewItemSilhouette& each) {
      return each.ID == owed.ID && each.Type == owed.Type;
    };
    if (const auto found = std::ranges::find_if(collected, same); found != collected.end())
      collected.erase(found);
  }
  return collected;
}

// What a purse and the dog's bowl hold once the grants that the records newly mark are paid.
struct Paid {
  EncryptedData purse;
  int food = 0;
};

void PayItems(Paid& paid, const List<NewItemSilhouette>& items) {
  for (const NewItemSilhouette& item : items) {
    if (item.Type == NewItemType::DogFood) AddToCount(paid.food, item.Num);
    Grant(paid.purse, *GameData_Def::Instance, item);
  }
}

// What the records newly mark as paid.
struct Grants {
  List<int> chapters, eggs, chats, levels;
  List<NewItemSilhouette> prizes;
  bool checked_in = false, task_done = false;

  bool any() const {
    return checked_in || task_done || !chapters.empty() || !eggs.empty() || !chats.empty() ||
           !levels.empty() || !prizes.empty();
  }
};

Grants GrantsBetween(const Ledger& before, const Ledger& after) {
  return {
      .chapters = Added(before.archive.ReceivedLevels, after.archive.ReceivedLevels),
      .eggs = Added(before.archive.ReceivedEasterEgg, after.archive.ReceivedEasterEgg),
      .chats = Added(before.archive.AlreadyReceivedDialogue, after.archive.AlreadyReceivedDialogue),
      .levels = Added(before.pet.listClaimedId, after.pet.listClaimedId),
      .prizes = Collected(before, after),
      .checked_in = after.archive.LastCheckInTime != before.archive.LastCheckInTime &&
                    after.archive.LastCheckInTime.has_value(),
      .task_done = after.pet.dailyTaskIsComplete && !before.pet.dailyTaskIsComplete,
  };
}

// What the check-in card pays, not doubled, as its template sets it: a quick hand can open the card and
// answer it within one gesture, so that it is open neither before nor after.
int CheckInPetals() {
  static const int petals = [] {
    const std::unique_ptr<Node> card = BuildOriginal("templates/Homepage/DailyCollectionInterface");
    for (const Ref<Component>& each : card->GetAllInChildren<Component>(true))
      if (dynamic_cast<CheckInDialog*>(each.get()))
        if (const int* found = FieldOf<int>(*each, "_defPetalNum")) return *found;
    throw Failure("the check-in card says nothing of what it pays");
  }();
  return petals;
}

// One for each way that the chapters' rewards and the check-in may have been doubled.
List<Paid> WaysToPay(const Ledger& before, const Ledger& after, const Grants& grants) {
  const int check_in = before.check_in != 0  ? before.check_in
                       : after.check_in != 0 ? after.check_in
                                             : CheckInPetals();
  const List<int> check_ins = grants.checked_in ? List<int>{check_in, 2 * check_in} : List<int>{0};
  List<Paid> ways;
  for (int doubled = 0; doubled < 1 << grants.chapters.count(); ++doubled)
    for (const int petals : check_ins) {
      GameSaveData archive = before.archive;
      Paid paid{before.purse, before.pet.dogFood};
      for (int i = 0; i < grants.chapters.count(); ++i)
        GrantChapterReward(archive, paid.purse, *GameData_Def::Instance, grants.chapters[i],
                           (doubled >> i & 1) != 0);
      for (const int egg : grants.eggs) GrantEasterEgg(archive, paid.purse, *GameData_Def::Instance, egg);
      paid.purse.CanUseCardiacValue += grants.chats.count();
      AddToCount(paid.purse.PetalNum, petals);
      for (const NewItemSilhouette& prize : grants.prizes) Grant(paid.purse, *GameData_Def::Instance, prize);
      for (const int level : grants.levels)
        PayItems(paid, ThePetTables().GetPetLevelConfigByLevel(level).Reward);
      if (grants.task_done) PayItems(paid, RowWithId(ThePetTables().tasks, after.pet.dailyTaskID).Reward);
      ways.push_back(paid);
    }
  return ways;
}

// Whether the purse holds no more than those grants pay: what it lacks was spent. Affection counts whether
// it is given to a lead or not, and dog food is bought with petals, so petals that the purse lacks may
// have become food.
bool NoMoreThan(const Ledger& before, const Paid& paid, const Ledger& after) {
  const EncryptedData& purse = after.purse;
  const int petals = paid.purse.PetalNum + before.story_petals, price = ThePetTables().global.food_price();
  const long long bought = price > 0 ? std::max(0, petals - purse.PetalNum) / price : kMostOfACount;
  return TotalAffection(after.archive, purse) <= TotalAffection(before.archive, paid.purse) &&
         purse.PetalNum <= petals && purse.KeyNum <= paid.purse.KeyNum &&
         after.pet.dogFood <= paid.food + bought;
}

// A new game, or a return to the start screen, empties the purse and forgets what was paid.
bool StartedAgain(const Ledger& before, const Ledger& after) {
  const auto forgotten = [&](List<int> GameSaveData::* paid) {
    return !Added(after.archive.*paid, before.archive.*paid).empty();
  };
  return after.signing_in || after.archive.comChapter < before.archive.comChapter ||
         forgotten(&GameSaveData::ReceivedLevels) || forgotten(&GameSaveData::ReceivedEasterEgg) ||
         forgotten(&GameSaveData::AlreadyReceivedDialogue);
}

// A purse that rises by more than the grants newly recorded pay was paid twice, or paid without a record;
// one that changes otherwise than they pay, where a grant is recorded or a reward screen is open, was not
// paid as recorded. The start screen's tap reads the purse from its file, which pays nothing.
void CheckPayments(const Ledger& before, const Ledger& after) {
  if (before.signing_in) return;
  const Grants grants = GrantsBetween(before, after);
  const List<Paid> ways = WaysToPay(before, after, grants);
  const std::string purse = ToJson(after.purse);
  const auto then = [&] { return fmt::format("the purse went from {} to {}", ToJson(before.purse), purse); };
  if (std::ranges::none_of(ways, [&](const Paid& paid) { return NoMoreThan(before, paid, after); }))
    throw Failure("a purse rose by more than was recorded as paid: {}", then());
  if (StartedAgain(before, after) || (!before.rewarding && !after.rewarding && !grants.any())) return;
  if (std::ranges::none_of(ways, [&](const Paid& paid) { return ToJson(paid.purse) == purse; }))
    throw Failure("a reward was not paid once: {}", then());
}

int Repeats(const List<int>& ids) {
  return ids.count() - static_cast<int>(std::set(ids.begin(), ids.end()).size());
}

void CheckRecords(const Ledger& before, const Ledger& after) {
  const EncryptedData& purse = after.purse;
  if (std::min({purse.CanUseCardiacValue, purse.PetalNum, purse.KeyNum, after.pet.dogFood}) < 0)
    throw Failure("a currency is negative");
  const GameSaveData& archive = after.archive;
  for (const List<int>* paid : {&archive.ReceivedLevels, &archive.ReceivedEasterEgg,
                                &archive.AlreadyReceivedDialogue, &after.pet.listClaimedId})
    if (Repeats(*paid) > 0) throw Failure("a reward was marked twice");
  // A second copy of a keepsake turns into petals. An edited save may hold one already.
  for (List<int> EncryptedData::* owned : {&EncryptedData::HomeList, &EncryptedData::ApparelList,
                                           &EncryptedData::CardiacBoySkinList, &EncryptedData::UnlockFanWai})
    if (Repeats(after.purse.*owned) > Repeats(before.purse.*owned)) throw Failure("a thing was owned twice");
  CheckPayments(before, after);
}

// Once every finger is up, no control may still look pressed, as one that missed its release would. A
// walkthrough's own press may still be held when the monkey begins.
void CheckLifted() {
  if (FingersDown() > 0) return;
  for (const Ref<Node>& root : SceneRoots())
    for (const Ref<Control>& control : root->GetAllInChildren<Control>())
      if (control->live() && control->FeedbackScale() != 1)
        throw Failure("{} still looks pressed with no finger down", control->node()->Path());
}

bool InSight(std::string_view name) {
  const Ref<Node> found = FindNode(name);
  return found && found->active();
}

// No spinner covers the network-error dialog, which must stay within the player's reach.
void CheckWaits() {
  if (InSight("NetworkError(Clone)") && InSight("WaitLoading(Clone)"))
    throw Failure("a spinner covers the network-error dialog");
}

// Each gesture of the monkey, and of the way home, is checked.
void Checked(const std::function<void()>& gesture) {
  const Ledger before = TakeLedger();
  gesture();
  CheckRecords(before, TakeLedger());
  CheckLifted();
  CheckWaits();
}

// Once the network is back, every wait ends within its next few tries, or waits for the player in the
// network-error dialog: no spinner stays up for good.
void CheckWaitsEnd(Session& session) {
  constexpr float kSecondsForTheWaits = 15;
  session.device().network = true;
  if (!session.WaitUntil(kSecondsForTheWaits, [](const Screen&) { return !InSight("WaitLoading(Clone)"); }))
    throw Failure("the spinner stays up with the network back");
}

// Plays on to another page as a player would; false if a player would be stuck here.
bool ReadOn(Session& session) try {
  Advance(session, std::nullopt);
  return true;
} catch (const Stuck&) {
  return false;
}

// Where a shown hint's hand swipes, as on chapter 2's record, whose page has no home button.
std::optional<std::pair<Vec2, Vec2>> HintedSwipe(const Screen& screen) {
  for (const Item& item : screen.items())
    if (const auto swipe = item.swipe()) return swipe;
  return {};
}

// Takes a home button when there is one, and otherwise now and then a back arrow, which leads home by a page
// or two, as from the dog's walk to its hall. Where there is neither, as on a page that must be read to its
// end, it now and then reads on or copies a hint's swipe, and otherwise goes on fumbling.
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
      Checked([&] { Tap(session, *home); });
    } else if (back && tries % 2 == 0) {
      Checked([&] { Tap(session, *back); });
    } else if (tries % kGesturesBetweenReadings == kGesturesBetweenReadings - 1) {
      bool read_on = false;
      Checked([&] { read_on = ReadOn(session); });
      if (read_on) continue;
      if (const auto swipe = HintedSwipe(Screen())) {
        Checked([&] { Drag(session, swipe->first, swipe->second, 0.6f); });
        continue;
      }
    }
    Checked([&] { MonkeyGesture(session); });
  }
  throw Failure("the home page is out of reach");
}

enum class Outcome { kPassed, kFailed, kSkipped };

Outcome PlayRound(const Map<std::string, Commands>& walkthroughs, int seed) {
  RandomSource choice(seed);
  const auto& [name, commands] = walkthroughs.at(choice.Integer(0, walkthroughs.count()));
  const int played = choice.Integer(1, commands.count() + 1);
  Session session({.screen = screen_size});
  if (stage) session.after_step = Draw;
  int line = 0;
  try {
    Script script(session, {});
    for (; line < played; ++line) script.Run(Words(commands[line]));
    session.Launch();
    session.whim = choice;
    if (flaky) session.device().network = false;
    for (int i = 0; i < kGesturesPerRound; ++i) {
      if (flaky && choice.Integer(0, kGesturesBetweenNetworkFlips) == 0)
        session.device().network = !session.device().network;
      Checked([&] { monkey_gesture(session); });
    }
    GetHome(session);
    if (flaky) CheckWaitsEnd(session);
    return Outcome::kPassed;
  } catch (const std::exception& error) {
    const int shown = std::min(line, played - 1);
    // A walkthrough taps points of the phone that it was written for, and on another may miss.
    if (line < played && screen_size != kDesignScreen) {
      fmt::print("round {} skipped, at command {} of {} ({}): {}\n", seed, shown + 1, name, commands[shown],
                 error.what());
      return Outcome::kSkipped;
    }
    fmt::print("round {}, {} command {} of {} ({}): {}\n{}\n", seed, line < played ? "at" : "after",
               shown + 1, name, commands[shown], error.what(), session.launched() ? Screen().Summary() : "");
    return Outcome::kFailed;
  }
}

}  // namespace
}  // namespace sixkeys::playtest

int main(int count, char** arguments) {
  using namespace sixkeys::playtest;
  bool windowed = false;
  for (; count > 1 && std::string_view(arguments[1]).starts_with("--"); --count, ++arguments) {
    const std::string_view option = arguments[1];
    if (option == "--rough") {
      monkey_gesture = RoughGesture;
    } else if (option == "--flaky") {
      flaky = true;
    } else if (option == "--window") {
      windowed = true;
    } else if (option == "--screen" && count > 2) {
      const std::optional<sixkeys::Vec2> size = sixkeys::ParseScreenSize(arguments[2]);
      if (!size) return fmt::print(stderr, "monkey: --screen: {}\n", sixkeys::kScreenSizeHint), 2;
      screen_size = *size;
      --count, ++arguments;
    } else {
      break;
    }
  }
  if (count != 4)
    return fmt::print(stderr,
                      "usage: monkey [--rough] [--flaky] [--screen WxH] [--window] SEED GESTURES FOLDER\n"),
           2;
  // Made once every option is read, so that the window takes the screen's shape whatever their order.
  if (windowed) stage = std::make_unique<Stage>();
  sixkeys::UseTestContent();
  const auto walkthroughs = PlayableWalkthroughs(arguments[3]);
  const int rounds = (std::stoi(arguments[2]) + kGesturesPerRound - 1) / kGesturesPerRound;
  int failed = 0, skipped = 0;
  for (int round = 0; round < rounds; ++round) {
    const Outcome outcome = PlayRound(walkthroughs, std::stoi(arguments[1]) * 1000 + round);
    failed += outcome == Outcome::kFailed;
    skipped += outcome == Outcome::kSkipped;
  }
  // The window goes before the picture cache, whose pixels its drawing thread may still be taking.
  stage.reset();
  fmt::print("{} gestures, {} of {} rounds failed", (rounds - skipped) * kGesturesPerRound, failed, rounds);
  fmt::print("{}\n", skipped > 0
                         ? fmt::format(", {} skipped: their walkthrough does not play at this size", skipped)
                         : "");
  return failed > 0;
}
