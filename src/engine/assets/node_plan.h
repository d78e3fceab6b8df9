// A template's node after its parts and overrides have been merged, before anything is built. For the engine
// only.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/list.h"
#include "engine/base/value.h"

namespace sixkeys {

class Node;

struct NodePlan {
  // The plan of a whole file, given these parameters.
  void ApplyFile(Value file, const Value& arguments, int depth = 0);

  std::string key;                     // The name, perhaps with "#...".
  Value properties;                    // at, size, ..., script and fields.
  Map<std::string, Value> components;  // Their fields, by class name, perhaps with "#...".
  std::vector<NodePlan> children;

 private:
  void Apply(const Value& description, int depth);
  void ApplyChild(std::string_view path, const Value& description, int depth);
  void ApplyComponent(const std::string& component, const Value& fields);
  void DropOverriddenPlacement(const Value& description);
};

// Without its "#...".
std::string NameOfKey(std::string_view key);
std::unique_ptr<Node> BuildNodes(const NodePlan& plan);

// Builds a plan's nodes a little at a time, for a thread with moments to spare. The plan must outlive it, and
// the nodes are its own, and seen by nobody, until they are all built.
class NodeBuilder {
 public:
  explicit NodeBuilder(const NodePlan& plan);
  ~NodeBuilder();
  // Goes on while `more` says so; true once all is built. What is wrong with the plan throws.
  bool Advance(const std::function<bool()>& more);
  // When all is built.
  std::unique_ptr<Node> Take();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sixkeys
