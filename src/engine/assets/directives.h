// The parameters and $-directives of content files (docs/templates.md). For the engine only.
#pragma once

#include "engine/base/value.h"

namespace sixkeys {

// The parameters in reach: its own, then those of the scopes around it.
struct Scope {
  Value names;
  const Scope* outer = nullptr;
  int includes = 0;

  // "row.name"; `at` is blamed for an unknown name.
  const Value& Lookup(std::string_view dotted, const Value& at) const;
};

// content/PATH.yaml as written. `named_by` is blamed if there is no such file. Any thread may call it.
Value ParseContent(std::string_view path, const Value& named_by);

// Content functions look at the game, which is the main thread's, unless they are pure. On another thread,
// expanding a call to one that is not throws this instead, and the main thread must expand it.
struct NeedsMainThread {};
// For this thread.
void SetMainThread(bool is_main);
Value Expand(const Value& value, const Scope& scope);
double Calculate(std::string_view expression, const Scope& scope, const Value& at);

}  // namespace sixkeys
