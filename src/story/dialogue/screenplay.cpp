// The content functions behind the kit's dialogues: they stand the speakers on the stage and turn
// lines such as "muzi laugh: ..." into the widgets' records.
#include "engine/assets/content.h"
#include "engine/assets/picture.h"
#include "engine/base/strings.h"
#include "story/flow/shorthand.h"

namespace sixkeys {
namespace {

constexpr char kNarrator[] = "narrator";
constexpr float kFrontRowTop = 930, kHeadHeight = 350, kTailLength = 60;

// How a company of that many stands. From four on, every other one is in a lower row in front.
struct Formation {
  float spacing, scale;
};
// Looked up by the size of the company less one; a larger company takes the last entry with a
// narrower spacing.
constexpr Formation kFormations[] = {{0, 1.22f},   {580, 1.2f},  {390, 1.08f},
                                     {285, 1.15f}, {226, 1.12f}, {186, 1.08f}};

// A speaker from the author's record to a place on the stage. Add fills the fields down to `seen`;
// the place, scale and tip have no final value until Arrange has run.
struct Actor {
  Value written;  // In its long form.
  // Lines call a speaker by `id`, while `who` picks the cast entry and its pictures, so with `as`
  // one cast member can stand on the stage twice.
  std::string id, who, outfit, face;
  bool seen = true;
  Vec2 at, tip;
  float scale = 1;
  bool in_front = false;

  // Grows with `scale`, so it is the unscaled height until the scale has been set: a top of 1000
  // at scale 1.2 gives 1200.
  float head_top() const { return ReadOr(CastMember(who)["top"], 1250.f) * scale; }
  std::string node() const {
    return ReadOr(written["node"], id == kNarrator ? "Narrator" : "Speakers/" + id);
  }
};

// One speaker's share of a line.
struct Cue {
  // An index into the stage's actors, which is also the number of the role in the widget.
  int speaker;
  Value portrait;
  Value fields;  // `str`, and whatever else the author gave.
};

// Gathers speakers while lines are read, then lays them all out. Every line must be read before
// Describe, because a line may bring in a new speaker and the layout depends on the whole company.
// Actors are only appended, so their indexes hold; pointers to them are taken only once the list
// has stopped growing.
class Stage {
 public:
  explicit Stage(const Value& arguments)
      : outfit_(ReadOr<std::string>(arguments["outfit"], "home")),
        under_(ReadOr(arguments["under"], 0.f)),
        portraits_(under_ == 0 && ReadOr(arguments["portraits"], true)),
        closed_(!arguments["speakers"].items().empty()) {
    // Add reads the default outfit and the portrait setting, so both must be set by now.
    for (const Value& speaker : arguments["speakers"].items()) Add(speaker);
  }

  // A line is a text, for the narrator, or {"who face + who face": a text, fields, or a list of one each}.
  List<Cue> Read(const Value& line) {
    if (line.is_scalar()) return {CueOf(kNarrator, line)};
    if (line.entries().size() != 1) line.Reject("a line has one key, its speaker");
    const auto& [speakers, said] = line.entries().front();
    List<Cue> cues;
    // For "a + b" with a list, the count of cues so far is 0 and then 1, so a gets the first entry
    // and b the second. Anything but a list goes to each speaker whole.
    for (const std::string& speaker : Split(speakers, "+"))
      cues.push_back(CueOf(Trim(speaker), said.is_list() ? said[cues.count()] : said));
    return cues;
  }

  // The nodes of the speakers, and the widget with its roles and lines.
  Value Describe(const std::string& widget, Value lines) {
    Arrange();
    Value description, roles = Value::EmptyList();
    // Roles are added in the order of the actors, which is what makes a cue's speaker number the
    // right role index.
    for (const Actor& actor : actors_) {
      roles.Add(Record({{"_tra", actor.node()}, {"_icon", FirstPortrait(actor)}}));
      description.Set("/" + actor.node(), NodeOf(actor, widget == "AB_Dialogue"));
    }
    description.Set(widget, Record({{"_dialogRoles", roles}, {"_dialogueValues", std::move(lines)}}));
    return description;
  }

