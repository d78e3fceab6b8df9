// A template: a tree of nodes in content/templates/PATH.yaml, ready to be instantiated.
#pragma once

#include <string>

#include "engine/base/fields.h"
#include "engine/scene/node.h"

namespace sixkeys {

class Template {
 public:
  Template() = default;
  explicit Template(std::string path) : path_(std::move(path)) {}

  // Whether one is named; it may still be missing.
  explicit operator bool() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  bool Exists() const;
  // The cached, never shown original. Empty, with the error reported, when it is missing or broken.
  Ref<Node> Load() const;
  // Where a window shows the game, starts reading it on another thread for a first use soon after, as for one
  // that a node names in a field.
  void PlanAhead() const;

  bool operator==(const Template&) const = default;

 private:
  std::string path_;
};

// The new node is the parent's last child, named after the file with "(Clone)". A template that cannot be
// loaded is a scene error.
Ref<Node> Instantiate(const Template& original, const Ref<Node>& parent = {});
template <class T, class Original>
Ref<T> Instantiate(const Original& original, const Ref<Node>& parent = {},
                   SourceLine line = SourceLine::current()) {
  return Instantiate(original, parent)->template Find<T>("", line);
}

// For tests and tools: builds a template from its text and shows it. Throws DataError.
Ref<Node> InstantiateYaml(std::string_view yaml, const Ref<Node>& parent = {});
// Builds content/FILE.yaml, never shown and not cached. Throws DataError.
std::unique_ptr<Node> BuildOriginal(std::string_view file);
// Drops the cached originals.
void ReleaseTemplates();
// While a window shows the game: a template that a node names in a field is read and parsed on another thread
// ahead of its first use, and then built a little in each frame that has time to spare. Playtest has none of
// this, and what a template builds never depends on it.
void PlanTemplatesAhead(bool ahead);
// Then also content/FILE.yaml, such as a scene about to be loaded, for BuildOriginal.
void PlanAhead(std::string_view file);
// For lint: from now on a field that names a missing template is reported.
void CheckTemplatePaths();

// In a template: its path. Whether it exists is a matter for lint, and for the moment it is used.
template <>
struct Codec<Template> {
  static void Read(const Value& value, Template& out, const Reading&);
};

}  // namespace sixkeys
