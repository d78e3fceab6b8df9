// What nodes and components share: a lifetime, and ways to find things from their place in the tree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/list.h"
#include "engine/scene/callback.h"

namespace sixkeys {

class Component;
class Node;

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  virtual ~SceneObject();

  // A component's node; a node's own self.
  Ref<Node> node() const;
  // "Canvas/Page/Next"
  std::string Path() const;
  // Shows or hides the node.
  void SetActive(bool active);

  // Paths are exact and find hidden children too. A missing node or component is a scene error...
  Ref<Node> Find(std::string_view path, SourceLine line = SourceLine::current()) const;
  template <class T>
  Ref<T> Find(std::string_view path, SourceLine line = SourceLine::current()) const {
    return Require(TryFind<T>(path), path, line);
  }
  // ...but these give an empty handle instead. T may be an interface.
  Ref<Node> TryFind(std::string_view path) const;
  template <class T>
  Ref<T> TryFind(std::string_view path) const {
    const Ref<SceneObject> found = Descendant(path);
    return found ? found->Get<T>() : Ref<T>();
  }
  template <class T>
  Ref<T> Get() const {
    return Cast<T>(First(Scope::kOwn, Is<T>));
  }
  // The node itself comes first.
  template <class T>
  Ref<T> GetInChildren(bool hidden_too = false) const {
    return Cast<T>(First(hidden_too ? Scope::kAllBelow : Scope::kShownBelow, Is<T>));
  }
  template <class T>
  Ref<T> GetInParents() const {
    return Cast<T>(First(Scope::kAbove, Is<T>));
  }
  template <class T>
  List<Ref<T>> GetAll() const {
    return CastAll<T>(Scope::kOwn);
  }
  template <class T>
  List<Ref<T>> GetAllInChildren(bool hidden_too = false) const {
    return CastAll<T>(hidden_too ? Scope::kAllBelow : Scope::kShownBelow);
  }

  // Adds a component to the node.
  template <class T>
  Ref<T> Add() {
    Ref<T> added = new T;
    Attach(added.get());
    return added;
  }
  template <class T>
  Ref<T> GetOrAdd() {
    const Ref<T> found = Get<T>();
    return found ? found : Add<T>();
  }

  // Makes a callback of a lambda or of one of this class's methods; see callback.h.
  template <class Function>
  Owned<Function> Own(Function function, SourceLine line = SourceLine::current()) const {
    return {life_, std::move(function), line};
  }

  const Lifeline& lifeline() const { return life_; }
  bool destroyed() const { return life_.object() == nullptr; }

 protected:
  SceneObject();

 private:
  friend class Component;
  friend class Node;
  friend class Tree;
  enum class Scope { kOwn, kShownBelow, kAllBelow, kAbove };
  using Test = bool (*)(SceneObject*);

  template <class T>
  static bool Is(SceneObject* object) {
    return dynamic_cast<T*>(object) != nullptr;
  }
  template <class T>
  static Ref<T> Cast(SceneObject* object) {
    return object ? Ref<T>(dynamic_cast<T*>(object), object->life_) : Ref<T>();
  }
  template <class T>
  List<Ref<T>> CastAll(Scope scope) const {
    List<Ref<T>> all;
    for (SceneObject* object : Search(scope, Is<T>, false)) all.push_back(Cast<T>(object));
    return all;
  }
  template <class T>
  Ref<T> Require(Ref<T> found, std::string_view path, SourceLine line) const {
    if (!found) FailFind(path, typeid(T), line);
    return found;
  }

  SceneObject* First(Scope scope, Test test) const;
  std::vector<SceneObject*> Search(Scope scope, Test test, bool first_only) const;
  Ref<SceneObject> Descendant(std::string_view path) const;
  [[noreturn]] void FailFind(std::string_view path, const std::type_info& type, SourceLine line) const;
  void Attach(Component* component);
  // Empties every handle.
  void EndLife(std::string last_name);

  Lifeline life_;
  Node* node_ = nullptr;
};

// At the end of the frame, or after `seconds`. A component goes alone; a node takes everything below it.
// An empty handle is ignored.
void Destroy(const Ref<SceneObject>& object, float seconds = 0);
// Handles are empty at once; the memory still goes at the end of the frame.
void DestroyNow(const Ref<SceneObject>& object);

}  // namespace sixkeys