  Value FirstPortrait(int speaker) const { return FirstPortrait(actors_[speaker]); }

 private:
  void Add(const Value& speaker) {
    Actor actor{.written = speaker.is_map() ? speaker : Record({{"who", speaker}})};
    const Value& written = actor.written;
    AllowKeys(written, {"who", "as", "name", "colour", "face", "picture", "voice", "enters", "at", "scale",
                        "below", "node"});
    // "muzi school" gives the cast name and an outfit; a lone "muzi" takes the stage's outfit.
    const List<std::string> words = Split(written["who"].AsText(), " ");
    actor.who = words[0];
    actor.id = ReadOr(written["as"], actor.who);
    actor.outfit = words.count() > 1 ? words[1] : outfit_;
    // Minor characters have only the one outfit.
    if (words.count() == 1 && !Picture::Exists(fmt::format("cast/{}/{}_calm", actor.who, outfit_)))
      actor.outfit = "home";
    actor.face = ReadOr<std::string>(written["face"], "calm");
    const bool known = !CastMember(actor.who).is_null();
    if (!known && actor.who != kNarrator && !written.Find("name"))
      written["who"].Reject(fmt::format("'{}' is not in kit/cast, and has no name", actor.who));
    // A speaker is drawn if there is something to draw and `voice` does not forbid it. Where
    // portraits are off, `voice` counts as true unless the author writes false.
    actor.seen = (known || written.Find("picture")) && !ReadOr(written["voice"], !portraits_);
    actors_.push_back(actor);
  }

  Cue CueOf(std::string_view speaker, const Value& said) {
    const List<std::string> words = Split(speaker, " ");
    const int index = std::ranges::find(actors_, words[0], &Actor::id) - actors_.begin();
    // A name not met before joins the company, unless the author listed the speakers; then the
    // narrator alone may still join. Add appends, so `index`, the old count, is the newcomer's
    // own.
    if (index == actors_.count()) {
      if (closed_ && words[0] != kNarrator)
        said.Reject(fmt::format("'{}' is not among the speakers", words[0]));
      Add(Value(words[0]).SetOrigin(said));
    }
    if (said.is_null()) said.Reject(fmt::format("'{}' says nothing", words[0]));
    Value portrait = Portrait(actors_[index], words.count() > 1 ? words[1] : "");
    return {index, portrait.SetOrigin(said), said.is_map() ? said : Record({{"str", said}})};
  }

  static Value Portrait(const Actor& actor, const std::string& face) {
    if (!actor.seen) return {};
    // A face with a slash is a picture's full name. Otherwise "muzi laugh" in the outfit home
    // gives "cast/muzi/home_laugh", and with no face the author's `picture` goes before the usual
    // face.
    if (face.find('/') != face.npos) return face;
    if (face.empty() && actor.written.Find("picture")) return actor.written["picture"];
    return Value(fmt::format("cast/{}/{}_{}", actor.who, actor.outfit, face.empty() ? actor.face : face))
        .SetOrigin(actor.written["who"]);
  }

  static Value FirstPortrait(const Actor& actor) {
    // Someone who enters later starts without a portrait and gets one from a line.
    return ReadOr(actor.written["enters"], false) ? Value() : Portrait(actor, "");
  }

  // Voices in a row below a picture, with their tails pointing up at it.
  void HangVoices() {
    constexpr float kRowWidth = 1080;
    List<Actor*> voices;
    for (Actor& actor : actors_)
      if (!actor.seen && actor.id != kNarrator && !actor.written.Find("at")) voices.push_back(&actor);
    for (int i = 0; i < voices.count(); ++i) {
      // Spreads the voices evenly about the middle: two stand at -270 and 270, a single one at 0.
      // Writing the place into the record makes the later steps treat it as the author's own, so
      // Aim leaves it alone and NodeOf gives it a tail.
      voices[i]->written.Set("at", ToValue(Vec2{kRowWidth * ((i + 0.5f) / voices.count() - 0.5f), under_}));
      voices[i]->in_front = true;
    }
  }

