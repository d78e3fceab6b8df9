/*
 * Turns parsed content into plain values by filling in parameters and carrying out the
 * $-directives. Expand walks a value recursively: text has its parameters replaced, maps are read
 * for conditions, repeats, includes and calls, and lists are rebuilt item by item. An include or a
 * round of a repeat opens a Scope that points to the one around it, so names are looked up from
 * the inside out. Threads share the parsed files under one mutex; the table of content functions
 * has no lock and must be filled before other threads expand anything.
 */
#include "engine/assets/directives.h"

#include <deque>
#include <map>
#include <mutex>

#include "engine/assets/content.h"
#include "engine/base/strings.h"

namespace sixkeys {
namespace {

// Counted in Scope::includes: starting from 0, 16 nested includes work and the 17th is rejected,
// which ends a file that includes itself.
constexpr int kDeepestInclude = 16;
constexpr int kMostRepeats = 2000;

// A thread counts as the main one until it calls SetMainThread(false), so a background thread must
// do that before it expands anything.
thread_local bool on_main_thread = true;

// Guards the caches of parsed files.
std::mutex parsed_mutex;

// Nothing, when a condition fails or a parameter is none.
using Expansion = std::optional<Value>;
Expansion ExpandAny(const Value& value, const Scope& scope);

struct Function {
  Value (*call)(const Value&) = nullptr;
  bool pure = false;
};

// Built on the first call, because CONTENT_FUNCTION registers from static initializers in other
// files, which may run before this one's.
auto& Functions() {
  static std::map<std::string, Function, std::less<>> functions;
  return functions;
}

// Text such as "no" or "0.0" counts as yes; among texts only "", "false" and "0" are no.
bool IsYes(const Value& value) {
  if (value.is_scalar()) return !value.AsText().empty() && value.AsText() != "false" && value.AsText() != "0";
  return value.is_list() ? !value.items().empty() : !value.entries().empty();
}

bool IsName(std::string_view text) {
  const auto plain = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; };
  return !text.empty() && !std::isdigit(static_cast<unsigned char>(text[0])) &&
         std::ranges::all_of(text, plain);
}

// Counts only brackets of the kind that opened: in "$((a+1)*2)" the depth goes 1, 2, 1, 0 and the
// result is 9, the last bracket.
size_t ClosingBracket(std::string_view text, const Value& at) {
  const char open = text[1], close = open == '(' ? ')' : '}';
  for (size_t i = 1, depth = 0; i < text.size(); ++i) {
    depth += text[i] == open;
    if (text[i] == close && --depth == 0) return i;
  }
  at.Reject(fmt::format("'{}' is not closed", text));
}

std::string Interpolate(std::string_view text, const Scope& scope, const Value& at) {
  std::string out;
  while (!text.empty()) {
    if (!text.starts_with("${") && !text.starts_with("$(")) {
      out += text[0];
      // "$$" gives one "$" and skips both, so "$${x}" comes out as "${x}", unexpanded.
      text.remove_prefix(text.starts_with("$$") ? 2 : 1);
      continue;
    }
    const size_t close = ClosingBracket(text, at);
    const std::string_view inner = text.substr(2, close - 2);
    if (text[1] == '(') {
      // Adding 0.0 turns -0 into 0, which would otherwise print as "-0"; nine digits print 0.1 +
      // 0.2 as 0.3.
      out += fmt::format("{:.9g}", Calculate(inner, scope, at) + 0.0);
    } else if (const Value& named = scope.Lookup(inner, at); !named.is_null()) {
      out += named.AsText();
    }
    text.remove_prefix(close + 1);
  }
  return out;
}

// Text that is nothing but "$name" gives the parameter itself, be it a list, a map or a number;
// anything longer becomes text of the same kind as before. The parameter is not expanded again, so
// a "$" in it stays as it is.
Expansion ExpandScalar(const Value& value, const Scope& scope) {
  const std::string_view text = value.AsText();
  if (text.find('$') == text.npos) return value;
  if (text[0] != '$' || !IsName(text.substr(1)))
    return Value::Scalar(value.kind(), Interpolate(text, scope, value)).SetOrigin(value);
  const Value& named = scope.Lookup(text.substr(1), value);
  return named.is_null() ? Expansion() : named;
}

// Calls `visit` with the rest of the map and the scope of each round.
template <class Visit>
void ForEachRound(Value body, const Scope& scope, Visit visit) {
  // Both keys are taken out of the body, or expanding it in a round would start the repeat again.
  const Value over = Expand(body.Take("$each"), scope), name = body.Take("$as");
  const long long count = over.is_scalar() ? over.AsInteger() : static_cast<long long>(over.items().size());
  if (count > kMostRepeats) over.Reject("too many repeats");
  for (int index = 0; index < count; ++index) {
    Scope round{{}, &scope, scope.includes};
    // A count of 3 gives the items 0, 1 and 2. Since index and number are set afterwards, they win
    // over an $as of the same name.
    round.names.Set(name.is_null() ? "item" : name.AsText(), over.is_list() ? over[index] : Value(index));
    round.names.Set("index", index);
    round.names.Set("number", index + 1);
    visit(body, round);
  }
}

void AddOrSplice(Value& list, Value item) {
  if (!item.is_list()) return void(list.Add(std::move(item)));
  for (const Value& inner : item.items()) list.Add(inner);
}

Value Include(const Value& path, const Scope& scope) {
  if (scope.includes >= kDeepestInclude) path.Reject("includes itself");
  const Scope inner{{}, &scope, scope.includes + 1};
  const std::string& text = path.AsText();
  if (!text.ends_with("/*")) return Expand(ParseContent(text, path), inner);
  Value all = Value::EmptyList();
  for (const std::string& file : ListContent(text.substr(0, text.size() - 2)))
    if (Value part = Expand(ParseContent(file, path), inner); !part.is_null())
      AddOrSplice(all, std::move(part));
  return all;
}

Value CallFunction(Value arguments) {
  const Value name = arguments.Take("$call");
  const auto found = Functions().find(name.AsText());
  if (found == Functions().end()) name.Reject(fmt::format("unknown function '{}'", name.AsText()));
  // Thrown before the function runs, so the main thread can expand the whole again from the start.
  if (!on_main_thread && !found->second.pure) throw NeedsMainThread();
  Value result = found->second.call(arguments);
  return result.Where().empty() ? result.SetOrigin(name) : result;
}

// A key that an earlier $include or $merge has brought is merged with the new value, not replaced.
void MergeKey(Value& map, std::string_view key, Value value) {
  if (!map.Find(key)) return void(map.Set(key, std::move(value)));
  Value merged = map[key];
  merged.Merge(value);
  map.Set(key, std::move(merged));
}

void MergeAll(Value& map, const Value& other) {
  if (!other.is_list()) return other.entries().empty() ? void() : map.Merge(other);
  for (const Value& item : other.items()) MergeAll(map, item);
}

// A repeat under a path or a varying key repeats the entry itself: "/slot" with $each: 2 becomes
// "/slot#${index}" and so gives "/slot#0" and "/slot#1". Under any other key it makes one list.
void ExpandEntry(Value& out, const std::string& key, const Value& value, const Scope& scope) {
  const bool key_varies = key.find("${") != key.npos || key.find("$(") != key.npos;
  if (key == "$merge") return MergeAll(out, Expand(value, scope));
  if (value.Find("$each") && (key_varies || key.starts_with('/')))
    return ForEachRound(value, scope, [&](const Value& body, const Scope& round) {
      ExpandEntry(out, key_varies ? key : key + "#${index}", body, round);
    });
  if (Expansion expanded = ExpandAny(value, scope))
    MergeKey(out, key_varies ? Interpolate(key, scope, value) : key, std::move(*expanded));
}

Value ExpandRounds(const Value& map, const Scope& scope) {
  Value list = Value::EmptyList().SetOrigin(map);
  ForEachRound(map, scope, [&](const Value& body, const Scope& round) {
    if (Expansion item = ExpandAny(body, round)) list.Add(std::move(*item));
  });
  return list;
}

Expansion ExpandMap(const Value& map, const Scope& scope) {
  // Comes before the conditions, so that an $if beside $each is asked in each round and can look
  // at the item.
  if (map.Find("$each")) return ExpandRounds(map, scope);
  if (map.Find("$if") && !IsYes(Expand(map["$if"], scope))) return {};
  if (IsYes(Expand(map["$unless"], scope))) return {};
  if (map.Find("$value")) return ExpandAny(map["$value"], scope);
  // Alone, an include may give a value of any kind; beside other keys its result is merged into
  // the map.
  if (map.Find("$include") && map.entries().size() == 1)
    return Include(Expand(map["$include"], scope), scope);

  Value out = Value::EmptyMap().SetOrigin(map);
  // The order written counts: keys after an $include are merged over what it brought.
  for (const auto& [key, value] : map.entries()) {
    if (key == "$include")
      MergeAll(out, Include(Expand(value, scope), scope));
    else if (key != "$if" && key != "$unless")
      ExpandEntry(out, key, value, scope);
  }
  // Called last, when its arguments are expanded; the $call may itself come from an include.
  return out.Find("$call") ? CallFunction(std::move(out)) : out;
}

Value ExpandList(const Value& list, const Scope& scope) {
  Value out = Value::EmptyList().SetOrigin(list);
  for (const Value& item : list.items()) {
    Expansion expanded = ExpandAny(item, scope);
    if (!expanded) continue;
    // Judged by the item as written: [a, {$each: 2, $value: $number}] gives [a, 1, 2], but a
    // "$rows" that stands for a list stays one nested item.
    const bool splices = item.Find("$each") || item.Find("$include") || item.Find("$call");
    splices ? AddOrSplice(out, std::move(*expanded)) : void(out.Add(std::move(*expanded)));
  }
  return out;
}

Expansion ExpandAny(const Value& value, const Scope& scope) {
  if (value.is_map()) return ExpandMap(value, scope);
  if (value.is_list()) return ExpandList(value, scope);
  // A null that is written out is kept, unlike a parameter that is null, which drops its key or
  // item.
  return value.is_null() ? value : ExpandScalar(value, scope);
}

// A page may use one part dozens of times.
Value ParseUnlessRecent(const std::string& text, const std::string& file) {
  constexpr size_t kMostKept = 6;
  struct Parsed {
    std::string file, text;
    Value value;
  };
  static std::deque<Parsed> recent;
  {
    const std::scoped_lock lock(parsed_mutex);
    // The text is compared too, so a file that has changed is parsed anew.
    for (const Parsed& parsed : recent)
      if (parsed.file == file && parsed.text == text) return parsed.value;
  }
  // Parsed outside the lock, so that other threads need not wait; two may then parse the same
  // text, and both add it.
  Value value = ParseYaml(text, file);
  const std::scoped_lock lock(parsed_mutex);
  recent.push_front({file, text, value});
  if (recent.size() > kMostKept) recent.pop_back();
  return value;
}

}  // namespace

