/*
 * Gives content functions one reading of short forms: null stands for a value left out, a lone
 * value for a list, and a wrong key is rejected.
 */
#include "story/flow/shorthand.h"

#include "engine/assets/content.h"

namespace sixkeys {

Value Record(std::initializer_list<Value::Entry> entries) {
  Value record = Value::EmptyMap();
  for (const auto& [key, value] : entries)
    if (!value.is_null()) record.Set(key, value);
  return record;
}

List<Value> ItemsOf(const Value& value) {
  return value.is_list() || value.is_null() ? List<Value>(value.items()) : List<Value>(1, value);
}

void AllowKeys(const Value& map, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : map.entries())
    if (std::ranges::find(keys, key) == keys.end()) value.Reject(fmt::format("unknown key '{}'", key));
}

Value CastMember(std::string_view who) {
  // The data is read once, at the first call, and kept for later ones.
  static const Value cast = LoadData("templates/kit/cast");
  return cast[who];
}

}  // namespace sixkeys
