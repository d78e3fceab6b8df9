// An outside service that the program, not the game, supplies: each world makes its own on first use.
#pragma once

#include <memory>

#include "engine/scene/world.h"

namespace sixkeys {

template <class Interface>
class Provided {
 public:
  // Called once, by the file that holds the program's implementation.
  template <class Implementation>
  static bool By() {
    make_ = [] { return std::shared_ptr<Interface>(std::make_shared<Implementation>()); };
    return true;
  }

  // For this world only.
  static void Replace(std::shared_ptr<Interface> other) {
    World::Service<Provided>().made_ = std::move(other);
  }

  static bool Exists() { return make_ || World::Service<Provided>().made_; }

  static Interface& Get() {
    if (!Exists()) Fail("this program has no " + NameOfType(typeid(Interface)));
    std::shared_ptr<Interface>& made = World::Service<Provided>().made_;
    if (!made) made = make_();
    return *made;
  }

 private:
  static inline std::shared_ptr<Interface> (*make_)() = nullptr;
  std::shared_ptr<Interface> made_;
};

}  // namespace sixkeys
