// One declaration of a field serves templates, cloning and JSON:
//
//   ENUM(Mood, Calm, Cross = 5);
//   struct Line {
//     std::string text;
//     Mood mood = Mood::Calm;
//     FIELDS(text, mood);
//   };
//
// A field may be a bool, number, string, ENUM, Vec2, Vec3, Color, Value, record with FIELDS, List, Map or
// std::optional (null in JSON); in a component also a Ref, Signal, Picture or Template. For anything else,
// specialise Codec. In content files a lone value stands for a list of one, or for a record's first field.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/base/list.h"
#include "engine/base/value.h"

#define SIXKEYS_PARENS ()
#define SIXKEYS_RESCAN(...) \
  SIXKEYS_RESCAN16(SIXKEYS_RESCAN16(SIXKEYS_RESCAN16(SIXKEYS_RESCAN16(__VA_ARGS__))))
#define SIXKEYS_RESCAN16(...) SIXKEYS_RESCAN4(SIXKEYS_RESCAN4(SIXKEYS_RESCAN4(SIXKEYS_RESCAN4(__VA_ARGS__))))
#define SIXKEYS_RESCAN4(...) SIXKEYS_RESCAN1(SIXKEYS_RESCAN1(SIXKEYS_RESCAN1(SIXKEYS_RESCAN1(__VA_ARGS__))))
#define SIXKEYS_RESCAN1(...) __VA_ARGS__
#define SIXKEYS_VISIT_AGAIN() SIXKEYS_VISIT
#define SIXKEYS_VISIT(member, ...) \
  visit(#member, &Self::member);   \
  __VA_OPT__(SIXKEYS_VISIT_AGAIN SIXKEYS_PARENS(__VA_ARGS__))

// Inside a record or a component, in any section, after the fields. A record lists inherited fields too.
#define FIELDS(...)                            \
  friend struct ::sixkeys::Reflect;            \
  template <class Self, class Visit>           \
  static void VisitFields(Visit&& visit) {     \
    SIXKEYS_RESCAN(SIXKEYS_VISIT(__VA_ARGS__)) \
  }                                            \
  void DeclaresFields()

// At namespace scope. Templates name its members; JSON holds their numbers.
#define ENUM(Name, ...)                                                 \
  enum class Name { __VA_ARGS__ };                                      \
  [[maybe_unused]] inline const ::sixkeys::EnumInfo& EnumInfoOf(Name) { \
    static const ::sixkeys::EnumInfo info(#Name, #__VA_ARGS__);         \
    return info;                                                        \
  }                                                                     \
  static_assert(true)

namespace sixkeys {

class CloneMap;
class Node;

struct EnumInfo {
  EnumInfo(std::string_view name, std::string_view declaration);
  int Read(const Value& value) const;
  // The number in digits when no member has it.
  std::string NameOf(int number) const;

  std::string name;
  Map<std::string, int> members;
};

template <class Enum>
std::string NameOf(Enum member) {
  return EnumInfoOf(member).NameOf(static_cast<int>(member));
}

// How a value is being read.
struct Reading {
  // Content is strict: unknown keys and missing assets are errors. Saves ignore keys they do not know.
  bool strict = false;
  // The node whose component is being read, from which paths start.
  Node* node = nullptr;
};

// The one friend of every class with FIELDS or METHODS.
struct Reflect {
  template <class T>
  static constexpr bool kHasFields = requires { &T::DeclaresFields; };
  template <class T>
  static constexpr bool OwnsFields() {
    return requires { requires std::is_same_v<decltype(&T::DeclaresFields), void (T::*)()>; };
  }
  template <class T>
  static constexpr bool OwnsMethods() {
    return requires { requires std::is_same_v<decltype(&T::DeclaresMethods), void (T::*)()>; };
  }
  template <class T, class Visit>
  static void Fields(Visit&& visit) {
    T::template VisitFields<T>(visit);
  }
  template <class T, class Visit>
  static void Methods(Visit&& visit) {
    T::template VisitMethods<T>(visit);
  }
};

// Has Read(value, out, reading), and where they make sense Write(in) and Relink(field, clones).
template <class T>
struct Codec;

// Null leaves the field as it is.
template <class T>
void ReadValue(const Value& value, T& out, const Reading& reading = {}) {
  if constexpr (requires { Codec<T>::kReadsNull; }) {
    Codec<T>::Read(value, out, reading);
  } else if (!value.is_null()) {
    Codec<T>::Read(value, out, reading);
  }
}
template <class T>
Value ToValue(const T& in) {
  return Codec<T>::Write(in);
}
// After a clone: points references into the original at their copies.
template <class T>
void Relink(T& field, const CloneMap& clones) {
  if constexpr (requires { Codec<T>::Relink(field, clones); }) Codec<T>::Relink(field, clones);
}

// These throw DataError.
template <class T>
T FromValue(const Value& value, const Reading& reading = {}) {
  T out{};
  ReadValue(value, out, reading);
  return out;
}
template <class T>
T FromJson(std::string_view text) {
  return FromValue<T>(ParseJson(text));
}
template <class T>
std::string ToJson(const T& in) {
  return WriteJson(ToValue(in));
}

#define SIXKEYS_PLAIN_CODEC(T)                                    \
  template <>                                                     \
  struct Codec<T> {                                               \
    static void Read(const Value& value, T& out, const Reading&); \
    static Value Write(const T& in);                              \
  }
SIXKEYS_PLAIN_CODEC(bool);
SIXKEYS_PLAIN_CODEC(float);
SIXKEYS_PLAIN_CODEC(double);
SIXKEYS_PLAIN_CODEC(std::string);
SIXKEYS_PLAIN_CODEC(Value);
SIXKEYS_PLAIN_CODEC(Vec2);
SIXKEYS_PLAIN_CODEC(Vec3);
SIXKEYS_PLAIN_CODEC(Color);

template <class T>
  requires std::is_integral_v<T>
struct Codec<T> {
  static void Read(const Value& value, T& out, const Reading&) {
    const long long number = value.AsInteger();
    if (!std::in_range<T>(number)) value.Reject("the number is out of range");
    out = static_cast<T>(number);
  }
  static Value Write(T in) { return static_cast<long long>(in); }
};

template <class T>
  requires std::is_enum_v<T>
struct Codec<T> {
  static void Read(const Value& value, T& out, const Reading&) {
    out = static_cast<T>(EnumInfoOf(out).Read(value));
  }
  static Value Write(T in) { return static_cast<int>(in); }
};

template <class T>
struct Codec<std::optional<T>> {
  static constexpr bool kReadsNull = true;
  static void Read(const Value& value, std::optional<T>& out, const Reading& reading) {
    value.is_null() ? out.reset() : ReadValue(value, out.emplace(), reading);
  }
  static Value Write(const std::optional<T>& in) { return in ? ToValue(*in) : Value(); }
  static void Relink(std::optional<T>& field, const CloneMap& clones) {
    if (field) sixkeys::Relink(*field, clones);
  }
};

template <class T>
struct Codec<List<T>> {
  static void Read(const Value& value, List<T>& out, const Reading& reading) {
    out.clear();
    if (reading.strict && !value.is_list()) return out.push_back(FromValue<T>(value, reading));
    out.reserve(value.items().size());
    for (const Value& item : value.items()) out.push_back(FromValue<T>(item, reading));
  }
  static Value Write(const List<T>& in) {
    Value out = Value::EmptyList();
    for (const T& item : in) out.Add(ToValue(item));
    return out;
  }
  static void Relink(List<T>& field, const CloneMap& clones) {
    if constexpr (!std::is_same_v<T, bool>)
      for (T& item : field) sixkeys::Relink(item, clones);
  }
};

// Keys are written as text; an enumeration's by member name.
template <class Key, class T>
struct Codec<Map<Key, T>> {
  static void Read(const Value& value, Map<Key, T>& out, const Reading& reading) {
    out.clear();
    for (const auto& [key, item] : value.entries())
      ReadValue(item, out[FromValue<Key>(Value::Scalar(Value::Kind::kWord, key).SetOrigin(item), reading)],
                reading);
  }
  static Value Write(const Map<Key, T>& in) {
    Value out = Value::EmptyMap();
    MapKeys keys;
    for (const auto& [key, item] : in) {
      if constexpr (std::is_enum_v<Key>) {
        keys.Set(out, NameOf(key), ToValue(item));
      } else {
        keys.Set(out, ToValue(key).AsText(), ToValue(item));
      }
    }
    return out;
  }
  static void Relink(Map<Key, T>& field, const CloneMap& clones) {
    for (auto& entry : field) sixkeys::Relink(entry.second, clones);
  }
};

template <class T>
  requires Reflect::kHasFields<T>
struct Codec<T> {
  static void Read(const Value& value, T& out, const Reading& reading) {
    if (reading.strict && !value.is_map()) return ReadField({}, value, out, reading);
    for (const auto& [key, item] : value.entries()) ReadField(key, item, out, reading);
  }
  static Value Write(const T& in) {
    Value out = Value::EmptyMap();
    Reflect::Fields<T>([&](const char* name, auto member) { out.Set(name, ToValue(in.*member)); });
    return out;
  }
  static void Relink(T& record, const CloneMap& clones) {
    Reflect::Fields<T>([&](const char*, auto member) { sixkeys::Relink(record.*member, clones); });
  }

 private:
  // No key means the first field.
  static void ReadField(std::optional<std::string_view> key, const Value& value, T& out,
                        const Reading& reading) {
    bool found = false;
    Reflect::Fields<T>([&](std::string_view name, auto member) {
      if (found || (key && name != *key)) return;
      found = true;
      ReadValue(value, out.*member, reading);
    });
    if (!found && reading.strict) value.Reject(fmt::format("unknown field '{}'", *key));
  }
};

}  // namespace sixkeys
