// Cheap ways to find components, for the engine's own use.
#pragma once

#include "engine/scene/world.h"

namespace sixkeys {

// The node's first enabled T, or null. The node itself may be hidden.
template <class T>
T* EnabledOn(const Node& node) {
  for (const auto& component : node.raw_components())
    if (component->enabled() && !component->destroyed())
      if (T* found = dynamic_cast<T*>(component.get())) return found;
  return nullptr;
}

// The objects of one class that have made themselves known to this world, oldest first.
template <class T>
class Roll {
 public:
  static void Add(T* object) {
    List<Ref<T>>& members = World::Service<Roll>().members_;
    if (members.size() == members.capacity()) Prune(members);
    members.push_back(object);
  }
  // A copy, so that handlers may run while it is gone through.
  static List<Ref<T>> Members() { return Prune(World::Service<Roll>().members_); }

 private:
  static List<Ref<T>>& Prune(List<Ref<T>>& members) {
    std::erase_if(members, [](const Ref<T>& member) { return !member; });
    return members;
  }
  List<Ref<T>> members_;
};

}  // namespace sixkeys
