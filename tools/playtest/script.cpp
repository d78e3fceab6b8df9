/*
 * Turns one line of a script into input, settings or checks for a session. Run finds the command
 * in a table, launches the game if the command needs it, calls the handler and then looks for
 * leftover words and errors from the scene. Handlers read their arguments from the words as they
 * go and throw a Failure when something is wrong; one that has a result leaves it in answer_ for
 * Run to hand out. Include and Repeat go back through Run, so the same checks hold for the
 * commands inside them.
 */
#include "playtest/script.h"

#include "engine/assets/content.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/device/screen_size.h"
#include "engine/ui/canvas.h"
#include "playtest/advance.h"
#include "playtest/dog_walk.h"
#include "playtest/expect.h"
#include "playtest/gestures.h"

namespace sixkeys::playtest {
namespace {

Target ReadTarget(Words& words) { return Target(words.Next("a target")); }

// Checks for the end of the line before the command acts. Run checks as well, but only afterwards,
// when a line with a stray word would already have moved a finger.
Target ReadLastTarget(Words& words) {
  const Target target = ReadTarget(words);
  words.ExpectEnd();
  return target;
}

// Where a finger goes that leaves the screen by this edge, as the mouse leaves the window: well past it,
// level with where it was.
Vec2 PastEdge(Words& words, Vec2 from) {
  // Heights count upwards, so the top edge is the one that adds. On a screen of 1242x2688, a
  // finger at (600, 900) goes to (1442, 900) by the right edge and to (600, 2888) by the top.
  constexpr float kPast = 200;
  const std::string edge = words.Next("an edge");
  words.ExpectEnd();
  const Vec2 size = ScreenSize();
  if (edge == "left") return {-kPast, from.y};
  if (edge == "right") return {size.x + kPast, from.y};
  if (edge == "top") return {from.x, size.y + kPast};
  if (edge == "bottom") return {from.x, -kPast};
  throw Failure("expected left, right, top or bottom, not {}", edge);
}

// Climbs through the base types, so the name of a base class fits its derived classes too.
bool IsOfClass(const Component& component, std::string_view name) {
  for (const ComponentType* type = &component.type(); type; type = type->base())
    if (type->name == name) return true;
  return false;
}

// The last one that is shown, or else the last one.
Ref<Component> FindOfClass(std::string_view name) {
  // A later find replaces the current one unless that one is live and the later one is not. With a
  // live one followed by one that is not live, the first stays; with two live ones, the second
  // wins.
  Ref<Component> found;
  for (const Ref<Node>& root : SceneRoots())
    for (const Ref<Component>& component : root->GetAllInChildren<Component>(true))
      if (IsOfClass(*component, name) && (!found || !found->live() || component->live())) found = component;
  if (!found) throw Failure("there is no {} in any scene", name);
  return found;
}

// The layers come in drawing order, so the last one without an order of its own is the topmost
// ordinary canvas.
Ref<Node> TopCanvas() {
  Ref<Node> top;
  for (const CanvasLayer& layer : CanvasLayers())
    if (!layer.canvas->own_order) top = layer.canvas->node();
  if (!top) throw Failure("there is no canvas");
  return top;
}

}  // namespace

Value Script::Run(Words words) {
  using enum When;
  // The middle column says when a command may run: kBeforeLaunch fails once the game runs,
  // kLaunched starts the game if need be, and kAnyTime does neither. The number in Press, Move and
  // Release is the finger, so the two fingers share their code but not their state.
  static const Command kCommands[] = {
      {"save", kBeforeLaunch, &Script::Save},
      {"picture", kAnyTime, &Script::SavePicture},
      {"progress", kBeforeLaunch, &Script::Progress},
      {"scene", kBeforeLaunch, &Script::ChooseScene},
      {"overlay", kBeforeLaunch, &Script::Overlay},
      {"screen", kAnyTime, &Script::ChooseScreen},
      {"clock", kAnyTime, &Script::SetClock},
      {"ad", kAnyTime, &Script::SetAd},
      {"network", kAnyTime, &Script::SetNetwork},
      {"phone", kAnyTime, &Script::SetPhone},
      {"relaunch", kAnyTime, &Script::Relaunch},
      {"include", kAnyTime, &Script::Include},
      {"repeat", kAnyTime, &Script::Repeat},
      {"expect", kAnyTime, &Script::Check},
      {"start", kLaunched, &Script::Start},
      {"open", kLaunched, &Script::Open},
      {"double", kLaunched, &Script::TapTwice},
      {"call", kLaunched, &Script::Call},
      {"tap", kLaunched, &Script::TapTarget},
      {"press", kLaunched, &Script::Press<0>},
      {"move", kLaunched, &Script::Move<0>},
      {"release", kLaunched, &Script::Release<0>},
      {"press2", kLaunched, &Script::Press<1>},
      {"move2", kLaunched, &Script::Move<1>},
      {"release2", kLaunched, &Script::Release<1>},
      {"drag", kLaunched, &Script::DragTarget},
      {"scroll", kLaunched, &Script::ScrollTarget},
      {"rub", kLaunched, &Script::RubTarget},
      {"type", kLaunched, &Script::Type},
      {"key", kLaunched, &Script::Key},
      {"wait", kLaunched, &Script::Wait},
      {"until", kLaunched, &Script::Until},
      {"advance", kLaunched, &Script::ReadOn},
      {"walk", kLaunched, &Script::Walk},
      {"monkey", kLaunched, &Script::PlayMonkey},
      {"shot", kLaunched, &Script::Shot},
      {"tree", kLaunched, &Script::Tree},
      {"stats", kLaunched, &Script::Stats},
  };
  const std::string name = words.Next("a command");
  const Command* command = std::ranges::find(kCommands, name, &Command::name);
  if (command == std::end(kCommands)) throw Failure("unknown command '{}'", name);
  if (command->when == kBeforeLaunch && session_.launched())
    throw Failure("{} works only before the launch, or after relaunch", name);
  // A script thus needs no command to launch: the first tap, wait or the like does it, and
  // settings for the launch must stand before that.
  if (command->when == kLaunched) session_.Launch();
  (this->*command->run)(words);
  words.ExpectEnd();
  // An error that the game met during the command fails this command and not some later one.
  session_.ThrowSceneErrors();
  // Taking the answer out leaves answer_ empty, so the next command does not repeat it. Repeat
  // drops what its inner runs return, so repeating `tree` answers with a plain "ok".
  return std::exchange(answer_, {});
}

void Script::WriteSave(const std::string& file, const std::string& text) {
  const std::string path = session_.device().DataFolder() + "/" + file;
  if (!WriteFile(path, text)) throw Failure("cannot write {}", path);
}

void Script::Save(Words& words) {
  const std::string file = words.Next("a file");
  // With no content given, the file is written empty.
  WriteSave(file, words.empty() ? "" : words.Rest("its content"));
}

void Script::SavePicture(Words& words) {
  const std::string file = words.Next("a file"), name = words.Next("a picture");
  if (!Picture::Exists(name)) throw Failure("there is no picture {}", name);
  // What is written is PNG data, whatever ending the file name has.
  WriteSave(file, EncodePng(*Picture::Named(name).Read()));
}

void Script::Progress(Words& words) {
  WriteSave(SysDefine::GameArchiveName, ArchiveAfter(words.Count("a number of chapters")));
}

void Script::ChooseScene(Words& words) {
  const std::string scene = words.Next("a scene");
  // Checked now, so that a wrong name fails on its own line and not later at the launch.
  if (!SceneExists(scene)) throw Failure("there is no scene {}", scene);
  session_.options.scene = scene;
}

void Script::Overlay(Words& words) {
  List<std::string>& sources = Content().sources;
  // Overlays go in at the front, so the last source stays the same folder however many are added.
  // After overlays a and b the order is b, a, base.
  const std::string folder = sources.back() + "/overlays/" + words.Next("an overlay");
  if (!std::filesystem::is_directory(folder)) throw Failure("there is no folder {}", folder);
  sources.insert(sources.begin(), folder);
}

void Script::ChooseScreen(Words& words) {
  const std::optional<Vec2> size = ParseScreenSize(words.Next("a size"));
  if (!size) throw Failure("{}", kScreenSizeHint);
  // Kept in the options for the next launch too; a game that is running gets the new size at once
  // and two frames to lay itself out.
  session_.options.screen = *size;
  if (!session_.launched()) return;
  SetScreenSize(*size);
  session_.Step(2);
}

void Script::SetClock(Words& words) {
  const std::string text = words.Rest("a date");
  // From the most exact pattern to the least; the first that fits sets the clock and ends the
  // command.
  for (const char* pattern : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"})
    if (const std::optional<DateTime> now = DateTime::Parse(text, pattern)) return session_.SetClock(*now);
  throw Failure("expected a date and time such as 2030-03-05 12:00, not '{}'", text);
}

void Script::SetAd(Words& words) {
  using enum AdOutcome;
  // "manual" is a known word with an empty outcome. That is why the test below looks at whether an
  // entry was found and not at what it holds.
  static const Map<std::string, std::optional<AdOutcome>> kOutcomes = {{"watched", Watched},
                                                                       {"skipped", Skipped},
                                                                       {"failed", Failed},
                                                                       {"unavailable", Unavailable},
                                                                       {"manual", {}}};
  const auto* outcome = kOutcomes.Find(words.Next("an outcome"));
  if (!outcome) throw Failure("expected watched, skipped, failed, unavailable or manual");
  session_.device().ad = *outcome;
}

void Script::SetNetwork(Words& words) {
  const bool on = words.Accept("on");
  if (!on && !words.Accept("off")) throw Failure("expected on or off");
  session_.device().network = on;
}

void Script::SetPhone(Words& words) {
  const bool iphone = words.Accept("iphone");
  if (!iphone && !words.Accept("android")) throw Failure("expected android or iphone");
  session_.device().acts_as = iphone ? Platform::kIPhone : Platform::kAndroid;
}

// Only closes the game. The next command that needs it launches it again, which leaves room in
// between for those that work only before the launch.
void Script::Relaunch(Words&) { session_.Close(); }

void Script::Include(Words& words) {
  // Relative to the folder of the script that includes it, not to the working folder; an absolute
  // path stands as it is.
  const std::filesystem::path file = folder_ / words.Next("a file");
  const std::optional<std::string> text = ReadFile(file);
  if (!text) throw Failure("cannot read {}", file.string());
  // The depth is counted and no circle is looked for, so a long chain of different files ends here
  // too.
  if (include_depth_ >= 8) throw Failure("includes go round in a circle");
  // A script of its own, with its own folder and depth but the same session, so what it does to
  // the game stays done.
  Script included(session_, file.parent_path());
  included.include_depth_ = include_depth_ + 1;
  int number = 0;
  try {
    for (const std::string& line : Split(*text, "\n"))
      if (++number; !Words(line).empty()) included.Run(Words(line));
  } catch (const std::exception& error) {
    // Each level puts its own place in front, so an error two files down reads like "a.txt:3:
    // b.txt:7: ...", the outer file first.
    throw Failure("{}:{}: {}", file.string(), number, error.what());
  }
}

void Script::Repeat(Words& words) {
  const int times = words.Count("a count");
  // Takes the whole rest of the line, which may itself be a repeat. Run gets a fresh copy each
  // time, as reading uses the words up.
  const Words command(words.Rest("a command"));
  for (int time = 1; time <= times; ++time) try {
      Run(command);
    } catch (const std::exception& error) {
      throw Failure("time {} of {}: {}", time, times, error.what());
    }
}

void Script::Check(Words& words) { Expect(session_, words); }

void Script::Start(Words&) {
  const Target button(kStartButton);
  WaitFor(session_, button);
  // Fetched before the tap, because the button cannot be looked up once it is gone. Only the node
  // is kept, as the item dies with the temporary screen at the end of this line.
  const Ref<Node> node = button.Require(Screen()).node;
  Tap(session_, button.PressPoint());
  // Either end will do: the node is destroyed, which empties the reference, or it is merely
  // switched off.
  if (!session_.WaitUntil(60, [&](const Screen&) { return !node || !node->active(); }))
    throw Failure("the start screen stays");
  session_.Step(2);
}

void Script::Open(Words& words) {
  // Switched on explicitly, so that a template stored inactive shows as well.
  Instantiate(Template(words.Next("a template")), TopCanvas())->SetActive(true);
  session_.Step(2);
}

void Script::Call(Words& words) {
  const List<std::string> names = Split(words.Next("Class.Method"), ".");
  if (names.count() != 2) throw Failure("expected Class.Method");
  // The class may also be a base of the component's own; among several, a live one is preferred.
  const Ref<Component> component = FindOfClass(names[0]);
  const MethodInfo* method = component->type().FindMethod(names[1]);
  if (!method) throw Failure("{} has no {} among its METHODS", names[0], names[1]);
  switch (method->takes) {
    case MethodInfo::Takes::kNothing:
      method->Call(*component, {});
      break;
    case MethodInfo::Takes::kValue:
      // The argument is the whole rest of the line read as YAML, so it may contain spaces.
      method->Call(*component, ParseYaml(words.Rest("an argument"), "call"));
      break;
    case MethodInfo::Takes::kNode:
      // The temporary screen lives until the call has returned, so the node's item is still valid
      // while it is read.
      method->Call(*component, {}, ReadTarget(words).Require(Screen()).node);
  }
  session_.Step(2);
}

void Script::TapTarget(Words& words) { Tap(session_, ReadLastTarget(words).PressPoint()); }

void Script::TapTwice(Words& words) {
  // The point is worked out once. The second tap lands there too, on whatever has come up under
  // the finger by then.
  const Vec2 point = ReadTarget(words).PressPoint();
  const float apart = words.Accept("in") ? words.Number("seconds") : 0;
  words.ExpectEnd();
  Tap(session_, point);
  if (apart > 0) session_.Wait(apart);
  Tap(session_, point);
}

template <int kFinger>
void Script::Press(Words& words) {
  // The engine's own state says whether the finger is down, so press, move and release can stand
  // on lines far apart with other commands between them.
  if (Pointer(kFinger).held) throw Failure("that finger is down already");
  FeedPress(kFinger, ReadLastTarget(words).PressPoint());
  session_.Step();
}

template <int kFinger>
void Script::Move(Words& words) {
  constexpr int kFrames = 6;
  if (!Pointer(kFinger).held) throw Failure("that finger is not down");
  // `from` has to be declared first, since the way past an edge starts from it.
  const Vec2 from = Pointer(kFinger).position,
             to = words.Accept("off") ? PastEdge(words, from) : ReadLastTarget(words).Position();
  for (int frame = 1; frame <= kFrames; ++frame) {
    // Equal steps, the last exactly on the goal: from 0 to 600 the finger is seen at 100, 200 and
    // so on to 600. The factor 1.f keeps the division from being done in whole numbers, which
    // would give 0 until the last frame.
    FeedMove(kFinger, Lerp(from, to, 1.f * frame / kFrames));
    session_.Step();
  }
}

template <int kFinger>
void Script::Release(Words&) {
  if (!Pointer(kFinger).held) throw Failure("that finger is not down");
  // Lifts where the finger already is, so the release adds no movement of its own.
  FeedRelease(kFinger, Pointer(kFinger).position);
  session_.Step(2);
}

void Script::DragTarget(Words& words) {
  if (words.Accept("along")) {
    // As a player copies the swipe of a hint's hand.
    const Screen screen;
    const Item& hint = ReadTarget(words).Require(screen);
    for (const Item& item : screen.items()) {
      // The hand may be the named node or lie below it; the first one in drawing order that swipes
      // is copied.
      const auto swipe = item.node->IsInside(*hint.node) ? item.swipe() : std::nullopt;
      if (swipe)
        return Drag(session_, swipe->first, swipe->second,
                    words.Accept("in") ? words.Number("seconds") : 0.5f);
    }
    throw Failure("{} shows no hand that swipes", hint.node->Path());
  }
  // Asks for a point that takes drags, as one that only takes taps would not start the movement.
  // Both ends are fixed before the finger goes down, so a goal that moves during the drag is not
  // followed.
  const Vec2 from = ReadTarget(words).PressPoint(kDragEvents);
  words.Expect("to");
  const Vec2 to = ReadTarget(words).Position();
  Drag(session_, from, to, words.Accept("in") ? words.Number("seconds") : 0.5f);
}

void Script::ScrollTarget(Words& words) {
  const Target view = ReadTarget(words);
  words.Expect("to");
  const float value = words.Number("a value from 0 to 1");
  if (value > 1) throw Failure("expected a value from 0 to 1, not {}", value);
  Scroll(session_, view, value);
}

void Script::RubTarget(Words& words) { Rub(session_, ReadLastTarget(words)); }

void Script::Type(Words& words) {
  // Without a focused input the text would have nowhere to go, and the script would carry on as if
  // it had been typed.
  if (!TextInput::Focused()) throw Failure("no text input has the keyboard: tap one first");
  FeedText(words.Text("a text"));
  session_.Step(2);
}

void Script::Key(Words& words) {
  std::string key = words.Next("a key");
  // The cast is needed because tolower is undefined for negative values, which a plain char can
  // have.
  for (char& c : key) c = std::tolower(static_cast<unsigned char>(c));
  const float seconds = words.Accept("for") ? words.Number("seconds") : 0;
  FeedKey(key, true);
  // Held for at least one step, so that a frame sees the key down even when no time is given.
  session_.Wait(std::max(seconds, kStepSeconds));
  FeedKey(key, false);
  session_.Step(2);
}

void Script::Wait(Words& words) { session_.Wait(words.Number("seconds")); }
void Script::Until(Words& words) { WaitFor(session_, ReadLastTarget(words)); }

void Script::ReadOn(Words& words) {
  const auto goal = words.Accept("until") ? std::optional(ReadTarget(words)) : std::nullopt;
  // Checked before Advance, which may play on for a long time.
  words.ExpectEnd();
  Advance(session_, goal);
}

void Script::Walk(Words& words) {
  if (!words.Accept("until")) throw Failure("walk needs 'until' and a target");
  WalkTheDog(session_, ReadLastTarget(words));
}

void Script::PlayMonkey(Words& words) { Monkey(session_, words.Number("seconds")); }
void Script::Shot(Words& words) { session_.Shoot(words.Next("a file")); }
// Only fills answer_; Run returns it once its own checks have passed.
void Script::Tree(Words&) { answer_ = Screen().Tree(); }
void Script::Stats(Words&) { answer_ = session_.Stats(); }

}  // namespace sixkeys::playtest