  void Arrange() {
    // The order matters. Voices get their places first, then those who are seen line up, then the
    // author's values are read so that they win over the formation. The tallest head is known only
    // after that, so aiming needs a pass of its own.
    if (under_ > 0) HangVoices();
    List<Actor*> company;
    for (Actor& actor : actors_)
      if (actor.seen && !actor.written.Find("at")) company.push_back(&actor);
    if (!company.empty()) LineUp(company);
    float tallest = 0;
    for (Actor& actor : actors_) {
      ReadValue(actor.written["at"], actor.at);
      ReadValue(actor.written["scale"], actor.scale);
      ReadValue(actor.written["below"], actor.in_front);
      if (actor.seen) tallest = std::max(tallest, actor.at.y + actor.head_top());
    }
    for (Actor& actor : actors_) Aim(actor, tallest);
  }

  static void LineUp(const List<Actor*>& company) {
    const int count = company.count();
    // The caller has ruled out an empty company, for which the index would be -1.
    Formation formation = kFormations[std::min<int>(count, std::size(kFormations)) - 1];
    // Keeps the row as wide as it is for six, 5 gaps of 186 or 930: seven people stand 155 apart.
    if (count > std::ssize(kFormations)) formation.spacing = 930.f / (count - 1);
    // Becomes the mean head height at even places less the mean at odd ones. In a company of five,
    // the three even heads are divided by 3 and the two odd ones by -2.
    float even_are_taller = 0;
    for (int i = 0; i < count; ++i)
      even_are_taller += company[i]->head_top() / (i % 2 ? -(count / 2) : (count + 1) / 2);
    for (int i = 0; i < count; ++i) {
      Actor& actor = *company[i];
      actor.scale = formation.scale;
      // The shorter half goes in front. Means of 1280 at even places and 1190 at odd ones give 90,
      // so places 1 and 3 of four step forward; on a tie the even ones do.
      actor.in_front = count > 3 && i % 2 == (even_are_taller > 0);
      // Three people 390 apart stand at -390, 0 and 390. The scale must be set before this, since
      // those in front are lowered until their scaled heads end at `kFrontRowTop`.
      actor.at = {(i - (count - 1) / 2.f) * formation.spacing,
                  actor.in_front ? kFrontRowTop - actor.head_top() : 0};
    }
  }

  // Bubbles start above the tallest head, or below the chin of one who stands in front.
  static void Aim(Actor& actor, float tallest) {
    if (actor.seen) {
      // The tip is measured from the actor's own place. With the tallest head at 1500, someone at
      // height 0 with a head top of 1300 gets 1440, so the bubbles of the back row start near one
      // level.
      const float above = std::max(actor.head_top(), tallest - kTailLength - actor.at.y);
      actor.tip = {0, actor.in_front ? actor.head_top() - kHeadHeight * actor.scale : above};
    } else if (!actor.written.Find("at")) {
      // An unseen speaker without a place hangs 40 above the tallest head, but no lower than 1400:
      // a head at 1500 gives 1540, and an empty stage 1400. The narrator has a fixed height.
      actor.at = {0, actor.id == kNarrator ? 120 : std::max(tallest + 40, 1400.f)};
    }
  }

