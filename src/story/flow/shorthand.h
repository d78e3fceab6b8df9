// Helpers for the content functions behind the page kit, which turn an author's short forms into nodes and
// fields.
#pragma once

#include <initializer_list>

#include "engine/base/fields.h"

namespace sixkeys {

// A map of those entries that are not null.
Value Record(std::initializer_list<Value::Entry> entries);
// A lone value is a list of one.
List<Value> ItemsOf(const Value& value);
// Rejects a map with any other key.
void AllowKeys(const Value& map, std::initializer_list<std::string_view> keys);

template <class T>
T ReadOr(const Value& value, T fallback) {
  ReadValue(value, fallback);
  return fallback;
}

// A row of kit/cast: `name`, `colour`, and `top`, the height of the head in a portrait. Null for a stranger.
Value CastMember(std::string_view who);

}  // namespace sixkeys