// Only the first step is sought through the scopes; the others lead into the value found, as in
// "row.name" or, for a list, "rows.0". The reference points into a scope and lasts no longer than
// that does.
const Value& Scope::Lookup(std::string_view dotted, const Value& at) const {
  const List<std::string> steps = Split(dotted, ".");
  const Value* found = nullptr;
  for (const Scope* scope = this; scope && !found; scope = scope->outer) found = scope->names.Find(steps[0]);
  if (!found) at.Reject(fmt::format("unknown parameter '{}'", steps[0]));
  for (int i = 1; i < steps.count(); ++i)
    found = found->is_list() ? &(*found)[static_cast<int>(ParseInteger(steps[i]).value_or(-1))]
                             : &(*found)[steps[i]];
  return *found;
}

Value ParseContent(std::string_view path, const Value& named_by) {
  // The kit is read for every page; nothing else is worth keeping for long.
  static std::map<std::string, Value> kit;
  const std::string file = fmt::format("{}.yaml", path);
  // A kit file is not read again once it is kept, so a change to it shows only after a restart.
  if (const std::scoped_lock lock(parsed_mutex); kit.contains(file)) return kit[file];
  const std::optional<std::string> text = ReadContent(file);
  if (!text) named_by.Reject(fmt::format("there is no content/{}", file));
  Value parsed = ParseUnlessRecent(*text, "content/" + file);
  if (const std::scoped_lock lock(parsed_mutex); file.starts_with("templates/kit/")) kit[file] = parsed;
  return parsed;
}

// A value whose condition fails becomes null here, where a caller needs some value.
Value Expand(const Value& value, const Scope& scope) { return ExpandAny(value, scope).value_or(Value()); }

void SetMainThread(bool is_main) { on_main_thread = is_main; }

// The first function of a name stays; a second is not entered and gives false.
bool RegisterContentFunction(std::string_view name, Value (*function)(const Value&), bool pure) {
  return Functions().emplace(name, Function{function, pure}).second;
}

}  // namespace sixkeys