  static Value NodeOf(const Actor& actor, bool choices) {
    const auto own_or_cast = [&](const char* key) {
      // What the author wrote for this speaker goes before the cast's entry.
      return ReadOr(actor.written[key], CastMember(actor.who)[key]);
    };
    const Value portrait = FirstPortrait(actor);
    // The picture's size is asked for only if there is such a picture; otherwise the node gets an
    // empty size.
    const bool drawn = !portrait.is_null() && Picture::Exists(portrait.AsText());
    const bool pointed_at = actor.seen || actor.written.Find("at");
    return Record(
        {{"use", "kit/Speaker"},
         {"with",
          Record({{"name", own_or_cast("name")},
                  {"colour", own_or_cast("colour")},
                  {"picture", portrait},
                  {"size", ToValue(drawn ? Picture::Named(portrait.AsText()).size() * actor.scale : Vec2())},
                  {"scale", actor.scale},
                  {"tip", ToValue(actor.tip)},
                  {"tail", pointed_at && actor.id != kNarrator},
                  {"below", actor.in_front},
                  {"narrator", actor.id == kNarrator},
                  {"choices", choices}})},
         {"at", ToValue(actor.at)},
         {"order", actor.in_front ? Value(-1) : Value()}});
  }

  std::string outfit_;
  // `portraits_` is worked out from this member during construction, so this one must stay
  // declared first.
  float under_;
  bool portraits_, closed_;
  List<Actor> actors_;
};

Value TogetherLine(List<Cue> cues) {
  // The numbers and the texts are then filled in one pass, so entries at the same position belong
  // together. `str` is the text of the lowest speaker number, not of the one written first.
  std::ranges::sort(cues, {}, &Cue::speaker);
  Value speakers, texts;
  for (const Cue& cue : cues) {
    speakers.Add(cue.speaker);
    texts.Add(cue.fields["str"]);
  }
  return Record({{"str", texts[0]}, {"_roleIds", speakers}, {"_meanwhileTalk", texts}});
}

Value SpokenLines(const Value& arguments) {
  Stage stage(arguments);
  Value lines = Value::EmptyList();
  // The portrait each speaker was last given. For one who starts calm, "muzi laugh" sends a
  // picture, a second "muzi laugh" sends none, and a plain "muzi" sends the calm one again.
  Map<int, Value> portraits;
  for (const Value& written : arguments["lines"].items()) {
    List<Cue> cues = stage.Read(written);
    if (cues.count() > 1) {
      lines.Add(TogetherLine(cues));
      continue;
    }
    Cue& cue = cues.front();
    cue.fields.Set("roleId", cue.speaker);
    // A line that brings a portrait opens later, so only a change does.
    const Value shown =
        portraits.Contains(cue.speaker) ? portraits[cue.speaker] : stage.FirstPortrait(cue.speaker);
    if (cue.portrait != shown) cue.fields.Set("_roleIcon", cue.portrait);
    portraits[cue.speaker] = cue.portrait;
    lines.Add(cue.fields);
  }
  return stage.Describe("SituationalDialogue", lines);
}

// Lines in which `choose` opens branches that meet again after it, and `goto` jumps to a `label` or the
// `end`.
class Branches {
 public:
  explicit Branches(const Value& arguments) : stage_(arguments) {
    labels_["end"] = -1;
    // The exits left over are dropped on purpose: their parts keep the record's default
    // `_correlationID` of -1, which ends the dialogue.
    AddRun(ItemsOf(arguments["lines"]), {});
    // Jumps are linked after all lines are read, so a `goto` may name a label further down.
    for (const auto& [exit, label] : jumps_) {
      if (!labels_.Contains(label.AsText())) label.Reject(fmt::format("no label '{}'", label.AsText()));
      Link({exit}, labels_[label.AsText()]);
    }
  }

  Value Describe() {
    Value lines = Value::EmptyList();
    for (const Line& line : lines_) {
      Value parts;
      for (const Value& part : line.parts) parts.Add(part);
      if (line.is_choice) {
        lines.Add(Record({{"_isOption", true}, {"_optionData", parts}}));
      } else {
        // A lone share is written as the line itself, without a tutti list around it.
        lines.Add(line.parts.count() > 1 ? Record({{"_tuttiList", parts}}) : parts[0]);
      }
    }
    return stage_.Describe("AB_Dialogue", lines);
  }

