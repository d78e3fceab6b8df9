/*
 * Judges one `expect` command and throws a Failure when what it claims does not hold. Expect picks
 * a check by the first word, and the check takes its own operands from the same Words, so the
 * order of reading is the order of writing. Checks of saved files and opened pages return before
 * the game is launched; the rest launch it first and judge its screen, sounds or shape as they
 * stand, with no retry. Checks that take two targets find both on one Screen, so that their boxes
 * belong to the same moment.
 */
#include "playtest/expect.h"

#include <fmt/format.h>
#include <glob.h>

#include "engine/audio/audio_source.h"
#include "engine/base/strings.h"
#include "engine/device/files.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "playtest/target.h"

namespace sixkeys::playtest {
namespace {

// Stricter than ExpectUnseen: the target fails as soon as Find gives an item, in sight or not. A
// name that Find matches to nothing passes, so a misspelt one does too.
void ExpectHidden(const Target& target) {
  const Screen screen;
  if (const Item* item = target.Find(screen)) throw Failure("{} is shown", item->node->Path());
}

// Lets the target be on the screen's list as long as it is not in sight.
void ExpectUnseen(const Target& target) {
  const Screen screen;
  // Find is dereferenced unchecked, which rests on InSight having held for this same screen.
  if (target.InSight(screen)) throw Failure("{} is in sight", target.Find(screen)->node->Path());
}

// The first's box lies wholly within the second's, as words within their panel.
std::string Box(Rect rect) {
  // Left, bottom, width and height, since y grows upwards. Whole pixels keep messages short, but
  // boxes that differ by less than a pixel can print alike.
  return fmt::format("[{:.0f}, {:.0f}, {:.0f}, {:.0f}]", rect.min.x, rect.min.y, rect.size().x,
                     rect.size().y);
}

// Takes the inner target first and the outer second; Require throws if either is missing.
void ExpectInside(Words& words) {
  const Screen screen;
  const Item& inner = Target(words.Next("a target")).Require(screen);
  const Item& outer = Target(words.Next("a target")).Require(screen);
  // What meets the edge is inside, to within a hundredth of a pixel of rounding.
  if (!outer.rect.Grown(0.01f).Contains(inner.rect))
    throw Failure("{} {} reaches out of {} {}", inner.node->Path(), Box(inner.rect), outer.node->Path(),
                  Box(outer.rect));
}

// As bubbles read, top first: the first's box lies wholly higher on the screen than the second's.
void ExpectAbove(Words& words) {
  const Screen screen;
  const Item& upper = Target(words.Next("a target")).Require(screen);
  const Item& lower = Target(words.Next("a target")).Require(screen);
  // The upper box's bottom edge is held against the lower one's top edge. Boxes that just touch
  // pass: a bottom at 300 over a top at 300 is above, at 299 it is not.
  if (upper.rect.min.y < lower.rect.max.y)
    throw Failure("{} {} does not lie above {} {}", upper.node->Path(), Box(upper.rect), lower.node->Path(),
                  Box(lower.rect));
}

// A share of a box across and up it, written `40%,60%`.
Vec2 Shares(Words& words) {
  const std::string written = words.Next("a point of shares, as 40%,60%");
  const List<std::string> halves = Split(written, ",");
  Vec2 shares;
  for (int half = 0; half < 2; ++half) {
    // The count is tested before a half is indexed, so `40%` alone ends in the Failure below and
    // not in a read past the list. The percent sign is required, then cut off before parsing:
    // `40%,60%` gives 0.4 and 0.6.
    const std::optional<double> number =
        halves.count() == 2 && halves[half].ends_with('%')
            ? ParseNumber(std::string_view(halves[half]).substr(0, halves[half].size() - 1))
            : std::nullopt;
    if (!number) throw Failure("{} is not a point of shares, as 40%,60%", written);
    (half ? shares.y : shares.x) = float(*number / 100);
  }
  return shares;
}

// The first's picture, a hint's hand, lies over at most a fifth of the second, what it points at or its
// words, or of the part of the second's box between two points of shares, as a face in a picture of several.
void ExpectClear(Words& words) {
  constexpr float kMostHidden = 0.2f;
  const Screen screen;
  const Item& cover = Target(words.Next("a target")).Require(screen);
  const Item& under = Target(words.Next("a target")).Require(screen);
  if (!cover.image) throw Failure("{} shows no picture", cover.node->Path());
  // This is the node's own rect, not the item's box on the screen; Hides gets the node's world
  // transform along with it.
  Rect area = under.node->rect();
  const bool part = words.Accept("from");
  if (part) {
    const Vec2 from = Shares(words);
    words.Expect("to");
    const Vec2 to = Shares(words);
    const Rect whole = area;
    // Taking the smaller and larger share on each axis lets the two points be any opposite
    // corners. In a box 200 wide that starts at 0, 80% and 40% give 80 to 160 in either order.
    area = {whole.min + whole.size() * Vec2(std::min(from.x, to.x), std::min(from.y, to.y)),
            whole.min + whole.size() * Vec2(std::max(from.x, to.x), std::max(from.y, to.y))};
  }
  // Words are measured as text only when the whole target is meant; a part named by shares is
  // measured as an area even if the target has text.
  const float hidden = under.text && !part ? cover.image->Hides(*under.text)
                                           : cover.image->Hides(area, under.node->world_transform());
  if (hidden > kMostHidden)
    throw Failure("{} lies over {:.0f}% of {}", cover.node->Path(), hidden * 100, under.node->Path());
}

void ExpectText(Words& words) {
  const Screen screen;
  const Item& item = Target(words.Next("a target")).Require(screen);
  // The match is exact, spaces and line breaks included. The message writes both texts as JSON,
  // which makes such differences visible.
  const std::string wanted = words.Text("a text"), found = screen.Label(item);
  if (found != wanted)
    throw Failure("{} reads {}, not {}", item.node->Path(), WriteJson(found), WriteJson(wanted));
}

// Walks a JSON pointer down from the root and throws at the first step that leads nowhere. An
// empty pointer gives the root itself. The result refers into `root`, which must outlive it.
const Value& Follow(const Value& root, const std::string& pointer) {
  if (!pointer.empty() && !pointer.starts_with('/')) throw Failure("a JSON pointer begins with /");
  const Value* value = &root;
  const List<std::string> steps = Split(pointer, "/");
  // Starts at 1 because the text before the leading slash is an empty step: `/a/0` splits into an
  // empty one, `a` and `0`.
  for (int i = 1; i < steps.count(); ++i) {
    // The order of the two replacements matters: `~01` must become `~1`. With `~0` replaced first
    // it would turn into `~1` and then into a slash.
    const std::string key = ReplaceAll(ReplaceAll(steps[i], "~1", "/"), "~0", "~");
    // A key that is no integer becomes -1, the largest size_t, so the bounds test below refuses it
    // for a list.
    const size_t index = ParseInteger(key).value_or(-1);
    const Value* next = value->is_map() ? value->Find(key) : nullptr;
    if (value->is_list() && index < value->items().size()) next = &value->items()[index];
    if (!next) throw Failure("there is no '{}' in {}", key, Substring(WriteJson(*value), 0, 400));
    value = next;
  }
  return *value;
}

// The saved value is always the left operand, so `< 3` holds when what was found is less than 3.
struct Comparison {
  std::string_view sign;
  bool (*holds)(const Value& found, const Value& wanted);
};
using Given = const Value&;
// Compares whole items, so a list holding "abc" does not contain "ab".
bool Holds(Given list, Given item) { return std::ranges::count(list.items(), item) > 0; }
// `==` must stay first, because ReadComparison falls back on the first entry.
constexpr Comparison kComparisons[] = {
    {"==", [](Given a, Given b) { return a == b; }},
    {"!=", [](Given a, Given b) { return a != b; }},
    {"<", [](Given a, Given b) { return a.AsNumber() < b.AsNumber(); }},
    {"<=", [](Given a, Given b) { return a.AsNumber() <= b.AsNumber(); }},
    {">", [](Given a, Given b) { return a.AsNumber() > b.AsNumber(); }},
    {">=", [](Given a, Given b) { return a.AsNumber() >= b.AsNumber(); }},
    {"contains", Holds},
    {"lacks", [](Given a, Given b) { return !Holds(a, b); }},
    {"count",
     [](Given a, Given b) { return (a.is_map() ? a.entries().size() : a.items().size()) == b.AsInteger(); }},
};

const Comparison& ReadComparison(Words& words) {
  for (const Comparison& comparison : kComparisons)
    if (words.Accept(comparison.sign)) return comparison;
  // With no sign written, the next word already belongs to the JSON value, and equality is meant.
  return kComparisons[0];
}

// Reads a file, a pointer, an optional sign and a JSON value: `/curChapter >= 3` after the file's
// name holds for a saved 3 or 4. The value comes last since it takes the rest of the words.
void ExpectSave(const std::string& folder, Words& words) {
  const std::string file = words.Next("a file"), pointer = words.Next("a JSON pointer");
  const Comparison& comparison = ReadComparison(words);
  const Value wanted = ParseJson(words.Rest("a JSON value"));
  const std::optional<std::string> text = ReadFile(folder + "/" + file);
  if (!text) throw Failure("there is no {} in the data folder", file);
  const Value saved = ParseJson(*text);
  if (const Value& found = Follow(saved, pointer); !comparison.holds(found, wanted))
    throw Failure("{} {} is {}, expected {} {}", file, pointer, WriteJson(found), comparison.sign,
                  WriteJson(wanted));
}

void ExpectFiles(const std::string& folder, Words& words) {
  const std::string pattern = words.Next("a pattern");
  const size_t wanted = words.Count("a count");
  glob_t matches{};
  // When nothing matches, the count stays zero, so a wanted 0 asserts that there is no such file.
  glob((folder + "/" + pattern).c_str(), 0, nullptr, &matches);
  const size_t found = matches.gl_pathc;
  globfree(&matches);
  if (found != wanted) throw Failure("{} files match {}, not {}", found, pattern, wanted);
}

void ExpectLines(const std::string& folder, Words& words) {
  const std::string file = words.Next("a file"), text = words.Next("a text");
  const int wanted = words.Count("a count");
  // Counts lines, not occurrences: one that holds the text twice counts once. A missing file reads
  // as empty, so for a text that isn't empty a wanted 0 passes without the file.
  const auto found =
      std::ranges::count_if(Split(ReadFile(folder + "/" + file).value_or(""), "\n"),
                            [&](const std::string& line) { return line.find(text) != line.npos; });
  if (found != wanted) throw Failure("{} lines of {} hold {}, not {}", found, file, text, wanted);
}

void ExpectOpened(const List<std::string>& pages, Words& words) {
  const int wanted = words.Count("a count");
  if (pages.count() != wanted) throw Failure("{} web pages were opened, not {}", pages.count(), wanted);
}

// Includes muted sources and those at zero volume; ExpectSound filters these out, while
// ExpectMusic keeps them.
List<Ref<AudioSource>> PlayingSources() {
  List<Ref<AudioSource>> playing;
  for (const Ref<Node>& root : SceneRoots())
    for (const Ref<AudioSource>& source : root->GetAllInChildren<AudioSource>())
      if (source->playing()) playing.push_back(source);
  return playing;
}

// Of anything, or of one clip.
void ExpectSound(Words& words) {
  std::string clip;
  bool wanted = words.Accept("on");
  // A first word that is neither on nor off is taken for a clip's name, and on or off must then
  // follow. Without a clip, off demands that nothing at all be heard; with one, other clips may
  // sound.
  if (!wanted && !words.Accept("off")) {
    clip = words.Next("on, off or a clip");
    wanted = words.Accept("on");
    if (!wanted && !words.Accept("off")) throw Failure("expected on or off");
  }
  const bool heard = std::ranges::any_of(PlayingSources(), [&](const Ref<AudioSource>& source) {
    return !source->mute && source->volume > 0 && (clip.empty() || source->clip.name == clip);
  });
  if (heard != wanted)
    throw Failure("{} can be heard", heard ? (clip.empty() ? "a sound" : clip) : "nothing of it");
}

// Whether it is heard or not: that is for the settings.
void ExpectMusic(Words& words) {
  const std::string wanted = words.Next("a tune");
  List<std::string> tunes;
  // Looping is what tells a tune from an effect, so a clip played once does not count, even under
  // the wanted name.
  for (const Ref<AudioSource>& source : PlayingSources())
    if (source->loop) tunes.push_back(source->clip.name);
  if (!tunes.Contains(wanted))
    throw Failure("{} is not playing, but {}", wanted,
                  tunes.empty() ? "nothing" : fmt::format("{}", fmt::join(tunes, ", ")));
}

// Pictures may be on their way to their files, and what their writing leads to comes a frame later.
void FinishWrites(Session& session) {
  if (FinishBackgroundWrites() && session.launched()) session.Step(1);
}

}  // namespace

void Expect(Session& session, Words& words) {
  if (words.Accept("save")) {
    FinishWrites(session);
    return ExpectSave(session.device().DataFolder(), words);
  }
  if (words.Accept("file")) {
    FinishWrites(session);
    return ExpectFiles(session.device().DataFolder(), words);
  }
  if (words.Accept("lines")) return ExpectLines(session.device().DataFolder(), words);
  if (words.Accept("opened")) return ExpectOpened(session.device().opened_pages, words);
  // From here on the checks need a running game. Those above come first so that they can also
  // judge what lies on the device without starting it.
  session.Launch();
  if (words.Accept("shown")) {
    Target(words.Next("a target")).Require(Screen());
  } else if (words.Accept("hidden")) {
    ExpectHidden(Target(words.Next("a target")));
  } else if (words.Accept("unseen")) {
    ExpectUnseen(Target(words.Next("a target")));
  } else if (words.Accept("inside")) {
    ExpectInside(words);
  } else if (words.Accept("above")) {
    ExpectAbove(words);
  } else if (words.Accept("clear")) {
    ExpectClear(words);
  } else if (words.Accept("text")) {
    ExpectText(words);
  } else if (words.Accept("sound")) {
    ExpectSound(words);
  } else if (words.Accept("music")) {
    ExpectMusic(words);
  } else if (words.Accept("upright")) {
    // A square screen counts as upright.
    if (const Vec2 size = ScreenSize(); size.x > size.y)
      throw Failure("the screen lies sideways, {}x{}", size.x, size.y);
  } else {
    throw Failure(
        "expected shown, hidden, unseen, inside, above, clear, text, sound, music, upright, save, file, "
        "lines or "
        "opened");
  }
}

}  // namespace sixkeys::playtest
