/*
 * Keeps the table of component classes and resolves the names and paths that templates use. Static
 * initializers fill the table through Register, in no fixed order between source files, so links
 * to base classes are followed only when first asked for. Lookups of fields and methods then climb
 * those links, while lookups of nodes climb the tree from the node being read.
 */
#include "engine/scene/component_type.h"

#include <cxxabi.h>

#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/base/strings.h"
#include "engine/scene/component.h"

namespace sixkeys {
namespace {

// The pointers in by_name lead into by_id, whose elements keep their addresses when the map grows.
// Entries must therefore not be erased.
struct Registry {
  std::unordered_map<std::type_index, ComponentType> by_id;
  std::map<std::string, const ComponentType*, std::less<>> by_name;
};

Registry& Types() {
  // Made on first use, so it is ready for whichever static initializer comes first, and never
  // destroyed, so pointers to types stay good until the program ends.
  static auto& registry = *new Registry;
  return registry;
}

template <class Member>
const Member* FindMember(const ComponentType* type, std::vector<Member> ComponentType::* members,
                         std::string_view name) {
  // The nearest class wins: a member hides one of the same name in a base.
  for (; type; type = type->base())
    for (const Member& member : type->*members)
      if (member.name == name) return &member;
  return nullptr;
}

// The shallowest node at `path` from any node below `top`.
Node* FindBelow(const Node& top, const Value& path) {
  // Goes down one level at a time. If two children of `top` each give a different match, the path
  // is ambiguous and rejected; a match from `top` itself wins before they are asked.
  for (std::vector<const Node*> level{&top}; !level.empty();) {
    std::vector<const Node*> deeper;
    Node* found = nullptr;
    for (const Node* from : level) {
      Node* match = from->TryFind(path.AsText()).get();
      if (match && found && match != found)
        path.Reject(fmt::format("'{}' could be {} or {}", path.AsText(), found->Path(), match->Path()));
      if (match) found = match;
      for (const auto& child : from->raw_children()) deeper.push_back(child.get());
    }
    if (found) return found;
    level = std::move(deeper);
  }
  return nullptr;
}

}  // namespace

std::string NameOfType(const std::type_info& type) {
  // The demangled text is allocated with malloc, hence std::free. When demangling fails the raw
  // name is used.
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  return ReplaceAll(ReplaceAll(name ? name.get() : type.name(), "sixkeys::", ""),
                    "(anonymous namespace)::", "");
}

const ComponentType* ComponentType::Named(std::string_view name) {
  const auto found = Types().by_name.find(name);
  return found == Types().by_name.end() ? nullptr : found->second;
}

const ComponentType& ComponentType::Of(const std::type_info& type) {
  // An entry added here is absent from by_name, so Named does not find it. A later Register fills
  // the same entry in place, and references given out before stay good.
  const auto [entry, added] = Types().by_id.try_emplace(type);
  if (added) entry->second.name = NameOfType(type);
  return entry->second;
}

bool ComponentType::Register(const std::type_info& id, ComponentType type) {
  for (FieldInfo& field : type.fields)
    if (field.name.ends_with('_')) field.name.remove_suffix(1);
  const ComponentType& kept = Types().by_id[id] = std::move(type);
  if (!Types().by_name.emplace(kept.name, &kept).second)
    throw std::logic_error(fmt::format("the component {} is registered twice", kept.name));
  return true;
}

List<std::string> ComponentType::NamesCreated() {
  List<std::string> names;
  for (const auto& [name, type] : Types().by_name)
    if (type->created) names.push_back(name);
  return names;
}

const ComponentType* ComponentType::base() const {
  // The base may be registered after its derived class, so it is looked up here and not in
  // Register. The chain ends at a type without a base_id.
  if (!known_base && base_id) known_base = &Of(*base_id);
  return known_base;
}

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  return FindMember(this, &ComponentType::fields, field);
}

const MethodInfo* ComponentType::FindMethod(std::string_view method) const {
  return FindMember(this, &ComponentType::methods, method);
}

Node& ResolveNode(const Value& path, const Reading& reading) {
  // Tries the node's own subtree, then its parent's, and so on up. A near match beats a far one,
  // and an ambiguity in a near subtree is an error even if a wider search would not be needed.
  for (const Node* from = reading.node; from; from = from->raw_parent())
    if (Node* found = FindBelow(*from, path)) return *found;
  path.Reject(fmt::format("no node '{}'", path.AsText()));
}

SceneObject& ResolveNodeObject(const Value& path, const Reading& reading) {
  return ResolveNode(path, reading);
}

void RejectMissingComponent(const Value& path, const std::type_info& type) {
  path.Reject(fmt::format("the node '{}' has no {}", path.AsText(), NameOfType(type)));
}

}  // namespace sixkeys