 private:
  struct Line {
    bool is_choice;
    List<Value> parts;  // The replies, or the speakers' shares.
  };
  // A part that leads to whatever comes next.
  struct Exit {
    // Indexes rather than pointers, because both lists may still grow and move their elements.
    int line, part;
  };

  void Link(const List<Exit>& exits, int next) {
    for (const Exit& exit : exits) lines_[exit.line].parts[exit.part].Set("_correlationID", next);
  }

  // `exits` holds the parts still waiting for a successor. A label marks the index of the next
  // line to be added. A `goto` takes all waiting exits away, so what is written after it can be
  // reached only through a label.
  List<Exit> AddRun(const List<Value>& run, List<Exit> exits) {
    for (const Value& written : run) {
      if (written.Find("label")) {
        labels_[written["label"].AsText()] = lines_.count();
      } else if (written.Find("goto")) {
        for (const Exit& exit : std::exchange(exits, {})) jumps_.emplace_back(exit, written["goto"]);
      } else {
        // The count is the index of the line about to be added, so linking must come before
        // adding.
        Link(exits, lines_.count());
        exits = written.Find("choose") ? AddChoice(written["choose"]) : AddSpeech(written);
      }
    }
    return exits;
  }

  List<Exit> AddSpeech(const Value& written) {
    Line line{false};
    for (Cue& cue : stage_.Read(written)) {
      cue.fields.Merge(Record({{"roleId", cue.speaker}, {"_roleIcon", cue.portrait}}));
      line.parts.push_back(cue.fields);
    }
    lines_.push_back(line);
    // Just the first share leads on, as the widget reads the next line from that one.
    return {{lines_.count() - 1, 0}};
  }

  List<Exit> AddChoice(const Value& replies) {
    // AddRun below appends to `lines_`, so the choice is found again by index and not through a
    // reference.
    const int line = lines_.count();
    lines_.push_back({true});
    List<Exit> exits;
    for (const auto& [reply, run] : replies.entries()) {
      lines_[line].parts.push_back(Record({{"str", Value(reply).SetOrigin(run)}}));
      for (const Exit& exit : AddRun(ItemsOf(run), {{line, lines_[line].parts.count() - 1}}))
        exits.push_back(exit);
    }
    return exits;
  }

  Stage stage_;
  List<Line> lines_;
  Map<std::string, int> labels_;
  List<std::pair<Exit, Value>> jumps_;
};

// The older widget shows one portrait of each speaker, and nobody speaks together.
Value PlainLines(const Value& arguments) {
  Stage stage(arguments);
  Value lines = Value::EmptyList();
  for (const Value& written : arguments["lines"].items()) {
    const Cue cue = stage.Read(written).front();
    // The speaker's index is tied to the end of the text, as in "Hello&0".
    lines.Add(Value(fmt::format("{}&{}", cue.fields["str"].AsText(), cue.speaker)).SetOrigin(written));
  }
  Value description = stage.Describe("Dialogue", lines), roots, portraits;
  // Takes the common description apart and files it again in the older widget's shape. Roots and
  // portraits keep the order of the roles, so the index in a line fits both lists.
  for (const Value widget = description.Take("Dialogue");
       const Value& role : widget["_dialogRoles"].items()) {
    roots.Add(role["_tra"]);
    portraits.Add(role["_icon"]);
  }
  description.Set(
      "Dialogue",
      Record({{"_dialogueStrList", lines}, {"_roleLsit", roots}, {"_roleIconSprites", portraits}}));
  return description;
}

Value BranchingLines(const Value& arguments) { return Branches(arguments).Describe(); }

}  // namespace

PURE_CONTENT_FUNCTION(SpokenLines);
PURE_CONTENT_FUNCTION(BranchingLines);
PURE_CONTENT_FUNCTION(PlainLines);

}  // namespace sixkeys
