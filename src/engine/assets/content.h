// Where the game's content lies, and its data files. docs/templates.md describes what they may contain.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/fields.h"

namespace sixkeys {

struct ContentFolders {
  List<std::string>
      sources;         // content/, and for the tools and tests also tests/content/. The first match wins.
  std::string assets;  // The rendered pictures/ and sounds/.
};
// Found beside the program unless changed before the first use.
ContentFolders& Content();
// Lets the tools and tests see tests/content/.
void UseTestContent();

// Paths are relative to the content folder: "tables/LevelInfo.yaml".
bool ContentExists(std::string_view file);
std::optional<std::string> ReadContent(std::string_view file);
// All files below a folder that have the ending, without it, sorted: "chats/stage01".
List<std::string> ListContent(std::string_view folder, std::string_view ending = ".yaml");

// Reads PATH.yaml with its $-directives carried out. Both throw DataError, naming file and line.
Value LoadData(std::string_view path);
template <class T>
T LoadData(std::string_view path) {
  return FromValue<T>(LoadData(path), {.strict = true});
}

// A function that content files call as {$call: Name, ...}: it gets that map and gives what stands in its
// place. It may look at the game, and so runs on the main thread only; a pure one looks at nothing but its
// arguments and shipped files, and may also run where templates are read ahead of their use.
bool RegisterContentFunction(std::string_view name, Value (*function)(const Value& arguments),
                             bool pure = false);
#define CONTENT_FUNCTION(Name) \
  [[maybe_unused]] static const bool kRegistered##Name = ::sixkeys::RegisterContentFunction(#Name, Name)
#define PURE_CONTENT_FUNCTION(Name) \
  [[maybe_unused]] static const bool kRegistered##Name = ::sixkeys::RegisterContentFunction(#Name, Name, true)

// A check of content that no template holds (tables, chats), run by lint. It throws or calls ReportError.
bool RegisterLintCheck(void (*check)());
const List<void (*)()>& LintChecks();
#define LINT_CHECK(Name) \
  [[maybe_unused]] static const bool kRegistered##Name = ::sixkeys::RegisterLintCheck(Name)

}  // namespace sixkeys
