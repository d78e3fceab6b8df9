/*
 * Keeps a scalar as its text beside a kind, and turns the text into a number or a switch only when
 * a reader asks. Lists and maps hold their children in vectors, and a map is searched from its
 * first key on. A conversion that fails goes through Reject, which throws with the value's file
 * and line, if known, before the message. MapKeys shares the entries of a map and adds a hashed
 * set once the map is long.
 */
#include "engine/base/value.h"

#include <cmath>

#include "engine/base/strings.h"

namespace sixkeys {
namespace {

const Value& Null() {
  static const Value null;
  return null;
}

// A point or an exponent always shows, which tells a real from an integer: 3 becomes 3.0, and
// 1e+20 stays. Infinity and NaN become 0.0.
template <class Real>
std::string RealText(Real number) {
  std::string text = fmt::format("{}", std::isfinite(number) ? number : 0);
  return text.find_first_of(".e") == text.npos ? text + ".0" : text;
}

}  // namespace

Value::Value() = default;
Value::Value(bool value) : kind_(Kind::kBool), text_(value ? "true" : "false") {}
Value::Value(int value) : Value(static_cast<long long>(value)) {}
Value::Value(long long value) : kind_(Kind::kNumber), text_(std::to_string(value)) {}
Value::Value(float value) : kind_(Kind::kNumber), text_(RealText(value)) {}
Value::Value(double value) : kind_(Kind::kNumber), text_(RealText(value)) {}
Value::Value(std::string text) : kind_(Kind::kText), text_(std::move(text)) {}
Value::Value(const char* text) : Value(std::string(text)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value Value::Scalar(Kind kind, std::string text) {
  Value value(std::move(text));
  value.kind_ = kind;
  return value;
}

Value Value::EmptyList() { return Scalar(Kind::kList, {}); }
Value Value::EmptyMap() { return Scalar(Kind::kMap, {}); }

bool Value::AsBool() const {
  if (text_ != "true" && text_ != "false") Reject(fmt::format("expected true or false, not '{}'", text_));
  return text_ == "true";
}

long long Value::AsInteger() const {
  // Tried first, because a double holds every whole number exactly only up to 2^53.
  if (const auto whole = ParseInteger(text_)) return *whole;
  const double number = AsNumber();
  // NaN fails the first test, since it differs from itself, and infinity the second. The bound is
  // below 2^63, about 9.22e18, so the cast fits.
  if (number != std::trunc(number) || std::abs(number) > 9e18)
    Reject(fmt::format("expected a whole number, not '{}'", text_));
  return static_cast<long long>(number);
}

double Value::AsNumber() const {
  const auto number = ParseNumber(text_);
  if (!number) Reject(is_scalar() ? fmt::format("expected a number, not '{}'", text_) : "expected a number");
  return *number;
}

const std::string& Value::AsText() const {
  if (!is_scalar()) Reject("expected a text");
  return text_;
}

const std::vector<Value>& Value::items() const {
  if (!is_list() && !is_null()) Reject("expected a list");
  return items_;
}

const std::vector<Value::Entry>& Value::entries() const {
  if (!is_map() && !is_null()) Reject("expected a map");
  return entries_;
}

const Value* Value::Find(std::string_view key) const {
  for (const Entry& entry : entries_)
    if (entry.key == key) return &entry.value;
  return nullptr;
}

// A missing key gives one shared null, so lookups chain: value["a"]["b"] is null when there is no
// a.
const Value& Value::operator[](std::string_view key) const {
  const Value* found = Find(key);
  return found ? *found : Null();
}

const Value& Value::operator[](int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : Null();
}

Value& Value::Add(Value item) {
  // Called for its check: it throws unless this is a list or null.
  items();
  kind_ = Kind::kList;
  return items_.emplace_back(std::move(item));
}

Value& Value::Set(std::string_view key, Value value) {
  entries();
  kind_ = Kind::kMap;
  if (auto* found = const_cast<Value*>(Find(key))) return *found = std::move(value);
  entries_.push_back({std::string(key), std::move(value)});
  return entries_.back().value;
}

Value Value::Take(std::string_view key) {
  const auto found = std::ranges::find(entries_, key, &Entry::key);
  if (found == entries_.end()) return {};
  Value taken = std::move(found->value);
  entries_.erase(found);
  return taken;
}

// {a: {x: 1, y: 2}} merged with {a: {y: 3}, b: 4} gives {a: {x: 1, y: 3}, b: 4}. Lists are
// replaced, not joined, and a null replaces too.
void Value::Merge(const Value& other) {
  if (!is_map() || !other.is_map()) {
    *this = other;
    return;
  }
  for (const auto& [key, value] : other.entries_) {
    auto* mine = const_cast<Value*>(Find(key));
    mine ? mine->Merge(value) : void(Set(key, value));
  }
}

namespace {
// Fewer are read more quickly than they are hashed.
constexpr size_t kManyKeys = 16;
}  // namespace

bool MapKeys::Contains(const Value& map, std::string_view key) {
  if (map.entries().size() < kManyKeys) return map.Find(key);
  // Filled when first asked about a map of 16 keys or more; after that Set adds to both and the
  // sizes agree. Only sizes are compared, so a MapKeys must stay with one map.
  if (keys_.size() != map.entries_.size())
    for (const Value::Entry& entry : map.entries_) keys_.insert(entry.key);
  return keys_.contains(key);
}

Value& MapKeys::Set(Value& map, std::string key, Value value) {
  if (Contains(map, key)) return map.Set(key, std::move(value));
  if (!keys_.empty()) keys_.insert(key);
  map.kind_ = Value::Kind::kMap;
  map.entries_.push_back({std::move(key), std::move(value)});
  return map.entries_.back().value;
}

Value& Value::SetOrigin(const std::string* file, int line) {
  file_ = file;
  line_ = line;
  return *this;
}

std::string Value::Where() const { return file_ ? fmt::format("{}:{}: ", *file_, line_) : ""; }

void Value::Reject(std::string_view why) const { throw DataError(Where().append(why)); }

bool Value::operator==(const Value& other) const {
  if (kind_ == Kind::kNumber && other.kind_ == Kind::kNumber) return AsNumber() == other.AsNumber();
  // A word equals any scalar of the same text: the word 5 equals the number 5 and the text 5,
  // which differ from each other.
  if (is_scalar() && other.is_scalar())
    return text_ == other.text_ &&
           (kind_ == other.kind_ || kind_ == Kind::kWord || other.kind_ == Kind::kWord);
  // Find comes first, since a missing key reads as null and would match an entry that holds null.
  const auto other_has = [&](const Entry& entry) {
    return other.Find(entry.key) && other[entry.key] == entry.value;
  };
  return kind_ == other.kind_ && items_ == other.items_ && entries_.size() == other.entries_.size() &&
         std::ranges::all_of(entries_, other_has);
}

}  // namespace sixkeys
