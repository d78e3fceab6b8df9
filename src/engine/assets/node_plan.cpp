/*
 * Merges a template, the parts it builds on and its overrides into a tree of NodePlans. ApplyFile
 * binds the parameters and expands the directives, then Apply lays the description over what the
 * plan holds: first the files it extends or uses, then its own entries, so the nearest description
 * wins. Entries go by their key to a child, a property or a component, and children go through
 * Apply again.
 */
#include "engine/assets/node_plan.h"

#include "engine/assets/directives.h"
#include "engine/scene/component_type.h"

namespace sixkeys {
namespace {

// Grows with each extends or use, also those inside children, so a circle of parts ends in an
// error.
constexpr int kDeepestPart = 24;
// A key that is neither here nor among the instructions, and has no leading slash, is taken for a
// component class.
constexpr std::string_view kProperties[] = {"at",     "size",   "width",  "height",  "anchor", "pivot",
                                            "fill",   "scale",  "active", "tag",     "name",   "order",
                                            "before", "script", "fields", "rotation"};
constexpr std::string_view kInstructions[] = {"extends", "use", "with", "remove"};

bool IsAmong(std::string_view key, const auto& keys) {
  return std::ranges::find(keys, key) != std::end(keys);
}

// Defaults are expanded in order and may use parameters declared before them: with {width: 80,
// height: $width} and width given as 120, height is 120 too. The scope has no outer one, so unlike
// an include, a part sees only what it is given.
Scope BindParameters(const Value& declared, const Value& arguments) {
  for (const auto& [name, value] : arguments.entries())
    if (!declared.Find(name)) value.Reject(fmt::format("unknown parameter '{}'", name));
  Scope scope;
  for (const auto& [name, fallback] : declared.entries())
    scope.names.Set(name, arguments.Find(name) ? arguments[name] : Expand(fallback, scope));
  return scope;
}

// A lone value is the first field.
Value AsFields(const ComponentType& component, const Value& fields) {
  if (fields.is_map()) return fields;
  Value map = Value::EmptyMap().SetOrigin(fields);
  if (fields.is_null()) return map;
  // A class without fields of its own takes the first field of its nearest base that has some.
  const ComponentType* type = &component;
  while (type && type->fields.empty()) type = type->base();
  if (!type) fields.Reject(fmt::format("{} has no fields", component.name));
  map.Set(type->fields.front().name, fields);
  return map;
}

}  // namespace

std::string NameOfKey(std::string_view key) { return std::string(key.substr(0, key.find('#'))); }

void NodePlan::ApplyFile(Value file, const Value& arguments, int depth) {
  if (depth > kDeepestPart) file.Reject("extends itself");
  // The parameters must be taken out first, or Apply would meet "params" as an unknown class.
  const Scope scope = BindParameters(file.Take("params"), arguments);
  Apply(Expand(file, scope), depth);
}

// If both extends and use are given, both files get the same "with", and each must declare all its
// names.
void NodePlan::Apply(const Value& description, int depth) {
  for (const char* keyword : {"extends", "use"})
    if (const Value& part = description[keyword]; !part.is_null())
      ApplyFile(ParseContent("templates/" + part.AsText(), part), description["with"], depth + 1);
  // Between the parts and the loop, so that only inherited placement is dropped and not what this
  // description sets.
  DropOverriddenPlacement(description);
  for (const auto& [name, value] : description.entries()) {
    if (name.starts_with('/')) {
      ApplyChild(std::string_view(name).substr(1), value, depth);
    } else if (IsAmong(name, kProperties)) {
      Value merged = properties.Take(name);
      merged.Merge(value);
      properties.Set(name, std::move(merged));
    } else if (!IsAmong(name, kInstructions)) {
      ApplyComponent(name, value);
    }
  }
}

void NodePlan::DropOverriddenPlacement(const Value& description) {
  const auto drop = [&](std::initializer_list<const char*> given,
                        std::initializer_list<const char*> dropped) {
    if (std::ranges::any_of(given, [&](const char* key) { return description.Find(key); }))
      for (const char* key : dropped) properties.Take(key);
  };
  // Filling and a fixed size exclude each other: over a part with a size, a "fill" removes that
  // size, and the other way round.
  drop({"fill"}, {"at", "size", "width", "height", "anchor"});
  drop({"size", "width", "height", "anchor"}, {"fill"});
  drop({"size"}, {"width", "height"});
}

void NodePlan::ApplyChild(std::string_view path, const Value& description, int depth) {
  // Each step of the path is one more recursion, which this bounds.
  if (path.size() > 1000) description.Reject("the path is too long");
  const std::string_view first = path.substr(0, path.find('/'));
  auto child = std::ranges::find(children, first, &NodePlan::key);
  if (child == children.end()) child = children.insert(child, NodePlan{std::string(first)});
  if (first.size() < path.size()) return child->ApplyChild(path.substr(first.size() + 1), description, depth);
  // A child that did not exist was just added and goes again, so removing it is no error.
  if (description["remove"] == Value(true)) return void(children.erase(child));
  child->Apply(description, depth);
}

void NodePlan::ApplyComponent(const std::string& component, const Value& fields) {
  // "Label#2" is looked up as "Label" but kept under its whole key, so one node can hold several
  // of a class.
  const ComponentType* type = ComponentType::Named(NameOfKey(component));
  if (!type) fields.Reject(fmt::format("unknown class or key '{}'", component));
  if (fields.kind() == Value::Kind::kWord && fields.AsText() == "remove") return components.Remove(component);
  // Merged, so an override changes the fields it names and leaves the others.
  components[component].Merge(AsFields(*type, fields));
}

}  // namespace sixkeys
