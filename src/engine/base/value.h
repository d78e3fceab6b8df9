// A tree of plain data: what a JSON or YAML text holds. Maps keep their order, and a value read from a
// content file remembers its file and line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace sixkeys {

// Data that is malformed, or does not fit what it is read into.
class DataError : public SceneError {
 public:
  using SceneError::SceneError;
};

class Value {
 public:
  // kWord is an unquoted YAML scalar: a text, a number or a switch, as its reader likes.
  enum class Kind : char { kNull, kBool, kNumber, kText, kWord, kList, kMap };
  struct Entry;

  Value();
  Value(bool value);
  Value(int value);
  Value(long long value);
  Value(float value);
  Value(double value);
  Value(std::string text);
  Value(const char* text);
  static Value Scalar(Kind kind, std::string text);
  static Value EmptyList();
  static Value EmptyMap();

  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::kNull; }
  bool is_list() const { return kind_ == Kind::kList; }
  bool is_map() const { return kind_ == Kind::kMap; }
  bool is_scalar() const { return !is_null() && !is_list() && !is_map(); }

  // These throw DataError when the value is something else. Null counts as an empty list or map.
  bool AsBool() const;
  long long AsInteger() const;
  double AsNumber() const;
  float AsFloat() const { return static_cast<float>(AsNumber()); }
  const std::string& AsText() const;
  const std::vector<Value>& items() const;
  const std::vector<Entry>& entries() const;

  // Null when there is no such key or item.
  const Value& operator[](std::string_view key) const;
  const Value& operator[](int index) const;
  const Value* Find(std::string_view key) const;

  // Null becomes a list or a map on first use.
  Value& Add(Value item);
  Value& Set(std::string_view key, Value value);
  // Removes the key and gives its value.
  Value Take(std::string_view key);
  // Maps merge key by key; anything else is replaced.
  void Merge(const Value& other);

  // `file` must outlive the value.
  Value& SetOrigin(const std::string* file, int line);
  Value& SetOrigin(const Value& like) { return SetOrigin(like.file_, like.line_); }
  // "file:line: ", or nothing.
  std::string Where() const;
  [[noreturn]] void Reject(std::string_view why) const;

  // Numbers are compared by value, maps in any order.
  bool operator==(const Value& other) const;

 private:
  friend class MapKeys;
  Kind kind_ = Kind::kNull;
  int line_ = 0;
  const std::string* file_ = nullptr;
  std::string text_;
  std::vector<Value> items_;
  std::vector<Entry> entries_;
};

struct Value::Entry {
  std::string key;
  Value value;
};

// For a map that is built key by key, as a reader or a writer of a file does: Set gives what Value::Set
// gives, without reading all the keys before each, which would make a long map slow. Every key of the map
// must be set here, or be there before the first.
class MapKeys {
 public:
  bool Contains(const Value& map, std::string_view key);
  Value& Set(Value& map, std::string key, Value value);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> keys_;  // Only once the map has many.
};

// Both throw DataError.
Value ParseJson(std::string_view text);
Value ParseYaml(std::string_view text, std::string_view file);
// One line, with no blanks. A whole float keeps its ".0".
std::string WriteJson(const Value& value);

}  // namespace sixkeys
