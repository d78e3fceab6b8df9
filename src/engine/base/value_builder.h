// Assembles a Value from a parser's events.
#pragma once

#include "engine/base/value.h"

namespace sixkeys {

class ValueBuilder {
 public:
  bool ExpectsKey() const { return !open_.empty() && open_.back().value.is_map() && !open_.back().key; }
  bool HasKey(std::string_view key) { return open_.back().keys.Contains(open_.back().value, key); }
  void Key(std::string key) { open_.back().key = std::move(key); }

  const Value& Add(Value value) {
    if (open_.empty()) return result = std::move(value);
    if (ExpectsKey()) value.Reject("a key must be a text");
    auto& [parent, key, keys] = open_.back();
    return parent.is_list() ? parent.Add(std::move(value))
                            : keys.Set(parent, *std::exchange(key, {}), std::move(value));
  }
  void Open(Value container) {
    // Values are copied and freed recursively, so their depth must not be the input's to choose.
    if (open_.size() >= 100) container.Reject("nested too deeply");
    open_.push_back({std::move(container), {}, {}});
  }
  const Value& Close() {
    Value closed = std::move(open_.back().value);
    open_.pop_back();
    return Add(std::move(closed));
  }

  Value result;

 private:
  struct Level {
    Value value;
    std::optional<std::string> key;
    MapKeys keys;
  };
  std::vector<Level> open_;
};

}  // namespace sixkeys
